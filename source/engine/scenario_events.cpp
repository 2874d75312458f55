// Scenario events executed at the start of a turn: the trigger tests, the effects, the events
// that wait on other events, and the withdrawal of units by event.
#include "engine/scenario_events.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event_area.h"
#include "model/hex_ownership.h"
#include "engine/side_start_units.h"
#include "engine/turn_sequence.h"
#include "engine/victory_points.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/map_extent.h"
#include "model/name_table_lookup.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/theater_options.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
namespace {

// Byte 40: refugee marks; byte 41: the hex was held, and attacked by force 1 or force 2.
constexpr std::uint8_t kRefugeeMark[2] = {0x40, 0x80};
constexpr std::uint8_t kHeldMark = 0x01;
constexpr std::uint8_t kAttackedBy[2] = {0x02, 0x04};
constexpr std::uint8_t kZoneMark[2] = {kHexExclusionZone1, kHexExclusionZone2};

// Events finished with for this turn, so that the repeated passes of runScenarioEvents do not take
// them up again. A dated event is entered as soon as its chance has been rolled, even when the
// roll fails.
std::bitset<kEventCount> handledThisTurn;
// Events running in the current chain of "Activate event" effects: two events that activate each
// other would otherwise call each other without end.
std::bitset<kEventCount> runningInChain;
int chainDepth = 0;
// Effects on weather and on the end of the game are only noted here; runScenarioEvents acts on
// them once all events have run, so one event cannot end the game before the others are handled.
EventResults results;

int currentTurn() { return scenarioCalendar.currentTurn; }

int saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

bool isEventIndex(int event) { return event >= 0 && event < kEventCount; }

bool isValidEventIndex(int event) { return isEventIndex(event) && eventIsDefined(eventTable[event]); }

// The owner bit is compared with the force number itself, which works because it is worth 0 or 1.
bool ownedBy(const TerrainTile& tile, int force) { return (tile.ownerAndWeather & kHexOwnerForce2) == force; }

bool debugNewsWanted() { return debugStatusMessages && playMode != 'y'; }

// trigger "1 occupies" / "2 occupies"
bool forceOccupiesNear(int force, int column, int row, int radius)
{
    // Owning the hex is not enough: it must also carry the held mark, so ground that merely
    // belongs to the force does not fire the trigger.
    return anyEventAreaHex(column, row, radius, [&](const HexRef& hex) {
        return ownedBy(*hex.tile, force) && (hex.tile->turnState & kHeldMark) != 0;
    });
}

// trigger "1 attacks" / "2 attacks"
bool hexAttackedNear(int force, int column, int row, int radius)
{
    return anyEventAreaHex(column, row, radius, [&](const HexRef& hex) {
        const std::uint8_t state = hex.tile->turnState;
        // A hex the force owns and holds counts as attacked even without an attack mark.
        return (state & kAttackedBy[force]) != 0 || (ownedBy(*hex.tile, force) && (state & kHeldMark) != 0);
    });
}

// A divided unit is destroyed only when none of its parts has equipment left. A bad index or an
// invalid unit counts as not destroyed.
bool unitDestroyed(int index)
{
    if (index < 0 || index >= kUnitCount)
        return false;
    const CUnitType* unit = unitAt(index);
    if (!isValidUnit(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusEliminated)
        return true;
    if (status != kStatusDivided)
        return false;
    const int force = unitForce(unit);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        // A unit that was never divided names itself as its parent.
        const CUnitType* part = unitAt(i);
        if (i != index && part->parent == index && unitHasEquipment(part))
            return false;
    }
    return true;
}

// Turns an event that waits on another into a dated one. Its turn field holds a delay until now: a
// delay of 3 met on turn 5 makes it due on turn 8. The old trigger and delay must be saved before
// they are overwritten, because executeEventNow puts them back.
void scheduleDependent(EventRecord& waiting)
{
    waiting.engine40 = waiting.trigger;
    waiting.engine44 = waiting.turn;
    waiting.trigger = 3;
    waiting.state = kEventScheduled;
    waiting.turn = saturate(static_cast<long long>(currentTurn()) + waiting.turn);
}

// The events waiting on `event` are scheduled or cancelled by its outcome; true when any was
// scheduled.
bool runDependentEvents(int event)
{
    const bool executed = eventTable[event].state == kEventExecuted;
    bool scheduled = false;
    for (EventRecord& waiting : eventTable) {
        if ((waiting.state != kEventScheduled && waiting.state != kEventEnabled) || waiting.contingency != event)
            continue;
        if (waiting.trigger != 6 && waiting.trigger != 7)
            continue;
        // Trigger 6 waits for the other event to be executed and trigger 7 for it not to be. An
        // executed event therefore schedules its 6s and cancels its 7s, and any other outcome does
        // the reverse.
        const bool fire = (waiting.trigger == 6) == executed;
        if (!eventIsDefined(waiting))
            continue;
        if (fire) {
            scheduleDependent(waiting);
            scheduled = true;
        } else {
            waiting.state = kEventCancelled;
        }
    }
    return scheduled;
}

// Scales each rate and settles the fraction by chance: 5 at 150% gives 750, so 7 for sure and 8 in
// half of the cases. A rate of 0 stays 0, so a pool without supply is not opened by a percentage.
void scaleReplacementRates(int force, int percent)
{
    for (ReplacementNode& node : replacementPools[force]) {
        if (node.rate == 0)
            continue;
        // Zero percent needs its own branch, because the minimum of 1 applied below would
        // otherwise keep the pools growing.
        if (percent == 0) {
            node.rate = 0;
            continue;
        }
        const long long scaled = static_cast<long long>(node.rate) * percent;
        long long rate = scaled / 100;
        if (scaled % 100 >= rnd(1, 100))
            ++rate;
        node.rate = saturate(std::max(1LL, rate));
    }
}

// The event's value serves as the radius here. The marks last until the next runScenarioEvents,
// which wipes them before any event runs.
void markRefugees(const EventRecord& event, int force)
{
    forEachEventAreaHex(event.column, event.row, event.value, [&](const HexRef& hex) {
        if (ownedBy(*hex.tile, force))
            hex.tile->sideMarks |= kRefugeeMark[force];
    });
}

void setOwnershipByEvent(const EventRecord& event, int force)
{
    const HexRef hex = makeHexRef(event.column, event.row);
    // Water hexes and hexes the force already owns are left alone.
    if (!hex.isDryLandHex() || ownedBy(*hex.tile, force))
        return;
    bool enemyThere = false;
    forEachUnitInHex(hex.column, hex.row, [&](CUnitType* unit) {
        // An enemy unit blocks the change only while it has equipment; an empty one in the stack
        // does not hold the hex.
        enemyThere = enemyThere || (unitForce(unit) == 1 - force && unitHasEquipment(unit));
    });
    if (!enemyThere)
        updateHexOwnership(hex.column, hex.row, force, false);
}

// The target runs at once without its own trigger being tested, though its chance still applies.
// An event cannot activate itself, and the activating event must still be armed.
void activateByEvent(int self, int target)
{
    if (target != self && isValidEventIndex(target) && isEventArmed(self))
        executeEvent(target);
}

void setCapacity(std::int32_t (&capacity)[3], int value)
{
    capacity[0] = capacity[1] = capacity[2] = value;
}

// Carries out the effect and nothing else: news, state and dependents are left to executeEventNow.
// The value field changes meaning with the effect, from points to a radius, a unit, an event or a
// percentage, so each case checks its own range where it indexes a table.
void applyEffect(int index)
{
    EventRecord& event = eventTable[index];
    const int value = event.value;
    const int effect = event.effect;
    // In each pair of effects the first code is force 1's: `effect - first` is the force.
    ForceVariables& fv = forceVariables;
    switch (effect) {
    case 1: case 2: fv.victoryModifications[effect - 1] = saturate(static_cast<long long>(fv.victoryModifications[effect - 1]) + value); break;
    case 3: case 4: markRefugees(event, effect - 3); break;
    // Storms are both noted for this turn's results and left pending for later use, while the two
    // fronts below are only noted.
    case 5: results.storms = true; stormPending = 1; break;
    case 6: results.coolFront = true; break;
    case 7: results.warmFront = true; break;
    case 8: case 9: results.endVictory[effect - 8] = true; break;
    case 10: results.endNormal = true; break;
    // Withdraws the unit with its equipment still in its slots; effect 64 further down disbands it
    // into the pools instead.
    case 12: if (value >= 0 && value < kUnitCount) withdrawUnit(value, false); break;
    case 13: case 14: fv.chemicalsAvailable[effect - 13] = 1; break;
    case 15: case 16: fv.nukesAvailable[effect - 15][0] = value; break;
    case 17: case 18: scaleReplacementRates(effect - 17, value); break;
    // Supply levels are held between 0 and 100, so 90 raised by 20 stops at 100, and a later cut
    // of 20 leaves 80, not 90.
    case 19: case 20: forceNames[effect - 19].supply = std::clamp(saturate(static_cast<long long>(forceNames[effect - 19].supply) + value), 0, 100); break;
    case 21: case 22: forceNames[effect - 21].supply = std::clamp(saturate(static_cast<long long>(forceNames[effect - 21].supply) - value), 0, 100); break;
    case 23: activateByEvent(index, value); break;
    case 24: if (isValidEventIndex(value)) eventTable[value].state = kEventCancelled; break;
    // The target's present state is not looked at, so this also brings back an event that was
    // cancelled or already executed.
    case 25: if (isValidEventIndex(value)) eventTable[value].state = kEventEnabled; break;
    case 26: case 27: fv.globalRecce[effect - 26] = saturate(static_cast<long long>(fv.globalRecce[effect - 26]) + value); break;
    // From here on many effects set a level instead of adding to it, so when two such events run,
    // the later one decides.
    case 28: case 29: fv.globalGuerillas[effect - 28] = value; break;
    case 30: case 31: setCapacity(fv.globalAircap[effect - 30], value); break;
    case 32: case 33: setCapacity(fv.globalSeacap[effect - 32], value); break;
    case 34: case 35: setCapacity(fv.globalRailcap[effect - 34], value); break;
    case 36:
        if (value >= 0 && value < kUnitCount && isValidUnit(unitAt(value))) {
            // Icons are grouped by blocks of 128: 256 and 383 both give group 2, while 384 gives
            // group 3. Valid units of both forces in the named unit's block are withdrawn, the
            // named unit among them.
            const int colourGroup = unitAt(value)->iconId / 128;
            for (int i = 0; i < kUnitCount; ++i)
                if (unitAt(i)->iconId / 128 == colourGroup && isValidUnit(unitAt(i)))
                    withdrawUnit(i, false);
        }
        break;
    case 37: case 38: fv.globalHandicap[effect - 37] = value; break;
    case 39: case 40: fv.globalRailRepair[effect - 39] = value; break;
    case 41: case 42: fv.globalRailDestruction[effect - 41] = value; break;
    case 43: case 44: fv.roadSupplyRadius[effect - 43] = std::clamp(value, 0, 100); break;
    case 45: case 46: fv.globalAirHandicap[effect - 45] = value; break;
    case 47: scenarioVariables.ceaseFire = 1; break;
    case 48: scenarioVariables.ceaseFire = 0; break;
    case 49: case 50:
        // A hex off the map would enter the supply point list and be read as a map index later.
        if (isOnMap(event.column, event.row) && value >= 0)
            setSupplyPoint(event.column, event.row, effect - 49, value);
        break;
    case 51: {
        // One number holds force and formation: 5 is formation 5 of the first force, 2005 is
        // formation 5 of the second. The event's column and row are no place on the map here but
        // the orders and the emphasis.
        const int formationForce = std::clamp(value / 2000, 0, 1);
        setFormationOrders(formationForce, std::max(0, value % 2000), std::clamp(event.column, 0, 11),
                           std::clamp(event.row, 0, 2));
        break;
    }
    case 52: case 53: {
        // Clears one zone over the whole grid and leaves the other bits of the byte, such as the
        // held and attack marks, as they were.
        const std::uint8_t mark = kZoneMark[effect - 52];
        for (int i = 0; i < kHexCount; ++i)
            terrainGrid[i].turnState &= static_cast<std::uint8_t>(~mark);
        break;
    }
    case 54: case 55: fv.externalPOBias[effect - 54] = std::clamp(value, 0, 4); break;
    case 56: case 57: setOwnershipByEvent(event, effect - 56); break;
    case 58: scenarioVariables.eventEngineVariable = saturate(static_cast<long long>(scenarioVariables.eventEngineVariable) + value); break;
    // Subtraction stops at 0, so 3 less 5 leaves 0; the addition above has no such floor.
    case 59: scenarioVariables.eventEngineVariable = saturate(std::max(0LL, static_cast<long long>(scenarioVariables.eventEngineVariable) - value)); break;
    case 60: case 61: applyTheaterOptionEffect(effect - 60, eventNews(event), value); break;
    case 62: case 63: fv.currentTrack[effect - 62] = std::clamp(value, 0, 5); break;
    case 64: if (value >= 0 && value < kUnitCount) withdrawUnit(value, true); break;
    case 65: case 66:
        // Activates the target only in a running game where the computer plays the force in
        // question; the value 3 satisfies the test for either force.
        if (isGameInPlay() && (computerSides == 3 || computerSides == effect - 65))
            activateByEvent(index, value);
        break;
    // Changes the event's own state, which executeEventNow must then leave alone.
    case 67: event.state = kEventStrikePending; break;
    case 68: case 69: fv.forcePestilence[effect - 68] = value; break;
    case 70: case 71: fv.ZOCCost[effect - 70] = value; break;
    case 72: case 73: fv.forceMoveBias[effect - 72] = value; break;
    default: break;  // 0 "No effect", 11 "News only" and codes outside the table
    }
}

bool executeEventNow(int index)
{
    EventRecord& event = eventTable[index];
    // Without the variability option the threshold is fixed, so a chance of 50 or more happens and
    // a lower one is cancelled. With it, a chance of 30 passes on rolls 1 to 30, 100 passes on all
    // of them and 0 on none.
    const int threshold = gameOptions.option[kOptionScenarioVariability] != 0 ? rnd(1, 100) : 50;
    if (eventIsDefined(event) && event.chance < threshold) {
        event.state = kEventCancelled;
        if (debugNewsWanted())
            addNewsMessage("Cancel event #" + std::to_string(index + 1) + ": " + std::string(eventNews(event)));
        // Cancellation is an outcome too: events waiting for this one not to happen are scheduled
        // now.
        return runDependentEvents(index);
    }
    applyEffect(index);
    // Effects 60 and 61 hand their text to the theater option instead, and 67 is still waiting for
    // its strike, so none of the three is announced here.
    if (!eventNews(event).empty() && event.effect != 60 && event.effect != 61 && event.effect != 67)
        addNewsMessage(eventNews(event));
    // Has to come after the effect, which may just have made the event strike-pending; overwriting
    // that would lose the strike. It also has to come before the dependents, which read this
    // state.
    if (event.state != kEventScheduled && event.state != kEventStrikePending)
        event.state = kEventExecuted;
    // A saved trigger means scheduleDependent had rewritten this event. Its own trigger and delay
    // return, so it waits on its contingency again instead of on a date that has passed.
    if (event.engine40 != 0) {
        event.trigger = event.engine40;
        event.turn = event.engine44;
    }
    return runDependentEvents(index);
}

}  // namespace

