#pragma once

#include "engine/core/date_time.h"
#include "frame/prelude.h"

// The ways in which the screens write a date, all in local time.
namespace morvelle::DateText {

/// 2024-03-09
inline std::string Day(DateTime time) {
    return time.FormatLocal("%Y-%m-%d");
}

/// 2024-03-09 18:05
inline std::string ToMinute(DateTime time) {
    return time.FormatLocal("%Y-%m-%d %H:%M");
}

/// 2024-03-09 18:05:42
inline std::string ToSecond(DateTime time) {
    return time.FormatLocal("%Y-%m-%d %H:%M:%S");
}

/// 03-09 18:05
inline std::string WithoutYear(DateTime time) {
    return time.FormatLocal("%m-%d %H:%M");
}

}  // namespace morvelle::DateText
