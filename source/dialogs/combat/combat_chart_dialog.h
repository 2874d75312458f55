// The round-by-round chart of one battle, 17 rows at a time under a header row and over a short
// summary, and the legend of its abbreviations and colours.
#pragma once

#include "dialogs/combat_chart_rows.h"
#include "ui/base_dialog.h"

#include <memory>
#include <string>

struct TurnReport;
class BaseStackPanel;
class ChartCellFont;

inline constexpr int kChartVisibleRows = 17;

// The report's lines, force names and battle type as the chart builder reads them.
ChartReportLines chartReportLines(const TurnReport& report);

// The duration sentence ("The attack was delayed ..."); empty without a duration line.
std::string chartDurationSentence(const ChartRounds& rounds);

class CombatReportChartDialog : public BaseDialog {
public:
    // Builds the chart rows from the report at once; the lists keep them after the dialog closes.
    CombatReportChartDialog(std::shared_ptr<const TurnReport> report, std::string reportTitle, int column, int row,
                            int defendingSide, int cursor);
    int dialogId() const override { return 15; }
    void buildPanels() override;

    // Left click one row, right click a page; false when the window is already at that end.
    bool scrollUp(bool page);
    bool scrollDown(bool page);

    std::shared_ptr<const TurnReport> report;
    std::string reportTitle;
    int column;
    int row;
    int defendingSide;
    int windowEnd = kChartVisibleRows;
    int rowCount = 0;
    // The cells' face, made when the chart is first laid out and kept while it scrolls.
    std::shared_ptr<ChartCellFont> cellFont;

private:
    void fillPanels();
    void addButtons(BaseStackPanel& buttons);
};

class CombatChartLegend : public BaseDialog {
public:
    CombatChartLegend();
    int dialogId() const override { return 16; }
    void buildPanels() override;
};

// The legend's lines in the order shown.
const char* const* chartLegendLines();
inline constexpr int kChartLegendLines = 34;
