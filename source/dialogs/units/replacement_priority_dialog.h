// The specific unit replacement priorities: every unit of the side to move that has equipment,
// with its formation and, in the editors, its replacement priority and reconstitution, each
// changed by a click on its button.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "model/unit_record.h"

#include <vector>

inline constexpr int kUnitReplacementDialogId = 71;
inline constexpr int kReplacementVisibleRows = 17;

class UnitReplacementDialogStackPanel : public PlainRowsListPanel {
public:
    // Listed in table order with "Unit" the ascending sort column, opened at the selected unit's row.
    UnitReplacementDialogStackPanel();

    const char* typeName() const override { return "AllUnitStack"; }
    int rowCount() const override;
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    // The row's refresh after one of its buttons changed the unit.
    void showChange();

    std::vector<CUnitType*> units;
};

class UnitReplacementDialog : public OrderOfBattleListDialog {
public:
    explicit UnitReplacementDialog(int pointerTargetId);

    int dialogId() const override { return kUnitReplacementDialogId; }
    void buildTitle() override;
    void buildButtons() override;

    UnitReplacementDialogStackPanel* list = nullptr;

protected:
    const char* rootName() const override { return "UnitReplacementDialog"; }
    void addList(BaseStackPanel& unitPanel) override;
};

// The cells of one row; the buttons act on `unit` and refresh `list`.
void buildUnitReplacementRow(BaseStackPanel& row, CUnitType* unit, UnitReplacementDialogStackPanel& list);

// Opens the list over the map for the side to move.
void openUnitReplacementDialog();
