// The computer player's planning pass over the formations of the side to move.
#include "opponent/formation_planning.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/disembarking.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "model/core_hooks.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/artillery_reserve.h"
#include "opponent/assault_adjustments.h"
#include "opponent/assault_list.h"
#include "opponent/computer_interrupt.h"
#include "opponent/engineer_objectives.h"
#include "opponent/local_orders.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/secondary_assaults.h"
#include "opponent/transport_boarding.h"
#include "opponent/unit_queue.h"

namespace {

// Both icon numbers are compared with what iconTypeOf returns, never with a raw icon id;
// hasIconType does the conversion.
constexpr int kSpecialForcesIcon = 59;
constexpr int kEmbarkedNavalIcon = 84;
// Bit 20 of the characteristics: the unit asks for a rail destination of its own kind.
constexpr std::uint32_t kCharRailModeZero = 0x100000;

// Empty until setPoPassObserver fills it, and step tests it before each call, so a pass without an
// observer reports nothing.
PoPassObserver passObserver;

// Announces a step just before it runs. A formation of -1 marks a step that belongs to the whole
// side. Without an observer the area scans stay as they are; with one they are dropped after each
// report.
void step(std::string_view name, int formation = -1)
{
    if (passObserver) {
        passObserver(name, formation);
        // An observer may change the game between steps.
        forgetAreaScans();
    }
}

// Any side other than 0 has 0 as its enemy, so the result can be used as a force index even if
// currentSide is out of range.
int enemySide() { return currentSide == 0 ? 1 : 0; }

FormationRecord* sideFormation(int index) { return formationAt(currentSide, index); }

// Orders outside 0..13 give an empty string instead of reading past the table. A null entry also
// becomes an empty string, because a std::string must not be built from a null pointer.
std::string ordersName(int orders)
{
    if (orders < 0 || orders >= 14)
        return {};
    const char* text = formationOrdersNames[orders].get();
    return text != nullptr ? text : "";
}

// A unit matches on either of its icons. A negative secondary id means there is no second icon, so
// it is tested before iconTypeOf sees it.
bool hasIconType(const CUnitType* unit, int icon)
{
    return iconTypeOf(unit->iconId) == icon ||
           (unit->secondaryIconId >= 0 && iconTypeOf(unit->secondaryIconId) == icon);
}

bool isPlannedFormationOrders(int orders)
{
    return !isStaticTypeOrders(orders);
}

// The units of a formation's slots, taken before a step changes them (dividing and recombining
// rewrite the slots).
std::vector<CUnitType*> formationUnitsOnMap(const FormationRecord* formation)
{
    std::vector<CUnitType*> units;
    if (formation == nullptr)
        return units;
    for (const std::int32_t index : formation->units) {
        if (index < 0 || index >= kUnitCount)
            continue;
        CUnitType* unit = unitAt(index);
        if (unit != nullptr && isUnitOnMap(unit) && unitHasEquipment(unit))
            units.push_back(unit);
    }
    return units;
}

// The ring (1..rings) of the nearest hex whose top unit is the force's; `rings` when none, or when
// the centre is off the map.
int ringDistanceToForce(int column, int row, int force, int rings, bool landOnly)
{
    // Starts at the limit, so a miss and a hit in the last ring give the same number. A caller
    // that must tell them apart passes one ring more than it cares about, as
    // boardTrainsForFormation does.
    int found = rings;
    searchHexRings(column, row, rings, [&](int c, int r, int radius) {
        // With landOnly set, hexes with water and unplayable hexes are passed over, so a force
        // standing there does not count as near.
        if (landOnly) {
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isPlayableHex() || hex.hexHasWater())
                return false;
        }
        if (!isHexOfForce(c, r, force))
            return false;
        found = radius;
        return true;
    });
    return found;
}

// The values compareKeys looks at, in order of weight. The defaults stand for a formation without
// a record, which therefore sorts as priority 0 with no enemy distance and no movement.
struct FormationSortKeys {
    long long priority = 0;  // wide: the support scope comes from the file as it stands
    bool supportHeavy = false;
    int enemyDistance = 0;
    int movement = 0;
};

