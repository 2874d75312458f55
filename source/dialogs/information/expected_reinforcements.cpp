// The expected reinforcements list: its test, the withdrawal events it reads, its sorts and rows.
#include "dialogs/information/expected_reinforcements.h"

#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/list_sort_keys.h"
#include "model/attack_orders.h"
#include "model/calendar_dates.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <algorithm>

namespace {

// Finds the units of one force that are due to arrive or to be withdrawn, and supplies the sorting
// and row building for their list. collectExpectedUnits first indexes the withdrawal events, then
// passes each unit of the force through isExpectedChange. For a withdrawal that test also writes
// the turn into the unit's `entry`, which the sort keys and the row texts read later, so
// collecting has to come before both. The panel hands these functions to its base class as rules,
// and the base collects, sorts and opens the list. expectedSortLead and expectedOrdersBefore
// describe the same order twice and must be changed together.
constexpr int kTurnTrigger = 3;
constexpr int kWithdrawUnitEffect = 12;
constexpr int kWithdrawArmyEffect = 36;
constexpr int kDisbandUnitEffect = 64;
constexpr int kLastShownEntry = 999;
constexpr int kCellMargin = 8;

// An event the engine will still fire: a trigger and an effect in range, waiting or armed.
bool isLiveCertainTurnEvent(const EventRecord& event)
{
    const bool live = event.trigger > 0 && event.trigger < 16 && event.effect > 0 && event.effect < 74 &&
                      event.state >= 2 && event.state <= 4;
    // Only an event set for a turn, with a chance of 100 or more, gives a turn that can be
    // announced; a less likely one is left out.
    return live && event.trigger == kTurnTrigger && event.chance >= 100;
}

// Integer division puts icons 0 to 127 in group 0 and 128 to 255 in group 1. Units of one group
// count as one army for the army withdrawal event.
int colourGroupOf(const CUnitType* unit) { return unit->iconId / 128; }

void keepEarliest(std::unordered_map<int, int>& turns, int key, int turn)
{
    // try_emplace inserts only when the key is new and otherwise leaves the stored turn alone, so
    // one lookup serves both cases. Turns 12 and then 8 for one group leave 8.
    auto [it, added] = turns.try_emplace(key, turn);
    if (!added)
        it->second = std::min(it->second, turn);
}

// Separates the two kinds of row: a listed unit that passes is shown as withdrawing at its present
// hex, and one that fails is shown as arriving at its target hex.
bool standsWithEquipment(const CUnitType* unit) { return isOnMap(unit->column, unit->row) && unitHasEquipment(unit); }

}  // namespace

WithdrawalTurns indexWithdrawalEvents()
{
    WithdrawalTurns turns;
    indexWithdrawalEvents(turns);
    return turns;
}

// Refills the given index completely, so a caller can keep one object and reuse its storage
// between collections.
void indexWithdrawalEvents(WithdrawalTurns& turns)
{
    turns.byUnit.assign(kUnitCount, WithdrawalTurns::kNone);
    turns.byColourGroup.clear();
    // The army events name units all over the table. Their earliest turns are kept by the unit
    // they name first, and the named units read afterwards in table order, so that memory is
    // walked in one direction instead of jumping for every event.
    turns.armyTurnByNamedUnit.assign(kUnitCount, WithdrawalTurns::kNone);
    for (int e = 0; e < kEventCount; ++e) {
        const EventRecord& event = eventTable[e];
        if (!isLiveCertainTurnEvent(event))
            continue;
        // Withdrawing or disbanding a unit concerns the named unit alone. The army effect names
        // one unit whose colour group stands for the whole army, so its turn goes to a separate
        // table first.
        const bool unitEvent = event.effect == kWithdrawUnitEffect || event.effect == kDisbandUnitEffect;
        if (!unitEvent && event.effect != kWithdrawArmyEffect)
            continue;
        // A value outside the table names no unit.
        if (event.value < 0 || event.value >= kUnitCount)
            continue;
        auto& byNamed = unitEvent ? turns.byUnit : turns.armyTurnByNamedUnit;
        std::int64_t& turn = byNamed[static_cast<std::size_t>(event.value)];
        // The minimum also handles a slot not yet set, which relies on kNone being greater than
        // any event's turn. Two events for one unit on turns 9 and 6 leave 6.
        turn = std::min<std::int64_t>(turn, event.turn);
    }
    turns.armyNamedUnits.clear();
    // Walking the indices upwards yields the named units already in table order, each of them once
    // however many events name it.
    for (int i = 0; i < kUnitCount; ++i)
        if (turns.armyTurnByNamedUnit[static_cast<std::size_t>(i)] != WithdrawalTurns::kNone)
            turns.armyNamedUnits.push_back(i);
    constexpr std::size_t kReadAhead = 8;
    const std::vector<int>& named = turns.armyNamedUnits;
    for (std::size_t n = 0; n < named.size(); ++n) {
        // A named unit's status, slots and colour lie apart in its record: ask for them ahead.
        if (n + kReadAhead < named.size()) {
            const CUnitType* ahead = unitAt(named[n + kReadAhead]);
            __builtin_prefetch(&ahead->slots[0]);
            __builtin_prefetch(&ahead->iconId);
            __builtin_prefetch(&ahead->status);
        }
        const CUnitType* unit = unitAt(named[n]);
        // An army event whose named unit is not valid is dropped, since its colour group would
        // mean nothing. The cast to int sees only real event turns, because slots still at kNone
        // were not collected above.
        if (isValidUnit(unit))
            keepEarliest(turns.byColourGroup, colourGroupOf(unit),
                         static_cast<int>(turns.armyTurnByNamedUnit[static_cast<std::size_t>(named[n])]));
    }
}

