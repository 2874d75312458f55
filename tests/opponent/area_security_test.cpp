// Tests of the computer player's shared tests: area security by strength and ownership, the
// objective slot choices, where a unit stops along a path, and the formation and hex figures.
#include "model/unit_record.h"
#include "opponent/area_security.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// A 20 x 20 open map held by the side to move (force 0), search radius 4.
struct Field {
    ScenarioBuilder builder;
    Field()
    {
        builder.equipScenario();
        builder.ownAll(0);
        currentSide = 0;
        poSearchRadius = 4;
        poGeneralOrders = kPoStand;
    }
    CUnitType* enemy(int column, int row, int count = 1)
    {
        builder.owner(column, row, 1);
        CUnitType* first = nullptr;
        for (int i = 0; i < count; ++i) {
            CUnitType* unit = builder.addUnit(1, column, row);
            if (first == nullptr)
                first = unit;
        }
        return first;
    }
    void own(int column, int row, int count)
    {
        for (int i = 0; i < count; ++i)
            builder.addUnit(0, column, row);
    }
};

// A hex question and its expected answers.
struct HexAnswer {
    int column;
    int row;
    bool answer;
};

// Asks each hex alone, then twice inside a sharing window (the second answer may be a kept one)
// with the caches on and off: where it is asked must not change the answer.
void expectTheSameAnswerAskedEveryWay(const std::vector<HexAnswer>& hexes, bool (*question)(int, int))
{
    enum Asked { Alone, InWindow, InWindowCachesOff };
    for (const Asked asked : {Alone, InWindow, InWindowCachesOff}) {
        searchCaches.enabled = asked != InWindowCachesOff;
        for (const HexAnswer& h : hexes) {
            if (asked == Alone) {
                EXPECT_EQ(question(h.column, h.row), h.answer) << h.column << "," << h.row;
                continue;
            }
            const SharedSearchWindow window;
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_EQ(question(h.column, h.row), h.answer) << h.column << "," << h.row << " asked " << asked;
        }
        searchCaches.enabled = true;
    }
}

TEST(IsAreaSecure, LoneEnemyUnitFailsOnlyTheModesThatDoNotTolerateIt)
{
    struct Case {
        int mode;
        bool secure;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        Field field;
        field.own(10, 10, 2);
        field.enemy(11, 10);
        EXPECT_EQ(isAreaSecure(10, 10, 10, 10, c.mode, 4), c.secure) << "mode " << c.mode;
    }
}

TEST(IsAreaSecure, EnemyHeldAreaIsSecureWhileItsUnitsAreFewAgainstOurs)
{
    // The enemy holds nearly every hex round the point; only the unit counts decide.
    struct Case {
        int enemyUnits;
        int ownUnits;
        bool secure;
    };
    const Case cases[] = {
        {1, 9, true},   // 10% of the units: at most half the threshold of 50
        {2, 6, true},   // 25%: exactly half
        {3, 6, false},  // 33%
        {4, 0, false},
    };
    for (const Case& c : cases) {
        Field field;
        field.builder.ownAll(1);
        field.builder.owner(10, 10, 0);
        field.own(10, 10, c.ownUnits);
        field.enemy(11, 10, c.enemyUnits);
        EXPECT_EQ(isAreaSecure(10, 10, 10, 10, 0, 4), c.secure) << c.enemyUnits << " against " << c.ownUnits;
    }
}

TEST(IsAreaSecure, EnemyHeldPointWithoutEnemyUnitsIsInsecure)
{
    Field field;
    EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 0, 4));
    field.builder.owner(10, 10, 1);
    EXPECT_FALSE(isAreaSecure(10, 10, 10, 10, 0, 4));
    // Water at the point is no ground to hold.
    field.builder.feature(10, 10, kFeatureDeepWater);
    EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 0, 4));
}

TEST(IsAreaSecure, EnemyHeldObjectiveOfTheMovingFormationIsInsecure)
{
    Field field;
    field.builder.formation(0, 0, kOrdersAttack, 10, 10);
    selectedFormation = formationAt(0, 0);
    field.enemy(14, 14);  // far enough to keep the area mostly ours
    field.builder.owner(10, 10, 1);
    field.own(9, 10, 3);
    field.enemy(11, 10);
    EXPECT_FALSE(isAreaSecure(10, 10, 10, 10, 0, 4));
    selectedFormation = nullptr;
    EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 0, 4));
}

