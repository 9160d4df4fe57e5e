#pragma once

#include "frame/ui_view_base.h"
#include "screens/lobby/ledger/coins_detail_template.h"

namespace morvelle {

/// Every coin and diamond transaction of the player in one list, newest first.
class UI_CoinsDetail : public UIViewBase {
    COMPONENT(UI_CoinsDetail, UIViewBase)
public:
    static constexpr std::string_view VIEW_PATH = "UI/UI_CoinsDetail";

    /// With the item template "CoinsDetailTemplate".
    Handle<ListView> listView;
    Handle<Node> loadingIndicator;
    Handle<Node> noRecord;  ///< Optional: shown when both histories have come in empty.
    std::vector<ConsumeHistoryItem> dataSource;
    bool isReadyC = false;
    bool isReadyD = false;

    ListItem* OnGetItemByIndex(ListView& list, int index);

protected:
    // The diamond history is asked for only once the coin history is in, so that the two arrive in order.
    void OnOpenViewAfter() override;

private:
    void OnGoldHistory(const std::vector<ConsumeHistoryItem>& list);
    void OnDiamondHistory(const std::vector<ConsumeHistoryItem>& list);
};

}  // namespace morvelle
