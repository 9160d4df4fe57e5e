#pragma once

#include "engine/assets/instantiate.h"
#include "frame/extensions_transform.h"

// Short lists that are built by copying a hidden row template beside itself.
namespace morvelle {

/// Adds a row named `name` to the end of the template's parent, hands `data` to its `FillData` and shows it.
template <class Row, class... Data>
Row& AddRow(const Row& rowTemplate, std::string name, Data&&... data) {
    Row& row = Instantiate(rowTemplate, *rowTemplate.node().Parent());
    row.node().name = std::move(name);
    row.FillData(std::forward<Data>(data)...);
    row.SetActive(true);
    return row;
}

/// Moves a mark that closes a list, such as its end mark, under the rows added so far, and shows it when
/// asked.
inline void ShowUnderLastRow(Node& mark, bool shown) {
    mark.SetAsLastSibling();
    mark.SetActive(shown);
}

/// Replaces the earlier copies by one row for each record, named "row0", "row1" and so on. `extra` is handed
/// to each `FillData` after the record.
template <class Row, class Records, class... Extra>
std::vector<Row*> FillRows(const Row& rowTemplate, Records&& records, Extra&&... extra) {
    ExtensionsTransform::Clear<Row>(*rowTemplate.node().Parent());
    std::vector<Row*> rows;
    for (auto&& record : records)
        rows.push_back(&AddRow(rowTemplate, "row" + std::to_string(rows.size()), record, extra...));
    return rows;
}

}  // namespace morvelle
