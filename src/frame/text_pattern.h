#pragma once

#include <string_view>

// Regular expressions over UTF-8 text, so that a pattern's character classes take whole characters. A
// pattern that does not compile matches nothing.
namespace morvelle::TextPattern {

/// Whether `pattern` matches somewhere in `text`.
bool Finds(std::string_view pattern, std::string_view text);

/// Whether `pattern` matches all of `text`.
bool MatchesWhole(std::string_view pattern, std::string_view text);

}  // namespace morvelle::TextPattern
