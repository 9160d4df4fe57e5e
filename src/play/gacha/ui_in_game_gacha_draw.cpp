// The draws of the capsule screen: check, ask the server while the machine plays, show the prizes.
#include <fmt/format.h>

#include "engine/assets/instantiate.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/extensions_transform.h"
#include "frame/game_manager.h"
#include "host/call_manager.h"
#include "play/gacha/gacha.h"
#include "play/gacha/gacha_rows.h"
#include "play/gacha/ui_in_game_gacha.h"
#include "server/doll_service_manager.h"

namespace morvelle {
namespace {

/// What a play button draws, told by its name.
struct Draw {
    int count = 1;
    bool trial = false;
    const char* event = nullptr;  ///< The analytics event, if any.
};

// The names must match those of the button nodes. An unknown name falls back to one paid draw
// without an analytics event.
Draw DrawOf(std::string_view button) {
    if (button == "PlayTry") return {1, true, "试一试"};
    if (button == "PlayOnce") return {1, false, "扭一次"};
    if (button == "Play3Times") return {3, false, "扭三次"};
    if (button == "Play10Times") return {10, false, "扭十次"};
    return {};
}

constexpr float kPicturesAtMost = 3;
constexpr float kResultFade = 0.5f;
constexpr float kCardFromY = 1200, kCardToY = 300, kCardSeconds = 0.6f;
constexpr float kRecordsAfter = 1.5f;

DollServiceManager& Server() {
    return *DollServiceManager::Instance();
}

}  // namespace

// Starts the server's request and the machine's animation side by side; either may end first.
// ShowResult brings them together, waiting for `finished` once the prizes are in. isPlaying blocks
// further draws until OnBtnOK clears it.
void UI_InGame_Gacha::StartGacha(Button& button) {
    if (isPlaying) return;
    const Draw draw = DrawOf(button.node().name);
    if (draw.event) Use<Analytics>().Event(draw.event, dollItem.name);
    // Three draws at 30 need 90, so a balance of 80 stops here with nothing started. A trial skips
    // the test.
    if (!draw.trial && Server().diamond < draw.count * dollItem.computedNeedDiamond()) {
        CallManager::Instance()->Alert("提示", "钻石不足，是否充值？", "立即充值", "待会再说",
                                       {this, [this](int answer) {
                                            if (answer == -1) GoToCharge();
                                        }});
        return;
    }
    isPlaying = true;
    // Still true from the last draw, it would let ShowResult show the prizes before the capsule
    // has landed.
    finished = false;
    GameManager& game = *GameManager::Instance();
    game.audioBG->Stop();
    game.audioGame->loop = false;
    game.audioGame->clip = ac_gacha;
    game.audioGame->Play();
    Server().Gacha(draw.trial, draw.count, dollItem.id, {this, &UI_InGame_Gacha::OnPrizes},
                   {this, [this](int) { OnDrawFailed(); }});
    gacha->Play(button);
}

void UI_InGame_Gacha::OnPrizes(const std::vector<GachaItem>& prizes) {
    // No prize is no draw: the player must not be left waiting for pages that never come.
    if (prizes.empty()) {
        OnDrawFailed();
        return;
    }
    Messages().Send("RefreshDiamondCount");
    prizesToShow_ = prizes;
    // On a hidden screen the prizes wait in prizesToShow_ until OnEnable starts the routine.
    if (IsActiveAndEnabled()) StartRoutine(ShowResult());
}

void UI_InGame_Gacha::OnDrawFailed() {
    Messages().Send("RefreshDiamondCount");
    // Closing the alert goes through OnBtnOK, which resets the machine and frees the play buttons.
    CallManager::Instance()->Alert("提示", "与服务器通讯失败。", "确定", {this, [this](int) { OnBtnOK(); }});
}

Routine UI_InGame_Gacha::ShowResult() {
    co_await Until([this] { return finished; });
    resultList = prizesToShow_;
    result->blocksRaycasts = true;
    FillPages();
    const double since = Time().now;
    // Pages without their pictures are shown after three seconds all the same.
    co_await Until([this, since] { return PagesHavePictures() || Time().now - since >= kPicturesAtMost; });
    // Cleared only after the last wait: until here OnEnable may need the prizes to start over.
    prizesToShow_.clear();

    TweenAlpha(*result, 1, kResultFade);
    RectTransform& card = *result->node().Child(0).AsRect();
    card.anchoredPosition.y = kCardFromY;
    TweenAnchoredY(card, kCardToY, kCardSeconds);
    Invoke("RefreshDollUsers", kRecordsAfter);
}

void UI_InGame_Gacha::FillPages() {
    ScrollSnap& snap = *resultScrollSnap;
    // The snapping stays off while its pages are replaced, and the layout is updated once they are
    // all there.
    snap.SetEnabled(false);
    ExtensionsTransform::Clear<GachaResultTemplate>(*snap.content);
    // Needs resultList filled already, as it writes the first prize's name and the page mark.
    SetCurrentP(0);
    snap.GoToPage(0);
    for (const GachaItem& prize : resultList) {
        // The template waits outside the pages, so that every page's place is its sibling index.
        GachaResultTemplate& page = Instantiate(*resultPageTemplate, *snap.content);
        page.node().name = prize.name;
        page.FillData(prize);
        page.SetActive(true);
    }
    snap.SetEnabled(true);
    snap.UpdateLayout();
    // Runs at every draw, so the handler replaces the last one instead of joining it.
    snap.onPageChanged.Replace({this, [this](int page) {
                                    if (page != p) SetCurrentP(page);
                                }});
}

bool UI_InGame_Gacha::PagesHavePictures() const {
    for (const GachaResultTemplate* page :
         resultScrollSnap->content->GetAllInChildren<GachaResultTemplate>()) {
        // Inactive pages are passed over, as they would otherwise hold up the result.
        if (page->node().IsActive() && !page->HasPicture()) return false;
    }
    return true;
}

void UI_InGame_Gacha::SetCurrentP(int page) {
    p = page;
    txtDollName->text = page < static_cast<int>(resultList.size()) ? resultList[page].name : "";
    // The first of three pages reads "1/3"; a single prize needs no mark.
    txtPostionMark->text = resultList.size() <= 1 ? "" : fmt::format("{}/{}", page + 1, resultList.size());
}

// Ends a shown result and a failed draw alike. ResetState also stops an animation still running,
// so its landing cannot set `finished` during a later draw.
void UI_InGame_Gacha::OnBtnOK() {
    result->blocksRaycasts = false;
    result->alpha = 0;
    gacha->ResetState();
    isPlaying = false;
}

}  // namespace morvelle
