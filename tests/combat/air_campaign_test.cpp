// Tests of the air picture, furballs and interdiction levels.
#include "combat/air_campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/air_war_fixture.h"
#include "combat/combat_inventory.h"
#include "combat/support_fire.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/random_skip.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"

using namespace zarvonne::test;

namespace {

// These tests set up small air wars, run the air picture, furball, interdiction and air value
// code, and compare the outcome with a plain recomputation or with known bounds. Results are read
// from the returned picture, from the global force and terrain data, and from the headless host's
// log, which is searched by the start of its lines. A scene is built first, then equipped by
// equipAirWar, and only then given aircraft. The random state is global too, so tests concerned
// with draws record it and compare it afterwards.
int countLogLines(const std::string& prefix)
{
    int n = 0;
    for (const auto& entry : headlessHost().log)
        if (entry.line.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

// Returns the first matching entry, or null when there is none. The pointer leads into the host's
// own log, so it must be used before anything more is logged.
const HeadlessHost::LogEntry* findLogLine(const std::string& prefix)
{
    for (const auto& entry : headlessHost().log)
        if (entry.line.rfind(prefix, 0) == 0)
            return &entry;
    return nullptr;
}

}  // namespace

TEST(RandomSkip, MatchesDrawingOneByOne)
{
    for (std::uint64_t count : {0ull, 1ull, 2ull, 3ull, 64ull, 1000ull, 123457ull}) {
        // Both states start from the same seed. The skip must end on the very state that drawing
        // and discarding `count` numbers gives, and for a count of 0 it must leave the state
        // alone.
        std::uint32_t drawn = 0xC0FFEEu;
        for (std::uint64_t i = 0; i < count; ++i)
            nextRandomBits(drawn);
        std::uint32_t skipped = 0xC0FFEEu;
        skipRandomDraws(skipped, count);
        EXPECT_EQ(skipped, drawn) << count;
    }
}

// The picture skips the hexes out of an aircraft's reach; the draws and sums must still be
// those of summing every aircraft over every playable hex.
TEST(AirPicture, MatchesSummingTheWholeListOverEveryHex)
{
    ScenarioBuilder b(49, 44);
    equipAirWar(b);
    b.seed(12345);
    const int spots[][4] = {
        // force, column, row, status
        {0, 5, 5, 4},   {0, 5, 5, 4},   {0, 20, 30, 4}, {0, 40, 10, 3}, {0, 12, 40, 5},
        {0, 30, 30, 8}, {1, 44, 40, 4}, {1, 21, 30, 4}, {1, 21, 30, 3}, {1, 2, 44, 4},
        {1, 48, 2, 4},  {1, 25, 20, 5},
    };
    for (const auto& s : spots)
        addAircraft(b, s[0], s[1], s[2], s[3], 10 + s[1]);
    b.addUnit(1, 30, 15, 108, 5);  // an attack helicopter in the list, never an air supporter
    // Makes the whole of column 33 unplayable. The picture must pass over it without using a draw,
    // otherwise every later hex would get different numbers than in the summing below.
    for (int r = 0; r <= mapMaxRow; ++r)
        b.conditionFlags(33, r, kHexNonPlayable);

    std::vector<CUnitType*> lists[2] = {collectAirList(0), collectAirList(1)};
    // A unit's first battle role varies its proficiency once (with draws): the summing below
    // starts from the same units as the picture did.
    struct Saved {
        CUnitType* unit;
        std::uint32_t characteristics;
        int proficiency;
    };
    std::vector<Saved> saved;
    for (const auto& list : lists)
        for (CUnitType* unit : list)
            saved.push_back({unit, unit->characteristics, unit->proficiency});
    const std::uint32_t start = rndState;
    std::vector<AirPictureHex> picture;
    buildAirPicture(lists, picture);
    const std::uint32_t afterPicture = rndState;

    // Undoes what building the picture did to the units. Without this the one-time variation would
    // not happen again in the second pass, and both its draws and its strengths would differ.
    for (const Saved& s : saved) {
        s.unit->characteristics = s.characteristics;
        s.unit->proficiency = s.proficiency;
    }
    rndState = start;
    int supported = 0;
    int unsupported = 0;
    // Force, then column, then row. The sums share one random state, so the order of the hexes is
    // part of the result and has to be the one the picture stands for.
    for (int force = 0; force < 2; ++force) {
        for (int c = 0; c <= mapMaxColumn; ++c) {
            for (int r = 0; r <= mapMaxRow; ++r) {
                const AirPictureHex& at = picture[static_cast<std::size_t>(hexIndex(c, r))];
                // Here `computed` is 1 for the hexes that are not playable and 0 for all the
                // others.
                if (c == 33) {
                    EXPECT_EQ(at.computed, 1);
                    continue;
                }
                const SupportTotals totals = sumSupportStrength(force, c, r, lists[force], kNoUnit, true);
                ASSERT_EQ(at.computed, 0);
                ASSERT_EQ(at.attack[force], totals.airAttack[force]) << force << " " << c << "," << r;
                ASSERT_EQ(at.defence[force], totals.airDefence[force]) << force << " " << c << "," << r;
                (totals.airAttack[force] != 0 ? supported : unsupported) += 1;
            }
        }
    }
    // Equal end states show that the skipped hexes were still paid for with the right number of
    // draws, even where the strengths are zero.
    EXPECT_EQ(rndState, afterPicture);
    // Both kinds of hex must occur. If every hex were within reach, or none, the shortcut for
    // distant hexes would not really be tried.
    EXPECT_GT(supported, 0);
    EXPECT_GT(unsupported, 0);
}

TEST(AirCampaign, NumberOfFurballChecksFollowsTheMapArea)
{
    struct Case {
        int maxColumn;
        int maxRow;
        int scale;
        int checks;
    } cases[] = {
        {699, 699, 0, 6},  // 1747 x 1747 km
        {99, 99, 1, 2},    // 495 x 495 km
        {19, 19, 2, 1},    // always at least one
    };
    // The number of checks depends on ground distance and not just on the number of hexes. A last
    // column of 99 at 5 km a hex gives the 495 km of the second case, and 2 checks.
    for (const Case& c : cases) {
        ScenarioBuilder b(c.maxColumn, c.maxRow);
        equipAirWar(b);
        scenarioEnvironment.scale = c.scale;
        resolveAirCampaign();
        EXPECT_EQ(countLogLines("Possible furball at location:"), c.checks) << c.maxColumn;
        // Nobody flies, so every check ends without a reaction by either force.
        EXPECT_EQ(countLogLines("No reaction at location"), 2 * c.checks) << c.maxColumn;
    }
}

TEST(AirCampaign, FurballTotalsDoNotWrapAtSixteenBits)
{
    ScenarioBuilder b(9, 9);
    equipAirWar(b);
    equipmentTable[kEqPlane].AA = 1000;
    b.seed(7);
    // Both air forces over the same few hexes, with far more than 32,767 air-to-air strength.
    for (int i = 0; i < 4; ++i) {
        addAircraft(b, 0, 4, 4, 4, 100);
        addAircraft(b, 1, 5, 4, 4, 100);
    }
    resolveAirCampaign();
    const HeadlessHost::LogEntry* line = findLogLine("Committed to furball:");
    ASSERT_NE(line, nullptr);
    long long enemyAttack = 0;
    long long ownDefence = 0;
    // The starred parts skip the text up to the colon and then up to the full stop. They do not
    // count as conversions, so success is 2, one for each number.
    ASSERT_EQ(std::sscanf(line->line.c_str(), "%*[^:]: %*[^.]. enemy attack: %lld, friendly defense: %lld.",
                          &enemyAttack, &ownDefence),
              2)
        << line->line;
    // A total held in a signed 16-bit number could never exceed 32767, so this bound tells a
    // wrapped value from a true one.
    EXPECT_GT(enemyAttack, 32767);
    EXPECT_GT(ownDefence, 0);
}

TEST(AirCampaign, CeaseFireOnlyClearsTheForceLevels)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    // Under a cease-fire both calls below end early, each with its own remainder. The first sets
    // the force levels to 0 but leaves the levels on the hexes and the losses as they were; the
    // second clears the losses and makes no furball check.
    scenarioVariables.ceaseFire = 1;
    forceVariables.interdiction[0] = 30;
    forceVariables.interdiction[1] = 40;
    forceVariables.recentAirLosses[0] = 5;
    b.hexByte(3, 3, 0, 50);
    computeInterdictionLevels();
    EXPECT_EQ(forceVariables.interdiction[0], 0);
    EXPECT_EQ(forceVariables.interdiction[1], 0);
    EXPECT_EQ(forceVariables.recentAirLosses[0], 5);  // only the turn-start run clears the losses
    EXPECT_EQ(terrainGrid[hexIndex(3, 3)].interdiction, 50);
    resolveAirCampaign();
    EXPECT_EQ(forceVariables.recentAirLosses[0], 0);
    EXPECT_EQ(countLogLines("Possible furball"), 0);
}

TEST(AirCampaign, InterdictionLevelsLandOnlyOnTheEnemysLand)
{
    struct Case {
        int bombard;      // anti-personnel figure of the aircraft, which makes its bombardment
        int items;
        bool anyLevel;
    } cases[] = {
        {0, 10, false},   // no bombardment strength: nothing to add
        {10, 10, true},
        {10, 5000, true}, // strong enough to reach the ceiling everywhere
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(29, 29);
        equipAirWar(b);
        equipmentTable[kEqPlane].effectiveAntiPersonnel = c.bombard;
        b.seed(99).ownColumns(0, 14, 0).ownColumns(15, 29, 1);
        // A water hex inside the enemy's half: it must stay at 0 although the land around it
        // receives levels.
        b.feature(16, 10, kFeatureDeepWater);
        addAircraft(b, 0, 10, 10, 3, c.items);
        // In the first case the aircraft add nothing, so any level found afterwards would be one
        // of these 70s that had not been cleared.
        for (int col = 0; col <= 29; ++col)
            b.hexByte(col, 20, 0, 70);  // old levels go: both runs start from a clean map
        computeInterdictionLevels();
        int levelled = 0;
        long long sum = 0;
        for (int col = 0; col <= mapMaxColumn; ++col) {
            for (int row = 0; row <= mapMaxRow; ++row) {
                const int level = terrainGrid[hexIndex(col, row)].interdiction;
                // 75 is the ceiling of a single hex, however strong the bombardment.
                EXPECT_LE(level, 75);
                if (level == 0)
                    continue;
                EXPECT_GE(col, 15) << "own hex " << col << "," << row;
                EXPECT_FALSE(col == 16 && row == 10) << "water";
                ++levelled;
                sum += level;
            }
        }
        EXPECT_EQ(levelled > 0, c.anyLevel) << c.items;
        // The force's level is the whole-number average over the hexes that received a level, not
        // over the map: a sum of 100 on 3 hexes gives 33. With no such hex it is 0.
        EXPECT_EQ(forceVariables.interdiction[0], levelled == 0 ? 0 : std::max<long long>(1, sum / levelled));
        EXPECT_EQ(forceVariables.interdiction[1], 0);
        // With 5000 aircraft the hex next to the water must reach the ceiling exactly, which shows
        // that the limit is really met and not merely respected.
        if (c.items == 5000) {
            EXPECT_EQ(terrainGrid[hexIndex(16, 11)].interdiction, 75);
        }
    }
}

TEST(AirCampaign, SideAirValueCountsMissionsByWeight)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    CUnitType* fighter = addAircraft(b, 0, 3, 3, 4);
    // The unit's undivided strength, taken as the yardstick for the weights below.
    const int full = unitFireStrengthAtHex(fighter, 999, 999, 2);
    ASSERT_GT(full, 0);
    struct Case {
        int status;
        int value;
    } cases[] = {{4, full}, {3, full / 4}, {5, full / 4}, {8, 0}};
    // Status 4 counts in full, 3 and 5 count a quarter rounded down, and 8 counts nothing. A full
    // value of 103 would give 25 for the quarter.
    for (const Case& c : cases) {
        fighter->status = static_cast<std::uint32_t>(c.status);
        EXPECT_EQ(sumSideAirValue(0), c.value) << c.status;
        EXPECT_EQ(sumSideAirValue(1), 0);
    }
    // Back to the status that counts in full, so that only the position can explain the 0 that
    // follows.
    fighter->status = 4;
    fighter->column = fighter->row = 999;  // off the map: not counted
    EXPECT_EQ(sumSideAirValue(0), 0);
}

TEST(AirCampaign, TheShownAirValueIsTheCountedOneAndTouchesNoUnit)
{
    ScenarioBuilder b(19, 19);
    equipAirWar(b);
    CUnitType* fighter = addAircraft(b, 0, 3, 3, 4);
    CUnitType* support = addAircraft(b, 0, 4, 4, 4);
    support->status = 5;
    fighter->proficiency = 50;
    support->proficiency = 50;
    const std::uint32_t state = rndState;
    // The display may be rebuilt any number of times without varying a pilot or a later draw.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(sideAirValue(0), 0);
    EXPECT_EQ(rndState, state);
    EXPECT_EQ(fighter->proficiency, 50);
    EXPECT_EQ(support->proficiency, 50);
    EXPECT_EQ(sideAirValue(1), 0);
    // There are two forces, 0 and 1. An index beyond them gives 0.
    EXPECT_EQ(sideAirValue(2), 0);
    // The display figure is taken first, while the units are untouched. It has to foretell what
    // the counting version then arrives at.
    const int shown = sideAirValue(0);
    EXPECT_EQ(sumSideAirValue(0), shown);
}
