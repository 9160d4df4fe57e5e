#pragma once

#include "engine/assets/texture.h"
#include "engine/core/message_bus.h"
#include "engine/platform/http.h"
#include "frame/ui_view_base.h"
#include "server/records/catalogue.h"
#include "server/records/history.h"

namespace engine {
class Button;
class Image;
class ListItem;
class ListView;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

class ListTip;
class VirtualizingScrollRect;

/// How a tip row of a list stands.
enum class LoadingTipStatus { None, WaitRelease, WaitLoad, Loaded, AllLoaded, Error };

/// The lobby: the machines, the series, the caught dolls and the player's own page, under a header with the
/// balances and the mail badge. It stays at the bottom of the stack while the player is signed in.
///
/// ui_home.cpp holds the frame and the tabs, ui_home_machines.cpp the machine list, ui_home_panes.cpp the
/// series panes and the jumps to a machine or series, ui_home_banner.cpp the banner,
/// ui_home_inventory.cpp the caught dolls and ui_home_mail_and_prompt.cpp the badge and first-charge prompt.
class UI_Home : public UIViewBase {
    COMPONENT(UI_Home, UIViewBase)
public:
    static constexpr const char* kPath = "UI/UI_Home";

    Handle<Node> rootMain;
    Handle<Node> rootInventory;
    Handle<Node> rootUserCenter;
    Handle<RectTransform> commonPart;
    Handle<Node> secondPanel;
    Handle<ScrollRect> homeSlider;
    Handle<Node> sliderBlockingMask;
    Handle<Node> blocker;
    Handle<ListView> mDollListView;
    Handle<ScrollRect> dollListScrollRect;
    Handle<ScrollRect> seriesListScrollRect;
    Handle<ScrollRect> seriesDollListScrollRect;
    Handle<Button> seriesDollListBackButton;
    Handle<Text> seriesDollListTitleText;
    Handle<Text> txtCoinsCount;
    Handle<Text> txtDiamondCount;
    Handle<Button> btnCheckIn;
    TexturePtr spriteCheckedIn;
    TexturePtr spriteUncheckedIn;
    Handle<Text> mailCount;
    Handle<Node> loadingIndicator_SeriesDollList;
    Handle<Node> loadingIndicator_SeriesList;
    Handle<Button> navDollList;
    Handle<Button> navSeriesList;
    Handle<Button> navInventory;
    Handle<Button> navUserCenter;
    Handle<Node> empty;
    Handle<ListView> mInventoryListView;
    Handle<Image> imgAvatar_Inventory;
    Handle<Text> txtUserInfo_Inventory;
    Handle<Text> txtCatchInfo_Inventory;
    Handle<Node> loadingIndicator_Inventory;
    Handle<Text> txtCoinsCount_UserCenter;
    Handle<Text> txtUserId_UserCenter;
    Handle<Text> txtUsername_UserCenter;
    Handle<Image> imgAvatar_UserCenter;
    Handle<Button> btnContact;
    Handle<Node> promptOfCharge;
    int columnCount = 2;

    // Tabs and the stores
    void Navigate(Button& sender);
    void GoToCharge(int type);
    void OpenTaskPopup();
    void Back(bool playAnimation) override;
    void PlayOpenAnimation(Callback<> onCompleteCallback) override { onCompleteCallback(); }
    void PlayCloseAnimation(Callback<> onCompleteCallback) override { onCompleteCallback(); }

    // Panes and jumps
    void OpenDollList();
    void OpenSeriesListUI();
    void OpenSeriesDollListUI(const SeriesItem& series);
    void GoToDoll(int dollId);
    void GoToSeries(int seriesId);

    // Caught dolls, mail and the first charge
    void RefreshInventoryList();
    void UpdateMailBox();
    void RefreshMailCount();
    /// The badge of the lobby, when it is open, for the screens that change the mail list.
    static void RefreshOpenMailCount();
    void OnPaySuccess(int status);

