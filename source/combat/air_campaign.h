// The air campaign between the phases: the per-hex air picture, the furballs of a turn start and
// the interdiction levels of a side start.
#pragma once

#include <cstdint>
#include <vector>

#include "model/unit_record.h"

// A force's air-superiority value: full for its units on the mission, a quarter for those on
// interdiction or combat support.
// Counting marks each counted unit for its battle role, which varies its proficiency.
int sumSideAirValue(int force);
// The same value without touching any unit: what the displays show.
int sideAirValue(int force);

// The turn-start run: the air picture, then the furballs where both forces' fighters meet.
void resolveAirCampaign();
// The side-start run: the air picture, then every interdiction unit's share of the levels on
// the enemy's hexes and each force's average interdiction.
void computeInterdictionLevels();

// One hex of the air picture; `computed` is 0 once the hex has been summed. The sums are those of
// the air support totals: 32-bit and saturating.
struct AirPictureHex {
    std::uint8_t computed = 1;
    std::int32_t attack[2] = {0, 0};
    std::int32_t defence[2] = {0, 0};
};

// The air units and attack helicopters of a force, in a freshly shuffled order.
std::vector<CUnitType*> collectAirList(int force);

// Both forces' air attack and defence at every playable hex (indexed as the map grid, up to the
// map's last hex), with every hex's interdiction level cleared. The draws are those of summing
// each force's air list over each playable hex in turn; hexes an aircraft cannot reach are
// skipped by jumping the generator over the draws their tests would have made.
void buildAirPicture(const std::vector<CUnitType*> (&airLists)[2], std::vector<AirPictureHex>& picture);