// More than a test: when it accepts a unit as a withdrawal, it overwrites the unit's `entry` with
// the withdrawal turn. An accepted arrival keeps the `entry` it has.
bool isExpectedChange(CUnitType* unit, const WithdrawalTurns& withdrawals)
{
    if (unit == nullptr || !isUnitInTable(unit))
        return false;
    // Arrivals are tried first. One that lies too far ahead is not refused here but falls through
    // to the withdrawal test.
    if (unitHasEquipment(unit) && unitStatus(unit) == kStatusArrivingOnTurn) {
        // The limit is inclusive: with a final turn of 20 and kExpectedTurnsAhead at 5, an entry
        // of 25 is listed and 26 is not. Once the scenario is over the limit no longer applies.
        if (scenarioVariables.scenarioIsOver != 0 ||
            unit->entry <= scenarioCalendar.finalTurn + kExpectedTurnsAhead)
            return true;
    }
    if (!standsWithEquipment(unit))
        return false;
    const auto index = static_cast<std::size_t>(getUnitIndex(unit));
    // The size check lets an index that was never filled count as having no event for the unit.
    const std::int64_t ownTurn = index < withdrawals.byUnit.size() ? withdrawals.byUnit[index] : WithdrawalTurns::kNone;
    const auto army = withdrawals.byColourGroup.find(colourGroupOf(unit));
    const bool hasOwn = ownTurn != WithdrawalTurns::kNone;
    const int own = hasOwn ? static_cast<int>(ownTurn) : 0;
    const bool hasArmy = army != withdrawals.byColourGroup.end();
    if (!hasOwn && !hasArmy)
        return false;
    // With both kinds of event the earlier one counts: own turn 9 and army turn 6 give an entry of
    // 6.
    if (hasOwn && hasArmy)
        unit->entry = army->second <= own ? army->second : own;
    else
        unit->entry = hasOwn ? own : army->second;
    return true;
}

// Walks the whole event table for a single unit. A loop over units should build one index and use
// the form that takes it.
bool isExpectedChange(CUnitType* unit) { return isExpectedChange(unit, indexWithdrawalEvents()); }

int expectedTurnOf(const CUnitType* unit)
{
    // An overdue entry is shown as the next turn, and a very late one is capped. With current turn
    // 4, an entry of 2 gives 5, 7 stays 7, and 1200 gives 999.
    return std::max(scenarioCalendar.currentTurn + 1, std::min(unit->entry, kLastShownEntry));
}

// A withdrawing unit is located where it stands, an arriving one at its target hex; the target may
// lie off the map, so callers have to check the result.
std::pair<int, int> expectedLocationOf(const CUnitType* unit)
{
    if (standsWithEquipment(unit))
        return {unit->column, unit->row};
    return {unit->targetColumn, unit->targetRow};
}

std::string expectedLocationText(const CUnitType* unit)
{
    const auto [column, row] = expectedLocationOf(unit);
    if (!isOnMap(column, row))
        return OFF_MAP_STRING;
    return std::to_string(column).append(",").append(std::to_string(row));
}

