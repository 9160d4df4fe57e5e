/*
 * Converts between instants, kept as UTC milliseconds, and calendar dates or text. Local time goes
 * through the C library, which knows the device's zone, while ISO 8601 is read by `Scanner` and
 * written with chrono's calendar. `Parse` subtracts the offset that `ToIso` adds.
 */
#include "engine/core/date_time.h"

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

using std::chrono::milliseconds;

std::tm LocalCalendar(DateTime instant) {
    // Rounded down and not towards zero, so that 1 ms before 1970 falls in second -1 and not in
    // second 0.
    const std::time_t seconds = floor<std::chrono::seconds>(milliseconds(instant.unixMilliseconds)).count();
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

/// Reads a text from left to right; after the first mismatch `ok` stays false.
struct Scanner {
    std::string_view rest;
    bool ok = true;

    bool AtDigit() const { return !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; }
    bool Skip(char c) {
        const bool found = rest.starts_with(c);
        if (found) rest.remove_prefix(1);
        return found;
    }
    void Expect(char c) { ok &= Skip(c); }
    int Number(int digits, int most) {
        // Exactly `digits` digits must be there: for two, "7:" fails, and of "123" the 3 is left
        // for the next step to trip over.
        int value = 0;
        for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) value = value * 10 + (rest[0] - '0');
        ok &= digits == 0 && value <= most;
        return value;
    }
};

std::int64_t ScanTimeOfDay(Scanner& in) {
    // Hour 24 and second 60 are let through and carry over: 24:00 is the next day's midnight.
    std::int64_t time = in.Number(2, 24) * 3'600'000;
    in.Expect(':');
    time += in.Number(2, 59) * 60'000;
    if (in.Skip(':')) time += in.Number(2, 60) * 1000;
    if (in.Skip('.')) {
        // The weight runs 100, 10, 1 and then 0, so further digits are read but add nothing:
        // ".1239" is 123 ms.
        for (int weight = 100; in.AtDigit(); weight /= 10) time += in.Number(1, 9) * weight;
    }
    return time;
}

std::int64_t ScanOffset(Scanner& in) {
    const int sign = in.Skip('+') ? 1 : in.Skip('-') ? -1 : 0;
    if (sign == 0) {
        in.Skip('Z');
        return 0;
    }
    // "+05:30", "+0530" and "+05" all fit; the first two give 330 minutes, or 19,800,000 ms.
    int minutes = in.Number(2, 23) * 60;
    if (in.Skip(':') || in.AtDigit()) minutes += in.Number(2, 59);
    return sign * minutes * 60'000;
}

}  // namespace

DateTime DateTime::FromLocal(Local local) {
    std::tm calendar{.tm_sec = local.second,
                     .tm_min = local.minute,
                     .tm_hour = local.hour,
                     .tm_mday = local.day,
                     .tm_mon = local.month - 1,
                     .tm_year = local.year - 1900,
                     .tm_isdst = -1};
    // With `tm_isdst` at -1, `mktime` itself finds out whether summer time holds on that date.
    return {std::mktime(&calendar) * std::int64_t{1000}};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner in{text};
    const std::chrono::year year(in.Number(4, 9999));
    in.Expect('-');
    const int month = in.Number(2, 12);
    in.Expect('-');
    const auto date = year / month / in.Number(2, 31);
    std::int64_t time = 0;
    if (in.Skip('T') || in.Skip(' ')) {
        time = ScanTimeOfDay(in);
        // A statement of its own, because both calls advance the same scanner and the time comes
        // first. 12:00+05:30 becomes 06:30 UTC.
        time -= ScanOffset(in);
    }
    // `date.ok()` catches what the limits let pass, such as month 00 or 31 April, and must come
    // before `sys_days` is relied on.
    if (!in.ok || !in.rest.empty() || !date.ok()) return std::nullopt;
    return DateTime{milliseconds(std::chrono::sys_days(date).time_since_epoch()).count() + time};
}

DateTime::Local DateTime::ToLocal() const {
    const std::tm c = LocalCalendar(*this);
    return {c.tm_year + 1900, c.tm_mon + 1, c.tm_mday, c.tm_hour, c.tm_min, c.tm_sec};
}

DateTime DateTime::LocalMidnight(int daysLater) const {
    const Local local = ToLocal();
    // Counted in calendar days and not in steps of 24 hours, since a day on which the clocks
    // change is shorter or longer.
    return FromLocal({local.year, local.month, local.day + daysLater});
}

DateTime DateTime::PlusSeconds(double seconds) const {
    return {unixMilliseconds + std::llround(seconds * 1000)};
}

std::string DateTime::FormatLocal(const char* format) const {
    const std::tm calendar = LocalCalendar(*this);
    char text[128];
    // `strftime` gives 0 when the result does not fit the buffer, which makes the text empty.
    return {text, std::strftime(text, sizeof text, format, &calendar)};
}

std::string DateTime::ToIso() const {
    // Old zones have offsets with seconds, which the notation cannot hold: round first, then apply.
    const long offsetMinutes = *this == DateTime{} ? 0 : LocalCalendar(*this).tm_gmtoff / 60;
    // The default instant has offset 0, since a zone behind UTC would move it out of year 1.
    const std::chrono::sys_time<milliseconds> shifted(
        milliseconds(unixMilliseconds + offsetMinutes * 60'000));
    const auto midnight = floor<std::chrono::days>(shifted);
    const std::chrono::year_month_day date(midnight);
    const std::chrono::hh_mm_ss time(shifted - midnight);
    const auto fraction = time.subseconds().count();
    // The sign is written by itself, because -30 minutes divided by 60 gives 0 hours and would
    // lose it: -210 becomes "-03:30".
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{}{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       fraction ? fmt::format(".{:03}", fraction) : "", offsetMinutes < 0 ? '-' : '+',
                       std::abs(offsetMinutes) / 60, std::abs(offsetMinutes) % 60);
}

}  // namespace engine
