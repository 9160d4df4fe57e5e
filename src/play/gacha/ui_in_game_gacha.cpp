/*
 * Sets up the capsule screen and keeps its balance, picture and recent draws up to date. Opening
 * takes two stages: the first stores the machine and fills texts and sizes, the second starts the
 * machine, asks for its detail picture and loads the records. A cover hides the screen until
 * FinishLoading, called by a timer that the picture's arrival can shorten. Two messages tie the
 * screen to a draw: one rewrites the balance, the other sets `finished`, for which ShowResult
 * waits.
 */
#include "play/gacha/ui_in_game_gacha.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/extensions_string.h"
#include "frame/extensions_transform.h"
#include "frame/game_manager.h"
#include "frame/rows.h"
#include "frame/ui_manager.h"
#include "frame/ui_root.h"
#include "play/gacha/gacha.h"
#include "play/gacha/gacha_rows.h"
#include "scripting/network_assets_manager.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_InGame_Gacha,
         FIELDS(mainScrollRect, gacha, result, resultScrollSnap, resultPageTemplate, gameRawImageParent,
                gachaRecords, imgDetail, txtCost, txtDiamondCount, txtGachaName, txtDollName, txtPostionMark,
                btnShow, loadingView, ac_gacha),
         ACTIONS(OnBtnOK, GoToCharge, FinishLoading, RefreshDollUsers))

namespace {

constexpr float kHeaderHeight = 155;
constexpr float kRecordsBarHeight = 120;
constexpr float kDetailWidth = 1008, kDetailFrameWidth = 1020, kDetailFrameExtra = 126;
/// The machine's picture may be slow or missing: the screen is usable without it.
constexpr float kLoadingAtMost = NetworkAssetsManager::kMostWaitSeconds;
constexpr float kCoverFade = 0.4f;
constexpr int kShownRecords = 5;
constexpr float kRecordHeight = 140, kRecordsHeading = 134;
constexpr float kScrollSeconds = 0.5f;

DollServiceManager& Server() {
    return *DollServiceManager::Instance();
}

}  // namespace

void UI_InGame_Gacha::OnCreate() {
    UIViewBase::OnCreate();
    gameRoot = GameManager::Instance()->gameRoot;
    Messages().Listen("RefreshDiamondCount", {this, [this](const Message&) { ShowDiamonds(); }});
    // Sent by Gacha when the capsule lands. StartGacha clears the flag for the next draw.
    Messages().Listen("FinishGachaMessage", {this, [this](const Message&) { finished = true; }});
    if (gameRoot) {
        if (Node* floor = gameRoot->Find("Floor")) floor->SetActive(false);
    }
    btnShow->onClick.Listen({this, &UI_InGame_Gacha::ScrollToRecords});
    // All the play buttons share one handler; StartGacha tells the kind of draw from the name of
    // the button's node, and turns that same button as the knob.
    for (const auto& button : gacha->btns) {
        button->onClick.Listen({this, [this, knob = button] {
                                    if (knob) StartGacha(*knob);
                                }});
    }
}

// ShowResult empties prizesToShow_ only after its waits, so a routine cut short before that is run
// again from its beginning here.
void UI_InGame_Gacha::OnEnable() {
    if (!prizesToShow_.empty()) StartRoutine(ShowResult());
}

void UI_InGame_Gacha::OnOpenViewBefore(const std::any& args) {
    // Arguments of another type leave dollItem as it was. It must be set before the texts below
    // and before OnOpenViewAfter, which all read it.
    if (const auto* machine = Tuple::ToTuple<DollItem>(args)) dollItem = machine->Item1;
    ShowDiamonds();
    txtCost->text = fmt::format("{} / 次", dollItem.computedNeedDiamond());
    txtGachaName->text = dollItem.name;

    const RectTransform& root = UIRoot::Instance()->rectTransform();
    // What the header and the records bar leave of the height. With a root 1920 high and a top
    // offset of -40, that is 1920 - 155 - 120 - 40 = 1605.
    gameRawImageParent->SetSize({root.Width(), root.Height() - kHeaderHeight - kRecordsBarHeight +
                                                   UIManager::Instance()->root->AsRect()->OffsetMax().y});
    // Taller screens leave more room about the machine: it grows into it.
    const Vec2 screen = Engine::Get().screenSize;
    // The scale is 1 at a width-to-height ratio of 0.64: a 1080 x 1920 screen (0.5625) gives about
    // 1.08, a 1080 x 2160 one (0.5) gives 1.14.
    gacha->node().localScale = Vec3(0.64f - screen.x / screen.y + 1);
}