// Fills just the fields that the given column compares and leaves the rest at their defaults, so a
// key must not be compared under another column.
ExpectedSortKey expectedSortKey(const CUnitType* unit, int column)
{
    ExpectedSortKey key;
    key.listed = unit != nullptr && isUnitInTable(unit);
    if (!key.listed)
        return key;
    switch (column) {
    case kExpectedTurnColumn:
    case kExpectedDateColumn: key.first = unit->entry; break;
    case kExpectedLocationColumn: std::tie(key.first, key.second) = expectedLocationOf(unit); break;
    case kExpectedUnitColumn: key.text = NaturalKey(unitName(unit)); break;
    case kExpectedFormationColumn: key.text = NaturalKey(getUnitFormationName(unit)); break;
    // Units that are not air units carry no figures, so they all compare equal and the stable sort
    // keeps their earlier order.
    case kExpectedIconTypeColumn:
        key.air = isAirUnit(unit);
        if (key.air) {
            // The "Strength" figure of the Unit Info text.
            key.first = getUnitDisplayStrength(unit, 13) + getUnitDisplayStrength(unit, 4);
            key.second = unitFireRange(unit);
        }
        break;
    default: break;
    }
    return key;
}

// Unlisted keys go last in both directions, because the panel counts its rows from the leading
// listed entries. Two unlisted keys give false both ways round, as a strict ordering requires.
bool expectedOrdersBefore(int column, bool ascending, const ExpectedSortKey& a, const ExpectedSortKey& b)
{
    if (!a.listed)
        return false;
    if (!b.listed)
        return true;
    switch (column) {
    case kExpectedTurnColumn:
    case kExpectedDateColumn: return inDirection(ascending, a.first, b.first);
    case kExpectedLocationColumn:
        return hexOrdersBefore(ascending, a.first, a.second, b.first, b.second);
    case kExpectedUnitColumn:
    case kExpectedFormationColumn: return inDirection(ascending, a.text, b.text);
    case kExpectedIconTypeColumn:
        if (a.air != b.air)
            return a.air;
        if (!a.air)
            return false;
        // The second click switches to another figure instead of reversing the order, and both
        // figures ascend. Of two air units with (10, 5) and (20, 3), the first leads when
        // ascending and the second leads otherwise.
        return ascending ? a.first < b.first : a.second < b.second;
    default: return false;
    }
}

// Turns the column's order into plain unsigned words for the radix sort. Where two leads differ,
// their order must be the one that expectedOrdersBefore gives.
SortLead expectedSortLead(int column, bool ascending, const ExpectedSortKey& key)
{
    SortLead lead;
    if (!key.listed) {
        // Group is compared before the other words, so unlisted keys land behind all listed ones.
        // `whole` stays true, so they are not compared any further.
        lead.group = 1;
        return lead;
    }
    switch (column) {
    case kExpectedTurnColumn:
    case kExpectedDateColumn: lead.first = directed(key.first, ascending); break;
    case kExpectedLocationColumn:
        // The value packed first decides and the other breaks ties: column then row when
        // ascending, row then column otherwise.
        lead.first = ascending ? packPair(key.first, key.second) : packPair(key.second, key.first);
        break;
    case kExpectedUnitColumn:
    case kExpectedFormationColumn:
        // Inverting the bits reverses an unsigned order: in eight bits, 5 and 9 become 250 and
        // 246. Both words have to be inverted for the text order to reverse.
        lead.first = ascending ? key.text.high : ~key.text.high;
        lead.second = ascending ? key.text.low : ~key.text.low;
        // When text remains beyond the two words, equal leads do not prove equal names, and the
        // sort goes on to compare the full keys.
        lead.whole = key.text.rest == nullptr;
        break;
    case kExpectedIconTypeColumn:
        // Air units first; the others all equal.
        lead.first = key.air ? 0 : 1;
        // The direction only picks the figure here; `true` is passed because the comparator sorts
        // either figure upwards.
        if (key.air)
            lead.second = directed(ascending ? key.first : key.second, true);
        break;
    default: break;
    }
    return lead;
}