TEST(IsAreaSecure, FarReferenceCountsOnlyTheHalfTowardIt)
{
    struct Case {
        int enemyRow;
        bool secure;
    };
    // Reference (10, 2) lies north: an enemy south of the point is behind it.
    const Case cases[] = {{13, true}, {7, false}};
    for (const Case& c : cases) {
        Field field;
        field.enemy(10, c.enemyRow);
        EXPECT_EQ(isAreaSecure(10, 10, 10, 2, 3, 4), c.secure) << "enemy row " << c.enemyRow;
    }
}

TEST(IsAreaSecure, NearReferenceLooksAtTheWholeDiscOfHalfTheRadius)
{
    struct Case {
        int enemyRow;
        bool secure;
    };
    // Reference two hexes north: radius 4 becomes 2 round the point, on every side.
    const Case cases[] = {{13, true}, {12, false}, {8, false}};
    for (const Case& c : cases) {
        Field field;
        field.enemy(10, c.enemyRow);
        EXPECT_EQ(isAreaSecure(10, 10, 10, 8, 3, 4), c.secure) << "enemy row " << c.enemyRow;
    }
}

TEST(AreaScanMemo, KeepsEachScanUntilForgottenOrClosed)
{
    Field field;
    field.own(10, 10, 2);
    {
        const AreaScanMemo memo;
        EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 3, 4));
        EXPECT_EQ(keptAreaScans(), 1U);
        // Every part of the question is part of the key: each of these is a scan of its own.
        const std::vector<std::vector<int>> questions = {
            {11, 10, 10, 10, 3, 4}, {10, 11, 10, 10, 3, 4}, {10, 10, 10, 2, 3, 4},
            {10, 10, 2, 10, 3, 4},  {10, 10, 10, 10, 0, 4}, {10, 10, 10, 10, 3, 3}};
        for (const std::vector<int>& q : questions)
            isAreaSecure(q[0], q[1], q[2], q[3], q[4], q[5]);
        EXPECT_EQ(keptAreaScans(), 1U + questions.size());
        currentSide = 1;
        isAreaSecure(10, 10, 10, 10, 3, 4);
        EXPECT_EQ(keptAreaScans(), 2U + questions.size()) << "the side to move is part of the key";
        currentSide = 0;

        // An enemy arriving is not seen by the kept scan, which is why whatever may change the
        // game under a memo forgets the scans.
        field.enemy(11, 10);
        EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 3, 4));
        forgetAreaScans();
        EXPECT_EQ(keptAreaScans(), 0U);
        EXPECT_FALSE(isAreaSecure(10, 10, 10, 10, 3, 4));
        {
            const AreaScanMemo inner;
            EXPECT_EQ(keptAreaScans(), 1U) << "an inner memo keeps what the outer one holds";
        }
        EXPECT_EQ(keptAreaScans(), 1U);
    }
    EXPECT_EQ(keptAreaScans(), 0U);
    // No memo open: every question scans afresh.
    field.builder.addUnit(0, 11, 11);
    EXPECT_FALSE(isAreaSecure(10, 10, 10, 10, 3, 4));
    EXPECT_EQ(keptAreaScans(), 0U);
}

TEST(AreaScanMemo, KeepsNothingWithTheCachesOff)
{
    Field field;
    searchCaches.enabled = false;
    {
        const AreaScanMemo memo;
        EXPECT_TRUE(isAreaSecure(10, 10, 10, 10, 3, 4));
        field.enemy(11, 10);
        EXPECT_FALSE(isAreaSecure(10, 10, 10, 10, 3, 4));
        EXPECT_EQ(keptAreaScans(), 0U);
    }
    searchCaches.enabled = true;
}

