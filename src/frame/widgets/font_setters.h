#pragma once

#include "engine/ui/controls/input_field.h"
#include "frame/prelude.h"

namespace morvelle {

/// Gives the text beside it the device's Chinese font, aligned by its ink.
class FontSetter : public Component {
    COMPONENT(FontSetter, Component)
public:
    static constexpr std::string_view theFont = "Noto Sans CJK SC";

protected:
    void OnCreate() override;
};

/// Aligns the text of the input field beside it by its ink, whenever it has any.
class FontSetterForInputField : public Component {
    COMPONENT(FontSetterForInputField, Component)
protected:
    void OnCreate() override;

private:
    Handle<InputField> inputField;
};

/// Gives the text beside it the desktop's font, where the device has it.
class OSFont : public Component {
    COMPONENT(OSFont, Component)
protected:
    void OnStart() override;
};

}  // namespace morvelle
