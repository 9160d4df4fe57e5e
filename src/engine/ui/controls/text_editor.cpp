/*
 * Typed text is filtered by the rules and cut to the limit before it goes in at the caret, whereas
 * `Reset` takes a value unfiltered. The caret stays between 0 and the length, which `insert` and
 * `erase` rely on.
 */
#include "engine/ui/controls/text_editor.h"

#include <algorithm>

namespace engine {
namespace {

std::u32string Admit(std::u32string_view typed, const TextRules& rules) {
    std::u32string admitted;
    for (char32_t c : typed) {
        // A Chinese input method types full-width digits.
        if (rules.digitsOnly && c >= U'０' && c <= U'９') c = U'0' + (c - U'０');
        // Comes before the control test, which would otherwise drop a tab instead of making it a
        // space.
        if (c == U'\t' || (c == U'\n' && !rules.multiLine)) c = U' ';
        const bool isControl = (c < U' ' && c != U'\n') || c == 0x7f;
        if (rules.digitsOnly ? c >= U'0' && c <= U'9' : !isControl) admitted += c;
    }
    return admitted;
}

}  // namespace

void TextEditor::Reset(std::u32string_view value) {
    value_ = value;
    caret_ = value_.size();
}

void TextEditor::Insert(std::u32string_view typed, const TextRules& rules) {
    std::u32string admitted = Admit(typed, rules);
    if (rules.characterLimit > 0) {
        const auto limit = static_cast<size_t>(rules.characterLimit);
        // `Reset` may have left more than the limit; the `min` then yields 0 rather than wrapping
        // around. With a limit of 10 and 8 present, 2 more fit.
        admitted = admitted.substr(0, limit - std::min(limit, value_.size()));
    }
    value_.insert(caret_, admitted);
    caret_ += admitted.size();
}

void TextEditor::EraseBefore() {
    if (caret_ > 0) value_.erase(--caret_, 1);
}

void TextEditor::MoveTo(size_t position) {
    caret_ = std::min(position, value_.size());
}

void TextEditor::MoveBack() {
    if (caret_ > 0) --caret_;
}

}  // namespace engine
