#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What a text accepts from the keyboard and the clipboard.
struct TextRules {
    int characterLimit = 0;  ///< 0 for none.
    bool digitsOnly = false;
    bool multiLine = false;
};

/// A text being edited, with its caret. Positions count code points.
class TextEditor {
public:
    const std::u32string& Value() const { return value_; }
    size_t Caret() const { return caret_; }

    /// Takes the text as it is and puts the caret at its end.
    void Reset(std::u32string_view value);
    /// Adds as much of `typed` at the caret as the rules allow.
    void Insert(std::u32string_view typed, const TextRules& rules);
    void EraseBefore();
    void EraseAfter() { value_.erase(caret_, 1); }

    void MoveTo(size_t position);
    void MoveBack();

private:
    std::u32string value_;
    size_t caret_ = 0;
};

}  // namespace engine
