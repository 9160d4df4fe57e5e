#include "frame/text_pattern.h"

#include <re2/re2.h>

namespace morvelle::TextPattern {
namespace {

/// Patterns come from the server, so a faulty one is quietly nothing rather than a line in the log.
RE2::Options Quiet() {
    RE2::Options options;
    options.set_log_errors(false);
    return options;
}

}  // namespace

bool Finds(std::string_view pattern, std::string_view text) {
    const RE2 compiled(pattern, Quiet());
    return compiled.ok() && RE2::PartialMatch(text, compiled);
}

bool MatchesWhole(std::string_view pattern, std::string_view text) {
    const RE2 compiled(pattern, Quiet());
    return compiled.ok() && RE2::FullMatch(text, compiled);
}

}  // namespace morvelle::TextPattern
