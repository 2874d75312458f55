// Tests of the objectives of computer units: the choice by local orders, the slot the forward
// orders head for, consolidation and its reserve pick, the raid searches and reserve locations.
#include "opponent/unit_objectives.h"

#include <gtest/gtest.h>

#include "computer_move_run.h"

#include <string>
#include <utility>

#include "engine/turn_state.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "opponent/unit_positions.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;
using Hex = std::pair<int, int>;

Hex hexOf(const PoLocation& at) { return {at.column, at.row}; }

// A 20 x 20 open map held by force 0, the side to move; the computer at intelligence 0 (no raids,
// no advantage rules) and search radius 5. Formation 0 of force 0 is the one being moved.
struct Field {
    ComputerMoveRun run;
    ScenarioBuilder builder;
    FormationRecord* formation;
    Field()
    {
        builder.equipScenario();
        builder.ownAll(0);
        currentSide = 0;
        poSearchRadius = 5;
        GorrinIntelligence = 0;
        turnRoundsUsed = 0;
        poLocalOrders = kLocalDoNothing;
        poFormationCenter = PoLocation{999, 999, 0};
        formation = formationAt(0, 0);
        formation->state = 1;  // active, as every formation the computer moves
        setFormationOrders(formation, kOrdersAttack);
        for (auto& slot : formation->objectives[0])
            slot = {999, 999, 0};
        selectedFormation = formation;
    }
    ~Field() { GorrinIntelligence = 2; }
    // A foot unit of the formation that can walk across the map this turn; it becomes the
    // selected unit.
    CUnitType* mover(int column, int row, int iconType = 10)
    {
        CUnitType* unit = builder.addUnit(0, column, row, iconType);
        unit->movementLeft = 1000;
        unit->fullMovement = 1000;
        unit->transportPercent = 100;
        unit->characteristics |= kCharInSupply;
        builder.inFormation(unit, 0);
        selectedUnit = unit;
        return unit;
    }
    void slot(int index, int column, int row) { formation->objectives[0][index] = {column, row, 10}; }
};

TEST(UnitObjective, LocalOrdersChooseTheObjective)
{
    struct Case {
        int orders;
        bool track;  // slot 0 at (12, 10), on ground the enemy holds from column 11
        Hex objective;
        int emphasis;
    };
    const Case cases[] = {
        {kLocalDoNothing, true, {4, 10}, 1},     {kLocalSecurity, true, {4, 10}, 1},
        {kLocalConsolidate, true, {4, 10}, 1},   {kLocalMopUp, true, {4, 10}, 1},
        {kLocalPushForward, true, {12, 10}, 1},  {kLocalMoveForward, true, {12, 10}, 1},
        {kLocalLungeForward, true, {12, 10}, 1}, {kLocalBugOut, false, {4, 10}, 2},
        {kLocalPullBack, false, {4, 10}, 1},
    };
    for (const Case& c : cases) {
        Field field;
        CUnitType* unit = field.mover(4, 10);
        unit->emphasis = 1;
        if (c.track) {
            field.slot(0, 12, 10);
            field.builder.ownColumns(11, 19, 1);
        }
        poLocalOrders = c.orders;
        EXPECT_EQ(hexOf(unitObjective()), c.objective) << "orders " << c.orders;
        EXPECT_EQ(unit->emphasis, c.emphasis) << "orders " << c.orders;
    }
}

TEST(UnitObjective, UnitThatCannotMoveGetsNoObjective)
{
    Field field;
    CUnitType* unit = field.mover(4, 10);
    unit->slots[0].number = 0;
    EXPECT_EQ(unitObjective().column, 999);
    selectedUnit = nullUnit;
    EXPECT_EQ(unitObjective().column, 999);
}

TEST(UnitObjective, HostileTrackAndNoSelectionAreAnsweredWithoutAMove)
{
    Field field;
    CUnitType* unit = field.mover(4, 10);
    // Slots a damaged file may hold: far outside the map and the 16-bit range.
    field.formation->objectives[0][0] = {-2147483647, 5, 7};
    field.formation->objectives[0][1] = {70000, -70000, 7};
    field.formation->objectives[0][2] = {699, 699, 7};
    for (int orders = kLocalBugOut; orders <= kLocalDoNothing; ++orders) {
        poLocalOrders = orders;
        selectedUnit = unit;
        EXPECT_EQ(hexOf(unitObjective()), Hex(4, 10)) << "orders " << orders;
    }
    // Nothing selected at all.
    selectedFormation = nullptr;
    for (int orders = kLocalBugOut; orders <= kLocalDoNothing; ++orders) {
        poLocalOrders = orders;
        selectedUnit = unit;
        EXPECT_TRUE(isOnMap(unitObjective().column, 10)) << "orders " << orders;
    }
    selectedUnit = nullUnit;
    EXPECT_EQ(groundUnitObjective().column, 999);
    EXPECT_EQ(consolidationObjective(kLocalConsolidate).column, 999);
    EXPECT_EQ(expandObjective().column, 999);
}

