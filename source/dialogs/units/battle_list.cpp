// The battle list: report cells, column orders, the list panel, the dialog and its openers.
#include "dialogs/units/battle_list.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat_dialogs.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/interface_name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <numeric>

namespace {

// Shows the combat reports of one force for one turn as a sortable list and opens a report from
// its hex button. The cell texts are cut out of the report's own lines by searching for fixed
// phrases, so a phrase that is not found mostly leaves an empty cell. Sorting works in place on
// the shared lists behind battleReportList(), so an order chosen in one dialog is still there when
// the next one opens. Switching turn or side, and coming back from a report, builds a new dialog
// from plain values instead of changing the open one.
constexpr int kLandKind = 0;

// What the orders of the sortable columns read from a report, worked out once per sort.
struct BattleSortKey {
    int number = 0;
    int column = 0;
    int row = 0;
    // Signed, so a report without a round holds a negative value and comes first when ascending.
    int round = 0;
    std::string kindName;
    // The whole report line, location included, not the shortened text battleNewsText() puts in
    // the cell.
    std::string headline;
};

BattleSortKey battleSortKey(const TurnReport& report)
{
    return BattleSortKey{reportNumber(report), reportColumn(report), reportRow(report), battleRound(report),
                         battleKindName(report), reportLineText(report)};
}

template <typename T>
bool ordered(const T& a, const T& b, bool ascending)
{
    // Descending swaps the operands instead of negating the result: equal values must answer false
    // both ways, or std::sort would get an invalid ordering.
    return ascending ? a < b : b < a;
}

bool keyBefore(const BattleSortKey& a, const BattleSortKey& b, int column, bool ascending)
{
    switch (column) {
    case 0:
        return ordered(a.number, b.number, ascending);
    case 1:
        // Both directions order upward; the flag only picks the coordinate.
        return ascending ? a.column < b.column : a.row < b.row;
    case 2:
        // std::string compares its bytes as unsigned values, the shorter text first on a prefix.
        return ordered(a.kindName, b.kindName, ascending);
    case 3:
        return ordered(a.round, b.round, ascending);
    case 5:
        return ordered(a.headline, b.headline, ascending);
    default:
        // A column without an order makes all reports equal.
        return false;
    }
}

// The text of the first line holding `phrase`, and where the phrase starts in it.
bool lineWith(const TurnReport& report, std::string_view phrase, std::string& line, std::size_t& at)
{
    const int index = findReportLine(report, phrase);
    if (index < 0)
        return false;
    line = reportLineTextAt(report, index);
    // The search is repeated because findReportLine() gives only the line's index, while callers
    // cut the text relative to the phrase's position.
    at = line.find(phrase);
    return at != std::string::npos;
}

// The name in front of `phrase`, without the blank between them; empty when the phrase starts
// the line (there is no name then).
bool nameBefore(const TurnReport& report, std::string_view phrase, std::string& name)
{
    std::string line;
    std::size_t at = 0;
    if (!lineWith(report, phrase, line, at))
        return false;
    // With the phrase at 6 the name is characters 0 to 4 and the blank at 5 is dropped. At 0 the
    // subtraction would wrap around and return the whole line, hence the separate case.
    name = at == 0 ? std::string() : line.substr(0, at - 1);
    return true;
}

// Read-only access for counting and drawing rows; sortByColumn() takes the modifiable list
// directly.
const std::vector<TurnReport>& listOf(int force, bool thisTurn) { return battleReportList(force, thisTurn); }

std::shared_ptr<AllBattlesDialog> newBattleList(int force, bool thisTurn, int firstRow, int pointerTarget,
                                                int anchorColumn = kAnchorNone, int anchorRow = kAnchorNone)
{
    return std::make_shared<AllBattlesDialog>(force, thisTurn, true, firstRow, pointerTarget, anchorColumn, anchorRow);
}

// The force whose list opens: `preferred` when its list of this turn holds reports, else the other.
void pushBattleList(int preferred)
{
    const int force = std::clamp(preferred, 0, 1);
    // The fallback is not checked itself: if neither force has reports, the other force's list
    // opens empty.
    const int shown = hasTurnReports(force) ? force : 1 - force;
    // The modal loop starts only when the dialog was really pushed.
    if (pushDialog(newBattleList(shown, true, 0, kNoPointerTarget)))
        runModalLoop();
}

// The checks of the lists shown when the turn changes hands.
bool battleListWanted()
{
    if (!hasTurnReports(3))
        return false;
    // These two conditions count only while the game is in play; otherwise having reports is
    // enough.
    if (isGameInPlay() && (computerSides == 3 || computerSides == currentSide))
        return false;
    return true;
}

}  // namespace

