// Builds a small scenario in the global tables for tests: a map, terrain and units in stacks.
#include "support/scenario_builder.h"

#include <algorithm>
#include <cstring>

#include "engine/replacements.h"
#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "engine/unit_paths.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "files/new_scenario.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"

namespace zarvonne::test {

// Puts the global game tables into a known state and then fills them with the few hexes, units and
// rules a test needs. Constructing a builder comes first, because it wipes the tables and sets the
// map bounds that the whole-map setters loop over. The setters write straight into the globals and
// most return the builder, so calls can be chained; the object itself holds just a count of units
// taken per force. Units pass from a blank record through a status change into a hex's linked
// stack, or stay off the map. A second builder counts from zero again and hands out the same unit
// records.
ScenarioBuilder::ScenarioBuilder(int maxColumn, int maxRow)
{
    // Takes out whatever host is installed, so a test that wants its own host must set it after
    // constructing the builder.
    setGameHost(nullptr);
    headlessHost().clear();
    // Listeners registered before this point are dropped; a test that counts unit changes
    // registers its listener after the builder exists.
    clearUnitChangeListeners();
    programState = kStatePlay;
    currentSide = 0;
    computerSides = 2;
    playMode = 'n';
    rndState = 0;
    rndAltState = 0;

    resetUnitAndFormationTables();
    resetMapGrid();
    // Both bounds are inclusive: the default 19 and 19 give columns and rows 0 to 19, which is 20
    // x 20 hexes.
    setMapBounds(maxColumn, maxRow);
    // The path objects would otherwise answer from a search on the previous test's map.
    forgetRememberedPaths();
    for (EventRecord& event : eventTable)
        clearEventRecord(event);
    clearSupplyPoints();
    // Equipment lost or withdrawn goes to these pools: a count left by the previous test would show.
    resetReplacementPools();
    forceVariables = ForceVariables{};
    resetForceSettings();
    resetForceCombatFactors();
    resetForceHandicaps();
    resetEventSettings();
    resetScenarioVariables();
    resetGameOptions();
    advancedRulesOff = 0;
    clearDesignerRulePresets();
    scenarioCalendar = ScenarioCalendar{};
    scenarioCalendar.finalTurn = 20;
    // One weather zone over the whole map: the scale, climate and weather of a new scenario.
    scenarioEnvironment = ScenarioEnvironment{4, 0, 1, 5, 999, 999};
    for (ZoneWeather& zone : zoneWeather)
        zone = {0, 5, 0};
    // The present and the previous wind start equal in each of the three zones, so a comparison of
    // the two shows no change until a test or a turn makes one.
    for (int zone = 0; zone < 3; ++zone) {
        zoneWind[zone] = {8, 1};
        zoneWindBefore[zone] = {8, 1};
        zoneNextClouds[zone] = 0;
    }
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Blue");
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Red");
    selectedUnit = nullUnit;
    turnState = TurnState{};
    firstSide = 0;
    selectedFormation = nullptr;
    undoAvailable = 0;
    computerTakeover = 0;
    executeMovesUsed = 0;
    pbemHandOverKind = 0;
    pbemActive = 0;
    pbemFlag = 0;
    optionMovies = false;
    optionAutoSaveLargeMovies = false;
    optionAirStaffAssistant = false;
    playbackRecordCount = 0;
    scenarioFile.header.firstPlayer = 0;
    turnRoundsUsed = 0;
    stormPending = 0;
}

ScenarioBuilder& ScenarioBuilder::seed(std::uint32_t state)
{
    // Sets the main generator's state alone; rndAltState keeps the 0 from the constructor.
    rndState = state;
    return *this;
}

namespace {

// Adds flags and clears none, so the record must be blank beforehand if it is to hold exactly the
// listed ones.
void setFlags(EquipmentRecord& record, std::initializer_list<EquipmentFlag> flags)
{
    for (EquipmentFlag flag : flags)
        setEquipmentFlag(record, flag, true);
}

}  // namespace

ScenarioBuilder& ScenarioBuilder::equipScenario()
{
    using F = EquipmentFlag;
    // Blanks records 0 to 30 before filling some of them, so the numbers that ScenarioEquipment
    // skips, 11 and 12, stay blank. Records above 30 keep what they had.
    for (int i = 0; i <= 30; ++i)
        equipmentTable[i] = EquipmentRecord{};
    // Record 0 is a category header, so an empty slot (type 0) is never a usable type.
    setFlags(equipmentTable[0], {F::Invalid});
    EquipmentRecord& rifle = equipmentTable[kEqRifle];
    setFlags(rifle, {F::SlowMovement, F::Infantry});
    rifle.effectiveAntiPersonnel = 10;
    rifle.effectiveDefense = 10;
    setFlags(equipmentTable[kEqTruck], {F::Transport, F::MotorizedMovement});
    EquipmentRecord& tank = equipmentTable[kEqTank];
    setFlags(tank, {F::Armored, F::MotorizedMovement});
    tank.AT = 40;
    tank.effectiveAntiPersonnel = 20;
    tank.effectiveDefense = 60;
    tank.ARMOR = 100;
    EquipmentRecord& gun = equipmentTable[kEqGun];
    setFlags(gun, {F::Static, F::LongRange});
    gun.ARTY_RNG = 20;
    gun.effectiveAntiPersonnel = 30;
    setFlags(equipmentTable[kEqFixedGun], {F::Fixed, F::LongRange});
    EquipmentRecord& plane = equipmentTable[kEqPlane];
    setFlags(plane, {F::HighAltitudeAircraft, F::LongRange, F::AllWeather});
    plane.AA = 20;
    setFlags(equipmentTable[kEqShip], {F::LightNaval, F::LongRange});
    setFlags(equipmentTable[kEqEngineer], {F::Engineer, F::SlowMovement});
    setFlags(equipmentTable[kEqScout], {F::Reconnaissance, F::MotorizedMovement});
    setFlags(equipmentTable[kEqHeli], {F::HelicopterMovement, F::HeavyTransportHelicopter});
    setFlags(equipmentTable[kEqFording], {F::MajorFordingSupport});
    setFlags(equipmentTable[kEqRailRepair], {F::RailRepair});
    return *this;
}

void ScenarioBuilder::giveSlots(CUnitType* unit, std::initializer_list<std::pair<int, int>> slots)
{
    // Empties every slot first, so a shorter list leaves nothing of the old equipment behind. For
    // example {{3, 5}, {2, 4}} gives five of type 3 in slot 0, four of type 2 in slot 1 and blank
    // slots after them.
    for (EquipmentSlot& slot : unit->slots)
        slot = {};
    int i = 0;
    for (const auto& [type, number] : slots)
        if (i < kSlotsPerUnit)
            unit->slots[i++] = {type, number, number, 0};
}

ScenarioBuilder& ScenarioBuilder::owner(int column, int row, int force)
{
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    // The owner shares its byte with other data, so the owner mask is cleared and the new owner
    // put in while the remaining bits stay. Only the low bit of the force counts.
    tile.ownerAndWeather = static_cast<std::uint8_t>((tile.ownerAndWeather & ~kHexOwnerForce2) | (force & 1));
    return *this;
}

ScenarioBuilder& ScenarioBuilder::ownColumns(int firstColumn, int lastColumn, int force)
{
    // Both end columns are included: ownColumns(0, 9, 0) on a 20-row map sets 10 x 20 = 200 hexes.
    // A first column greater than the last sets none.
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            owner(column, row, force);
    return *this;
}

ScenarioBuilder& ScenarioBuilder::ownAll(int force)
{
    return ownColumns(0, mapMaxColumn, force);
}

ScenarioBuilder& ScenarioBuilder::spotMarks(int column, int row, std::uint8_t marks)
{
    // Replaces the whole byte, so marks for both forces have to be given in one call.
    terrainGrid[hexIndex(column, row)].sideMarks = marks;
    return *this;
}

ScenarioBuilder& ScenarioBuilder::spotAll(std::uint8_t marks)
{
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            spotMarks(column, row, marks);
    return *this;
}

ScenarioBuilder& ScenarioBuilder::link(int feature, int column, int row, int toColumn, int toRow)
{
    // The side of a hex toward a neighbour carries the bit named by the direction from the
    // neighbour to the hex.
    terrainGrid[hexIndex(column, row)].byteAt(feature) |=
        static_cast<std::uint8_t>(hexsideBitToward(toColumn, toRow, column, row));
    // The same call with the two hexes swapped marks the neighbour's side. Both writes add bits,
    // so linking A to B and then B to C leaves B with both sides set. The two hexes must be
    // neighbours.
    terrainGrid[hexIndex(toColumn, toRow)].byteAt(feature) |=
        static_cast<std::uint8_t>(hexsideBitToward(column, row, toColumn, toRow));
    return *this;
}

ScenarioBuilder& ScenarioBuilder::formation(int force, int index, int orders, int objectiveColumn, int objectiveRow)
{
    // An index with no formation record leaves the tables unchanged, and the chain of calls goes
    // on.
    FormationRecord* record = formationAt(force, index);
    if (record == nullptr)
        return *this;
    setFormationOrders(record, orders);
    record->objectives[0][0] = {objectiveColumn, objectiveRow, 10};
    return *this;
}

ScenarioBuilder& ScenarioBuilder::event(int index, int trigger, int effect, int turn, int value)
{
    if (index < 0 || index >= kEventCount)
        return *this;
    // Only these four fields are written; the others keep the cleared state from the constructor,
    // or what an earlier call left.
    EventRecord& record = eventTable[index];
    record.trigger = trigger;
    record.effect = effect;
    record.turn = turn;
    record.value = value;
    return *this;
}

ScenarioBuilder& ScenarioBuilder::supplyPoint(int force, int column, int row, int supply)
{
    // Takes the first entry of the force whose column is kOffMap, which marks it as free. When
    // none is free, the point is not added.
    for (SupplyPoint& point : supplyPoints[force & 1]) {
        if (point.column != kOffMap)
            continue;
        point = {column, row, supply};
        break;
    }
    return *this;
}

void ScenarioBuilder::place(int index, int column, int row, std::string_view name)
{
    // The index is used as it comes, unlike in event(), so the caller must keep it inside
    // placeNames.
    PlaceRecord& place = placeNames[index];
    place.column = column;
    place.row = row;
    std::memset(place.name, 0, sizeof place.name);
    std::memcpy(place.name, name.data(), std::min(name.size(), sizeof place.name));
}

namespace {

// Features 1..34 on columns 1..11 of rows 1, 3 and 5 (broken rail below the rail at row 6): the
// rows between stay open, so every showcase hex can be entered from open ground above it.
constexpr ShowcaseHex kShowcase[] = {
    {kFeatureArid, 1, 1},           {kFeatureSand, 2, 1},          {kFeatureDunes, 3, 1},
    {kFeatureBadlands, 4, 1},       {kFeatureHills, 5, 1},         {kFeatureMountains, 6, 1},
    {kFeatureAlpine, 7, 1},         {kFeatureMarsh, 8, 1},         {kFeatureFloodedMarsh, 9, 1},
    {kFeatureShallowWater, 10, 1},  {kFeatureDeepWater, 11, 1},    {kFeatureCropland, 1, 3},
    {kFeatureBocage, 2, 3},         {kFeatureUrban, 3, 3},         {kFeatureDenseUrban, 4, 3},
    {kFeatureUrbanRuin, 5, 3},      {kFeatureDenseUrbanRuin, 6, 3}, {kFeatureRocky, 7, 3},
    {kFeatureEscarpment, 8, 3},     {kFeatureMajorEscarpment, 9, 3}, {kFeatureWadi, 10, 3},
    {kFeatureRiver, 11, 3},         {kFeatureSuperRiver, 1, 5},    {kFeatureCanal, 2, 5},
    {kFeatureSuezCanal, 3, 5},      {kFeatureEvergreenForest, 4, 5}, {kFeatureForest, 5, 5},
    {kFeatureLightWoods, 6, 5},     {kFeatureJungle, 7, 5},        {kFeatureFortified, 8, 5},
    {kFeatureRoad, 9, 5},           {kFeatureImprovedRoad, 10, 5}, {kFeatureRail, 11, 5},
    {kFeatureBrokenRail, 11, 6},
};

}  // namespace

const ShowcaseHex* ScenarioBuilder::showcaseHexes(int& count)
{
    // Derived from the array's size, so adding a hex to the table needs no change here. The
    // returned pointer refers to static storage and needs no freeing.
    count = static_cast<int>(sizeof kShowcase / sizeof kShowcase[0]);
    return kShowcase;
}

ScenarioBuilder& ScenarioBuilder::terrainShowcase()
{
    for (const ShowcaseHex& hex : kShowcase) {
        // Line and hexside features run on every side of their hex.
        const bool lineFeature = hex.feature == kFeatureEscarpment || hex.feature == kFeatureMajorEscarpment ||
                                 (hex.feature >= kFeatureRiver && hex.feature <= kFeatureSuezCanal) ||
                                 hex.feature >= kFeatureRoad;
        // 63 is 32 + 16 + 8 + 4 + 2 + 1, one bit for each of the six sides; other features just
        // get 1 as present.
        feature(hex.column, hex.row, hex.feature, lineFeature ? 63 : 1);
    }
    return *this;
}

ScenarioBuilder& ScenarioBuilder::hexByte(int column, int row, int offset, std::uint8_t value)
{
    // Overwrites the byte, where link() adds to it: setting a line feature after linking the same
    // hex loses the sides linked before.
    terrainGrid[hexIndex(column, row)].byteAt(offset) = value;
    return *this;
}

ScenarioBuilder& ScenarioBuilder::feature(int column, int row, int feature, std::uint8_t value)
{
    // A feature's number is also its byte offset in the hex, so no translation is needed.
    return hexByte(column, row, feature, value);
}

ScenarioBuilder& ScenarioBuilder::conditionFlags(int column, int row, std::uint8_t flags)
{
    terrainGrid[hexIndex(column, row)].conditionFlags = flags;
    return *this;
}

CUnitType* ScenarioBuilder::takeUnit(int force, int iconType, int items)
{
    // Each force owns a block of kUnitsPerForce records, handed out in order by its own counter.
    // The force must be 0 or 1, as the counter array has two entries.
    CUnitType* unit = unitAt(force * kUnitsPerForce + nextUnit_[force]++);
    // The reset has to come before the fields are filled, or it would wipe them.
    resetUnitRecord(unit, true);
    // The second force's icons lie 5 x 128 = 640 higher: icon type 10 gives 10 for force 0 and 650
    // for force 1.
    unit->iconId = iconType + 128 * (force == 0 ? 0 : 5);
    unit->slots[0] = {1, items, items, 0};
    return unit;
}

CUnitType* ScenarioBuilder::addUnit(int force, int column, int row, int iconType, int items)
{
    CUnitType* unit = takeUnit(force, iconType, items);
    replaceUnitStatus(unit, kStatusDefending);
    appendToHexStack(unit, column, row);
    return unit;
}

CUnitType* ScenarioBuilder::addUnitOffMap(int force, int iconType, int items)
{
    CUnitType* unit = takeUnit(force, iconType, items);
    // The unit joins no hex stack; appendToHexStack() can put it on the map later, but leaves its
    // status alone.
    replaceUnitStatus(unit, kStatusNotDeployed);
    return unit;
}

ScenarioBuilder& ScenarioBuilder::inFormation(CUnitType* unit, int formationIndex)
{
    assignUnitToFormation(unit, formationIndex);
    return *this;
}

// The unit must not be in a stack already: its old predecessor is not relinked, so a second call
// would leave two chains leading to it.
void appendToHexStack(CUnitType* unit, int column, int row)
{
    unit->column = column;
    unit->row = row;
    // Cleared first because the unit becomes the tail, and a leftover link would pull other units
    // into this hex.
    unit->next = kNoUnit;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    if (head == kNoUnit) {
        head = static_cast<std::int16_t>(getUnitIndex(unit));
        return;
    }
    CUnitType* last = unitAt(head);
    // The step limit ends the walk even if a damaged chain loops back on itself.
    for (int steps = 0; last->next != kNoUnit && steps < kLongestStackWalk; ++steps)
        last = getNextUnitInHex(last);
    last->next = getUnitIndex(unit);
}

}  // namespace zarvonne::test
