/*
 * Fills the popup from a pair of strings, the title first; both text handles must be set when such
 * a pair arrives.
 */
#include "frame/views/ui_popup_message.h"

#include "engine/core/describe.h"
#include "engine/ui/text.h"
#include "frame/tuple.h"

namespace morvelle {

DESCRIBE(UI_Popup_Message, FIELDS(txtTitle, txtMsg))

void UI_Popup_Message::OnOpenViewBefore(const std::any& args) {
    const auto* page = Tuple::ToTuple<std::string, std::string>(args);
    if (!page) return;
    txtTitle->text = page->Item1;
    txtMsg->text = page->Item2;
}

}  // namespace morvelle