// The results of the latest run, kept until the next runScenarioEvents empties them.
const EventResults& lastEventResults()
{
    return results;
}

bool isEventArmed(int index)
{
    if (!isValidEventIndex(index))
        return false;
    const int state = eventTable[index].state;
    return state == kEventFiresNow || state == kEventScheduled || state == kEventEnabled;
}

// More than a question: for dated events it rolls the dice and marks the event handled, so asking
// twice is not the same as asking once.
bool isEventTriggered(int index)
{
    if (!isEventArmed(index))
        return false;
    EventRecord& event = eventTable[index];
    // This state overrides the trigger, whatever its kind or date.
    if (event.state == kEventFiresNow)
        return true;
    switch (event.trigger) {
    case 1: case 2: return forceOccupiesNear(event.trigger - 1, event.column, event.row, event.value);
    case 3: {
        if (currentTurn() < event.turn)
            return false;
        // Marked before the roll, so a dated event gets one roll a turn. Without it each further
        // pass would roll again and raise the odds.
        handledThisTurn.set(static_cast<std::size_t>(index));
        const long long last = static_cast<long long>(event.turn) + event.variable;
        // The chance grows as the window closes. For turn 10 with a variable of 4, the last turn
        // is 14: on turn 10 the event fires in 1 case of 5, on turn 13 in 1 of 2, and from turn 14
        // on it is certain.
        const int range = saturate(std::max(0LL, last - currentTurn()));
        return rnd(0, range) == 0;
    }
    // Triggers 4 and 5 read one margin from opposite sides: with a value of 10, this one needs a
    // margin of -10 or lower and the next one 10 or higher.
    case 4: return -static_cast<long long>(victoryPointMargin()) >= event.value;
    case 5: return victoryPointMargin() >= event.value;
    case 8: case 9: return forceVariables.chemicalsUsed[event.trigger - 8] != 0;
    case 10: case 11: return forceVariables.nukesUsed[event.trigger - 10] != 0;
    case 12: case 13: return hexAttackedNear(event.trigger - 12, event.column, event.row, event.value);
    case 14: return scenarioVariables.eventEngineVariable >= event.value;
    case 15: return unitDestroyed(event.value);
    default: return false;  // 6 and 7 are scheduled, never tested
    }
}