std::vector<TurnReport>& battleReportList(int force, bool thisTurn)
{
    const int side = std::clamp(force, 0, 1);
    // Last turn's lists sit at 0 and 1, this turn's at 2 and 3: force 1 with thisTurn gives 2 + 1
    // = 3.
    return turnReportLists[static_cast<std::size_t>((thisTurn ? 2 : 0) + side)];
}

// The flag is read as a signed byte, so 255 becomes -1, which battleRoundText() shows as an empty
// cell.
int battleRound(const TurnReport& report) { return static_cast<std::int8_t>(reportFlagB(report)); }

std::string battleKindName(const TurnReport& report)
{
    const int kind = reportKind(report);
    // The kind comes from the report, so it is checked against the table's size before indexing;
    // an entry without text also gives an empty name.
    if (kind < 0 || kind >= static_cast<int>(std::size(battleTypeNames)))
        return {};
    const char* name = battleTypeNames[kind].get();
    return name != nullptr ? std::string(name) : std::string();
}

std::string battleRoundText(const TurnReport& report)
{
    const int round = battleRound(report);
    // Rounds are stored from 0 and shown from 1: a stored 0 reads "1".
    return round >= 0 ? std::to_string(round + 1) : std::string();
}

std::string battleDurationText(const TurnReport& report)
{
    std::string line;
    std::size_t at = 0;
    if (!lineWith(report, DURATION_LOCATION_STRING, line, at))
        return {};
    // The colon is looked for from the phrase on, then two slashes after it. The duration is what
    // lies between the slashes: ": a/b/c" gives "b". If any of the three marks is missing, the
    // cell stays empty.
    const std::size_t colon = line.find(':', at);
    if (colon == std::string::npos)
        return {};
    const std::size_t first = line.find('/', colon);
    if (first == std::string::npos)
        return {};
    const std::size_t second = line.find('/', first + 1);
    if (second == std::string::npos)
        return {};
    return line.substr(first + 1, second - first - 1);
}

std::string battleNewsText(const TurnReport& report)
{
    const std::string headline = reportLineText(report);
    const std::size_t at = headline.find(LOCATION_STRING2);
    // Without the location phrase, or with nothing in front of it, the full headline is kept;
    // otherwise the cut also drops the character before the phrase.
    if (at == std::string::npos || at == 0)
        return headline;
    return headline.substr(0, at - 1);
}

std::string battlePossessionText(const TurnReport& report)
{
    const char* land = battleTypeNames[kLandKind].get();
    // The kinds are compared by their displayed text, not by number. Reports of other kinds leave
    // the cell empty, which differs from the "neither" text below.
    if (land == nullptr || battleKindName(report) != land)
        return {};
    std::string name;
    // The defender's line is tried first and wins if both are present. A line that starts with the
    // phrase counts as found and gives an empty name.
    if (nameBefore(report, DEFENDER_POSSESSION_LOCATION_STRING, name) ||
        nameBefore(report, ATTACKER_POSSESSION_LOCATION_STRING, name))
        return name;
    return NEITHER_STRING;
}

std::string battleLossText(const TurnReport& report, int force)
{
    // The force's name is part of the searched phrase, which tells the two sides' loss lines
    // apart.
    const std::string searched = std::string(forceName(force)).append(" ").append(LOSSES_LOCATION_STRING);
    std::string line;
    std::size_t at = 0;
    if (!lineWith(report, searched, line, at))
        return {};
    const std::string_view losses = LOSSES_STRING;
    const std::size_t from = line.find(losses, at);
    if (from == std::string::npos)
        return {};
    const std::size_t start = from + losses.size();
    const std::size_t percent = line.find('%', start);
    if (percent == std::string::npos)
        return {};
    // The result runs from just after the losses word through the percent sign, including any
    // blank between: start 20 and percent 23 give four characters.
    return line.substr(start, percent + 1 - start);
}

// Must agree with the cases in keyBefore(): a column let through here without a case there would
// compare all reports as equal, and the sort could then shuffle them.
bool battleColumnSorts(int column) { return column >= 0 && column <= 5 && column != 4; }

bool battleOrdersBefore(const TurnReport& a, const TurnReport& b, int column, bool ascending)
{
    // Builds both keys anew on each call, strings included; sortBattleReports() builds them once
    // per report.
    return keyBefore(battleSortKey(a), battleSortKey(b), column, ascending);
}

