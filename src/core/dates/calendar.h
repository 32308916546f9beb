#pragma once

#include "core/dates/date_time.h"

namespace torvik {

/// The midnights between two moments; negative when `to` is the earlier day.
int daysBetween(const DateTime& from, const DateTime& to);

} // namespace torvik
