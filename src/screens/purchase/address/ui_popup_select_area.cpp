/*
 * Runs a two-step choice, province and then city, over two lists built from the session's
 * divisions. Opening either restores a listed area at the city step or starts blank at the
 * provinces. A tapped row goes through OnSelect, which hands it to ChooseProvince or ChooseCity by
 * currentSelectLevel; the city step passes both names to the editor and closes the sheet. The
 * widths l1 and l2 place the city tab and the line, so they are set before anything is moved.
 */
#include "screens/purchase/address/ui_popup_select_area.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/core/describe.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll/scroll_rect.h"
#include "engine/ui/text.h"
#include "frame/extensions_string.h"
#include "frame/extensions_transform.h"
#include "frame/text_width.h"
#include "frame/ui_manager.h"
#include "screens/purchase/address/ui_address_editor.h"
#include "server/doll_service_manager.h"

namespace morvelle {

DESCRIBE(UI_Popup_SelectArea,
         FIELDS(scrollRectPrivince, scrollRectPrefecture, privinceTemplate, prefectureTemplate,
                txtProvincialSelection, txtPrefectureSelection, imgTrackLine, prevSender, currentSelectLevel,
                txtSelectedPrivince, txtSelectedPrefecture, selectedPrivince, selectedPrefecture, l1, l2),
         ACTIONS(SelectProvincial, SelectPrefecture, OnSelect))

namespace {

constexpr float kTabHeight = 100;
// Added to the province tab's width, this gives the x of the city tab: a width of 120 puts it at
// 222.
constexpr float kTabGap = 102;
constexpr float kTabY = -110;
constexpr float kLineHeight = 4;
constexpr float kLineY = -206;
constexpr float kFirstTabX = 40;
constexpr float kUnchosenWidth = 108;  ///< Of "请选择".
constexpr float kLineSeconds = 0.2f;
constexpr float kMostScroll = 1340;
constexpr const char* kChoose = "请选择";
const Color kPlain = Color::FromBytes(50, 50, 50, 255);

// The result points into the session's list, so it is for use at once and not for keeping; null
// means that no province has the name.
const DollServiceManager::ProvincialDivision* FindProvince(const std::string& name) {
    const auto& privences = DollServiceManager::Instance()->privences;
    const auto found = std::ranges::find(privences, name, &DollServiceManager::ProvincialDivision::AName);
    return found == privences.end() ? nullptr : &*found;
}

/// Fills a list with one row a name, and answers the row that bears `chosen`.
Text* FillList(Text& rowTemplate, const std::vector<std::string>& names, const std::string& chosen) {
    rowTemplate.SetActive(false);
    // Without this, the cities of the province chosen before would stay among the new ones.
    ExtensionsTransform::Clear<Text>(*rowTemplate.node().Parent());
    Text* chosenRow = nullptr;
    for (const std::string& name : names) {
        Text& row = Instantiate(rowTemplate, *rowTemplate.node().Parent());
        row.text = name;
        row.node().name = name;
        // The rows are copied from a template that was just hidden, so each is switched on by
        // itself.
        row.SetActive(true);
        if (name == chosen) chosenRow = &row;
    }
    return chosenRow;
}

RectTransform& RectOf(Text& text) {
    return text.rect();
}

}  // namespace

void UI_Popup_SelectArea::OnOpenViewBefore(const std::any& args) {
    // Without a matching argument the names from the last use stay, and IsListed judges those.
    if (const auto* area = Tuple::ToTuple<std::string, std::string>(args)) {
        selectedPrivince = area->Item1;
        selectedPrefecture = area->Item2;
    }
    if (IsListed()) {
        OpenAtCity();
    } else {
        OpenBlank();
    }
}

bool UI_Popup_SelectArea::IsListed() const {
    if (ExtensionsString::IsNullOrWhiteSpace(selectedPrivince) ||
        ExtensionsString::IsNullOrWhiteSpace(selectedPrefecture))
        return false;
    const DollServiceManager::ProvincialDivision* province = FindProvince(selectedPrivince);
    // The city has to belong to this very province; one listed under another does not count.
    return province && std::ranges::count(province->Citys, selectedPrefecture) > 0;
}

void UI_Popup_SelectArea::OpenBlank() {
    // An area that the list does not hold cannot be shown as chosen, so the choice starts afresh.
    selectedPrivince.clear();
    selectedPrefecture.clear();
    // Loaded after the names are cleared, so that no row is found as the chosen one.
    LoadPrivences();
    txtProvincialSelection->text = kChoose;
    Paint(txtProvincialSelection.Get(), true);
    l2 = kUnchosenWidth;
    imgTrackLine->SetSize({kUnchosenWidth, kLineHeight});
    txtPrefectureSelection->SetActive(false);
    scrollRectPrefecture->SetActive(false);
    currentSelectLevel = 0;
}

void UI_Popup_SelectArea::OpenAtCity() {
    // Both widths come first, as PlaceCityTab and the line read them: with l1 at 72 and l2 at 108,
    // tab and line stand at x 174.
    l1 = Measure(selectedPrivince);
    l2 = Measure(selectedPrefecture);
    txtProvincialSelection->text = selectedPrivince;
    Paint(txtProvincialSelection.Get(), false);
    RectOf(*txtProvincialSelection).SetSize({l1, kTabHeight});
    txtPrefectureSelection->text = selectedPrefecture;
    Paint(txtPrefectureSelection.Get(), true);
    PlaceCityTab();
    imgTrackLine->anchoredPosition = {l1 + kTabGap, kLineY};
    imgTrackLine->SetSize({l2, kLineHeight});
    LoadPrivences();
    LoadPrefectures(selectedPrivince);
    // The loads above have just made the rows and found the chosen ones, so painting any earlier
    // would miss them.
    Paint(txtSelectedPrivince.Get(), true);
    Paint(txtSelectedPrefecture.Get(), true);
    scrollRectPrefecture->SetActive(true);
    scrollRectPrivince->SetActive(false);
    currentSelectLevel = 1;
}

void UI_Popup_SelectArea::LoadPrivences() {
    std::vector<std::string> names;
    for (const DollServiceManager::ProvincialDivision& province : DollServiceManager::Instance()->privences)
        names.push_back(province.AName);
    txtSelectedPrivince = FillList(*privinceTemplate, names, selectedPrivince);
}

void UI_Popup_SelectArea::LoadPrefectures(const std::string& privince) {
    const DollServiceManager::ProvincialDivision* province = FindProvince(privince);
    // An unknown province gives an empty list and no chosen row.
    txtSelectedPrefecture = FillList(
        *prefectureTemplate, province ? province->Citys : std::vector<std::string>{}, selectedPrefecture);
}

void UI_Popup_SelectArea::SelectProvincial() {
    if (currentSelectLevel == 0) return;
    MoveTrackLine(kFirstTabX, l1);
    Paint(txtProvincialSelection.Get(), true);
    scrollRectPrivince->SetActive(true);
    scrollRectPrefecture->SetActive(false);
    Paint(txtPrefectureSelection.Get(), false);
    currentSelectLevel = 0;
    if (txtSelectedPrivince) {
        // OnSelect may have painted this row plain when a row of the other list was tapped, so its
        // accent is restored.
        Paint(txtSelectedPrivince.Get(), true);
        StartRoutine(ScrollToChosenProvince());
    }
}

Routine UI_Popup_SelectArea::ScrollToChosenProvince() {
    // The list was switched on only just now, so the row's place is read at the end of the frame,
    // once the layout has had its turn.
    co_await EndOfFrame();
    // The row may have gone during the wait.
    if (!txtSelectedPrivince) co_return;
    // The row's upper edge, so that the whole row shows below the top of the list whatever its pivot.
    const RectTransform& row = RectOf(*txtSelectedPrivince);
    const float y = row.anchoredPosition.y + (1 - row.pivot.y) * row.Size().y;
    // The upper edge comes to rest 20 below the top: a row at -450, 100 high with pivot 0.5, has
    // its edge at -400 and scrolls the content to 380. An edge at -1500 would ask for 1480 and is
    // held at 1340.
    scrollRectPrivince->content->anchoredPosition = {0, std::min(-20 - y, kMostScroll)};
}

void UI_Popup_SelectArea::SelectPrefecture() {
    if (currentSelectLevel == 1) return;
    MoveTrackLine(l1 + kTabGap, l2);
    Paint(txtPrefectureSelection.Get(), true);
    // There is no such row until a city is chosen; Paint then does nothing.
    Paint(txtSelectedPrefecture.Get(), true);
    scrollRectPrivince->SetActive(false);
    scrollRectPrefecture->SetActive(true);
    Paint(txtProvincialSelection.Get(), false);
    currentSelectLevel = 1;
}

void UI_Popup_SelectArea::OnSelect(Button& sender) {
    Text* row = sender.node().Get<Text>();
    if (!row) return;
    // The old row is painted plain before the new one is accented, so a second tap on the same row
    // leaves it accented. Both lists share prevSender.
    Paint(prevSender.Get(), false);
    Paint(row, true);
    prevSender = row;
    if (currentSelectLevel == 1) {
        ChooseCity(*row);
    } else {
        ChooseProvince(*row);
    }
}

void UI_Popup_SelectArea::ChooseCity(Text& row) {
    selectedPrefecture = row.text;
    txtSelectedPrefecture = &row;
    l2 = Measure(selectedPrefecture);
    RectOf(*txtPrefectureSelection).SetSize({l2, kTabHeight});
    txtPrefectureSelection->text = selectedPrefecture;
    // Only the width changes, since the city tab's x depends on the province alone.
    MoveTrackLine(imgTrackLine->anchoredPosition.x, l2);
    if (auto* editor = UIManager::Instance()->GetView<UI_AddressEditor>())
        editor->SetArea(selectedPrivince, selectedPrefecture);
    Close(true);
}

void UI_Popup_SelectArea::ChooseProvince(Text& row) {
    // A row accented on opening was never a prevSender, so OnSelect does not clear it. The test
    // spares the row that OnSelect has just accented.
    if (txtSelectedPrivince.Get() != &row) Paint(txtSelectedPrivince.Get(), false);
    selectedPrivince = row.text;
    txtSelectedPrivince = &row;
    l1 = Measure(selectedPrivince);
    RectOf(*txtProvincialSelection).SetSize({l1, kTabHeight});
    txtProvincialSelection->text = selectedPrivince;
    Paint(txtProvincialSelection.Get(), false);
    l2 = kUnchosenWidth;
    // Cleared before LoadPrefectures, which would otherwise mark a city of the same name as chosen
    // in the new province.
    selectedPrefecture.clear();
    txtPrefectureSelection->text = kChoose;
    Paint(txtPrefectureSelection.Get(), true);
    PlaceCityTab();
    MoveTrackLine(l1 + kTabGap, kUnchosenWidth);
    LoadPrefectures(selectedPrivince);
    scrollRectPrefecture->SetActive(true);
    scrollRectPrivince->SetActive(false);
    currentSelectLevel = 1;
}

void UI_Popup_SelectArea::PlaceCityTab() {
    RectTransform& tab = RectOf(*txtPrefectureSelection);
    tab.anchoredPosition = {l1 + kTabGap, kTabY};
    tab.SetSize({l2, kTabHeight});
    // OpenBlank hides this tab until a province is chosen.
    tab.SetActive(true);
}

void UI_Popup_SelectArea::MoveTrackLine(float x, float width) {
    // Two running tweens would both write to the line. The new one starts from where the line
    // stands, so an interrupted slide goes on without a jump.
    trackLineTween.Kill();
    RectTransform& line = *imgTrackLine;
    const Vec2 startPosition = line.anchoredPosition;
    const Vec2 startSize = line.Size();
    const Vec2 endPosition{x, startPosition.y};
    const Vec2 endSize{width, kLineHeight};
    trackLineTween = TweenValue(
        *this, [] { return 0.f; },
        [&line, startPosition, startSize, endPosition, endSize](float t) {
            // t runs from 0 to 1: from x 40 to 222, the line is at 131 when t is 0.5.
            line.anchoredPosition = startPosition + (endPosition - startPosition) * t;
            line.SetSize(startSize + (endSize - startSize) * t);
        },
        1.f, kLineSeconds);
}

void UI_Popup_SelectArea::Paint(Text* text, bool accent) const {
    if (text) text->color = accent ? UIManager::Instance()->accentColor : kPlain;
}

float UI_Popup_SelectArea::Measure(const std::string& text) const {
    // Both tabs' names are measured with the province tab's text, so l2 fits the city tab only
    // while the two share a font and size.
    return static_cast<float>(TextWidth::CalculateLengthOfText(*txtProvincialSelection, text));
}

}  // namespace morvelle