// Works out the keys of one formation; a lower priority is planned earlier. The adjustments add
// up: a support scope of 3 under independent orders gives 13, an airborne unit brings it to 6, and
// air defence as well brings it to -7.
FormationSortKeys sortKeys(int index)
{
    FormationSortKeys keys;
    const FormationRecord* formation = sideFormation(index);
    if (formation == nullptr)
        return keys;
    keys.priority = formation->supportScope;
    if (formationOrders(formation) == kOrdersIndependent)
        keys.priority += 10;
    if (isSeagoingNavalUnit(firstLiveFormationUnit(formation)))
        keys.priority -= 7;
    if (formationHasAirborneUnit(formation))
        keys.priority -= 7;
    const std::vector<CUnitType*> units = formationUnitsOnMap(formation);
    bool embarkedNaval = false;
    // Walks the slots again instead of using `units`, because that list leaves out units without
    // equipment, while here being on the map with the icon is enough.
    for (const std::int32_t index2 : formation->units) {
        const CUnitType* unit = (index2 >= 0 && index2 < kUnitCount) ? unitAt(index2) : nullptr;
        if (unit != nullptr && isUnitOnMap(unit) && hasIconType(unit, kEmbarkedNavalIcon))
            embarkedNaval = true;
    }
    if (embarkedNaval)
        keys.priority -= 10;
    if (formationHasAirDefence(formation))
        keys.priority -= 13;

    keys.supportHeavy = isSupportHeavyFormation(index);

    const FormationCentre centre = formationAverages(formation);
    // Measured from the formation's average position. With no enemy inside poSearchRadius the key
    // equals the radius, which ties with an enemy found in the outermost ring.
    keys.enemyDistance = ringDistanceToForce(centre.column, centre.row, enemySide(), poSearchRadius, false);

    // Units being carried count against the average, so a formation largely in transit sorts
    // behind one that can move by itself. Two units with 6 and 4 left and a third on a train with
    // 2 give (6 + 4 - 2) / 3, which is 2 after truncation.
    long long sum = 0;
    for (const CUnitType* unit : units) {
        switch (unitStatus(unit)) {
        case kStatusOnTrain:
        case kStatusAirTransported:
        case kStatusAtSea:
        case kStatusHelicopterLifted:
            sum -= unit->movementLeft;
            break;
        default:
            sum += unit->movementLeft;
            break;
        }
    }
    // The size is cast to a signed type because the sum can be negative, and dividing it by a wide
    // unsigned size would turn it into a huge positive number. An empty list gives 0 rather than a
    // division by zero.
    keys.movement = units.empty() ? 0 : static_cast<int>(sum / static_cast<long long>(units.size()));
    return keys;
}

// Compares key by key and stops at the first difference; a negative result puts `a` first. Lower
// priority wins, then the formation that is not support heavy, then the nearer enemy, then the
// greater movement.
int compareKeys(const FormationSortKeys& ka, int a, const FormationSortKeys& kb, int b)
{
    if (ka.priority != kb.priority)
        return ka.priority < kb.priority ? -1 : 1;
    if (ka.supportHeavy != kb.supportHeavy)
        return kb.supportHeavy ? -1 : 1;
    if (ka.enemyDistance != kb.enemyDistance)
        return ka.enemyDistance < kb.enemyDistance ? -1 : 1;
    if (ka.movement != kb.movement)
        return ka.movement > kb.movement ? -1 : 1;
    // The index settles full ties, so two different formations never compare equal and the sorted
    // order does not depend on how std::sort treats equal items.
    return (a > b) - (a < b);
}

// Without a map screen there are no panels to refresh, so the function returns before asking for a
// redraw.
void refreshPanels()
{
    GameHost& host = gameHost();
    if (!host.isMapScreenUp())
        return;
    host.redraw(RedrawRequest::UnitPanels);
    host.redraw(RedrawRequest::ControlPanel);
}