std::vector<CUnitType*> collectExpectedUnits(int force)
{
    std::vector<CUnitType*> units;
    // Any other force would lead to indices outside the two forces' ranges, so it gets an empty
    // list.
    if (force != 0 && force != 1)
        return units;
    // Kept from one collection to the next: a table-sized index is not faulted in afresh.
    thread_local WithdrawalTurns withdrawals;
    // The index still holds the previous collection's turns, so it must be refilled before the
    // first unit is tested.
    indexWithdrawalEvents(withdrawals);
    // Each force owns one unbroken block of the table: force 1 runs from kUnitsPerForce up to, but
    // not including, twice that.
    const int end = (force + 1) * kUnitsPerForce;
    constexpr int kReadAhead = 8;
    for (int i = force * kUnitsPerForce; i < end; ++i) {
        // The test reads a unit's first slots and its status, far apart in the record: ask for
        // both a few units ahead, so that the walk does not wait for memory twice per unit.
        if (i + kReadAhead < end) {
            const CUnitType* ahead = unitAt(i + kReadAhead);
            __builtin_prefetch(&ahead->slots[0]);
            __builtin_prefetch(&ahead->status);
        }
        if (CUnitType* unit = unitAt(i); isExpectedChange(unit, withdrawals))
            units.push_back(unit);
    }
    return units;
}

// The cells must be added in the order of the titles given to the panel's constructor.
void buildExpectedRow(BaseStackPanel& row, CUnitType* unit)
{
    const int turn = expectedTurnOf(unit);
    // Turns are counted from zero but shown from one, so turn 4 reads "5"; the date cell takes the
    // uncorrected turn.
    addUnitTextCell(row, unit, std::to_string(turn + 1), kCellMargin);
    addUnitTextCell(row, unit, currentDateText(scenarioCalendar, turn, false), kCellMargin);
    addUnitTextCell(row, unit, expectedLocationText(unit), kCellMargin);
    addUnitTextCell(row, unit, std::string(unitName(unit)), 0);
    addUnitTextCell(row, unit, getUnitFormationName(unit), 4);
    auto* status = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 0, "status"));
    // Tested first, so that a unit already on the map is labelled as withdrawing even if it also
    // carries the rebuilt flag.
    if (standsWithEquipment(unit))
        addUnitStatusGroup(*status, unit, 1, true, WITHDRAWS_STRING, true);
    else if ((unit->characteristics & kCharRebuilt) != 0 && hasParachuteSecondaryIcon(unit))
        addUnitStatusGroup(*status, unit, 1, true, RECONSTITUTED_STRING, true);
    else
        addUnitStatusGroup(*status, unit, 1, true, getUnitTypeText(unit), false);
    addUnitTextCell(row, unit, formatUnitStrengthText(unit), 0);
}

// Deliberately weaker than isExpectedChange: the units have passed that test when collected, and
// this one runs on every row count, where walking the events again would be costly.
bool isCollectedExpectedUnit(const CUnitType* unit) { return unit != nullptr && isUnitInTable(unit); }

// The rules are given by position and must follow the field order of Rules. Columns from
// kExpectedUnitInfoColumn on get no sort handler.
ReinforcementsExpectedStackPanel::ReinforcementsExpectedStackPanel()
    : UnitChangeListPanel(kExpectedVisibleRows,
                          {REINFORCEMENTS_TURN_STRING, REINFORCEMENTS_DATE_STRING, LOCATION_STRING, UNIT_STRING,
                           FORMATION_STRING, ICON_NAME_STRING, UNIT_INFO_STRING},
                          kExpectedUnitInfoColumn,
                          {isCollectedExpectedUnit, collectExpectedUnits, expectedSortKey, expectedOrdersBefore,
                           buildExpectedRow, expectedSortLead})
{
}

ReinforcementsExpectedDialogNew::ReinforcementsExpectedDialogNew(bool restorePointerOnClose)
    : ChangeListDialog({.restorePointerOnClose = restorePointerOnClose},
                       {"ReinforcementsExpected", REINFORCEMENTS_TITLE_STRING, STANDARD_DONE_HELP})
{
}

void ReinforcementsExpectedDialogNew::addList(BaseStackPanel& unitPanel)
{
    list = unitPanel.addChildPanel(new ReinforcementsExpectedStackPanel());
    // The panel is passed twice because it plays both parts: the scrolling list, and the
    // RowsVersion counter that tells whether its rows have changed.
    showList(list, list);
}

void openExpectedReinforcements(bool restorePointerOnClose)
{
    pushDialog(std::make_shared<ReinforcementsExpectedDialogNew>(restorePointerOnClose));
}