TEST(AreaScanMemo, ObjectiveOfTheMovingFormationIsAskedEveryTime)
{
    // The scan is kept, but whether the point is an objective of the formation being moved
    // changes with the formation, and decides first.
    Field field;
    field.builder.formation(0, 0, kOrdersAttack, 10, 10);
    field.enemy(14, 14);
    field.builder.owner(10, 10, 1);
    field.own(9, 10, 3);
    field.enemy(11, 10);
    const AreaScanMemo memo;
    const struct {
        FormationRecord* selected;
        bool secure;
    } cases[] = {{nullptr, true}, {formationAt(0, 0), false}, {nullptr, true}};
    for (const auto& c : cases) {
        selectedFormation = c.selected;
        EXPECT_EQ(isAreaSecure(10, 10, 10, 10, 0, 4), c.secure);
    }
    selectedFormation = nullptr;
}

TEST(KeyHexes, SupplyPointsOfEitherForceAndObjectivesWithOrWithoutAWindow)
{
    Field field;
    field.builder.supplyPoint(0, 4, 4, 50).supplyPoint(1, 15, 6, 50);
    terrainGrid[hexIndex(8, 8)].objectiveValue = 10;
    expectTheSameAnswerAskedEveryWay(
        {{4, 4, true}, {15, 6, true}, {8, 8, true}, {6, 4, false}, {4, 15, false}, {-1, 4, false}}, isKeyHexForPo);
    // A supply point placed between two windows is seen in the second.
    {
        const SharedSearchWindow window;
        EXPECT_FALSE(isKeyHexForPo(6, 4));
    }
    field.builder.supplyPoint(1, 6, 4, 50);
    {
        const SharedSearchWindow window;
        EXPECT_TRUE(isKeyHexForPo(6, 4));
    }
}

// A formation of force 0 with slots across the map; the enemy holds columns 12 and beyond with a
// unit near slot 2.
struct TrackField : Field {
    FormationRecord* formation;
    TrackField(int orders = kOrdersAttack)
    {
        builder.formation(0, 0, orders, 3, 10);
        formation = formationAt(0, 0);
        formation->objectives[0][1] = {8, 10, 10};
        formation->objectives[0][2] = {13, 10, 10};
        formation->objectives[0][3] = {17, 10, 10};
        builder.inFormation(builder.addUnit(0, 3, 10), 0);
        builder.ownColumns(12, 19, 1);
        builder.addUnit(1, 14, 10);
        selectedFormation = formation;
    }
};

TEST(SlotTests, PickTheSlotsAroundTheFront)
{
    TrackField field;
    EXPECT_EQ(lastSecureSlot(), 1);
    EXPECT_EQ(mostAdvancedSecureSlot(0), 1);
    EXPECT_EQ(firstInsecureSlot(0), 2);
    EXPECT_EQ(firstInsecureOrMarkedSlot(), 2);
    EXPECT_TRUE(isSlotSecure(0, 1));
    EXPECT_FALSE(isSlotSecure(0, 2));
    EXPECT_FALSE(isSlotSecure(0, 99));
}

TEST(SlotTests, CapturedMarkMakesASecureSlotTheNextOne)
{
    TrackField field;
    terrainGrid[hexIndex(8, 10)].turnState |= kHexCaptured;
    EXPECT_EQ(firstInsecureOrMarkedSlot(), 1);
    EXPECT_EQ(firstInsecureSlot(0), 2);
}

TEST(SlotTests, SlotBehindAnInsecureApproachIsNotTheMostAdvanced)
{
    TrackField field;
    // A lone enemy between slots 0 and 1: tolerated round slot 1, but it cuts the approach.
    field.enemy(6, 10);
    EXPECT_EQ(lastSecureSlot(), 1);
    EXPECT_EQ(mostAdvancedSecureSlot(0), 0);
}

TEST(SlotTests, TrackWithoutSlotOnTheMapAnswersNone)
{
    Field field;
    field.builder.formation(0, 0, kOrdersAdvance, 999, 999);
    selectedFormation = formationAt(0, 0);
    EXPECT_EQ(lastSecureSlot(), kNoSlot);
    EXPECT_EQ(mostAdvancedSecureSlot(0), kNoSlot);
    EXPECT_EQ(firstInsecureSlot(0), kNoSlot);
    EXPECT_EQ(firstInsecureOrMarkedSlot(), kNoSlot);
    EXPECT_EQ(firstContestedEnemyLandSlot(0), kNoSlot);
    // A current track number from a hostile file reads nothing.
    forceVariables.currentTrack[0] = 7;
    EXPECT_EQ(lastSecureSlot(), kNoSlot);
    EXPECT_EQ(firstInsecureSlot(0), kNoSlot);
}