TEST(UnitObjective, LateInTheTurnIdleUnitsGoIntoTacticalReserve)
{
    struct Case {
        int rounds;
        std::uint32_t characteristics;
        bool enemyAdjacent;
        bool reserve;
    };
    const Case cases[] = {
        {5, 0, false, true},
        {4, 0, false, false},
        {9, kCharCommitted, false, false},
        {5, 0, true, false},
    };
    for (const Case& c : cases) {
        Field field;
        scenarioVariables.entrenchmentRate = 0;  // with a rate the unit would dig in instead
        CUnitType* unit = field.mover(4, 10);
        unit->characteristics = c.characteristics;
        if (c.enemyAdjacent) {
            field.builder.owner(4, 11, 1);
            field.builder.addUnit(1, 4, 11);
        }
        turnRoundsUsed = c.rounds;
        poLocalOrders = kLocalMoveForward;
        const PoLocation objective = groundUnitObjective();
        EXPECT_EQ(unitStatus(unit) == kStatusTacticalReserve, c.reserve) << "rounds " << c.rounds;
        if (c.reserve) {
            EXPECT_EQ(hexOf(objective), Hex(4, 10));
        }
    }
}

TEST(ForwardObjective, HeadsForTheSlotTheFormationOrdersName)
{
    // Slots 0 and 2 are ours, 1 and 3 the enemy's: Attack takes the first insecure slot, Secure
    // the slot after the last secure one.
    struct Case {
        int orders;
        Hex objective;
    };
    const Case cases[] = {{kOrdersAttack, {9, 10}}, {kOrdersSecure, {15, 10}}};
    for (const Case& c : cases) {
        Field field;
        field.mover(4, 10);
        field.slot(0, 6, 10);
        field.slot(1, 9, 10);
        field.slot(2, 12, 10);
        field.slot(3, 15, 10);
        for (int column = 8; column <= 10; ++column)
            for (int row = 8; row <= 12; ++row)
                field.builder.owner(column, row, 1);
        field.builder.ownColumns(14, 19, 1);
        setFormationOrders(field.formation, c.orders);
        poLocalOrders = kLocalMoveForward;
        EXPECT_EQ(hexOf(forwardObjective(kLocalMoveForward)), c.objective) << "orders " << c.orders;
    }
}

TEST(ForwardObjective, AllSecureTrackLeadsToItsLastSlotAndNoTrackKeepsTheUnit)
{
    Field field;
    field.mover(4, 10);
    EXPECT_EQ(hexOf(forwardObjective(kLocalPushForward)), Hex(4, 10));
    field.slot(0, 8, 10);
    field.slot(1, 12, 10);
    EXPECT_EQ(hexOf(forwardObjective(kLocalPushForward)), Hex(12, 10));
}

TEST(ConsolidationObjective, StragglerRejoinsTheFormationCentre)
{
    Field field;
    for (int i = 0; i < 4; ++i)
        field.builder.inFormation(field.builder.addUnit(0, 14, 10), 0);
    field.mover(2, 10);
    const PoLocation objective = consolidationObjective(kLocalConsolidate);
    const FormationCentre centre = formationAverages(field.formation);
    EXPECT_EQ(hexOf(objective), Hex(centre.column, centre.row));
    EXPECT_GT(centre.column, 8);
}

