// The planned combats list: collecting the combats, their keys and orders, the list panel, the
// location action and the dialog.
#include "dialogs/units/planned_combats_list.h"

#include "combat/attack_plans.h"
#include "combat/planned_combat_estimates.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/units/list_dialog_parts.h"
#include "dialogs/units/list_sort_keys.h"
#include "dialogs/units/planned_combats_buttons.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "model/attack_orders.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <limits>

namespace {

// Shows the hexes that the side to move plans to attack, one row per hex, with the estimates for
// each. The panel's constructor collects the target hexes from the units' attack orders, has all
// their figures estimated in one pass, sorts them and builds the rows. Each combat carries its
// figures, its sort keys and a mask of the estimates already made, so a new sort reuses them. A
// click on a location either opens the combat planning for that hex or swaps in a fresh list
// anchored there; the dialog class wraps the panel with title and buttons.
constexpr int kMostTime = 10;

// Both upper limits are inclusive: mapMaxColumn and mapMaxRow are themselves on the map.
bool onMap(int column, int row) { return column >= 0 && row >= 0 && column <= mapMaxColumn && row <= mapMaxRow; }

// A unit of the side to move that attacks a hex on the map.
bool isPlannedAttacker(const CUnitType* unit)
{
    // The table test stands first, so no field is read through a pointer it refuses.
    return isUnitInTable(unit) && onMap(unit->column, unit->row) && unitHasEquipment(unit) && hasAttackOrder(unit) &&
           onMap(unit->targetColumn, unit->targetRow);
}

template <typename Visit>
void forEachSideUnit(Visit visit)
{
    // The clamp keeps the index range inside the two forces' blocks. Side 1 visits kUnitsPerForce
    // up to 2 * kUnitsPerForce - 1.
    const int side = std::clamp(currentSide, 0, 1);
    for (int index = side * kUnitsPerForce; index < (side + 1) * kUnitsPerForce; ++index)
        visit(unitAt(index));
}

std::shared_ptr<AllPlannedCombats> newPlannedCombats(int column, int row, int firstRow)
{
    return std::make_shared<AllPlannedCombats>(column, row, true, firstRow, kNoPointerTarget);
}

}  // namespace

PlannedCombatKeys makePlannedCombatKeys(int column, int row, int success, int ratio, int stackStrength,
                                        int cooperation, int time)
{
    PlannedCombatKeys keys;
    keys.column = column;
    keys.row = row;
    keys.success = success;
    // A ratio without any stack strength gets -1, so it orders below a true 0: ratio 12 with
    // strength 0 becomes -1, while ratio 0 stays 0.
    keys.assaultRatio = ratio != 0 && stackStrength == 0 ? -1 : ratio;
    keys.cooperation = cooperation;
    // Limits the time to the ten pips of the progress bar, so 13 becomes 10 and -2 becomes 0.
    keys.timeExpended = std::clamp(time, 0, kMostTime);
    return keys;
}

namespace {

// Which estimate a column orders by: one bit each, the two assault-ratio columns sharing theirs.
unsigned keyBit(int sortColumn)
{
    switch (sortColumn) {
    case 1: return kWantSuccess;
    case 2:
    case 3: return kWantRatio;
    case 4: return kWantCooperation;
    case 5: return kWantStartRound;
    default: return 0;
    }
}

// The column's key from the estimates of its hex (only the column's estimate is filled).
void setKey(PlannedCombatKeys& keys, const HexCombatEstimates& e, unsigned bit)
{
    // Every estimate goes through makePlannedCombatKeys, so its -1 rule and its time limit apply
    // here too. Only the field of the given bit is then copied, which leaves keys set earlier as
    // they were.
    const PlannedCombatKeys k =
        makePlannedCombatKeys(keys.column, keys.row, e.success, e.ratio, e.stackStrength, e.cooperation, e.startRound);
    switch (bit) {
    case kWantSuccess: keys.success = k.success; break;
    case kWantRatio: keys.assaultRatio = k.assaultRatio; break;
    case kWantCooperation: keys.cooperation = k.cooperation; break;
    case kWantStartRound: keys.timeExpended = k.timeExpended; break;
    default: break;
    }
}

}  // namespace

PlannedCombatKeys plannedCombatKeys(int column, int row, int sortColumn)
{
    PlannedCombatKeys keys;
    keys.column = column;
    keys.row = row;
    const unsigned bit = keyBit(sortColumn);
    // The location column orders by the coordinates alone, so no estimate is asked for it or for
    // an unknown column.
    if (bit == 0)
        return keys;
    const EstimatedHex hex{column, row};
    // The result is a temporary that lives until setKey returns, so the reference from front()
    // holds for the call.
    setKey(keys, estimateAttacksOnHexes({&hex, 1}, bit).front(), bit);
    return keys;
}

