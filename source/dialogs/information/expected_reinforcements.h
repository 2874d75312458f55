// The expected reinforcements list: the side's scheduled reinforcements and the units on the map
// that a certain turn event will withdraw or disband, with the turn and date of the change.
#pragma once

#include "dialogs/information/change_list.h"
#include "dialogs/units/alphanum_compare.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr int kExpectedDialogId = 55;
inline constexpr int kExpectedVisibleRows = 16;
// A reinforcement this many turns past the last is still announced.
inline constexpr int kExpectedTurnsAhead = 10;

enum ExpectedColumn : int {
    kExpectedTurnColumn = 0,
    kExpectedDateColumn = 1,
    kExpectedLocationColumn = 2,
    kExpectedUnitColumn = 3,
    kExpectedFormationColumn = 4,
    kExpectedIconTypeColumn = 5,
    kExpectedUnitInfoColumn = 6,
    kExpectedColumnCount = 7,
};

// The earliest turn of the live, certain turn events that withdraw or disband a unit (by unit
// index) and of those that withdraw an army (by the colour group of the unit they name). Built
// once per collection, so that each unit looks its events up instead of scanning the table.
struct WithdrawalTurns {
    // One turn per unit of the table, kNone (beyond every turn) where no event names the unit.
    static constexpr std::int64_t kNone = INT64_MAX;
    std::vector<std::int64_t> byUnit;
    std::unordered_map<int, int> byColourGroup;
    // Working space: the earliest army event's turn by the unit it names, and those units.
    std::vector<std::int64_t> armyTurnByNamedUnit;
    std::vector<int> armyNamedUnits;
};
WithdrawalTurns indexWithdrawalEvents();
// The same into `turns`, whose space is used again.
void indexWithdrawalEvents(WithdrawalTurns& turns);

// The list's test. A unit an event withdraws gets the event's turn written to its ENTRY (the
// earlier of its own and its army's; the stored files carry ENTRY as it stands).
bool isExpectedChange(CUnitType* unit, const WithdrawalTurns& withdrawals);
bool isExpectedChange(CUnitType* unit);

// The turn index a row shows: the later of the next turn and ENTRY (999 at most).
int expectedTurnOf(const CUnitType* unit);
// The hex of the Location cell: the unit's own on the map, else where it arrives.
std::pair<int, int> expectedLocationOf(const CUnitType* unit);
// The Location cell's text: "column,row", or "Off map" for an arrival hex outside the map.
std::string expectedLocationText(const CUnitType* unit);

// What the comparators read of one listed unit, taken once per sort so that sorting reads (and
// never writes) the units.
struct ExpectedSortKey {
    bool listed = false;
    bool air = false;
    int first = 0;    // ENTRY, the hex's column, or an air unit's strength
    int second = 0;   // the hex's row or an air unit's fire range
    NaturalKey text;  // the unit's name or its formation's
};
// Only what `column` compares is filled in.
ExpectedSortKey expectedSortKey(const CUnitType* unit, int column);
// True when `a` orders strictly before `b` in the column and direction; unlisted keys after
// listed ones whichever the direction; "Unit Info" has no order.
bool expectedOrdersBefore(int column, bool ascending, const ExpectedSortKey& a, const ExpectedSortKey& b);

// The leading words of a key: they never order two keys against expectedOrdersBefore, and most
// comparisons end on them.
SortLead expectedSortLead(int column, bool ascending, const ExpectedSortKey& key);

// The units of `force` that pass the test, in table order (ENTRY written as the test writes it).
std::vector<CUnitType*> collectExpectedUnits(int force);

// The list's listing after collection: every collected unit passed the test once (which wrote its
// ENTRY); reading the test again would write again.
bool isCollectedExpectedUnit(const CUnitType* unit);
void buildExpectedRow(BaseStackPanel& row, CUnitType* unit);

class ReinforcementsExpectedStackPanel : public UnitChangeListPanel<ExpectedSortKey> {
public:
    ReinforcementsExpectedStackPanel();
    const char* typeName() const override { return "ReinforcementsExpectedStack"; }
};

class ReinforcementsExpectedDialogNew : public ChangeListDialog {
public:
    explicit ReinforcementsExpectedDialogNew(bool restorePointerOnClose);
    int dialogId() const override { return kExpectedDialogId; }

    ReinforcementsExpectedStackPanel* list = nullptr;

protected:
    void addList(BaseStackPanel& unitPanel) override;
};

// Opens the list over the map for the side to move.
void openExpectedReinforcements(bool restorePointerOnClose = true);