void UI_InGame_Gacha::OnOpenViewAfter(const std::any&) {
    // The result panel lies unseen until a draw ends and must not take the taps meant for the
    // machine.
    result->blocksRaycasts = false;
    gacha->Init(dollItem);
    if (!ExtensionsString::IsNullOrWhiteSpace(dollItem.detailImage)) {
        NetworkAssetsManager::Instance()->SetAsyncTexture(Server().GetFullPath(dollItem.detailImage),
                                                          {this, [this](TexturePtr picture) {
                                                               ShowDetail(picture);
                                                               Invoke("FinishLoading", 0.2f);
                                                           }});
        // Uncovers the screen even if the picture never comes; FinishLoading cancels whichever
        // call is still pending.
        Invoke("FinishLoading", kLoadingAtMost);
    } else {
        Invoke("FinishLoading", 0.2f);
    }
    RefreshDollUsers();
    GameManager::Instance()->audioBG->Play();
}

void UI_InGame_Gacha::OnCloseViewBefore() {
    GameManager::Instance()->audioBG->Stop();
}

void UI_InGame_Gacha::ShowDiamonds() {
    txtDiamondCount->text = std::to_string(Server().diamond);
}

void UI_InGame_Gacha::ShowDetail(const TexturePtr& picture) {
    imgDetail->sprite = picture;
    const Vec2 size = picture->Size();
    // Keeps the picture's proportions at a fixed width: 504 x 600 becomes 1008 x 1200, in a frame
    // of 1020 x 1326. A picture of zero width gets height 0 instead of a division by zero.
    const float height = size.x > 0 ? kDetailWidth / size.x * size.y : 0;
    imgDetail->rect().SetSize({kDetailWidth, height});
    if (auto* frame = imgDetail->node().Parent()->AsRect())
        frame->SetSize({kDetailFrameWidth, height + kDetailFrameExtra});
}

void UI_InGame_Gacha::FinishLoading() {
    // The picture and the timer can both lead here; only the first call fades the cover.
    if (std::exchange(loadingFinished_, true)) return;
    CancelInvoke("FinishLoading");
    // The cover is switched off only once it has faded, so the fade can be seen.
    TweenAlpha(*loadingView, 0, kCoverFade).SetEase(Ease::Linear).OnComplete({this, [this] {
                                                                                  loadingView->SetActive(
                                                                                      false);
                                                                              }});
}

void UI_InGame_Gacha::GoToCharge() {
    UIManager::Instance()->OpenView("UI/UI_Charge", Tuple::Create(2));
}

void UI_InGame_Gacha::RefreshDollUsers() {
    ExtensionsTransform::Clear<GachaRecordTemplate>(*gachaRecords);
    Server().GetDollUsers(dollItem.id, {this, &UI_InGame_Gacha::ShowRecords});
}

void UI_InGame_Gacha::ShowRecords(const std::vector<GetDollUsersItem>& draws) {
    const size_t shown = std::min<size_t>(draws.size(), kShownRecords);
    // Five draws or more make 5 * 140 + 134 = 834; with none, only the heading's 134 remains.
    gachaRecords->SetHeight(static_cast<float>(shown) * kRecordHeight + kRecordsHeading);
    Node* found = ExtensionsTransform::FindChildRecursive(*gachaRecords, "GachaRecordTemplate");
    auto* row = found ? found->Get<GachaRecordTemplate>() : nullptr;
    if (!row) return;
    row->SetActive(false);
    for (size_t i = 0; i < shown; ++i) AddRow(*row, draws[i].name, draws[i]);
}

void UI_InGame_Gacha::ScrollToRecords() {
    const RectTransform& content = *mainScrollRect->content->AsRect();
    const float scrollable = content.Height() - mainScrollRect->rect().Height();
    // Content that fits its view has nowhere to scroll, and the division below needs a positive
    // range.
    if (scrollable <= 0) return;
    // Position 1 is the top of the content and 0 its end. With the records' top at -616 and 1200
    // to scroll, (-616 + 16) / 1200 + 1 = 0.5; the 16 leaves a little space above them. Records
    // too near the end give a value below 0, which is clamped.
    const float target = (gachaRecords->OffsetMax().y + 16) / scrollable + 1;
    TweenValue(
        *this, [this] { return mainScrollRect->VerticalNormalizedPosition(); },
        [this](float value) { mainScrollRect->SetVerticalNormalizedPosition(value); },
        std::clamp(target, 0.f, 1.f), kScrollSeconds);
}

}  // namespace morvelle
