/*
 * Sets the font or alignment of a text control on the same node. The control has to be there
 * already, as the handles are used unchecked.
 */
#include "frame/widgets/font_setters.h"

#include "engine/core/describe.h"
#include "frame/extensions_string.h"

namespace morvelle {

DESCRIBE(FontSetter)
DESCRIBE(FontSetterForInputField)
DESCRIBE(OSFont)

void FontSetter::OnCreate() {
    const Handle text = Get<Text>();
    text->font = theFont;
    text->alignByGeometry = true;
}

void FontSetterForInputField::OnCreate() {
    inputField = Get<InputField>();
    const auto align = [this](const std::string& value) {
        // Runs on changes alone: typing "a" turns the alignment on, and clearing the field or
        // leaving only spaces turns it off.
        inputField->textComponent->alignByGeometry = !ExtensionsString::IsNullOrWhiteSpace(value);
    };
    inputField->onValueChanged.Listen({this, align});
}

void OSFont::OnStart() {
    const Handle text = Get<Text>();
    text->font = "Microsoft YaHei";
    Log::Info("{}", text->font);
}

}  // namespace morvelle