namespace {

// The column's key as one integer whose order is the column's order in the direction asked, in
// 32 bits. Column 0 orders upward both ways: by column when ascending, by row otherwise.
std::uint32_t plannedCombatLead(const PlannedCombatKeys& k, int column, bool ascending)
{
    switch (column) {
    // Of the hexes 3,9 and 5,2, ascending puts 3,9 first because 3 is below 5, and descending puts
    // 5,2 first because row 2 is below row 9.
    case 0: return directed(ascending ? k.column : k.row, true);
    // directed() flips the sign bit so that negative values order below 0 as unsigned ones, and
    // inverts the result for descending. Ascending, -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    case 1: return directed(k.success, ascending);
    case 2:
    case 3: return directed(k.assaultRatio, ascending);
    case 4: return directed(k.cooperation, ascending);
    case 5: return directed(k.timeExpended, ascending);
    default: return 0;
    }
}

}  // namespace

bool plannedCombatBefore(const PlannedCombatKeys& a, const PlannedCombatKeys& b, int column, bool ascending)
{
    // Equal keys give false both ways round, as std::sort requires of its comparison.
    return plannedCombatLead(a, column, ascending) < plannedCombatLead(b, column, ascending);
}

namespace {

// Works out the keys in `wanted` (estimate bits) of every entry that has not got them yet, all
// in one pass over the units.
void keepKeys(std::vector<PlannedCombat>& combats, unsigned wanted)
{
    // Position n here, in hexes and in the returned estimates belongs to the same combat; the
    // three must stay in step.
    std::vector<std::size_t> missing;
    std::vector<EstimatedHex> hexes;
    unsigned asked = 0;
    for (std::size_t i = 0; i < combats.size(); ++i) {
        PlannedCombat& combat = combats[i];
        combat.keys.column = combat.column;
        combat.keys.row = combat.row;
        const unsigned need = wanted & ~combat.knownKeys;
        if (need != 0) {
            missing.push_back(i);
            hexes.push_back({combat.column, combat.row});
            // The union over all entries, so one pass serves them all; an entry may be given
            // estimates it did not lack.
            asked |= need;
        }
    }
    // When all wanted keys are known, as in a repeated sort by one column, the pass over the units
    // is skipped.
    if (missing.empty())
        return;
    const std::vector<HexCombatEstimates> estimates = estimateAttacksOnHexes(hexes, asked);
    for (std::size_t n = 0; n < missing.size(); ++n) {
        PlannedCombat& combat = combats[missing[n]];
        const HexCombatEstimates& e = estimates[n];
        // Worked out again per entry, because the pass may have asked for more than this one
        // lacked; figures it already has are not overwritten.
        const unsigned need = wanted & ~combat.knownKeys;
        for (unsigned bit : {kWantSuccess, kWantRatio, kWantCooperation, kWantStartRound})
            if ((need & bit) != 0)
                setKey(combat.keys, e, bit);
        // The figures keep the estimates as they came, for display, while the keys hold the
        // adjusted values used for ordering.
        HexCombatEstimates& kept = combat.figures;
        if ((need & kWantSuccess) != 0)
            kept.success = e.success;
        if ((need & kWantRatio) != 0) {
            // One bit covers both values, since the ratio's key depends on whether the stack
            // strength is 0.
            kept.ratio = e.ratio;
            kept.stackStrength = e.stackStrength;
        }
        if ((need & kWantCooperation) != 0)
            kept.cooperation = e.cooperation;
        if ((need & kWantStartRound) != 0)
            kept.startRound = e.startRound;
        if ((need & kWantMixAll) != 0)
            kept.mixAll = e.mixAll;
        // Marked last, once both keys and figures are filled; later calls pass over these bits.
        combat.knownKeys |= need;
    }
}

}  // namespace

void estimatePlannedCombats(std::vector<PlannedCombat>& combats)
{
    keepKeys(combats, kWantEvery);
}

void sortPlannedCombats(std::vector<PlannedCombat>& combats, int column, bool ascending)
{
    // Each entry becomes one integer: its key above, its position below. The comparison reads
    // only the key, so equal keys end where a sort of the entries themselves puts them.
    keepKeys(combats, keyBit(column));
    std::vector<std::uint64_t> order(combats.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        // Entry 3 with the ascending key value 7 becomes 0x8000000700000003: the key with its sign
        // bit flipped above, the position below.
        order[i] = (std::uint64_t{plannedCombatLead(combats[i].keys, column, ascending)} << 32) | i;
    }
    std::sort(order.begin(), order.end(), [](std::uint64_t a, std::uint64_t b) { return (a >> 32) < (b >> 32); });
    std::vector<PlannedCombat> sorted;
    sorted.reserve(combats.size());
    // The low half is the position in the unsorted vector, which has to stay unchanged until the
    // swap.
    for (std::uint64_t o : order)
        sorted.push_back(combats[o & 0xFFFFFFFFu]);
    combats.swap(sorted);
}