TEST(SlotTests, AdvanceWithNoSecureSlotStartsAtTheFirstSlot)
{
    TrackField field(kOrdersAdvance);
    field.builder.ownAll(1);
    EXPECT_EQ(lastSecureSlot(), kNoSlot);
    EXPECT_EQ(firstInsecureSlot(0), 0);
}

TEST(SlotTests, AdvanceSearchesFromItsLastSecureSlot)
{
    TrackField field(kOrdersAdvance);
    // Slot 0 made insecure: an Attack formation would name it, an Advancing one looks ahead.
    field.builder.owner(3, 10, 1);
    EXPECT_EQ(lastSecureSlot(), 1);
    EXPECT_EQ(firstInsecureSlot(0), 2);
    setFormationOrders(field.formation, kOrdersAttack);
    EXPECT_EQ(firstInsecureSlot(0), 0);
}

// The selected unit at (2, 10) with a probe eastward along row 10 to (8, 10).
struct ProbeField : Field {
    CUnitType* unit;
    ProbeField()
    {
        unit = builder.addUnit(0, 2, 10);
        selectedUnit = unit;
        setProbe({{3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}});
    }
    void setProbe(const std::vector<std::pair<int, int>>& steps, int startColumn = 2, int startRow = 10)
    {
        pathStepList.entry[0] = {static_cast<std::int16_t>(startColumn), static_cast<std::int16_t>(startRow), 0};
        int i = 1;
        for (const auto& [c, r] : steps)
            pathStepList.entry[i++] = {static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), 10};
        endPathStepListAt(i);
    }
};

std::pair<int, int> stopOf(int type)
{
    const PoLocation stop = pathStopPoint(type);
    return {stop.column, stop.row};
}

TEST(PathStopPoint, StopsByTypeAroundAnEnemyBesideThePath)
{
    ProbeField field;
    field.enemy(7, 9);  // next to (7, 10) only
    using Hex = std::pair<int, int>;
    EXPECT_EQ(stopOf(0), Hex(8, 10));
    EXPECT_EQ(stopOf(1), Hex(7, 10));
    EXPECT_EQ(stopOf(2), Hex(8, 10));
    EXPECT_EQ(stopOf(5), Hex(6, 10));
    EXPECT_EQ(stopOf(3), Hex(6, 10));
    // With our own unit on the contact hex it is no longer open.
    field.own(7, 10, 1);
    EXPECT_EQ(stopOf(3), Hex(8, 10));
    EXPECT_EQ(stopOf(5), Hex(6, 10));
}

TEST(PathStopPoint, StopsByTypeAroundAnEnemyOnThePath)
{
    ProbeField field;
    field.enemy(5, 10);
    using Hex = std::pair<int, int>;
    EXPECT_EQ(stopOf(2), Hex(5, 10));
    EXPECT_EQ(stopOf(1), Hex(4, 10));
    EXPECT_EQ(stopOf(5), Hex(3, 10));
}

TEST(PathStopPoint, ContactOnTheFirstStepKeepsTheUnitWhereItIs)
{
    ProbeField field;
    field.enemy(4, 9);  // next to (3, 10), not to the unit
    const PoLocation stop = pathStopPoint(5);
    EXPECT_EQ(stop.column, 2);
    EXPECT_EQ(stop.row, 10);
}

TEST(PathStopPoint, ImpassableStepEndsTheWalkAndAnEmptyProbeGivesTheUnitHex)
{
    ProbeField field;
    pathStepList.entry[4].cost = 19999;
    EXPECT_EQ(stopOf(0), std::make_pair(5, 10));
    field.setProbe({});
    EXPECT_EQ(stopOf(0), std::make_pair(2, 10));
}

