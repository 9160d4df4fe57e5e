#pragma once

#include "engine/ui/scroll/list_view.h"
#include "engine/ui/text.h"
#include "server/records/history.h"

namespace morvelle {

/// A row of the ledger: what a coin or diamond transaction was for, when, and by how much it moved the
/// balance.
class CoinsDetailTemplate : public ListItem {
    COMPONENT(CoinsDetailTemplate, ListItem)
public:
    static constexpr Color kDebitColor = Color::FromBytes(255, 45, 85);
    static constexpr Color kCreditColor = Color::FromBytes(76, 217, 100);

    ConsumeHistoryItem data;
    Handle<Text> txtDesc;
    Handle<Text> txtTime;
    Handle<Text> txtAlterValue;
    Handle<Node> endMark;  ///< Optional: hangs under the row when it is the last of the list.

    void FillData(const ConsumeHistoryItem& item);
    static std::string GetShowTextByType(int type);
    /// Types from 99 on move the diamonds.
    static bool IsCoins(int type) { return type < 99; }
};

}  // namespace morvelle
