// The loss list of a battle report: its rows, their orders and the cells of a row.
#include "dialogs/combat/combat_loss_list.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/equipment_dialog.h"
#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/dialog_services.h"
#include "ui/game_components.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

// Turns one force's losses in a battle report into a list that can be sorted by its column titles.
// The figures are copied into rows that stay in ascending type order; sorting rearranges only
// rowOrder, a list of indices through which each shown row finds its figures. The constructor
// collects, sorts and then builds the list body, in that order, because the row count is the size
// of rowOrder. A title click changes the sort, sorts the indices and builds the visible rows
// again.
std::vector<LossRow> collectLossRows(const TurnReport& report, int side)
{
    std::vector<LossRow> rows;
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const int engaged = reportLoss(report, side, type, 0);
        if (engaged == 0)
            continue;
        // The values go in by position, so the report's numbers 0 to 4 have to keep the order of
        // the fields in LossRow, with the type last.
        rows.push_back({engaged, reportLoss(report, side, type, 1), reportLoss(report, side, type, 2),
                        reportLoss(report, side, type, 3), reportLoss(report, side, type, 4), type});
    }
    return rows;
}

bool lossColumnSorts(int column) { return column >= 0 && column < kLossListColumns && column != 3 && column != 4; }

bool lossRowHasReplacements(int side, int type)
{
    if (side < 0 || side > 1 || type < 0 || type >= kEquipmentTypeCount)
        return false;
    // Read from the force's pools as they are now, not from the report, so the answer for an old
    // battle can change.
    const ReplacementNode& pool = replacementPools[side][type];
    return pool.available != 0 || pool.rate != 0;
}

namespace {

std::string equipmentName(int type)
{
    if (type < 0 || type >= kEquipmentTypeCount)
        return {};
    const EquipmentRecord& record = equipmentTable[type];
    // The length is bounded by the field, so a name that fills it without a closing zero is still
    // read correctly.
    return std::string(record.NAME, strnlen(record.NAME, sizeof record.NAME));
}

// The key of a row in a numeric column; the name column keys by text.
int numericKey(const LossRow& row, int column, int side)
{
    // The name column and the two that do not sort would get the same key for every row;
    // sortLossRows keeps them from coming here.
    switch (column) {
    case 0: return row.type;
    case 2: return row.engaged;
    case 5: return row.total;
    case 6: return row.damage;
    case 7: return lossRowHasReplacements(side, row.type) ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

// Starts from the order it is given, so earlier sorts show through among equal keys: sorted by
// damage and then by engaged, rows with the same engaged count stay in damage order. Each entry of
// `order` has to be a valid index into `rows`.
void sortLossRows(const std::vector<LossRow>& rows, std::vector<int>& order, int column, bool ascending, int side)
{
    if (!lossColumnSorts(column))
        return;
    // Keys are worked out once per row; std::stable_sort is a merge sort that keeps ties in place.
    if (column == 1) {
        // Keys are stored by row index, not by place in `order`, because the comparison receives
        // the entries themselves. With the order 2, 0, 1 the first name still goes to keys[2].
        std::vector<std::string> keys(rows.size());
        for (int index : order)
            keys[static_cast<std::size_t>(index)] = alphanumSortKey(equipmentName(rows[static_cast<std::size_t>(index)].type));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::string& ka = keys[static_cast<std::size_t>(a)];
            const std::string& kb = keys[static_cast<std::size_t>(b)];
            // Descending swaps the comparison instead of reversing the result, so equal names keep
            // their places in both directions.
            return ascending ? ka < kb : kb < ka;
        });
        return;
    }
    std::vector<int> keys(rows.size());
    for (int index : order)
        keys[static_cast<std::size_t>(index)] = numericKey(rows[static_cast<std::size_t>(index)], column, side);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int ka = keys[static_cast<std::size_t>(a)];
        const int kb = keys[static_cast<std::size_t>(b)];
        return ascending ? ka < kb : kb < ka;
    });
}

