#pragma once

#include "engine/core/date_time.h"

namespace morvelle::DateTimeExtensions {

/// A `DateTime` is an instant, so neither summer time nor the history of the zone comes into it.
inline std::int64_t ToUnixTimeMilliseconds(engine::DateTime current) {
    return current.unixMilliseconds;
}

}  // namespace morvelle::DateTimeExtensions