std::vector<PlannedCombat> collectPlannedCombats()
{
    std::vector<PlannedCombat> combats;
    forEachSideUnit([&combats](const CUnitType* unit) {
        // A full allowance of 0 would be a division by zero below, so such a unit adds no combat.
        if (!isPlannedAttacker(unit) || unit->fullMovement == 0)
            return;
        // Widened: a saved game may hold any allowance and any movement left.
        const std::int64_t full = unit->fullMovement;
        // Tenths of the allowance used, rounded toward zero: 12 full with 5 left gives 70 / 12,
        // which is 5.
        const std::int64_t used = (full - unit->movementLeft) * 10 / full;
        // Brings a result outside the range of int to its nearest limit before narrowing it.
        const int time = static_cast<int>(
            std::clamp<std::int64_t>(used, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        // Keeps one entry per target hex, in the order in which the unit table first names them.
        auto entry = std::find_if(combats.begin(), combats.end(), [unit](const PlannedCombat& c) {
            return c.column == unit->targetColumn && c.row == unit->targetRow;
        });
        if (entry == combats.end()) {
            PlannedCombat added;
            added.column = unit->targetColumn;
            added.row = unit->targetRow;
            added.timeUsed = time;
            combats.push_back(added);
        } else {
            // The hex takes the largest share among its attackers: 3 and then 6 leaves 6.
            entry->timeUsed = std::max(entry->timeUsed, time);
        }
    });
    return combats;
}

void selectFirstCombatAttacker(const PlannedCombat& combat)
{
    forEachSideUnit([&combat](CUnitType* unit) {
        if (!isPlannedAttacker(unit) || unit->targetColumn != combat.column || unit->targetRow != combat.row)
            return;
        selectUnit(unit, false, false);
        postCommand(command_id::redrawSelectedHex);
    });
}

// ---- The list ----

AllPlannedCombatsPanel::AllPlannedCombatsPanel(int anchorColumn, int anchorRow, int firstVisibleRow)
    : PlainRowsListPanel(0, -1, -1, 0, kPlannedCombatRows, true, "unitStack"),
      combats(collectPlannedCombats()),
      anchorColumn(anchorColumn),
      anchorRow(anchorRow)
{
    // Fills every figure before the rows are built, because buildRowCells reads them from the
    // entry and does not estimate them itself.
    estimatePlannedCombats(combats);
    // Must come before the sort, which reads the column and direction it sets.
    toggleSort(kPlannedCombatOpeningColumn);
    sortPlannedCombats(combats, sortColumn, isSortAscending());
    // Follows the sort, so front() is the entry of the top row. A list opened for a given hex
    // skips this.
    if (anchorColumn == kAnchorNone && !combats.empty())
        selectFirstCombatAttacker(combats.front());
    // The row may come from an earlier list that held more combats, so it is limited to what there
    // is now.
    firstRow = clampFirstRow(firstVisibleRow, cachedRowCount(), visibleRows);
    buildListBody(*this);
}

const char* AllPlannedCombatsPanel::columnTitle(int column) const
{
    switch (column) {
    case 0: return LOCATION_STRING;
    case 1: return ADVANCE_ODDS_STRING2;
    case 2: return LOSS_ODDS_STRING2;
    case 3: return AR_STRING;
    case 4: return COOPERATION_STRING;
    case 5: return DURATION_STRING;
    default: return nullptr;
    }
}

ClickFunction AllPlannedCombatsPanel::sortHandler(int column)
{
    // A column outside the list gets an empty function, and so no sorting on click.
    if (column < 0 || column >= kPlannedCombatColumns)
        return {};
    return [this, column](int, int, int, bool*) { return sortByColumn(column); };
}

bool AllPlannedCombatsPanel::sortByColumn(int column)
{
    // The direction is read after the toggle, so that the sort uses the new one.
    toggleSort(column);
    sortPlannedCombats(combats, column, isSortAscending());
    firstRow = 0;
    rebuildVisibleRows();
    refreshTopDialog();
    return true;
}

bool AllPlannedCombatsPanel::locationAction(const PlannedCombat& combat, int button)
{
    const int keptRow = firstRow;
    // The new dialog takes the clicked hex as its anchor and the present scroll position. Its
    // constructor collects nothing; the combats are gathered when buildPanels makes its panel, and
    // so include changes made in the planning. The sort starts again at the opening column.
    auto reopened = newPlannedCombats(combat.column, combat.row, keptRow);
    // A button other than 0 swaps the lists at once, without opening the planning.
    if (button != 0) {
        replaceTopDialog(reopened);
        return true;
    }
    // The planning takes the list's place; the list comes back when the planning's dialog has
    // gone, inside the loop that already runs.
    closeDialog(nullptr, 0, 0);
    // The callback shares ownership of the new dialog and so keeps it alive while the planning is
    // open.
    openCombatDialog(combat.column, combat.row, [reopened] {
        pushDialog(reopened);
        presentReopenedList();
    });
    return true;
}

void AllPlannedCombatsPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // A row past the last combat stays empty. The negative test comes before the cast, which would
    // turn -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= combats.size())
        return;
    const PlannedCombat combat = combats[static_cast<std::size_t>(row)];
    AttackPlan plan;
    initAttackPlan(plan, 0, combat.column, combat.row);
    const int colour = combat.column == anchorColumn && combat.row == anchorRow ? 2 : 0;

    WideTextButtonComponent* hex = addHexButton(rowPanel, combat.column, combat.row, colour);
    // The lambda holds its own copy of the combat, since a sort replaces the vector the entry came
    // from.
    hex->clickAction = [this, combat](int button, bool*) { return locationAction(combat, button); };

    // The figures the list worked out when it opened; only the plan's own parts are asked here.
    // The stack strength is known whenever the ratio is not 0, the only case the loss text reads it.
    const HexCombatEstimates& figures = combat.figures;
    addTextCell(rowPanel, plan.successEstimateText(), DialogMediumFont, colour, 4);
    addTextCell(rowPanel, lossPredictionText(figures.ratio, figures.mixAll, figures.stackStrength != 0),
                DialogMediumFont, colour, 4);
    // Shows the ratio as estimated, even where the sort key was set to -1 for lack of stack
    // strength.
    addTextCell(rowPanel, std::to_string(figures.ratio), DialogMediumFont, colour, 4);

    const int level = figures.cooperation;
    // Levels 100 and 83 have a picture each; any other value shares picture 2.
    auto* cooperation = rowPanel.addChildPanel(new CooperationComponent(7, level == 100 ? 0 : level == 83 ? 1 : 2));
    cooperation->marginX = 4;
    cooperation->marginY = 0;
    cooperation->setToolTipText(" ");
    cooperation->setToolTipStatus(plan.cooperationText());

    // Taken from the key, not the raw figure, so it lies within 0 to 10 and cannot exceed the pip
    // count. A time of 7 fills 7 pips and reads "70%" in the tooltip.
    const int time = combat.keys.timeExpended;
    auto* progress = rowPanel.addChildPanel(new ProgressComponent(7, false, false));
    progress->marginX = 4;
    progress->marginY = 0;
    progress->pipCount = kMostTime;
    progress->filledPips = time;
    progress->setToolTipText(std::string("Turn Used(").append(std::to_string(time)).append("0%)"));
}

// ---- The dialog ----

AllPlannedCombats::AllPlannedCombats(int column, int row, bool restorePointerOnClose, int firstVisibleRow,
                                     int pointerTargetId)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                  .refreshPanelsOnClose = true,
                  .recentreOnClose = true,
                  .anchorColumn = column,
                  .anchorRow = row,
                  .pointerTargetId = pointerTargetId}),
      column(column),
      row(row),
      firstVisibleRow(firstVisibleRow)
{
    // The button row has its own exit button, which also answers to Escape and Enter.
    showCloseBox = false;
}

void AllPlannedCombats::buildPanels()
{
    // Leaves panels that are already built alone, which also keeps the combats from being
    // collected a second time.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AllPlannedCombats");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    addForceTitlePanel(*addTitleRow(*root), ALL_COMBATS_TITLE_STRING);
    list = addListNest(*root, 4)->addChildPanel(new AllPlannedCombatsPanel(column, row, firstVisibleRow));
    // Comes after the list, whose row count it shows.
    buildPlannedCombatsButtons(*addButtonRow(*root), *list);
}

// Without an anchor, the panel's constructor passes its top combat on for selection.
void openPlannedCombatsList() { openPlannedCombatsList(kAnchorNone, kAnchorNone); }

// Starts at the first row whatever the hex; its row is marked by colour but not scrolled to.
void openPlannedCombatsList(int column, int row) { pushDialog(newPlannedCombats(column, row, 0)); }
