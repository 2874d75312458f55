// Victory points: the value of the hexes each force holds, the points earned from the other
// force's losses, the margin between the forces and who is ahead.
#include "engine/victory_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/formation_figures.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"

namespace {

int saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

long long forceTotal(int force)
{
    return static_cast<long long>(lossPointsFor(1 - force)) + victoryHexPoints(force) +
           forceVariables.victoryModifications[force];
}

}  // namespace

int victoryHexPoints(int force)
{
    if (force < 0 || force > 1)
        return 0;
    long long sum = 0;
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.isDryLandHex() || (hex.tile->ownerAndWeather & kHexOwnerForce2) != force)
                continue;
            sum += hex.tile->objectiveValue;
        }
    }
    return saturate(sum);
}

namespace {

// The loss penalty of the force given the objective total of both forces.
int lossPointsGiven(int force, double hexes)
{
    const long long strength = sumForceUnitValues(force, kModeRaw);
    const long long start = forceStartValue[force];
    const long long otherStart = forceStartValue[1 - force];
    const long long left = std::max(0LL, std::min(start, strength));
    if (left >= start)
        return 0;
    // Both start values come from the saved game: a sum that is not positive would divide by
    // zero (or flip the sign), and such a game has no losses to count.
    const long long starts = otherStart + start;
    if (starts <= 0)
        return 0;
    const double points = hexes * static_cast<double>(start - left) * forceVariables.forceLossIntolerance[force] /
                          static_cast<double>(starts) * 0.01;
    if (!std::isfinite(points))
        return 0;
    return saturate(static_cast<long long>(std::clamp(std::trunc(points), -2147483648.0, 2147483647.0)));
}

}  // namespace

int lossPointsFor(int force)
{
    if (force < 0 || force > 1)
        return 0;
    return lossPointsGiven(force, static_cast<double>(victoryHexPoints(0)) + victoryHexPoints(1));
}

VictoryStanding victoryStanding()
{
    long long held[2] = {0, 0};
    for (int column = 0; column <= std::min(mapMaxColumn, kMapSize - 1); ++column) {
        for (int row = 0; row <= std::min(mapMaxRow, kMapSize - 1); ++row) {
            // Most hexes hold no objective: the byte is read before the terrain tests.
            const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            if (tile.objectiveValue == 0)
                continue;
            const HexRef hex = makeHexRef(column, row);
            if (hex.isDryLandHex())
                held[tile.ownerAndWeather & kHexOwnerForce2] += tile.objectiveValue;
        }
    }
    VictoryStanding s{};
    s.hexPoints[0] = saturate(held[0]);
    s.hexPoints[1] = saturate(held[1]);
    s.objectiveSum = held[0] + held[1];
    const double hexes = static_cast<double>(s.hexPoints[0]) + s.hexPoints[1];
    s.lossPoints[0] = lossPointsGiven(0, hexes);
    s.lossPoints[1] = lossPointsGiven(1, hexes);
    const auto total = [&s](int force) {
        return static_cast<long long>(s.lossPoints[1 - force]) + s.hexPoints[force] +
               forceVariables.victoryModifications[force];
    };
    s.margin = saturate(total(1) - total(0));
    return s;
}

int victoryPointMargin()
{
    return saturate(forceTotal(1) - forceTotal(0));
}

int winningForce()
{
    const long long hexes = static_cast<long long>(victoryHexPoints(0)) + victoryHexPoints(1);
    const long long balance = static_cast<long long>(victoryPointMargin()) * 5 / (hexes + 1);
    if (balance < 0)
        return 0;
    return balance == 0 ? 2 : 1;
}
