// The report of one battle: its written lines, or one force's losses, under a title and over a
// bar of view buttons. Each view is a dialog of its own; a view button replaces it with another.
#pragma once

#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/units/list_dialog_parts.h"
#include "ui/base_dialog.h"
#include "ui/stack_panels.h"

#include <memory>
#include <string>
#include <vector>

struct TurnReport;

inline constexpr int kCombatReportDialogId = 14;
// Rows of the flagged part; the two parts share a page of 34 rows.
inline constexpr int kReportTopRows = 17;
inline constexpr int kReportPageRows = 34;
inline constexpr int kReportLineLimit = 131;

// The view buttons' pictures.
inline constexpr int kDefenderLossPicture = 1401;
inline constexpr int kAttackerLossPicture = 1400;
inline constexpr int kWrittenReportPicture = 1402;
inline constexpr int kChartPicture = 1312;

enum CombatReportView { kWrittenReportView = 0, kDefenderLossView = 1, kAttackerLossView = 2, kChartView = 3 };

// The report's lines (by index) whose line flag is set, or those whose flag is clear, in order.
std::vector<int> reportPartLines(const TurnReport& report, bool flagged);

// The current row after asking for `wanted`: one step past either edge of the window moves on to
// the window's far side, so the next page shows; kept within the rows (0 when there are none).
int steppedCursorRow(int current, int wanted, int firstRow, int visibleRows, int rowCount);

// The root: it keeps the report's hex (column -1: none) and rings it on the map, as the attack
// planner's root does.
class CombatReportDialogStackPanel : public CombatDialogStackPanel {
public:
    CombatReportDialogStackPanel(int column, int row) : CombatDialogStackPanel(column, row, kCombatReportDialogId) {}
    const char* typeName() const override { return "CombatReportDialogStackPanel"; }
};

// One part of the written report: one line per row, no header.
class CombatReportDescriptionStackPanel : public PlainRowsListPanel {
public:
    CombatReportDescriptionStackPanel(std::shared_ptr<const TurnReport> report, bool flaggedPart, int visibleRows,
                                      const char* name);

    const char* typeName() const override { return "CombatReportDescriptionStack"; }
    int rowCount() const override { return static_cast<int>(lines.size()); }
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    int cursorRow() const { return currentRow; }
    void setCursorRow(int row);

    std::shared_ptr<const TurnReport> report;
    bool flaggedPart;
    std::vector<int> lines;
    int currentRow = 0;
};

class CombatReportDialog : public BaseDialog {
public:
    // The report keeps its copy alive for the dialog's life: the list it came from may change.
    CombatReportDialog(std::shared_ptr<const TurnReport> report, std::string reportTitle, int column, int row,
                       int view, int defendingSide, int cursor, bool restorePointerOnClose = true);

    int dialogId() const override { return kCombatReportDialogId; }
    void buildPanels() override;

    // Replace this dialog with the report in another view, the pointer on `cursor`'s button.
    void openView(int newView, int cursor);
    void openChart();
    void showView();
    void setViewTitle();
    void buildButtonBar();

    int attackingSide() const { return 1 - defendingSide; }

    std::shared_ptr<const TurnReport> report;
    std::string reportTitle;
    int column;
    int row;
    int view;
    int defendingSide;
    std::shared_ptr<StaticStackPanel> titlePanel;
    std::shared_ptr<StaticStackPanel> buttonBar;
    BaseStackPanel* contentPanel = nullptr;
    BaseScrollingStackPanel* listPanel = nullptr;
    // The written report's two parts (view 0 only).
    CombatReportDescriptionStackPanel* topLines = nullptr;
    CombatReportDescriptionStackPanel* bottomLines = nullptr;
};
