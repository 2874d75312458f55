// Storage of the figures that saved games keep, until the strength and force figures land.
//
// Incomplete: the figures' own files define these values with the rules that compute them; the
// definitions here are weak so that those take their place without a clash. Remove this file then.
#include "model/saved_figures.h"

[[gnu::weak]] std::int32_t forceStartValue[2] = {0, 0};
[[gnu::weak]] std::int32_t strengthScale = 0;
[[gnu::weak]] std::int32_t forceSupplyGrid[2][kHexCount];