TEST(PathHasFreeFirstStep, AnswersByTypeAndProbe)
{
    struct Case {
        const char* what;
        int enemyColumn;  // -1: none
        int enemyRow;
        int type;
        bool free;
    };
    const Case cases[] = {
        {"open step, any type", -1, 0, 0, true},
        {"open step, type 1", -1, 0, 1, true},
        {"enemy next to the step, type 1", 4, 9, 1, false},
        {"enemy next to the step, type 2", 4, 9, 2, true},
        {"enemy next to the step, type 5", 4, 9, 5, false},
        {"enemy next to the step, type 0", 4, 9, 0, true},
        {"enemy on the step, type 2", 3, 10, 2, false},
    };
    for (const Case& c : cases) {
        ProbeField field;
        if (c.enemyColumn >= 0)
            field.enemy(c.enemyColumn, c.enemyRow);
        EXPECT_EQ(pathHasFreeFirstStep(c.type), c.free) << c.what;
    }
}

TEST(PathHasFreeFirstStep, RejectsAProbeOfAnotherUnitOrAFirstStepOutOfReach)
{
    ProbeField field;
    field.setProbe({{3, 10}}, 5, 5);
    EXPECT_FALSE(pathHasFreeFirstStep(0));
    field.setProbe({{4, 10}});
    EXPECT_FALSE(pathHasFreeFirstStep(0));
    // A blocked first step into an enemy hex still counts as a way to assault it.
    field.enemy(3, 10);
    field.setProbe({{3, 10}});
    pathStepList.entry[1].cost = 19999;
    EXPECT_TRUE(pathHasFreeFirstStep(2));
    EXPECT_FALSE(pathHasFreeFirstStep(0));
}

TEST(StopShortOnPath, MovesTheTargetToWhereTheUnitStopsBeforeTheEnemy)
{
    ProbeField field;
    field.unit->movementLeft = 1000;
    field.unit->fullMovement = 1000;
    field.enemy(9, 10);
    PoLocation target{12, 10, 5};
    ASSERT_TRUE(stopShortOnPath(target, 1));
    EXPECT_TRUE(findAdjacentForceHex(target.column, target.row, 1));
    EXPECT_FALSE(target.column == 12 && target.row == 10);
    EXPECT_EQ(target.value, 5);
}

TEST(HexTests, ContactAndOwnership)
{
    Field field;
    field.enemy(10, 10);
    field.builder.owner(15, 15, 1);
    expectTheSameAnswerAskedEveryWay(
        {{10, 10, true}, {10, 11, true}, {15, 15, true}, {5, 5, false}, {-1, 5, false}, {12, 10, false}}, isContactHex);
    EXPECT_TRUE(isOpenContactHex(10, 11));
    field.own(10, 11, 1);
    EXPECT_FALSE(isOpenContactHex(10, 11));
    EXPECT_TRUE(isOwnHex(5, 5));
    EXPECT_FALSE(isOwnHex(15, 15));
    EXPECT_FALSE(isOwnHex(25, 5));
}

TEST(HexTests, ContactAnswersAreKeptForOneWindowAndSide)
{
    Field field;
    field.enemy(10, 10);
    {
        const SharedSearchWindow window;
        EXPECT_FALSE(isContactHex(12, 10));
        EXPECT_TRUE(isContactHex(10, 10));
        currentSide = 1;
        EXPECT_FALSE(isContactHex(10, 10)) << "the side to move is part of the answer";
        EXPECT_TRUE(isContactHex(12, 10)) << "force 0 holds the map";
        currentSide = 0;
        EXPECT_TRUE(isContactHex(10, 10));
        EXPECT_FALSE(isContactHex(12, 10));
    }
    // An enemy arriving between two windows is seen in the second.
    field.enemy(13, 10);
    {
        const SharedSearchWindow window;
        EXPECT_TRUE(isContactHex(12, 10));
    }
}