// Runs an event, its effect and any events it activates, and tells whether a dependent was
// scheduled. The trigger is not tested; that is up to the caller.
bool executeEvent(int index)
{
    if (!isEventIndex(index) || runningInChain.test(static_cast<std::size_t>(index)))
        return false;
    runningInChain.set(static_cast<std::size_t>(index));
    ++chainDepth;
    const bool scheduled = executeEventNow(index);
    // Marks are dropped only when the outermost call ends, not as each event finishes. An event
    // therefore runs at most once in a chain, even when two others both activate it.
    if (--chainDepth == 0)
        runningInChain.reset();
    return scheduled;
}

// Order of work: old marks and leftover states are cleared, the theater options run, the triggers
// are tested until nothing new turns up, and only then do the collected results change the weather
// or end the game.
void runScenarioEvents()
{
    handledThisTurn.reset();
    // Past the used extent no hex holds a mark, and a hex is written only where one is: a store to
    // every hex of the grid made all its pages the program's own, a small map's too.
    const std::uint8_t refugees = kRefugeeMark[0] | kRefugeeMark[1];
    const MapExtent used = usedMapExtent();
    for (int c = 0; c < used.columns; ++c)
        for (int r = 0; r < used.rows; ++r)
            if (TerrainTile& tile = terrainGrid[hexIndex(c, r)]; (tile.sideMarks & refugees) != 0)
                tile.sideMarks &= static_cast<std::uint8_t>(~refugees);
    // Retires events left in this state from before, so that only those put into it after this
    // point fire in the passes below.
    for (EventRecord& event : eventTable)
        if (event.state == kEventFiresNow)
            event.state = kEventExecuted;
    executeChosenTheaterOptions();
    results = EventResults{};

    GameHost& host = gameHost();
    bool again = true;
    // An event can enable or schedule one with a lower number that this pass has already gone by,
    // so the table is gone through again. The loop ends because each executed event is marked
    // handled and is not executed from here a second time.
    while (again) {
        again = false;
        for (int i = 0; i < kEventCount; ++i) {
            if (handledThisTurn.test(static_cast<std::size_t>(i)) || !isEventTriggered(i))
                continue;
            host.logLine("Event    :", "triggering event " + std::to_string(i + 1));
            // Read before the event runs, since running it can change its state. A scheduled event
            // that schedules nothing further does not call for another pass.
            const bool wasScheduled = eventTable[i].state == kEventScheduled;
            const bool scheduled = executeEvent(i);
            handledThisTurn.set(static_cast<std::size_t>(i));
            if (!wasScheduled || scheduled)
                again = true;
        }
    }

    // When both forces are awarded the win, the game ends with neither getting the bonus.
    if (results.endVictory[0] && results.endVictory[1]) {
        endGame();
        return;
    }
    bool ends = results.endNormal;
    for (int force = 0; force < 2; ++force) {
        if (!results.endVictory[force])
            continue;
        // The bonus is worth all victory hexes of both forces and 10 more: with 30 and 20 points
        // on the map it is 60, enough to outweigh any holding of hexes.
        const long long bonus = static_cast<long long>(victoryHexPoints(1)) + victoryHexPoints(0) + 10;
        forceVariables.victoryModifications[force] =
            saturate(static_cast<long long>(forceVariables.victoryModifications[force]) + bonus);
        ends = true;
    }
    if (ends) {
        endGame();
        return;
    }
    // If both fronts were called for in one turn, the cool one wins and the warm one is dropped.
    if (results.coolFront)
        coolFront();
    else if (results.warmFront)
        warmFront();
}

