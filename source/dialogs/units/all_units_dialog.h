// The order-of-battle list of units: the dialog with its force title and button rows, and the
// scrolling list of every unit of the side to move.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"
#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <memory>
#include <string>
#include <vector>

class RoundelComponent;
class StaticStackPanel;
class StandardLargeButtonComponent;

inline constexpr int kAllUnitsDialogId = 7;

class AllUnitStackPanel : public BaseScrollingStackPanel {
public:
    // Opens in table order with "Formation" the ascending sort column, at the row of `unit`, else
    // of the first listed unit of `formation`, else at the top.
    AllUnitStackPanel(CUnitType* unit, FormationRecord* formation);

    const char* typeName() const override { return "AllUnitStack"; }
    int rowCount() const override;
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    // The whole array by the sort column, then the selected unit's row first.
    void sortUnitList();
    void scrollToSelectedUnit();

    std::vector<CUnitType*> entries;
    CUnitType* firstUnit;
    FormationRecord* firstFormation;
};

class CAllUnitsDialogNew : public BaseDialog {
public:
    CAllUnitsDialogNew(CUnitType* unit, FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId);

    int dialogId() const override { return kAllUnitsDialogId; }
    void buildPanels() override;
    void buildTitlePanel();
    void buildButtons();

    CUnitType* firstUnit;
    FormationRecord* firstFormation;
    AllUnitStackPanel* list = nullptr;
    std::shared_ptr<StaticStackPanel> titlePanel;
    std::shared_ptr<StaticStackPanel> buttonPanel;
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