TEST(HexTests, DistanceUsesTerrainOnlyAcrossDifferentExtraDistances)
{
    Field field;
    field.builder.hexByte(12, 10, 45, 3);
    EXPECT_EQ(poHexDistance(5, 10, 8, 10), 3);
    EXPECT_EQ(poHexDistance(10, 10, 12, 10), 2 + 3);
    field.builder.hexByte(10, 10, 45, 3);
    EXPECT_EQ(poHexDistance(10, 10, 12, 10), 2);
    EXPECT_EQ(poHexDistance(10, 10, 30, 10), 20 + 3);
}

TEST(HexTests, OpenSeaAndDistanceToLand)
{
    Field field;
    for (int c = 0; c <= 19; ++c)
        for (int r = 0; r <= 19; ++r)
            field.builder.feature(c, r, kFeatureDeepWater);
    field.builder.feature(10, 14, kFeatureDeepWater, 0);
    EXPECT_TRUE(isOpenSeaAround(10, 10, 4));
    EXPECT_FALSE(isOpenSeaAround(10, 10, 5));
    EXPECT_EQ(distanceToLand(10, 10, 6), 4);
    EXPECT_EQ(distanceToLand(10, 10, 3), 3);
    // Near the map edge the square is cut, not read outside the grid.
    EXPECT_EQ(distanceToLand(0, 0, 6), 6);
}

TEST(HexTests, DefensiveTerrain)
{
    struct Case {
        int feature;  // 0: open
        int entrenchment;
        bool defensive;
    };
    const Case cases[] = {
        {0, 0, false},           {kFeatureHills, 0, true},  {kFeatureForest, 0, true},
        {kFeatureUrban, 0, true}, {kFeatureWadi, 0, true},   {kFeatureFortified, 0, true},
        {0, 51, true},           {0, 50, false},            {kFeatureMarsh, 0, false},
    };
    for (const Case& c : cases) {
        Field field;
        advancedRulesOff = 1;
        if (c.feature != 0)
            field.builder.feature(10, 10, c.feature);
        field.builder.hexByte(10, 10, 37, static_cast<std::uint8_t>(c.entrenchment));
        EXPECT_EQ(isDefensiveTerrainForPo(10, 10), c.defensive) << c.feature << "/" << c.entrenchment;
    }
    advancedRulesOff = 0;
    EXPECT_FALSE(isDefensiveTerrainForPo(-3, 10));
}

// Hills crowded past the density limit are no defensive terrain under Advanced Rules; with them
// off the limit does not apply.
TEST(HexTests, CrowdedDefensiveTerrainOnlyWithAdvancedRulesOff)
{
    for (int rulesOff : {0, 1}) {
        Field field;
        advancedRulesOff = rulesOff;
        field.builder.feature(10, 10, kFeatureHills);
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        CUnitType* crowd = field.builder.addUnit(0, 10, 10);
        ScenarioBuilder::giveSlots(crowd, {{kEqRifle, 3000}});
        selectedUnit = field.builder.addUnit(0, 12, 12);
        EXPECT_EQ(isDefensiveTerrainForPo(10, 10), rulesOff == 1) << rulesOff;
    }
    advancedRulesOff = 0;
    selectedUnit = nullUnit;
}

TEST(FormationFigures, SpreadRadiusFromTheUnitsAndTheSearchRadius)
{
    struct Case {
        int support;
        int others;
        int searchRadius;
        int spread;
    };
    const Case cases[] = {
        {0, 0, 10, 3}, {8, 16, 20, 4}, {12, 16, 20, 5}, {12, 16, 8, 4}, {12, 16, 6, 3}, {2, 2, 20, 3},
    };
    for (const Case& c : cases) {
        Field field;
        selectedFormation = formationAt(0, 0);
        for (int i = 0; i < c.support; ++i)
            field.builder.inFormation(field.builder.addUnit(0, 5, 5, 15), 0);
        for (int i = 0; i < c.others; ++i)
            field.builder.inFormation(field.builder.addUnit(0, 6, 6), 0);
        // Units off the map do not count.
        field.builder.inFormation(field.builder.addUnitOffMap(0), 0);
        poSearchRadius = c.searchRadius;
        EXPECT_EQ(formationSpreadRadius(), c.spread) << c.support << "/" << c.others << "/" << c.searchRadius;
    }
}