// Takes out a unit and the parts divided from it, either keeping their equipment or, when
// disbanding, returning it to the force's pools.
void withdrawUnit(int index, bool disband)
{
    if (index < 0 || index >= kUnitCount)
        return;
    // The unit table is split into one block per force, so the index alone tells the force.
    const int force = index / kUnitsPerForce;
    auto withdraw = [&](CUnitType* unit) {
        // Must come before the slots are emptied below, because the test asks whether the unit has
        // equipment; a disbanded unit would otherwise stay in its hex stack.
        if (unitHasEquipment(unit) && isUnitOnMap(unit))
            liftUnitFromHex(unit, false, true);
        // The old status has to be read before it is replaced, as it decides whether the change is
        // reported: attacking units, aircraft and helicopters are.
        const int status = unitStatus(unit);
        const bool notify = status == kStatusAttack || status == kStatusLimitedAttack ||
                            status == kStatusNuclearAttack || status == kStatusBridgeAttack ||
                            status == kStatusAirfieldAttack || status == kStatusPortAttack || isAirUnit(unit) ||
                            isHelicopterUnit(unit);
        replaceUnitStatus(unit, kStatusWithdrawn);
        if (notify)
            notifyUnitChanged(getUnitIndex(unit));
        unit->characteristics |= kCharWithdrawn;
        if (!disband) {
            unit->characteristics |= kCharWithdrawnKeepingEquipment;
            return;
        }
        for (EquipmentSlot& slot : unit->slots) {
            if (slot.type >= 0 && slot.type < kEquipmentTypeCount && slot.number > 0 &&
                !hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Invalid)) {
                ReplacementNode& node = replacementPools[force][slot.type];
                node.available = saturate(static_cast<long long>(node.available) + slot.number);
            }
            // Emptied whether or not the items went to a pool. Disbanding the same unit again then
            // finds nothing, so no equipment is returned twice.
            slot = EquipmentSlot{};
        }
    };
    withdraw(unitAt(index));
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i)
        if (i != index && unitAt(i)->parent == index)
            withdraw(unitAt(i));
}

