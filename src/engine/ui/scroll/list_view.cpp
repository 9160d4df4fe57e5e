/*
 * Shows a long list with a few row objects that are used over and over. UpdateRows does the main
 * work: it gives up distant rows, asks the provider for missing ones next to those that remain,
 * and fits the content's height, with the mean height standing in for rows after the last one
 * shown. Rows given up wait by template name in `spare_`, from which NewItem serves the provider.
 * The rows in `rows_` must stay consecutive and touching, because lookups and placement count from
 * the first one.
 */
#include "engine/ui/scroll/list_view.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"

namespace engine {

DESCRIBE(ListItem)
DESCRIBE(ListView)

namespace {

/// Pins the rectangle by its top edge, `top` below that of its parent.
void HangFromTop(RectTransform& rect, float top) {
    // Read before the anchors change: only once both anchors coincide does the size delta equal
    // the height.
    const float height = rect.Height();
    rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = 1;
    rect.sizeDelta.y = height;
    rect.anchoredPosition.y = -top;
}

}  // namespace

void ListView::Init(int count, Provider provider, ListViewParams params) {
    provider_ = std::move(provider);
    // Were the recycle distance the shorter one, a row just made would be given up again at the
    // next update.
    params_ = {params.createDistance, std::max(params.createDistance, params.recycleDistance)};
    for (Node* child : content->Children()) {
        const auto* item = child->Get<ListItem>();
        // Hides the templates. Rows left from an earlier Init carry a template name and are passed
        // over.
        if (!item || item->templateName_.empty()) child->SetActive(false);
    }
    SetItemCount(count);
}

void ListView::SetItemCount(int count, bool resetPosition) {
    count_ = std::max(count, 0);
    if (resetPosition) {
        RecycleAll();
        StopMovement();
        HangFromTop(*content, 0);
    }
    for (; !rows_.empty() && rows_.back().index >= count_; rows_.pop_back()) Recycle(rows_.back());
    // ShowFirstRow compares the view with this height to tell whether it is at the end, so the
    // estimate must be set first.
    if (rows_.empty()) content->SetHeight(static_cast<float>(count_) * meanHeight_);
    UpdateRows();
}

void ListView::RefreshAllShownItems() {
    // One at a time, so that a row whose template stays gets its own object back.
    const std::deque<Row> old = std::exchange(rows_, {});
    bool unbroken = true;
    for (const Row& row : old) {
        Recycle(row);
        // After the first row that the provider refuses, the rest are only recycled, as a gap
        // would break the consecutive indexes. UpdateRows then tries to fill up.
        unbroken = unbroken && Show(row.index, Edge::Top, rows_.empty() ? row.top : rows_.back().Bottom());
    }
    UpdateRows();
}

void ListView::OnItemSizeChanged(int index) {
    ListItem* item = GetShownItem(index);
    if (!item) return;
    Row& row = rows_[index - rows_.front().index];
    row.height = item->rect().Height();
    // The sum is 0 for a row that was not moved. If a row with top 300 was moved to -280, the
    // content goes up by 20 and LineUp puts the row back at -300, so it stays put on the screen.
    content->anchoredPosition.y += item->rect().anchoredPosition.y + row.top;
    LineUp(rows_.front().top);
    UpdateRows();
}

ListItem& ListView::NewItem(std::string_view templateName) {
    auto& spare = spare_[std::string(templateName)];
    while (!spare.empty()) {
        ListItem* item = spare.back();
        spare.pop_back();
        // The row object was destroyed while it waited.
        if (!item) continue;
        item->fresh_ = false;
        item->SetActive(true);
        return *item;
    }
    Node& copy = Instantiate(ItemTemplate(templateName), *content);
    ListItem& item = copy.Get<ListItem>() ? *copy.Get<ListItem>() : copy.Add<ListItem>();
    item.templateName_ = templateName;
    HangFromTop(item.rect(), 0);
    copy.SetActive(true);
    return item;
}

RectTransform& ListView::ItemTemplate(std::string_view templateName) const {
    // Copies bear the same name but come later.
    Node* found = content->Find(templateName);
    if (!found || !found->AsRect())
        throw std::logic_error(fmt::format("{} has no item template {}", node().name, templateName));
    return *found->AsRect();
}

ListItem* ListView::GetShownItem(int index) const {
    if (rows_.empty() || index < rows_.front().index || index > rows_.back().index) return nullptr;
    return rows_[index - rows_.front().index].item;
}

void ListView::OnScrolled() {
    UpdateRows();
}

void ListView::UpdateRows() {
    // The provider may do things that lead back here. `providing_` keeps such a call from changing
    // the rows while Show is adding one.
    if (!IsInitialized() || providing_) return;
    RecycleDistantRows();
    if (rows_.empty()) ShowFirstRow();
    if (!rows_.empty()) ShowNearRows();
    FitContent();
    // Hidden only now: a row that was used again straight away never notices.
    for (const auto& [name, items] : spare_) {
        for (ListItem* item : items) {
            if (item) item->SetActive(false);
        }
    }
}

void ListView::RecycleDistantRows() {
    // Stretching past an end changes nothing about which rows are needed.
    const float stretch = Range(1).Overshoot(ViewTop());
    // With the view from 1000 to 1600 and a distance of 300, rows that end above 700 or start
    // below 1900 go.
    const float from = ViewTop() - std::max(stretch, 0.f) - params_.recycleDistance;
    const float to = ViewBottom() - std::min(stretch, 0.f) + params_.recycleDistance;
    for (; !rows_.empty() && rows_.front().Bottom() < from; rows_.pop_front()) Recycle(rows_.front());
    for (; !rows_.empty() && rows_.back().top > to; rows_.pop_back()) Recycle(rows_.back());
}

/// After a jump no row is left to measure from, so the index is estimated. Both ends are exact.
void ListView::ShowFirstRow() {
    if (count_ == 0) return;
    if (ViewTop() > 0 && ViewBottom() >= content->Height() - 1) {
        Show(count_ - 1, Edge::Bottom, content->Height());
        return;
    }
    // A view top of 1250 with a mean of 100 gives row 12, placed at 1200.
    const int index = std::clamp(static_cast<int>(ViewTop() / meanHeight_), 0, count_ - 1);
    Show(index, Edge::Top, static_cast<float>(index) * meanHeight_);
}

void ListView::ShowNearRows() {
    while (rows_.front().index > 0 && rows_.front().top > ViewTop() - params_.createDistance) {
        if (!Show(rows_.front().index - 1, Edge::Bottom, rows_.front().top)) break;
    }
    // An estimate shows itself wrong near the top. Rows and content then move together, unseen.
    const Row first = rows_.front();
    // If row 0 ends up at 30, rows and content both shift by 30 to bring it to 0. If row 3 gets a
    // negative top, there is no space left for the rows before it, so it moves to three mean
    // heights.
    if (first.index == 0 ? first.top != 0 : first.top < 0) {
        const float top = static_cast<float>(first.index) * meanHeight_;
        content->anchoredPosition.y += top - first.top;
        LineUp(top);
    }
    while (rows_.back().index + 1 < count_ && rows_.back().Bottom() < ViewBottom() + params_.createDistance) {
        if (!Show(rows_.back().index + 1, Edge::Top, rows_.back().Bottom())) break;
    }
}

bool ListView::Show(int index, Edge edge, float at) {
    ListItem* item = nullptr;
    providing_ = true;
    provider_.call(*this, index, item);
    providing_ = false;
    if (!item) return false;

    item->index_ = index;
    // The height is known only after the layout has run on what the provider filled in.
    LayOut(item->node());
    const float height = item->rect().Height();
    // A row added above is given its bottom: at 500 with height 80 its top is 420.
    const Row row{item, index, edge == Edge::Top ? at : at - height, height};
    HangFromTop(item->rect(), row.top);
    rows_.insert(edge == Edge::Top ? rows_.end() : rows_.begin(), row);
    return true;
}

// Neither hides the row nor removes it from `rows_`. The callers drop it, and UpdateRows hides
// what is still unused at its end.
void ListView::Recycle(const Row& row) {
    if (!row.item) return;
    row.item->index_ = -1;
    spare_[row.item->templateName_].push_back(row.item);
}

void ListView::RecycleAll() {
    for (; !rows_.empty(); rows_.pop_back()) Recycle(rows_.back());
}

void ListView::LineUp(float firstTop) {
    float top = firstTop;
    for (Row& row : rows_) {
        // Each row takes the running top and moves it on by its height: from 100, heights 40 and
        // 60 give tops 100 and 140.
        row.top = std::exchange(top, top + row.height);
        if (row.item) HangFromTop(row.item->rect(), row.top);
    }
}

void ListView::FitContent() {
    if (rows_.empty()) return content->SetHeight(0);
    const Row& last = rows_.back();
    // If row 9 ends at 1200 the mean is 120, and 50 items make 1200 + 40 * 120 = 6000. The minimum
    // of 1 keeps ShowFirstRow from dividing by zero.
    meanHeight_ = std::max(last.Bottom() / static_cast<float>(last.index + 1), 1.f);
    content->sizeDelta.y = last.Bottom() + static_cast<float>(count_ - 1 - last.index) * meanHeight_;
}

}  // namespace engine