TEST(ConsolidationObjective, InsecureAreaSendsEveryThirdUnitToReserve)
{
    // Four units stacked at (6, 10) (indexes 0..3), an enemy two hexes east. The reserve location
    // is the enemy's hex; a unit sent there deploys next to it to assault it.
    struct Case {
        int index;
        int iconType;
        bool toReserve;
    };
    const auto sentToReserve = [](const PoLocation& objective) {
        return hexOf(poAssaultHex) == Hex(8, 10) && areHexesAdjacent(objective.column, objective.row, 8, 10);
    };
    const Case cases[] = {{0, 10, true}, {1, 10, false}, {2, 10, false}, {3, 0, false}};
    for (const Case& c : cases) {
        Field field;
        CUnitType* units[4];
        for (int i = 0; i < 4; ++i)
            units[i] = field.mover(6, 10, i == 3 ? 0 : 10);
        field.builder.owner(8, 10, 1);
        field.builder.addUnit(1, 8, 10);
        selectedUnit = units[c.index];
        ASSERT_EQ(getUnitIndex(selectedUnit), c.index);
        poAssaultHex = PoLocation{999, 999, 0};
        const PoLocation consolidate = consolidationObjective(kLocalConsolidate);
        if (c.toReserve) {
            EXPECT_TRUE(sentToReserve(consolidate)) << "unit " << c.index;
        } else {
            EXPECT_EQ(hexOf(consolidate), Hex(6, 10)) << "unit " << c.index;
            EXPECT_EQ(poAssaultHex.column, 999) << "unit " << c.index;
        }
        // Mop up sends every unit to the reserve location.
        poAssaultHex = PoLocation{999, 999, 0};
        EXPECT_TRUE(sentToReserve(consolidationObjective(kLocalMopUp))) << "unit " << c.index;
        poAssaultHex = PoLocation{999, 999, 0};
    }
}

TEST(IsThirdUnitForReserve, ByIndexExceptHeadquartersIcons)
{
    struct Case {
        int index;
        int primary;
        int secondary;  // -1 none
        bool third;
    };
    const Case cases[] = {
        {0, 10, -1, true}, {1, 10, -1, false}, {3, 10, -1, true}, {6, 0, -1, false},
        {6, 1, -1, false}, {6, 10, 1, false},  {6, 10, 0, false}, {6, 10, 12, true},
    };
    for (const Case& c : cases) {
        Field field;
        selectedUnit = unitAt(c.index);
        selectedUnit->iconId = c.primary;
        selectedUnit->secondaryIconId = c.secondary;
        EXPECT_EQ(isThirdUnitForReserve(), c.third) << c.index << "/" << c.primary << "/" << c.secondary;
    }
}

TEST(RaidSearches, FindEnemyKeyHexesAndQuietEnemyGround)
{
    enum Ground { kNone, kPlain, kVictory, kAirfield, kVictoryOnWater, kPlainNextToEnemy };
    struct Case {
        Ground ground;
        bool keyHex;
        bool quietHex;
    };
    const Case cases[] = {
        {kNone, false, false},    {kPlain, false, true},           {kVictory, true, true},
        {kAirfield, true, true},  {kVictoryOnWater, false, false}, {kPlainNextToEnemy, false, false},
    };
    for (const Case& c : cases) {
        Field field;
        field.mover(4, 10);
        if (c.ground != kNone)
            field.builder.owner(8, 10, 1);
        if (c.ground == kVictory || c.ground == kVictoryOnWater)
            field.builder.hexByte(8, 10, 44, 5);
        if (c.ground == kVictoryOnWater)
            field.builder.feature(8, 10, kFeatureDeepWater);
        if (c.ground == kAirfield)
            field.builder.conditionFlags(8, 10, kHexAirfield);
        if (c.ground == kPlainNextToEnemy) {
            field.builder.owner(9, 10, 1);
            field.builder.addUnit(1, 9, 10);
            field.builder.owner(9, 10, 0);  // its own hex is ours: only (8, 10) is the enemy's
        }
        const PoLocation key = nearbyKeyHexObjective(4, 10);
        const PoLocation quiet = nearestUndefendedEnemyHex(4, 10);
        EXPECT_EQ(key.column != 999, c.keyHex) << "ground " << c.ground;
        EXPECT_EQ(quiet.column != 999, c.quietHex) << "ground " << c.ground;
        if (c.keyHex) {
            EXPECT_EQ(hexOf(key), Hex(8, 10));
        } else {
            EXPECT_EQ(key.value, 5) << "nothing found: the search radius";
        }
        if (c.quietHex) {
            EXPECT_EQ(hexOf(quiet), Hex(8, 10));
        }
    }
}

TEST(Raid, NeverLeavesAVictoryHexHeldAloneNorSendsSupportUnits)
{
    // Whether any of many draws sends the unit to the enemy victory hex four hexes east.
    struct Case {
        int iconType;
        int unitsOnHex;
        bool raids;
    };
    const Case cases[] = {{10, 2, true}, {10, 1, false}, {15, 2, false}};
    for (const Case& c : cases) {
        Field field;
        GorrinIntelligence = 2;
        for (int i = 1; i < c.unitsOnHex; ++i)
            field.builder.addUnit(0, 4, 10);
        CUnitType* unit = field.mover(4, 10, c.iconType);
        field.builder.hexByte(4, 10, 44, 5);
        field.builder.owner(8, 10, 1).hexByte(8, 10, 44, 5);
        poLocalOrders = kLocalDoNothing;
        bool raided = false;
        for (std::uint32_t seed = 1; seed <= 400 && !raided; ++seed) {
            field.builder.seed(seed);
            selectedUnit = unit;
            raided = hexOf(groundUnitObjective()) == Hex(8, 10);
        }
        EXPECT_EQ(raided, c.raids) << "icon " << c.iconType << ", " << c.unitsOnHex << " on the hex";
    }
}

