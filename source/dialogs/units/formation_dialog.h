// The formation dialog: one formation's name, state, support scope and figures, the list of its
// units, its orders, emphasis and activation, and the buttons that step to other formations, open
// the lists, let the computer move it and, in the editors, edit it.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"
#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <memory>

class StaticStackPanel;
class FormationDialogNew;

inline constexpr int kFormationDialogId = 28;
inline constexpr int kFormationDialogRows = 16;
// Pictures of the dialog's buttons, also the pointer targets of the dialogs that replace it.
inline constexpr int kFormationMovePicture = 1510;
inline constexpr int kFormationMovePlanningPicture = 1509;
inline constexpr int kPreviousFormationPicture = 903;
inline constexpr int kNextFormationPicture = 902;
inline constexpr int kForceListPicture = 411;
inline constexpr int kFormationListPicture = 410;
inline constexpr int kFormationSidesPicture = 102;
inline constexpr int kFormationProficiencyPicture = 105;
inline constexpr int kFormationSupplyPicture = 107;
inline constexpr int kUnitDialogPointerTarget = 805;
// The part of a divided unit's status line that names its parts.
inline constexpr std::size_t kDividedTextLongest = 52;
inline constexpr std::size_t kDividedTextCut = 49;

// "Divided-<part>,<part>..." cut to 49 bytes and "..." when longer than 52 (whole characters).
std::string dividedUnitText(const CUnitType* unit);

class FormationUnitStackPanel : public BaseScrollingStackPanel {
public:
    FormationUnitStackPanel(FormationRecord* formation, FormationDialogNew* dialog);

    const char* typeName() const override { return "FormUnitStack"; }
    int rowCount() const override;
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    // The cells of one unit's row.
    void buildUnitRow(CUnitType* unit, BaseStackPanel& row);

    FormationRecord* formation;
    FormationDialogNew* dialog;
};

class FormationDialogNew : public BaseDialog {
public:
    FormationDialogNew(FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId);

    int dialogId() const override { return kFormationDialogId; }
    void buildPanels() override;
    void buildTitlePanel();
    void buildSummaryPanel();
    void buildBottomPanel();
    // Title, summary and bottom again, in that order.
    void rebuild();
    // The status (-10), support scope (-11) and characteristics (-12) texts anew.
    void updateInfoTexts();

    FormationRecord* formation;
    std::shared_ptr<StaticStackPanel> titlePanel;
    std::shared_ptr<StaticStackPanel> topPanel;
    std::shared_ptr<StaticStackPanel> bottomPanel;
    FormationUnitStackPanel* unitList = nullptr;

private:
    void buildOrdersPanel(BaseStackPanel& panel);
    void buildEmphasisPanel(BaseStackPanel& panel);
    void buildButtonRow(BaseStackPanel& panel);
    // The formation this one was stepped to (previous or next) with the pointer on `picture`.
    bool stepFormation(int step, int picture);
    bool moveByComputer(int button);
    bool switchEditedSide();
};

// Pushes the formation dialog for the formation (nothing for a formation outside the tables).
void showFormationDialog(FormationRecord* formation, int pointerTargetId);