CombatReportLossListStackPanel::CombatReportLossListStackPanel(const TurnReport& report, int listedSide)
    : PlainRowsListPanel(0, -1, -1, 0, kLossListRows, true, "reportStack"), listedSide(std::clamp(listedSide, 0, 1))
{
    // The report is read only here and no reference to it is kept. The methods called use the
    // clamped member, not the parameter of the same name. The body is built from this constructor
    // because in the base's own, virtual calls would not reach this class's row and title methods.
    collectLossRows(report);
    initSort();
    buildListBody(*this);
}

void CombatReportLossListStackPanel::collectLossRows(const TurnReport& report)
{
    // The leading colons are needed: the method hides the free function of the same name.
    lossRows = ::collectLossRows(report, listedSide);
}

void CombatReportLossListStackPanel::initSort()
{
    toggleSort(0);
    rowOrder.resize(lossRows.size());
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    sortRows();
}

void CombatReportLossListStackPanel::sortRows()
{
    sortLossRows(lossRows, rowOrder, sortColumn, isSortAscending(), listedSide);
}

const char* CombatReportLossListStackPanel::columnTitle(int column) const
{
    switch (column) {
    case 0: return LOSS_LIST_TITLE1;
    case 1: return LOSS_LIST_TITLE2;
    case 2: return LOSS_LIST_TITLE3;
    case 3: return LOSS_LIST_TITLE4;
    case 4: return LOSS_LIST_TITLE5;
    case 5: return LOSS_LIST_TITLE6;
    case 6: return LOSS_LIST_TITLE7;
    case 7: return LOSS_LIST_TITLE8;
    default: return nullptr;
    }
}

ClickFunction CombatReportLossListStackPanel::sortHandler(int column)
{
    if (!lossColumnSorts(column))
        return [](int, int, int, bool*) { return false; };
    // The handler holds this panel's address, so it must not be kept longer than the panel.
    return [this, column](int, int, int, bool*) { return sortByColumn(column); };
}

bool CombatReportLossListStackPanel::sortByColumn(int column)
{
    if (!lossColumnSorts(column))
        return false;
    toggleSort(column);
    // Sorting comes before the rebuild, which takes its rows from rowOrder.
    sortRows();
    rowCountCache = -1;
    rebuildVisibleRows();
    refreshTopDialog();
    return true;
}

void CombatReportLossListStackPanel::setCursorRow(int row)
{
    currentRow = steppedCursorRow(currentRow, row, firstRow, visibleRows, rowCount());
}

void CombatReportLossListStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Two steps: the place in the list gives an index through rowOrder, and that index gives the
    // figures.
    const LossRow& loss = lossRows[static_cast<std::size_t>(rowOrder[static_cast<std::size_t>(row)])];
    // A type removed from the table since the battle keeps its place with no cells.
    if (!equipmentIndexIsValid(loss.type))
        return;
    const int type = loss.type;
    auto* icon = rowPanel.addChildPanel(new EquipmentButtonComponent(type));
    icon->clickAction = [type](int, bool*) {
        // Tested again at the click, since the test above holds only for the moment the row was
        // built.
        if (equipmentIndexIsValid(type))
            showEquipmentDialog(&equipmentTable[type]);
        return true;
    };
    addTextCell(rowPanel, equipmentName(type), DialogMediumFont, 0, 4);
    // A zero that is to stay blank still gets its cell, with empty text, so the cells after it
    // keep their columns.
    auto number = [&rowPanel](int value, bool blankAtZero) {
        TextComponent* cell =
            addTextCell(rowPanel, value == 0 && blankAtZero ? std::string() : std::to_string(value), DialogMediumFont, 0, 4);
        cell->textAlignX = 2;
        return cell;
    };
    number(loss.engaged, false);
    number(loss.disabled, true);
    number(loss.destroyed, true);
    number(loss.total, true);
    // Zero damage is hidden through the cell's visibility instead of by empty text.
    number(loss.damage, false)->visible = loss.damage != 0;
    TextComponent* replacements =
        addTextCell(rowPanel, lossRowHasReplacements(listedSide, type) ? YES_STRING : NO_STRING, DialogMediumFont, 0, 4);
    replacements->textAlignX = 1;
}