// A handled message may be the player's doing: the kept area scans go with it.
void handleOneWaitingMessage()
{
    if (gameHost().pumpOneMessage())
        forgetAreaScans();
}

std::string formationLine(const FormationRecord* formation)
{
    return "Formation : " + std::string(formationName(formation)) + "-" + ordersName(formationOrders(formation));
}

// Runs one loading round for one formation. Its plan is restored first because the rounds go
// through all formations in turn, and the local orders decide which kinds of transport are tried:
// all of them when going forward, helicopters and ships under Bug out, ships alone under
// Consolidate.
void transportRound(int index, int round)
{
    FormationRecord* formation = sideFormation(index);
    if (formation == nullptr)
        return;
    selectedFormation = formation;
    restorePoFormationPlan(index);
    const std::string line = formationLine(formation);
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(1, line);
    unitPoLog(9, line);

    // Must be read after the plan is restored; before that poLocalOrders can still hold the orders
    // of the formation handled previously.
    const int orders = poLocalOrders;
    const bool forward = orders == kLocalPushForward || orders == kLocalMoveForward || orders == kLocalLungeForward;
    if (forward) {
        step("boardAircraftForFormation", index);
        boardAircraftForFormation(index, round);
    }
    if (forward || orders == kLocalBugOut) {
        step("boardHelicoptersForFormation", index);
        boardHelicoptersForFormation(index, round);
    }
    // Unloading happens in the first round only, so units loaded in a later round are not put down
    // again by this step.
    if (round == 0) {
        step("disembarkFormationAtStart", index);
        disembarkFormationAtStart(index);
    }
    if (forward || orders == kLocalBugOut || orders == kLocalConsolidate) {
        step("boardShipsForFormation", index);
        boardShipsForFormation(index, round);
    }
    // No step is announced here because boardTrainsForFormation announces its own, and only in
    // round 0; it returns at once in the other rounds.
    if (forward)
        boardTrainsForFormation(index, round);
}

void artilleryReserve(int formation = -1)
{
    step("poArtilleryReserve", formation);
    poArtilleryReserve();
}

void concentrate()
{
    step("concentrateForceAssaults");
    concentrateForceAssaults();
}

// The flag is made part of the announced name so that an observer can tell the two variants apart.
void terminateWeak(bool keepNextToLaterAssault)
{
    step(keepNextToLaterAssault ? "terminateWeakAssaults(true)" : "terminateWeakAssaults(false)");
    terminateWeakAssaults(keepNextToLaterAssault);
}

void terminateLate(int formation = -1)
{
    step("terminateLateAssaults", formation);
    terminateLateAssaults();
}

// The side-wide steps after every formation has moved.
void sideWideAssaultPhase()
{
    // The reserve and concentration steps are repeated because the steps between them change the
    // assaults they work on. Level 0 gets concentrate, reserve, concentrate and then three reserve
    // runs; level 1 adds the secondary assaults, and level 2 adds the terminations and the
    // reconfigured artillery.
    const int level = poIntelligenceLevel();
    concentrate();
    if (level >= 1) {
        step("secondaryForceAssaults");
        secondaryForceAssaults();
    }
    artilleryReserve();
    concentrate();
    artilleryReserve();
    if (level >= 2) {
        // Two passes spare weak assaults next to a later one, and the last pass drops that
        // exception. Each is followed by a new reserve and concentration, so the next pass judges
        // the updated assaults.
        for (const bool keep : {true, true, false}) {
            terminateWeak(keep);
            artilleryReserve();
            concentrate();
        }
        terminateLate();
        artilleryReserve();
        concentrate();
    }
    artilleryReserve();
    if (level >= 2) {
        step("reconfigureArtilleryAttacks");
        reconfigureArtilleryAttacks();
    }
    artilleryReserve();
    // Digging in depends on the rounds already used in the turn, not on the intelligence level,
    // and comes last, after the assaults have been settled.
    if (turnRoundsUsed >= 7) {
        step("poDigIn");
        poDigIn();
    }
}

