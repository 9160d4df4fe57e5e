/*
 * Keyboard and input method events change the editor or the composition, and `Commit` then copies
 * the editor's value to `text`, refreshes the label and raises the event if the value changed. The
 * composition is only ever inserted into the label, never into `text`. While the field has focus,
 * the late update places the caret and underline and slides the label to keep the caret in view.
 * The two marks exist only during focus, and their presence is what `IsFocused` tests.
 */
#include "engine/ui/controls/input_field.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/strings.h"

namespace engine {

DESCRIBE(InputField, FIELDS(text, textComponent, placeholder, interactable, characterLimit, digitsOnly,
                            multiLine, caretColor, onValueChanged, onEndEdit))

namespace {

constexpr float kMarkThickness = 4;
constexpr double kBlinkPeriod = 1.06;

/// Makes a mark cover a box of its parent's space.
void Cover(const Image& mark, const Box& box) {
    mark.rect().sizeDelta = box.Size();
    mark.rect().SetLocalPosition({box.Center(), 0});
}

}  // namespace

void InputField::OnCreate() {
    textComponent->overflow = multiLine ? Text::Overflow::Wrap : Text::Overflow::Run;
    textComponent->richText = false;
    if (multiLine) textComponent->valign = Text::VerticalAlign::Top;
    editor_.Reset(DecodeUtf8(text));
    ShowText();
}

void InputField::SetText(std::string_view value) {
    // Setting the same value again disturbs neither the caret nor a composition under way.
    if (value == text) return;
    composition_.clear();
    editor_.Reset(DecodeUtf8(value));
    Commit();
}

void InputField::Focus() {
    if (IsFocused() || !interactable || !IsActiveAndEnabled()) return;
    Use<Input>().SetFocus(this);
    caret_ = &AddMark("caret");
    underline_ = &AddMark("underline");
    lastEditTime_ = Time().now;
}

void InputField::OnFocusLost() {
    // `OnDisable` may get here twice, through `SetFocus` and by its own call; the second time the
    // marks are gone and nothing is raised again.
    if (!IsFocused()) return;
    caret_->node().DestroyNow();
    underline_->node().DestroyNow();
    composition_.clear();
    SlideTo(Vec2(0));
    ShowText();
    // Raises a copy, so a handler that calls `SetText` does not change the argument under the
    // other handlers.
    onEndEdit.Raise(std::string(text));
}

void InputField::OnDisable() {
    if (IsFocused()) Use<Input>().SetFocus(nullptr);
    // `Input` does not notify a receiver that already counts as inactive, so the field cleans up
    // by itself.
    OnFocusLost();
}

void InputField::OnClick(const Pointer& pointer) {
    Focus();
    // `Focus` may have refused, and the caret stays put during a composition because that is
    // inserted at it.
    if (!IsFocused() || !composition_.empty()) return;
    editor_.MoveTo(textComponent->CaretIndexAt(textComponent->node().ToLocal({pointer.position, 0})));
    lastEditTime_ = Time().now;
}

void InputField::OnText(std::string_view typed) {
    composition_.clear();
    editor_.Insert(DecodeUtf8(typed), {characterLimit, digitsOnly, multiLine});
    Commit();
}

void InputField::OnComposition(std::string_view composing) {
    composition_ = DecodeUtf8(composing);
    Commit();
}

void InputField::OnKey(Key key) {
    if (!composition_.empty()) return;  // The keys are the input method's.
    switch (key) {
        case Key::Left: editor_.MoveBack(); break;
        case Key::Right: editor_.MoveTo(editor_.Caret() + 1); break;
        // The y axis points up, so the line above is at +1.
        case Key::Up: MoveCaretByLines(1); break;
        case Key::Down: MoveCaretByLines(-1); break;
        case Key::Home: editor_.MoveTo(0); break;
        case Key::End: editor_.MoveTo(editor_.Value().size()); break;
        case Key::Backspace: editor_.EraseBefore(); break;
        case Key::Delete: editor_.EraseAfter(); break;
        // A line break goes through `OnText`, so the character limit applies to it too. Both
        // branches return because the label is refreshed on their own paths.
        case Key::Enter: return multiLine ? OnText("\n") : Use<Input>().SetFocus(nullptr);
        default: return;
    }
    Commit();
}

void InputField::MoveCaretByLines(float lines) {
    const Box caret = ShownCaretBox();
    editor_.MoveTo(textComponent->CaretIndexAt(caret.Center() + Vec2(0, lines * caret.Size().y)));
}

Box InputField::CaretBox() const {
    const Box box = ShownCaretBox();
    const Node& label = textComponent->node();
    return {label.ToWorld({box.min, 0}), label.ToWorld({box.max, 0})};
}

void InputField::Commit() {
    const std::string value = EncodeUtf8(editor_.Value());
    // `text` is updated before the event, so handlers read the new value from `GetText`. Caret
    // moves and compositions also come through here but raise nothing.
    const bool changed = std::exchange(text, value) != value;
    lastEditTime_ = Time().now;
    ShowText();
    if (changed) onValueChanged.Raise(value);
}

void InputField::ShowText() {
    // With "abcd", the caret at 2 and "xy" being composed, the label shows "abxycd" while `text`
    // stays "abcd".
    textComponent->text = EncodeUtf8(std::u32string(editor_.Value()).insert(editor_.Caret(), composition_));
    if (placeholder) placeholder->SetActive(textComponent->text.empty());
}

void InputField::OnLateUpdate() {
    if (IsFocused()) ShowCaret();
}

void InputField::ShowCaret() {
    const Box caret = ShownCaretBox();
    const float half = textComponent->fontSize * 0.58f;
    const Vec2 reach(kMarkThickness / 2, half);
    Cover(*caret_, {caret.Center() - reach, caret.Center() + reach});
    // Time counts from the last edit, so the caret is always shown for the first half period after
    // a key or a click.
    caret_->SetEnabled(std::fmod(Time().now - lastEditTime_, kBlinkPeriod) < kBlinkPeriod / 2);

    // A composition that wraps is underlined on its last line.
    const Box view = textComponent->rect().LocalBox(), start = textComponent->CaretBox(editor_.Caret());
    const float left = start.min.y == caret.min.y ? start.min.x : view.min.x, base = caret.Center().y - half;
    Cover(*underline_, {{left, base - kMarkThickness}, {caret.min.x, base}});
    underline_->SetEnabled(!composition_.empty());

    // The least slide that shows the caret, but never so far as to leave room unused after the text.
    const Box end = textComponent->CaretBox(editor_.Value().size() + composition_.size());
    if (multiLine) {
        // Raises the text until the caret's lower edge is in view, but not its upper edge out of
        // it. With a view from 0 to 100 and a last line from -40 to -20, the slide becomes 40.
        const float showing =
            std::min(std::max(slide_.y, view.min.y - caret.min.y), view.max.y - caret.max.y);
        SlideTo({0, std::max(std::min(showing, view.min.y - end.min.y), 0.f)});
    } else {
        // With a view from 0 to 200 and the caret at the text's end at 260, the slide becomes -60.
        // If deleting moves the end to 230, it goes back to -30, so the text still reaches the
        // right edge.
        const float wanted = std::max(slide_.x, std::min(view.max.x - end.min.x, 0.f));
        SlideTo({std::max(std::min(wanted, view.max.x - caret.min.x), view.min.x - caret.min.x), 0});
    }
}

void InputField::SlideTo(Vec2 slide) {
    // Adds only the difference, which keeps the position that the label had from elsewhere.
    textComponent->rect().anchoredPosition += slide - std::exchange(slide_, slide);
}

Image& InputField::AddMark(std::string name) {
    auto rect = std::make_unique<RectTransform>(std::move(name));
    // With both anchors at one point, `sizeDelta` alone is the mark's size, as `Cover` expects.
    rect->anchorMax = rect->anchorMin;
    auto& mark = textComponent->node().Adopt(std::move(rect)).Add<Image>();
    mark.color = caretColor;
    mark.radius = Vec4(kMarkThickness / 2);
    mark.raycastTarget = false;
    return mark;
}

}  // namespace engine
