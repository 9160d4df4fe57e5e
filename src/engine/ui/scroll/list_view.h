#pragma once

#include <deque>
#include <map>

#include "engine/ui/scroll/scroll_rect.h"

namespace engine {

/// The root of a list's row. A row's own component may derive from it; otherwise the list adds one.
class ListItem : public Component {
    COMPONENT(ListItem, Component)
public:
    static constexpr bool kNeedsRect = true;

    /// The index that the row shows, or -1 while it waits to be used again.
    int Index() const { return index_; }
    /// True the first time that the list hands this row object out: the moment to wire it.
    bool IsFresh() const { return fresh_; }

private:
    friend class ListView;

    std::string templateName_;
    int index_ = -1;
    bool fresh_ = true;
};

/// How far outside the viewport, at either end, rows are made and given up.
struct ListViewParams {
    float createDistance = 200;
    float recycleDistance = 300;
};

/// A vertical list that holds only the rows near its viewport; neither time nor memory depends on the number
/// of items. The item templates are the hidden children of the content, known by their names. Each row is as
/// high as the provider leaves it.
///
///     list->Init(count, {this, &UI_Ledger::OnGetItemByIndex});
///
///     ListItem* UI_Ledger::OnGetItemByIndex(ListView& list, int index) {
///         ListItem& item = list.NewItem("Row");
///         item.Get<Row>()->FillData(records[index]);
///         return &item;
///     }
class ListView : public ScrollRect {
    COMPONENT(ListView, ScrollRect)
public:
    /// Gives the filled row for an index, from `NewItem`, or null for none. It is dropped with its owner.
    struct Provider {
        Provider() = default;
        template <class Owner, class Function>
        Provider(Owner* owner, Function function)
            : call(owner, [=](ListView& list, int index, ListItem*& item) {
                  if constexpr (std::is_member_function_pointer_v<Function>) {
                      item = (owner->*function)(list, index);
                  } else {
                      item = function(list, index);
                  }
              }) {}

        Callback<ListView&, int, ListItem*&> call;
    };

    /// Starts the list, or starts it afresh. Like the other operations it makes its rows before it returns.
    void Init(int count, Provider provider, ListViewParams params = {});
    bool IsInitialized() const { return static_cast<bool>(provider_.call); }

    int ItemCount() const { return count_; }
    /// Without `resetPosition` the shown rows stay as they are.
    void SetItemCount(int count, bool resetPosition = true);
    /// Asks the provider again for every shown row.
    void RefreshAllShownItems();
    /// Takes note of a shown row's new height. The row stays where it now is on the screen, also when the
    /// caller has moved it, and the other rows line up with it.
    void OnItemSizeChanged(int index);

    /// A row of the named template: a recycled one if there is any. Throws for an unknown name.
    ListItem& NewItem(std::string_view templateName);
    RectTransform& ItemTemplate(std::string_view templateName) const;

    /// Null when the row does not exist at present.
    ListItem* GetShownItem(int index) const;
    int ShownItemCount() const { return static_cast<int>(rows_.size()); }

protected:
    void OnScrolled() override;

private:
    /// Lengths run downward from the top of the content.
    struct Row {
        Handle<ListItem> item;
        int index;
        float top, height;

        float Bottom() const { return top + height; }
    };
    enum class Edge { Top, Bottom };

    void UpdateRows();
    void RecycleDistantRows();
    void ShowFirstRow();
    void ShowNearRows();
    bool Show(int index, Edge edge, float at);
    void Recycle(const Row& row);
    void RecycleAll();
    void LineUp(float firstTop);
    void FitContent();

    float ViewTop() const { return content->anchoredPosition.y; }
    float ViewBottom() const { return ViewTop() + Viewport().Height(); }

    Provider provider_;
    ListViewParams params_;
    int count_ = 0;
    std::deque<Row> rows_;  ///< Consecutive indexes, each row starting where the one before it ends.
    std::map<std::string, std::vector<Handle<ListItem>>, std::less<>> spare_;  ///< By template.
    float meanHeight_ = 100;  ///< Stands in for the rows that do not exist.
    bool providing_ = false;
};

}  // namespace engine
