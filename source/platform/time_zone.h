// The machine's time zone as the online service wants it.
#pragma once

#include <optional>

namespace platform {

// The standard-time bias in minutes, UTC = local time + bias (west of Greenwich is positive).
// Daylight saving is left out, as the service has always been told. 0 when the zone is unknown.
int timeZoneBiasMinutes();
// Tests fix the bias; an empty value goes back to the machine's.
void setTimeZoneBiasOverride(std::optional<int> minutes);

}  // namespace platform