// The Control key is asked for only when the option is on and the map is up. A computerSides value
// of 3 matches whichever side is moving; any other value must equal currentSide, unless a takeover
// is in force.
bool isWatchingComputer()
{
    GameHost& host = gameHost();
    if (!visibleAI || !host.isMapScreenUp() || !host.isKeyDown(HostKey::Control))
        return false;
    if (!isGameInPlay())
        return false;
    const bool computerSide = computerSides == 3 || computerSides == currentSide;
    return computerSide || computerTakeover != 0;
}

// With Ctrl held and the option on, the map follows the formation being moved.
void showFormationToWatcher(int index)
{
    if (!isWatchingComputer())
        return;
    const FormationRecord* formation = sideFormation(index);
    if (formation == nullptr)
        return;
    // An independent formation is shown through the formation it supports, whose objectives are
    // used instead of its own. If that index yields no record, the formation itself is followed.
    int slotFormation = index;
    if (formationOrders(formation) == kOrdersIndependent)
        slotFormation = chooseSupportedFormation();
    const FormationRecord* followed = sideFormation(slotFormation);
    if (followed == nullptr)
        followed = formation;
    // The track comes from force data and is used as an array index, so it is held within the
    // existing tracks. The slot is checked as well, because firstInsecureSlot can return a value
    // outside the objectives, and then the map stays where it is.
    const int track = std::clamp(forceVariables.currentTrack[currentSide], 0, kObjectiveTracks - 1);
    const int slot = firstInsecureSlot(formationIndex(followed));
    if (slot < 0 || slot >= kNoSlot)
        return;
    const Objective& objective = followed->objectives[track][slot];
    if (!isOnMap(objective.column, objective.row))
        return;
    GameHost& host = gameHost();
    host.centreMapOn(objective.column, objective.row);
    host.redraw(RedrawRequest::Screen);
    host.redraw(RedrawRequest::FormationHighlight);
    host.redraw(RedrawRequest::Screen);
}

// Under Expand units are split, and under all other local orders they are put back together.
// moveFormationUnits calls this both before and after the unit queue runs.
void divideOrIntegrate()
{
    if (poLocalOrders == kLocalExpand)
        divideExpandingUnits();
    else
        integrateFormationUnits();
}

}  // namespace

// Passing an empty observer turns the reports off again.
void setPoPassObserver(PoPassObserver observer) { passObserver = std::move(observer); }

// Computes both sets of keys on each call, which reads the map around both formations. Sorting a
// whole list this way would repeat that work, so buildPoFormationList keeps its keys, but both use
// compareKeys and agree on the order.
int comparePoFormations(int a, int b) { return compareKeys(sortKeys(a), a, sortKeys(b), b); }

void buildPoFormationList(int formation)
{
    // Cleared before the side is checked, so an invalid side leaves an empty list rather than the
    // previous one.
    poFormationCount = 0;
    if (currentSide != 0 && currentSide != 1)
        return;
    for (int index = 0; index < kFormationsPerForce; ++index) {
        if (formation != -1 && index != formation)
            continue;
        const FormationRecord* record = sideFormation(index);
        // Three things keep a formation out: no record, no live units, or orders of the static
        // type. This holds even when the caller names the formation, so the list can come back
        // empty.
        if (record == nullptr || !formationHasLiveUnits(record, false) ||
            !isPlannedFormationOrders(formationOrders(record)))
            continue;
        poFormationList[poFormationCount++] = index;
    }

    // The keys read the whole map around each formation: work them out once, not per comparison.
    std::vector<std::pair<int, FormationSortKeys>> keyed;
    keyed.reserve(static_cast<std::size_t>(poFormationCount));
    for (int i = 0; i < poFormationCount; ++i)
        keyed.emplace_back(poFormationList[i], sortKeys(poFormationList[i]));
    // std::sort needs a strict "comes before" test, hence the comparison with 0; accepting
    // equality would break its ordering rule.
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        return compareKeys(x.second, x.first, y.second, y.first) < 0;
    });
    for (int i = 0; i < poFormationCount; ++i) {
        poFormationList[i] = keyed[static_cast<std::size_t>(i)].first;
        const FormationRecord* record = sideFormation(poFormationList[i]);
        poLogf(0, "  Formation : %s-%s", std::string(formationName(record)).c_str(),
               ordersName(formationOrders(record)).c_str());
    }
}

