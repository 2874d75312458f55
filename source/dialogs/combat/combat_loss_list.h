// The loss list of one force in one battle: a row per equipment type the force engaged, sortable
// by the column titles. The numbers are copied out of the battle's report when the list is made.
#pragma once

#include "dialogs/units/list_dialog_parts.h"

#include <vector>

struct TurnReport;

inline constexpr int kLossListRows = 17;
inline constexpr int kLossListColumns = 8;

struct LossRow {
    int engaged = 0;
    int disabled = 0;
    int destroyed = 0;
    int total = 0;
    int damage = 0;
    int type = 0;
};

// Types 0..4999 in ascending order whose engaged count (the first of the report's numbers) is
// not 0, with the first five numbers.
std::vector<LossRow> collectLossRows(const TurnReport& report, int side);
// "Disabled" and "Destroyed" (columns 3 and 4) and anything outside 0..7 do not sort.
bool lossColumnSorts(int column);
// The force's pool of the type has replacements waiting or coming.
bool lossRowHasReplacements(int side, int type);
// Sorts `order` (indices into `rows`) by the column's key, stably: rows with equal keys keep
// their places relative to each other. Ascending puts the smaller key (for "Replacements" the
// rows without) first.
void sortLossRows(const std::vector<LossRow>& rows, std::vector<int>& order, int column, bool ascending, int side);

class CombatReportLossListStackPanel : public PlainRowsListPanel {
public:
    CombatReportLossListStackPanel(const TurnReport& report, int listedSide);

    const char* typeName() const override { return "CombatReportLossListStack"; }
    int rowCount() const override { return static_cast<int>(rowOrder.size()); }
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    void collectLossRows(const TurnReport& report);
    // Column 0 ascending, the rows in the order collected, then sorted.
    void initSort();
    void sortRows();
    // A title click: flips or moves the sort, sorts and shows the rows again. False (nothing
    // done) for a column that does not sort.
    bool sortByColumn(int column);

    // The current row: one step past the window moves the window's edge along; kept within the
    // rows.
    int cursorRow() const { return currentRow; }
    void setCursorRow(int row);

    int listedSide;
    std::vector<LossRow> lossRows;
    std::vector<int> rowOrder;
    int currentRow = 0;
};