// Reserve locations round (10, 10) with the reference to the north at (10, 4): every hex is the
// enemy's, the unit stands at (4, 9) on ground of its own, not next to any hex round the point
// but within a move of the chosen ones (a step into the enemy's ground costs a tenth of its
// allowance), so the move path leaves the choice as it is.
struct ReserveField : Field {
    ReserveField()
    {
        builder.ownAll(1);
        builder.owner(4, 9, 0);
        mover(4, 9);
        poAssaultHex = PoLocation{999, 999, 0};
    }
    ~ReserveField() { poAssaultHex = PoLocation{999, 999, 0}; }
    void roads(int column, int row)
    {
        builder.feature(column, row, kFeatureRoad, 1);
        builder.feature(column, row, kFeatureImprovedRoad, 1);
    }
};

TEST(ReserveLocation, PrefersRoadsOnTheLineAcrossTheReferenceDirection)
{
    struct Case {
        int mode;
        bool enemyOnRoad;
        Hex chosen;
        bool assaults;  // an enemy stands in the chosen hex: the unit deploys next to it to assault
    };
    // (12, 10) lies on the line through the point, as far from the reference as from its mirror;
    // (10, 11) does not.
    const Case cases[] = {
        {0, false, {12, 10}, false},
        {1, false, {12, 10}, false},
        {0, true, {12, 10}, true},   // mode 0 likes an enemy to react against
        {1, true, {10, 10}, false},  // mode 1 avoids occupied hexes
    };
    for (const Case& c : cases) {
        ReserveField field;
        field.roads(12, 10);
        field.roads(10, 11);
        if (c.enemyOnRoad)
            field.builder.addUnit(1, 12, 10);
        const PoLocation at = reserveLocation(c.mode, PoLocation{10, 10, 0}, PoLocation{10, 4, 0});
        const std::string label = "mode " + std::to_string(c.mode) + (c.enemyOnRoad ? " with enemy" : "");
        if (c.assaults) {
            EXPECT_EQ(hexOf(poAssaultHex), c.chosen) << label;
            EXPECT_TRUE(areHexesAdjacent(at.column, at.row, c.chosen.first, c.chosen.second)) << label;
        } else {
            EXPECT_EQ(hexOf(at), c.chosen) << label;
            EXPECT_EQ(poAssaultHex.column, 999) << label;
        }
    }
}

TEST(ReserveLocation, SecondPassTakesAnyEnemyHexWhenTheLineHasNone)
{
    ReserveField field;
    field.builder.ownAll(0);
    field.builder.owner(10, 11, 1);
    const PoLocation at = reserveLocation(0, PoLocation{10, 10, 0}, PoLocation{10, 4, 0});
    EXPECT_EQ(hexOf(at), Hex(10, 11));
}

TEST(ReserveLocation, FallsBackToThePointOrTheUnitHex)
{
    Field field;
    CUnitType* unit = field.mover(2, 2);
    // Nothing of the enemy's nearby and the point is its own reference: the point itself.
    EXPECT_EQ(hexOf(reserveLocation(0, PoLocation{10, 10, 0}, PoLocation{10, 10, 0})), Hex(10, 10));
    EXPECT_EQ(hexOf(reserveLocation(1, PoLocation{10, 10, 0}, PoLocation{10, 4, 0})), Hex(10, 10));
    // In contact the unit stays.
    field.builder.owner(2, 3, 1);
    field.builder.addUnit(1, 2, 3);
    selectedUnit = unit;
    EXPECT_EQ(hexOf(reserveLocation(0, PoLocation{10, 10, 0}, PoLocation{10, 4, 0})), Hex(2, 2));
}

TEST(ExpandObjective, FormationCentreWhenNoSlotIsSecure)
{
    Field field;
    field.mover(4, 10);
    field.slot(0, 12, 10);
    field.builder.ownColumns(11, 19, 1);
    poFormationCenter = PoLocation{6, 11, 0};
    EXPECT_EQ(hexOf(expandObjective()), Hex(6, 11));
}

}  // namespace
