#pragma once

#include "frame/view_kinds.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace morvelle {

/// A sheet on which the address editor's province and then its city are chosen. Two tabs above the lists
/// name the choice so far, with a line under the list shown.
class UI_Popup_SelectArea : public SheetView {
    COMPONENT(UI_Popup_SelectArea, SheetView)

public:
    Handle<ScrollRect> scrollRectPrivince;
    Handle<ScrollRect> scrollRectPrefecture;
    Handle<Text> privinceTemplate;    ///< The hidden row "Template" of the province list.
    Handle<Text> prefectureTemplate;  ///< The hidden row "Template" of the city list.
    Handle<Text> txtProvincialSelection;
    Handle<Text> txtPrefectureSelection;
    Handle<RectTransform> imgTrackLine;
    Handle<Text> prevSender;
    int currentSelectLevel = 0;  ///< 0 provinces, 1 cities.
    Handle<Text> txtSelectedPrivince;
    Handle<Text> txtSelectedPrefecture;
    std::string selectedPrivince;
    std::string selectedPrefecture;
    float l1 = 0;  ///< The width of the province tab.
    float l2 = 0;  ///< The width of the city tab.

    void SelectProvincial();
    void SelectPrefecture();
    void OnSelect(Button& sender);
    void LoadPrivences();
    void LoadPrefectures(const std::string& privince);

protected:
    void OnOpenViewBefore(const std::any& args) override;

private:
    /// Whether the saved area is one of the list, and so can be shown as chosen.
    bool IsListed() const;
    void OpenBlank();
    void OpenAtCity();
    void ChooseCity(Text& row);
    void ChooseProvince(Text& row);
    void PlaceCityTab();
    void MoveTrackLine(float x, float width);
    Routine ScrollToChosenProvince();
    void Paint(Text* text, bool accent) const;
    float Measure(const std::string& text) const;

    Tween trackLineTween;
};

}  // namespace morvelle
