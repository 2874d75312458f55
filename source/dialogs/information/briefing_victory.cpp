// The victory standing of the situation briefing.
#include "dialogs/information/briefing_victory.h"

#include "base/text_helpers.h"
#include "dialogs/information/briefing_layout.h"
#include "engine/victory_points.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the victory points of the two forces into the text of the briefing's Victory section. One
// standing is taken, the totals, margin and awards are derived from it, and the finished lines are
// handed to the layout functions for the side to move. Margins are held as force 2's score minus
// force 1's, and the sign is turned once for force 1's view. The clamp here keeps the side usable
// as an index of 0 or 1.
int ownForce() { return std::clamp(currentSide, 0, 1); }

// T - trunc(fraction x T), the product taken in double precision as the boundaries are defined.
std::int64_t boundaryAbove(std::int64_t total, double fraction)
{
    // Cutting the product rounds the boundary up: a total of 7 with fraction 0.8 gives 5.6, cut to
    // 5, so the boundary is 2.
    return total - static_cast<std::int64_t>(std::trunc(fraction * static_cast<double>(total)));
}

}  // namespace

std::int64_t totalObjectiveValue()
{
    std::int64_t sum = 1;
    // The map bounds are inclusive; the cap at kMapSize - 1 applies when they reach beyond the
    // map's size.
    for (int column = 0; column <= std::min(mapMaxColumn, kMapSize - 1); ++column)
        for (int row = 0; row <= std::min(mapMaxRow, kMapSize - 1); ++row) {
            const HexRef hex = makeHexRef(column, row);
            if (hex.isDryLandHex())
                sum += hex.tile->objectiveValue;
        }
    return sum;
}

std::int64_t victoryLevel(std::int64_t margin, std::int64_t total, bool viewAsForce2)
{
    // A margin of 45 over a total of 100 gives 225 / 100 = 2, and -45 gives -2. The lower limit of
    // 1 keeps a zero or negative total from being the divisor.
    const std::int64_t level = 5 * margin / std::max<std::int64_t>(1, total);
    return viewAsForce2 ? level : -level;
}

const char* victoryLevelWording(std::int64_t level)
{
    // The two open ends are taken first, which leaves -2 to 2 and so the indices 0 to 4 for the
    // table below.
    if (level <= -3)
        return LOSING_2_STRING;
    if (level >= 3)
        return WINNING_2_STRING;
    // The table holds the addresses of the string variables, so the wording is read at the call
    // and not fixed when the table is made.
    static const char* const* const kMiddle[] = {&LOSING_1_STRING, &LOSING_0_STRING, &DRAWING_STRING,
                                                 &WINNING_0_STRING, &WINNING_1_STRING};
    return *kMiddle[level + 2];
}

std::string victoryLevelText(bool viewAsForce2)
{
    return victoryLevelWording(victoryLevel(victoryPointMargin(), totalObjectiveValue(), viewAsForce2));
}

VictoryBoundaries victoryBoundaries(std::int64_t total)
{
    return {boundaryAbove(total, 0.8), boundaryAbove(total, 0.6), boundaryAbove(total, 0.4)};
}

VictorySectionLines victorySectionLines(int force, bool longForm)
{
    const int f = std::clamp(force, 0, 1);
    const int e = 1 - f;
    // One pass over the map for every figure of the section.
    const VictoryStanding standing = victoryStanding();
    const std::int64_t objectives = standing.objectiveSum;
    // The added 1 keeps the divisor above zero and makes the boundaries the last value of the
    // lower level: with objectives of 100, a margin of 20 gives 100 / 101 = 0, a draw, and 21
    // gives 105 / 101 = 1.
    const std::int64_t total = objectives + 1;
    const std::int64_t fromForce2 = standing.margin;
    const std::int64_t margin = f == 1 ? fromForce2 : -fromForce2;
    const std::int64_t award = static_cast<std::int64_t>(forceVariables.victoryModifications[f]) -
                               forceVariables.victoryModifications[e];
    VictorySectionLines out;
    out.lines[0] = printfText("%s%d,%s%d.", ENEMY_HELD_OBJECTIVES_STRING, standing.hexPoints[e], ENEMY_LOSSES_STRING,
                              standing.lossPoints[e]);
    out.lines[1] = printfText("%s%d,%s%d.", FRIENDLY_HELD_OBJECTIVES_STRING, standing.hexPoints[f],
                              FRIENDLY_LOSSES_STRING, standing.lossPoints[f]);
    out.lines[2] = printfText("%s %lld.", NET_AWARDS_STRING, static_cast<long long>(award));
    // The margin shown is already turned to this force's view, but victoryLevel turns the sign
    // itself and must get force 2's margin, or force 1's level would be negated twice.
    out.lines[3] = printfText("%s %lld of %lld. %s", VICTORY_LEVEL_STRING, static_cast<long long>(margin),
                              static_cast<long long>(objectives), victoryLevelWording(victoryLevel(fromForce2, total, f == 1)));
    if (!longForm)
        return out;
    // Objectives of 100 give the boundaries 20, 40 and 60.
    const VictoryBoundaries b = victoryBoundaries(objectives);
    out.boundaryTitle = printfText("%s", BOUNDARY_LEVELS_STRING);
    // The draw value fills two rows, since the draw ends where the marginal victory begins. The
    // number of rows must not exceed the size of boundaryLines.
    const std::pair<const char*, std::int64_t> rows[] = {
        {TOTAL_OBJECTIVES_STRING, objectives}, {DRAW_BOUNDARY_STRING, b.draw},
        {MARGINAL_BOUNDARY_STRING, b.draw},    {SIGNIFICANT_BOUNDARY_STRING, b.significant},
        {OVERWHELMING_BOUNDARY_STRING, b.overwhelming}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        out.boundaryLines[i] = printfText("%s %lld.", rows[i].first, static_cast<long long>(rows[i].second));
    return out;
}

void addBriefingVictorySection(BaseStackPanel& content, bool longForm)
{
    const VictorySectionLines v = victorySectionLines(ownForce(), longForm);
    BaseStackPanel* section = addBriefingSection(content, VICTORY_STRING);
    for (const std::string& line : v.lines)
        addBriefingLine(*section, line);
    // The short form leaves the boundary title and lines empty, so they must not be laid out.
    if (!longForm)
        return;
    addBriefingSubtitle(*section, v.boundaryTitle);
    for (const std::string& line : v.boundaryLines)
        addBriefingLine(*section, line);
}
