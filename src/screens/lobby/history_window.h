#pragma once

#include "engine/core/date_time.h"
#include "engine/core/engine.h"
#include "frame/prelude.h"

namespace morvelle {

/// The span that the history screens ask for: from the service's first day to a day past now, so that a
/// device clock a little behind the server's still sees the newest records.
struct HistoryWindow {
    DateTime begin = DateTime::FromLocal({.year = 2017, .month = 10, .day = 1});
    DateTime end = Time().Calendar().PlusDays(1);
};

}  // namespace morvelle