void sortBattleReports(std::vector<TurnReport>& reports, int column, bool ascending)
{
    if (!battleColumnSorts(column) || reports.size() < 2)
        return;
    // The records are large: sort their keys, then move each record once along the cycles of
    // the permutation through one spare record.
    std::vector<BattleSortKey> keys;
    keys.reserve(reports.size());
    for (const TurnReport& report : reports)
        keys.push_back(battleSortKey(report));
    std::vector<std::size_t> order(reports.size());
    // The indexes are sorted while the keys stay put, so keys[i] still belongs to reports[i].
    // Afterwards order[i] is the old position of the report that belongs at i. Reports with equal
    // keys may change places.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keyBefore(keys[a], keys[b], column, ascending); });
    std::vector<bool> placed(reports.size(), false);
    auto spare = std::make_unique<TurnReport>();
    // With order {2, 0, 1}, report 0 goes to the spare, slot 0 takes report 2, slot 2 takes report
    // 1, and slot 1 takes the spare. The placed marks keep later starts from walking the same
    // cycle again.
    for (std::size_t start = 0; start < reports.size(); ++start) {
        if (placed[start] || order[start] == start) {
            placed[start] = true;
            continue;
        }
        *spare = reports[start];
        std::size_t at = start;
        while (order[at] != start) {
            reports[at] = reports[order[at]];
            placed[at] = true;
            at = order[at];
        }
        // The cycle is closed here: this slot needs the starting report, whose own slot was
        // overwritten first, so it comes from the spare.
        reports[at] = *spare;
        placed[at] = true;
    }
}

// ---- The list ----

AllBattlesPanel::AllBattlesPanel(int force, bool thisTurn, int firstVisibleRow)
    : PlainRowsListPanel(0, -1, -1, 0, kBattleListRows, true, "unitStack"), force(force), thisTurn(thisTurn)
{
    // The header marks "Combat" ascending; the rows keep the order the list has.
    toggleSort(0);
    // The wanted row may come from an earlier dialog, so it is fitted to the present list before
    // the body is built.
    firstRow = clampFirstRow(firstVisibleRow, cachedRowCount(), visibleRows);
    buildListBody(*this);
}

int AllBattlesPanel::rowCount() const { return static_cast<int>(listOf(force, thisTurn).size()); }

// The titles must stay in the order in which buildRowCells() adds its cells.
const char* AllBattlesPanel::columnTitle(int column) const
{
    switch (column) {
    case 0: return TIMESTAMP_STRING;
    case 1: return LOCATION_STRING;
    case 2: return BATTLE_TYPE_STRING;
    case 3: return ROUND_STRING;
    case 4: return COMBAT_DURATION_STRING;
    case 5: return NEWS_STRING;
    case 6: return RESULTS_STRING;
    case 7: return FRIENDLY_LOSS_PERCENT_STRING;
    case 8: return ENEMY_LOSS_PERCENT_STRING;
    default: return nullptr;
    }
}

ClickFunction AllBattlesPanel::sortHandler(int column)
{
    if (column < 0 || column >= kBattleListColumns)
        return {};
    // The handler holds the panel itself, so it may run only while the panel exists.
    return [this, column](int, int, int, bool*) { return sortByColumn(column); };
}

bool AllBattlesPanel::sortByColumn(int column)
{
    // Toggling comes first because isSortAscending() below must already give the new direction.
    toggleSort(column);
    sortBattleReports(battleReportList(force, thisTurn), column, isSortAscending());
    rowCountCache = -1;
    // A sort returns the view to the top. The rows must then be rebuilt, since their texts and
    // copied reports belong to the old order.
    firstRow = clampFirstRow(0, cachedRowCount(), visibleRows);
    rebuildVisibleRows();
    refreshTopDialog();
    return true;
}

void AllBattlesPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    const std::vector<TurnReport>& reports = listOf(force, thisTurn);
    // A row outside the list adds no cells.
    if (row < 0 || static_cast<std::size_t>(row) >= reports.size())
        return;
    const TurnReport& report = reports[static_cast<std::size_t>(row)];
    auto cell = [&rowPanel](const std::string& text) {
        TextComponent* c = addTextCell(rowPanel, text, DialogMediumFont, 0, 4);
        c->textAlignX = 1;
    };
    cell(std::to_string(reportNumber(report)));

    WideTextButtonComponent* hex = addHexButton(rowPanel, reportColumn(report), reportRow(report), 0);
    // The report is copied: the list that made the button is gone when the report closes.
    auto copy = std::make_shared<const TurnReport>(report);
    const int listForce = force;
    const bool listTurn = thisTurn;
    hex->clickAction = [copy, listForce, listTurn, this](int, bool*) {
        // Read at the click, so later scrolling counts, and before the list is replaced, since the
        // panel may not be used after that.
        const int keptRow = firstRow;
        std::shared_ptr<BaseDialog> shown = makeCombatReportDialog(copy, true);
        // Captures only values, never the panel, because it runs after this list is gone. The
        // report's hex is passed as the new dialog's anchor.
        auto reopen = [listForce, listTurn, keptRow, column = reportColumn(*copy), hexRow = reportRow(*copy)] {
            pushDialog(newBattleList(listForce, listTurn, keptRow, kNoPointerTarget, column, hexRow));
            presentReopenedList();
        };
        // With no report dialog to show, a fresh list takes the old one's place at the same row.
        if (shown == nullptr) {
            replaceTopDialog(newBattleList(listForce, listTurn, keptRow, kNoPointerTarget, reportColumn(*copy),
                                           reportRow(*copy)));
            presentReopenedList();
            return true;
        }
        // The running loop keeps waiting; the list comes back when the report's object is gone.
        shown->onClosed = reopen;
        replaceTopDialog(shown);
        return true;
    };

    cell(battleKindName(report));
    cell(battleRoundText(report));
    cell(battleDurationText(report));
    cell(battleNewsText(report));
    cell(battlePossessionText(report));
    // The losses of the list's own force come first, then the opponent's, matching the friendly
    // and enemy titles.
    cell(battleLossText(report, force));
    cell(battleLossText(report, 1 - force));
}