// Runs the listed formations through orders, transport and movement, finishing each phase for the
// whole list before the next one starts. buildPoFormationList must have run first. The formations
// share selectedFormation and the current plan, so each phase sets both again for every formation.
void poMainPass()
{
    // Taken once and held within the size of a force, so all three loops cover the same entries.
    const int count = std::clamp(poFormationCount, 0, kFormationsPerForce);

    // Orders: each formation's plan, saved for the steps below. Planning orders moves nothing,
    // so the area scans every formation asks of every other one are made once.
    {
        // Lives only as long as this block, so the kept scans are gone before the transport rounds
        // begin to move units and make them outdated.
        const AreaScanMemo areaScans;
        for (int i = 0; i < count; ++i) {
            const int index = poFormationList[i];
            FormationRecord* formation = sideFormation(index);
            if (formation == nullptr)
                continue;
            handleOneWaitingMessage();
            hook::animateTurnGauge(1);
            selectedFormation = formation;
            step("setFormationLocalOrders", index);
            setFormationLocalOrders(index);
            // Saved at once, because the next formation's orders replace the current plan; the
            // transport and movement phases get it back with restorePoFormationPlan.
            savePoFormationPlan(index);
        }
    }
    refreshPanels();

    // Transport, in three rounds so that later rounds see what the earlier ones loaded.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < count; ++i)
            transportRound(poFormationList[i], round);

    // Movement.
    for (int i = 0; i < count; ++i) {
        const int index = poFormationList[i];
        FormationRecord* formation = sideFormation(index);
        if (formation == nullptr)
            continue;
        selectedFormation = formation;
        restorePoFormationPlan(index);
        artilleryReserve(index);
        step("moveFormationUnits", index);
        moveFormationUnits(index);
        // Comes after the formation's own move, since which assaults are nearby depends on where
        // its units have ended up.
        step("joinNearbyAssaults", index);
        joinNearbyAssaults(index);
        if (poIntelligenceLevel() >= 2)
            terminateLate(index);
    }

    sideWideAssaultPhase();

    gameHost().redraw(RedrawRequest::Screen);
    pollComputerInterrupt();
    refreshPanels();

    // A fresh scoring leaves the assault marks of the side up to date; the list itself is not kept.
    step("scoreAssaultList");
    AssaultList list;
    scoreAssaultList(list);
}

// Moves one formation: units are split or joined, the queue is built and run, then units are split
// or joined again and fresh ones unloaded. A pending interrupt ends it before anything is changed.
void moveFormationUnits(int formation)
{
    if (pollComputerInterrupt())
        return;
    FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return;
    selectedFormation = record;
    // Restored here too, so the function does not rely on its caller or on steps run since the
    // last restore.
    restorePoFormationPlan(formation);
    poLog(9, localOrdersText());

    if ((poLocalOrders == kLocalPushForward || poLocalOrders == kLocalLungeForward) &&
        poIntelligenceLevel() >= 2)
        divideUnitsNearEnemy();
    divideOrIntegrate();

    // Built after the division step, because splitting and joining rewrite the formation's slots
    // and a queue made earlier would not match them.
    step("buildPoUnitQueue", formation);
    buildPoUnitQueue(formation);
    step("runUnitQueuePasses", formation);
    runUnitQueuePasses();

    showFormationToWatcher(formation);

    // Set again because the functions below read selectedFormation, and the queue passes ran in
    // between.
    selectedFormation = record;
    divideOrIntegrate();
    disembarkFormationUnits();
}