    const std::vector<DollItem>& HomeDolls() const { return homeDollList; }
    LoadingTipStatus LoadMoreTipStatus() const { return mLoadMoreTipStatus; }
    bool NavEnabled() const { return navEnabled; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // ui_home.cpp
    void ListenToMessages();
    void WireContactButton();
    void WirePrompt();
    void ShowBalances();
    void ShowPlayer();
    void ShowCheckIn();
    void OnRefreshAvatar();
    void SelectTab(Button& tab, bool animate);
    void ShowRoot(const Handle<Node>& root);
    /// Runs a routine of the lobby where hiding the lobby under another screen does not end it.
    void RunUnhidden(Routine routine);

    // ui_home_machines.cpp
    void InitDollList();
    ListItem* OnGetDollByIndex(ListView& list, int index);
    ListItem* NewAnchorRow(ListView& list);
    void FillActivityGrid();
    ListItem* NewDollRow(ListView& list, int index);
    int DollRows() const;
    void SetDollCount(bool resetPosition);
    void RequestPage();
    void OnDollListScrolled();
    void OnDollListDraging();
    void OnDollListEndDrag();
    void OnRefreshUserInfo();
    void OnRefreshFailed();
    void UpdateLoadingTip(ListItem* row);
    void UpdateLoadMoreTip(ListItem* row, int flag = 0);
    void TickLoadedTip();
    Routine LoadMoreDoll(std::vector<DollItem> dollItems, int generation);
    Routine OnRefreshEnd(std::vector<DollItem> dollItems);
    ListItem* RefreshTipRow() const;

    // ui_home_panes.cpp
    void ShowPane(const Handle<ScrollRect>& pane);
    void BuildSeriesGrid();
    void BuildSeriesDollRows(const std::vector<DollItem>& dolls);
    void AbortSeriesDollList() const;
    void LayOutSeriesGrid();
    void OpenSeriesById(int seriesId);

    // ui_home_banner.cpp
    void OnFillBanner(int page, const std::vector<Handle<Node>>& items);
    Routine UncoverBannerAtTheLatest();
    void UncoverBanner();
    void TickBanner();

    // ui_home_inventory.cpp
    Routine CInventoryInit();
    ListItem* OnGetInventoryByIndex(ListView& list, int index);
    /// The dolls have changed: a catch, a draw, an exchange, a shipment or a mail's prize.
    void OnDollsChanged(const Message&) {
        inventoryNeedRefresh = true;
        ++inventoryChanges_;
    }
    void ReloadInventoryIfStale();
    /// `changesAsked` is the count of changes when the list was asked for: one since is not in it.
    void OnInventory(const CaughtDolls& dolls, int changesAsked);
    void TakeDelivery();
    int InventoryRows() const;

    // ui_home_mail_and_prompt.cpp
    void CheckChargePrompt();
    bool MayPromptToday();
    void FillPrompt();

    int homePageSize = 10;
    int homeDollPage = 0;
    std::vector<DollItem> homeDollList;
    bool navEnabled = true;
    Handle<Button> currentNav;
    bool isSlidersReady = false;
    double lastSlideTime = 0;
    LoadingTipStatus mLoadingTipStatus = LoadingTipStatus::None;
    LoadingTipStatus mLoadMoreTipStatus = LoadingTipStatus::None;
    float mLoadingTipItemHeight = 100;
    float mDataLoadedTipShowLeftTime = 0;
    bool isPullToRefreshActive = false;
    double xTime = 0;
    Handle<ListItem> loadMoreItemX;
    Handle<RectTransform> reservedCPAnchor;
    bool seriesListInited = false;
    HttpHandle seriesDollListRequest;
    bool inventoryNeedRefresh = false;
    bool poppedOfChargePrompt = false;
    Handle<Button> btnTakeDelivery;

    int listGeneration_ = 0;      ///< Grows as a refresh replaces the list, so that older pages are dropped.
    bool refreshFailed_ = false;  ///< The last refresh ended without an answer.
    int inventoryChanges_ = 0;    ///< How many changes of the dolls have been announced.
};

}  // namespace morvelle
