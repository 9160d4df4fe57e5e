#pragma once

#include "engine/assets/template.h"
#include "engine/assets/texture.h"
#include "engine/core/message_bus.h"
#include "engine/platform/audio.h"
#include "frame/ui_view_base.h"
#include "server/records/catalogue.h"
#include "server/records/play.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class ScrollSnap;
class Text;
}  // namespace engine

namespace morvelle {

class Gacha;
class GachaResultTemplate;

/// The screen of a capsule machine, opened with `Tuple::Create(dollItem)`. A draw of one, three or ten
/// capsules, or a free trial, asks the server for the prizes while the machine plays its animation; the
/// prizes show on pages once both are done.
class UI_InGame_Gacha : public UIViewBase {
    COMPONENT(UI_InGame_Gacha, UIViewBase)
public:
    static constexpr const char* VIEW_PATH = "UI/UI_InGame_Gacha";

    Handle<ScrollRect> mainScrollRect;
    Handle<Gacha> gacha;
    Handle<CanvasGroup> result;
    Handle<ScrollSnap> resultScrollSnap;
    Handle<GachaResultTemplate> resultPageTemplate;
    Handle<RectTransform> gameRawImageParent;
    Handle<RectTransform> gachaRecords;
    Handle<Image> imgDetail;
    Handle<Text> txtCost;
    Handle<Text> txtDiamondCount;
    Handle<Text> txtGachaName;
    Handle<Text> txtDollName;
    Handle<Text> txtPostionMark;
    Handle<Button> btnShow;
    Handle<CanvasGroup> loadingView;
    AudioClipPtr ac_gacha;
    Handle<Node> gameRoot;

    bool isPlaying = false;
    DollItem dollItem;
    bool finished = false;
    int p = 0;
    std::vector<GachaItem> resultList;

    void StartGacha(Button& button);
    void OnBtnOK();
    void GoToCharge();
    void SetCurrentP(int page);
    void RefreshDollUsers();
    void FinishLoading();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnOpenViewBefore(const std::any& args) override;
    void OnOpenViewAfter(const std::any& args) override;
    void OnCloseViewBefore() override;

private:
    void ShowDiamonds();
    void ShowDetail(const TexturePtr& picture);
    void OnPrizes(const std::vector<GachaItem>& prizes);
    void OnDrawFailed();
    Routine ShowResult();
    void FillPages();
    bool PagesHavePictures() const;
    void ShowRecords(const std::vector<GetDollUsersItem>& draws);
    void ScrollToRecords();

    bool loadingFinished_ = false;
    /// The prizes of the last draw until they are shown. Covering the screen, as the store does, ends the
    /// routine that shows them, so the screen starts it again when it shows.
    std::vector<GachaItem> prizesToShow_;
};

}  // namespace morvelle
