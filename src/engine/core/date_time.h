#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An instant, to the millisecond. The default is the earliest there is: 1 January of the year 1, UTC.
struct DateTime {
    static constexpr std::int64_t kDayMilliseconds = 86'400'000;

    std::int64_t unixMilliseconds = -62'135'596'800'000;

    /// A date and time on the wall clock of the device.
    struct Local {
        int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };

    /// Members out of range carry over, so day 32 of January is 1 February.
    static DateTime FromLocal(Local local);
    /// Reads ISO 8601. A text without an offset is UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    Local ToLocal() const;
    /// The last local midnight, moved by whole calendar days.
    DateTime LocalMidnight(int daysLater = 0) const;
    DateTime PlusSeconds(double seconds) const;
    DateTime PlusDays(int days) const { return {unixMilliseconds + days * kDayMilliseconds}; }

    /// Local time in the notation of strftime, such as "%m-%d %H:%M".
    std::string FormatLocal(const char* format) const;
    /// ISO 8601 in local time, with the offset.
    std::string ToIso() const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
