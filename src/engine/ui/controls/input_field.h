#pragma once

#include "engine/ui/controls/text_editor.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"

namespace engine {

/// A text that the player edits. `textComponent` shows it, and slides to keep the caret within the rectangle
/// that the template gave it, so it belongs under a `Mask`. `placeholder` shows while it is empty.
class InputField : public Widget, public PressHandler, public TextReceiver {
    COMPONENT(InputField, Widget)
public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    bool interactable = true;
    // These bound what the player enters; `SetText` is free of them.
    int characterLimit = 0;  ///< 0 for none.
    bool digitsOnly = false;
    bool multiLine = false;
    Color caretColor = Color::FromBytes(255, 124, 160);

    Event<const std::string&> onValueChanged;
    /// The field has lost the keyboard: by the enter key or by a touch elsewhere.
    Event<const std::string&> onEndEdit;

    /// Without what the input method is still composing.
    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    void Focus();
    bool IsFocused() const { return caret_ != nullptr; }

    void OnClick(const Pointer& pointer) override;
    void OnText(std::string_view typed) override;
    void OnComposition(std::string_view composing) override;
    void OnKey(Key key) override;
    void OnFocusLost() override;
    Box CaretBox() const override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void MoveCaretByLines(float lines);
    void Commit();
    void ShowText();
    void ShowCaret();
    void SlideTo(Vec2 slide);
    Image& AddMark(std::string name);
    Box ShownCaretBox() const { return textComponent->CaretBox(editor_.Caret() + composition_.size()); }

    std::string text;
    TextEditor editor_;
    std::u32string composition_;
    Handle<Image> caret_, underline_;  ///< They exist while the field has the keyboard.
    Vec2 slide_{0};
    double lastEditTime_ = 0;
};

}  // namespace engine