void setFormationOrders(int force, int index, int orders, int emphasis)
{
    FormationRecord* formation = formationAt(force, index);
    // Formations that do not exist or have no live units are left as they are, with no news.
    if (formation == nullptr || !formationHasLiveUnits(formation, false))
        return;
    const int old = formationOrders(formation);
    // The word keeps the previous orders in its upper half and the new ones in the lower: 3
    // followed by 5 gives 0x00030005. Manual orders given again leave the word alone, so the
    // remembered earlier orders survive.
    if (!(old == kOrdersManual && orders == kOrdersManual))
        formation->orders = (static_cast<std::uint32_t>(old) << 16) | static_cast<std::uint32_t>(orders & 0xFFFF);
    formation->emphasis = emphasis;
    // Called for other orders as well, with false, so the garrison mark does not outlast the
    // garrison orders.
    setFormationGarrisonMark(force, index, orders == kOrdersGarrison);
    if (debugNewsWanted()) {
        const std::string line = "Event setting " + std::string(formationName(formation)) + " orders to " +
                                 nameOrEmpty(formationOrdersNames, orders) + ", emphasis " +
                                 nameOrEmpty(emphasisNames, emphasis) + ".";
        addNewsMessage(line);
        gameHost().logLine("Event    :", line);
    }
}