TEST(FormationFigures, LacksSupplyByShareOfUnitsAndGeneralOrders)
{
    struct Case {
        int orders;
        int unsupplied;  // of 3 land units
        bool lacks;
    };
    const Case cases[] = {
        {kPoStand, 0, false},   {kPoStand, 1, true},   {kPoRetreat, 1, false}, {kPoRetreat, 2, true},
        {kPoFlee, 1, false},    {kPoFlee, 2, true},    {kPoBanzai, 3, false},
    };
    for (const Case& c : cases) {
        Field field;
        selectedFormation = formationAt(0, 0);
        for (int i = 0; i < 3; ++i) {
            CUnitType* unit = field.builder.addUnit(0, 5 + i, 5);
            if (i >= c.unsupplied)
                unit->characteristics |= kCharInSupply;
            field.builder.inFormation(unit, 0);
        }
        poGeneralOrders = c.orders;
        EXPECT_EQ(formationLacksSupply(), c.lacks) << c.orders << "/" << c.unsupplied;
    }
}

TEST(FormationFigures, FormationWithoutLandKindsCountsAsAtSea)
{
    Field field;
    selectedFormation = formationAt(0, 0);
    EXPECT_TRUE(formationAllAtSea());
    EXPECT_TRUE(formationAllOnDeepWater());
    EXPECT_FALSE(formationLacksSupply());
    // Headquarters alone, out of supply on land: still "at sea", so never short of supply.
    field.builder.inFormation(field.builder.addUnit(0, 5, 5, 0), 0);
    EXPECT_TRUE(formationAllAtSea());
    EXPECT_FALSE(formationAllOnDeepWater());
    EXPECT_FALSE(formationLacksSupply());
    // A land unit on deep water is at sea; the same on land is not.
    field.builder.feature(7, 7, kFeatureDeepWater);
    CUnitType* infantry = field.builder.addUnit(0, 7, 7);
    field.builder.inFormation(infantry, 0);
    EXPECT_TRUE(formationAllAtSea());
    field.builder.inFormation(field.builder.addUnit(0, 8, 8), 0);
    EXPECT_FALSE(formationAllAtSea());
    EXPECT_TRUE(formationLacksSupply());
}

TEST(FormationFigures, AllFormationsSecure)
{
    TrackField field;
    // Slot 1 is the most advanced secure slot and the formation stands at slot 0.
    EXPECT_TRUE(allFormationsSecure());
    // A second formation whose only slot is held by the enemy.
    field.builder.formation(0, 1, kOrdersAttack, 17, 10);
    field.builder.inFormation(field.builder.addUnit(0, 2, 2), 1);
    EXPECT_FALSE(allFormationsSecure());
}

TEST(FormationFigures, AllFormationsSecureListsTheLiveFormationsOfEachSideOncePerMemo)
{
    // Formation 1 holds only a slot the enemy holds: it makes the side insecure while it has a
    // live unit.
    const auto cases = {true, false};
    for (const bool caches : cases) {
        TrackField field;
        searchCaches.enabled = caches;
        field.builder.formation(0, 1, kOrdersAttack, 17, 10);
        const auto bringFormationOneAlive = [&] { field.builder.inFormation(field.builder.addUnit(0, 2, 2), 1); };
        const auto emptyFormationOne = [] {
            std::fill(std::begin(formationAt(0, 1)->units), std::end(formationAt(0, 1)->units), kNoUnit);
        };
        bringFormationOneAlive();
        {
            const AreaScanMemo memo;
            currentSide = 1;
            EXPECT_TRUE(allFormationsSecure()) << "force 1 has no formations";
            currentSide = 0;
            EXPECT_FALSE(allFormationsSecure()) << "each force has a list of its own";
            // Nothing changes under a memo: the kept list is the memo's, until it is forgotten.
            emptyFormationOne();
            EXPECT_EQ(allFormationsSecure(), !caches);
            forgetAreaScans();
            EXPECT_TRUE(allFormationsSecure());
        }
        bringFormationOneAlive();
        {
            const AreaScanMemo memo;
            EXPECT_FALSE(allFormationsSecure()) << "a closed memo forgets its list";
        }
        searchCaches.enabled = true;
    }
}