void disembarkFormationUnits()
{
    // Only units with their full movement left are unloaded, so one that has already moved stays
    // aboard. Units lifted by helicopter are put down even when canDisembark refuses.
    for (CUnitType* unit : formationUnitsOnMap(selectedFormation)) {
        if (unit->movementLeft != unit->fullMovement)
            continue;
        if (canDisembark(unit) || unitStatus(unit) == kStatusHelicopterLifted)
            disembarkUnit(unit, true);
    }
}

void integrateFormationUnits()
{
    for (CUnitType* unit : formationUnitsOnMap(selectedFormation)) {
        // The list was taken before the loop, and an earlier recombination may have removed or
        // emptied a unit in it, so each one is tested again.
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit) || !canRecombineUnit(unit))
            continue;
        // Special forces are joined only when they are neither eliminated nor divided and no
        // equipment slot has a maximum. Other units need only canRecombineUnit.
        if (hasIconType(unit, kSpecialForcesIcon)) {
            const int status = unitStatus(unit);
            const bool authorized = std::any_of(std::begin(unit->slots), std::end(unit->slots),
                                                [](const EquipmentSlot& slot) { return slot.max != 0; });
            if (status == kStatusEliminated || status == kStatusDivided || authorized)
                continue;
        }
        const CUnitType* whole = recombineUnit(unit, false);
        poLogf(0, "Integrating unit %s.", whole != nullptr ? whole->name : "");
    }
}

// Splits every unit that can be split, with no test of icon or enemy distance. The state is
// checked again because the list predates the earlier divisions.
void divideExpandingUnits()
{
    for (CUnitType* unit : formationUnitsOnMap(selectedFormation))
        if (isUnitOnMap(unit) && unitHasEquipment(unit) && canDivideUnit(unit))
            divideUnit(unit, false, false);
}

void divideUnitsNearEnemy()
{
    for (CUnitType* unit : formationUnitsOnMap(selectedFormation)) {
        if (!hasIconType(unit, kSpecialForcesIcon))
            continue;
        const int status = unitStatus(unit);
        const bool authorized = std::any_of(std::begin(unit->slots), std::end(unit->slots),
                                            [](const EquipmentSlot& slot) { return slot.max != 0; });
        // The exact opposite of the test in integrateFormationUnits: a special forces unit that
        // qualifies for splitting here is one that routine leaves alone. The two must change
        // together, since moveFormationUnits can run them one after the other.
        if (status != kStatusEliminated && status != kStatusDivided && !authorized)
            continue;
        // A unit with an enemy in an adjacent hex is not split.
        if (!canDivideUnit(unit) || findAdjacentForceHex(unit->column, unit->row, enemySide()))
            continue;
        divideUnit(unit, false, false);
    }
}

void boardTrainsForFormation(int formation, int round)
{
    if (round != 0)
        return;
    step("boardTrainsForFormation", formation);
    FormationRecord* record = sideFormation(formation);
    if (record == nullptr)
        return;
    selectedFormation = record;
    for (CUnitType* unit : formationUnitsOnMap(record)) {
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        // One ring beyond the search radius makes a miss distinguishable. With a radius of 5, an
        // enemy in ring 5 returns 5, which is below 6, and the unit is skipped; an enemy in ring 6
        // or none at all returns 6, and the unit may go on.
        const int rings = poSearchRadius + 1;
        if (ringDistanceToForce(unit->column, unit->row, enemySide(), rings, true) < rings)
            continue;
        const int status = unitStatus(unit);
        if (status == kStatusAirTransported)
            continue;
        // Of the units at sea, only aircraft and attack helicopters are considered for a train.
        if (status == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            continue;
        if (!canBoardTrain(unit))
            continue;
        // railObjective searches for the selected unit, so the selection has to come first.
        selectUnit(unit);
        const Objective destination = railObjective((unit->characteristics & kCharRailModeZero) != 0 ? 0 : 1);
        // A search that finds nothing can return column 999, which is off the map, and then the
        // unit does not board.
        if (isOnMap(destination.column, destination.row))
            boardTrain(unit);
    }
}