// ---- The dialog ----

AllBattlesDialog::AllBattlesDialog(int force, bool thisTurn, bool restorePointerOnClose, int firstVisibleRow,
                                   int pointerTargetId, int anchorColumn, int anchorRow)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                  .refreshPanelsOnClose = true,
                  .recentreOnClose = true,
                  .anchorColumn = anchorColumn,
                  .anchorRow = anchorRow,
                  .pointerTargetId = pointerTargetId}),
      firstVisibleRow(firstVisibleRow),
      force(std::clamp(force, 0, 1)),
      thisTurn(thisTurn)
{
    showCloseBox = false;
}

void AllBattlesDialog::buildPanels()
{
    // The panels are built once; a further call leaves them as they are.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AllPlannedCombats");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    const std::string subtitle = prefixedName(forceName(force)).append(" - ").append(
        thisTurn ? ALL_COMBAT_RESULTS_THIS_TURN : ALL_COMBAT_RESULTS_LAST_TURN);
    addTitlePanel(*addTitleRow(*root), force, ALL_COMBAT_RESULTS_TITLE_STRING, subtitle);
    BaseStackPanel* unitPanel = addListNest(*root, 4);
    list = unitPanel->addChildPanel(new AllBattlesPanel(force, thisTurn, firstVisibleRow));
    // The buttons come after the list because the count text asks the list for its number of rows.
    buildButtons(*addButtonRow(*root));
}

void AllBattlesDialog::buildButtons(BaseStackPanel& row)
{
    // The click handlers get copies of these values, as each of them replaces the dialog they
    // belong to.
    const int shownForce = force;
    const bool shownTurn = thisTurn;
    StandardLargeButtonComponent* turn = addLargeButton(row, thisTurn ? kTurnButtonThisTurn : kTurnButtonLastTurn, 7);
    turn->setToolTipText(thisTurn ? SWITCH_TURN_PREVIOUS_HELP : SWITCH_TURN_CURRENT_HELP);
    turn->clickAction = [shownForce, shownTurn](int, bool*) {
        // The pointer target is the picture the turn button will have in the new dialog: leaving
        // this turn's list, that is kTurnButtonLastTurn.
        replaceTopDialog(newBattleList(shownForce, !shownTurn, 0, shownTurn ? kTurnButtonLastTurn : kTurnButtonThisTurn));
        return false;
    };
    StandardLargeButtonComponent* sides = addLargeButton(row, kSwitchSidesPicture, 7);
    sides->setToolTipText(SWITCH_SIDES_HELP);
    sides->clickAction = [shownForce, shownTurn](int, bool*) {
        // The constructor limits force to 0 or 1, so the subtraction gives the other side.
        replaceTopDialog(newBattleList(1 - shownForce, shownTurn, 0, kSwitchSidesPicture));
        return false;
    };
    addExitButton(row, 7, 0, EXIT_ALL_UNITS_HELP);
    addCountText(row, list != nullptr ? list->cachedRowCount() : 0, BATTLES_HAPPENED_STRING);
}

// ---- Openers ----

void showAllBattlesDialog()
{
    if (battleListWanted())
        pushBattleList(currentSide);
}

void showOtherSideBattlesDialog()
{
    // Only a preference: if the other side has no reports this turn, pushBattleList() shows the
    // current side's list.
    if (battleListWanted())
        pushBattleList(1 - currentSide);
}

// Skips the battleListWanted() checks, so the list opens even when there are no reports.
void showBattleListDialog() { pushBattleList(currentSide); }