TEST(StrengthFigures, LocalStrengthCountsTheForceHexesWithinTheRadius)
{
    Field field;
    poSearchRadius = 3;
    CUnitType* near = field.builder.addUnit(0, 10, 12);
    const int one = stackStrengthAtAlt(near->column, near->row, 0);
    ASSERT_GT(one, 0);
    field.builder.addUnit(0, 10, 15);  // four hexes away
    field.builder.addUnit(0, 11, 10);  // on a hex the other force holds
    field.builder.owner(11, 10, 1);
    EXPECT_EQ(localStrength(0, 10, 10, 0), one);
    // Naval class: no ships, nothing.
    EXPECT_EQ(localStrength(0, 10, 10, 1), 0);
}

TEST(StrengthFigures, OutmatchedByAStrongAdjacentEnemy)
{
    Field field;
    CUnitType* unit = field.builder.addUnit(0, 10, 10);
    EXPECT_FALSE(isOutmatchedByAdjacentEnemy(unit));
    field.enemy(10, 11, 9);
    for (int i = 0; i < 9; ++i)
        unitAt(kUnitsPerForce + i)->slots[0].number = 200;
    unit->slots[0].number = 1;
    EXPECT_TRUE(isOutmatchedByAdjacentEnemy(unit));
    // No strength of its own: always outmatched.
    CUnitType* empty = field.builder.addUnit(0, 2, 2, 10, 0);
    EXPECT_TRUE(isOutmatchedByAdjacentEnemy(empty));
}

TEST(FormationFigures, NeedsGatheringNearTheEnemyOrWhenSpread)
{
    using Hex = std::pair<int, int>;
    struct Case {
        Hex enemy;  // (-1, -1): none
        Hex straggler;
        bool gather;
    };
    const Case cases[] = {
        {{-1, -1}, {11, 10}, false},
        {{13, 10}, {11, 10}, true},   // enemy three hexes from the slot
        {{14, 10}, {11, 10}, false},  // four
        {{-1, -1}, {14, 10}, true},   // a unit four hexes away
    };
    for (const Case& c : cases) {
        Field field;
        field.builder.formation(0, 0, kOrdersAttack, 10, 10);
        selectedFormation = formationAt(0, 0);
        field.builder.inFormation(field.builder.addUnit(0, 10, 10), 0);
        field.builder.inFormation(field.builder.addUnit(0, c.straggler.first, c.straggler.second), 0);
        if (c.enemy.first >= 0)
            field.enemy(c.enemy.first, c.enemy.second);
        EXPECT_EQ(formationNeedsGathering(), c.gather) << c.enemy.first << "/" << c.straggler.first;
    }
}

TEST(AssaultTests, ReachOnlyTheLastOpenSideOfAnAlmostSurroundedHex)
{
    struct Case {
        int surroundingSides;  // of our units round (10, 10); the northern side always open
        bool ownUnitInside;
        bool reach;
    };
    const Case cases[] = {{5, false, true}, {4, false, false}, {5, true, false}};
    const std::pair<int, int> around[] = {{9, 10}, {9, 11}, {10, 11}, {11, 10}, {11, 11}};
    for (const Case& c : cases) {
        Field field;
        CUnitType* unit = field.builder.addUnit(0, 10, 4);
        unit->movementLeft = 1000;
        unit->fullMovement = 1000;
        unit->transportPercent = 100;
        selectedUnit = unit;
        field.builder.owner(10, 10, 1);
        for (int i = 0; i < c.surroundingSides; ++i)
            field.own(around[i].first, around[i].second, 1);
        if (c.ownUnitInside)
            field.own(10, 10, 1);
        EXPECT_EQ(poCanReachAssaultHex(10, 10), c.reach) << c.surroundingSides << (c.ownUnitInside ? " occupied" : "");
    }
}

TEST(AssaultTests, AloneNextToTheHexTheUnitDoesNotGo)
{
    Field field;
    CUnitType* unit = field.builder.addUnit(0, 10, 9);
    selectedUnit = unit;
    field.builder.owner(10, 10, 1);
    EXPECT_FALSE(poCanReachAssaultHex(10, 10));
}

}  // namespace
