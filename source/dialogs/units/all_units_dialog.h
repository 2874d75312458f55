// The order-of-battle list of units: the dialog with its force title and button rows, and the
// scrolling list of every unit of the side to move.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "model/formation_record.h"
#include "model/unit_record.h"

#include <memory>
#include <string>
#include <vector>

class RoundelComponent;
class StaticStackPanel;
class StandardLargeButtonComponent;

inline constexpr int kAllUnitsDialogId = 7;

class AllUnitStackPanel : public PlainRowsListPanel {
public:
    // Opens in table order with "Formation" the ascending sort column, at the row of `unit`, else
    // of the first listed unit of `formation`, else at the top.
    AllUnitStackPanel(CUnitType* unit, FormationRecord* formation);

    const char* typeName() const override { return "AllUnitStack"; }
    int rowCount() const override;
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    // For measuring the columns: of each shape of row, only the rows that can be the widest or
    // highest in some column or in all together.
    void buildAllRows(BaseStackPanel& panel) override;

    // The whole array by the sort column, then the selected unit's row first.
    void sortUnitList();
    void scrollToSelectedUnit();

    std::vector<CUnitType*> entries;
    CUnitType* firstUnit;
    FormationRecord* firstFormation;
};

class CAllUnitsDialogNew : public OrderOfBattleListDialog {
public:
    CAllUnitsDialogNew(CUnitType* unit, FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId);

    int dialogId() const override { return kAllUnitsDialogId; }
    void buildTitle() override;
    void buildButtons() override;

    CUnitType* firstUnit;
    FormationRecord* firstFormation;
    AllUnitStackPanel* list = nullptr;

protected:
    const char* rootName() const override { return "AllUnitsDialog"; }
    void addList(BaseStackPanel& unitPanel) override;
};

// The force title of the lists, in `panel`: the roundel of the side to move, the title, a divider
// and, with `withSubtitle`, the force's name below; the right-hand column takes more.
struct ForceTitleBlock {
    RoundelComponent* roundel = nullptr;
    BaseStackPanel* right = nullptr;
};
ForceTitleBlock addForceTitleBlock(BaseStackPanel& panel, const std::string& title, bool withSubtitle);
// The force's name as the lists show it.
std::string currentForceTitleName();

// The exit button of the order-of-battle lists (Escape, Enter and O close them).
StandardLargeButtonComponent* addOrderOfBattleExitButton(BaseStackPanel& panel);
// The right-hand count of a list's button row: "<count> <text>".
void addListCountText(BaseStackPanel& panel, int count, const char* text);

// Opens the list over the map for the unit (or the formation's first unit).
void openAllUnitsList(CUnitType* unit, FormationRecord* formation);
