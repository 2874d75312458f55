// The battle report dialog: the written report in its two parts, the loss lists, the title by
// view and the bar of view buttons.
#include "dialogs/combat/combat_report_dialog.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat/combat_loss_list.h"
#include "dialogs/combat_dialogs.h"
#include "fonts/font_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/input_component.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Not in the text table: the subtitles of the two kinds of view.
constexpr const char* kWrittenReportSubtitle = "Full Report";
constexpr const char* kLossReportSubtitle = "LOSS REPORT";

std::string cutLine(std::string text)
{
    if (text.size() > static_cast<std::size_t>(kReportLineLimit))
        text.resize(static_cast<std::size_t>(kReportLineLimit));
    return text;
}

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int width, int height, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, 0, -1, -1, width, height, 0, name));
}

}  // namespace

std::vector<int> reportPartLines(const TurnReport& report, bool flagged)
{
    std::vector<int> lines;
    const int count = reportLineCount(report);
    for (int line = 0; line < count; ++line)
        if ((reportLineTag(report, line) != 0) == flagged)
            lines.push_back(line);
    return lines;
}

// A wanted row next to the current one is taken as a step and turned into a row just outside the
// window; anything else is a jump and kept. With current row 5, first row 3 and 10 visible rows, a
// wish for 6 becomes 14, a wish for 4 becomes 2, and a wish for 9 stays 9.
int steppedCursorRow(int current, int wanted, int firstRow, int visibleRows, int rowCount)
{
    if (wanted == current + 1)
        wanted = firstRow + visibleRows + 1;
    else if (wanted == current - 1)
        wanted = firstRow - 1;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow; an empty list gives 0.
    return std::clamp(wanted, 0, std::max(0, rowCount - 1));
}

// ---- The written report ----

CombatReportDescriptionStackPanel::CombatReportDescriptionStackPanel(std::shared_ptr<const TurnReport> reportValue,
                                                                     bool flagged, int rows, const char* name)
    : PlainRowsListPanel(0, -1, -1, 0, rows, true, name), report(std::move(reportValue)), flaggedPart(flagged)
{
    // The member is tested because the parameter has been moved from. Without a report the part
    // has no lines.
    if (report != nullptr)
        lines = reportPartLines(*report, flaggedPart);
    // Comes after the lines are collected, since each row looks up its report line there.
    buildListBody(*this);
}

std::shared_ptr<BaseStackPanel> CombatReportDescriptionStackPanel::createDataPanel()
{
    return std::make_shared<StaticStackPanel>(false, 1, -1, -1, -1, -1, 0, "VStackPanel");
}

void CombatReportDescriptionStackPanel::buildRowCells(BaseStackPanel& rowPanel, int rowIndex)
{
    if (report == nullptr || rowIndex < 0 || rowIndex >= rowCount())
        return;
    // One column: the cell takes the widest line's width, inside which the flagged part centres.
    auto* cell = rowPanel.addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 0, "HStackPanel"));
    // The row index picks a line number from this part's own list, and that number picks the text
    // from the report.
    auto* text = cell->addChildPanel(new TextListComponent(
        cutLine(reportLineTextAt(*report, lines[static_cast<std::size_t>(rowIndex)])), 0, DocumentFont, "TextList"));
    text->alignment = flaggedPart ? 1 : 0;
    text->textAlignX = flaggedPart ? 1 : 0;
    text->id = rowIndex;
}

void CombatReportDescriptionStackPanel::setCursorRow(int wanted)
{
    currentRow = steppedCursorRow(currentRow, wanted, firstRow, visibleRows, rowCount());
}

// ---- The dialog ----

CombatReportDialog::CombatReportDialog(std::shared_ptr<const TurnReport> reportValue, std::string title,
                                       int columnValue, int rowValue, int viewValue, int defendingSideValue,
                                       int cursor, bool restorePointerOnClose)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                  .refreshPanelsOnClose = true,
                  .recentreOnClose = true,
                  .anchorColumn = columnValue,
                  .anchorRow = rowValue,
                  .pointerTargetId = cursor,
                  .placementMode = 1}),
      report(std::move(reportValue)), reportTitle(std::move(title)), column(columnValue), row(rowValue),
      view(std::clamp(viewValue, 0, 3)), defendingSide(std::clamp(defendingSideValue, 0, 1))
{
    showCloseBox = false;
}

// The title and content panels are made before showView, which fills them and skips whichever is
// still null. The bar's panel is added after the content and the divider so that it stands beneath
// them.
void CombatReportDialog::buildPanels()
{
    if (root != nullptr)
        return;
    auto stack = std::make_shared<CombatReportDialogStackPanel>(column, row);
    // Added to the paddings the root already has, not put in their place.
    stack->paddingLeft += 4;
    stack->paddingRight += 4;
    stack->paddingTop += 2;
    stack->paddingBottom += 2;
    root = stack;
    titlePanel = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 0, -1, -1, kSizeStretch, -1, 0,
                                                                        "titlePanel"));
    auto* outer = addPanel(*root, true, -1, kSizeStretch, "outerPanel");
    contentPanel = addPanel(*outer, false, -1, -1, "");
    showView();
    root->addChildPanel(new BottomFixedDividerComponent(1));
    buttonBar = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 0, -1, -1, -1, -1, 0, "buttonBar"));
    buildButtonBar();
}

// Fills the title and the content for `view`: two stacked parts for the written report, one list
// for either force's losses. It can run again on the same panels, as it empties them first.
void CombatReportDialog::showView()
{
    setViewTitle();
    if (contentPanel == nullptr)
        return;
    contentPanel->children.clear();
    // These point into the content just cleared, so they are reset before anything can use them;
    // those the new view needs are set again below.
    listPanel = nullptr;
    topLines = nullptr;
    bottomLines = nullptr;
    // A list that has just been removed may have held the input focus.
    releaseInputFocus();
    if (report == nullptr)
        return;
    switch (view) {
    case kWrittenReportView: {
        topLines = contentPanel
                       ->addChildPanel(std::make_shared<CombatReportDescriptionStackPanel>(
                           report, true, kReportTopRows, "topDescriptionStack"))
                       .get();
        // The two parts share one page: rows the top part does not use go to the bottom one. A top
        // part of 3 lines, if within its limit, leaves the bottom kReportPageRows less 3; a longer
        // one scrolls within its limit.
        const int bottomRows = kReportPageRows - std::min(kReportTopRows, topLines->rowCount());
        bottomLines = contentPanel
                          ->addChildPanel(std::make_shared<CombatReportDescriptionStackPanel>(
                              report, false, bottomRows, "bottomDescriptionStack"))
                          .get();
        // Each part opens at its last lines, the last one current.
        for (CombatReportDescriptionStackPanel* part : {topLines, bottomLines}) {
            part->scrollTo(part->rowCount());
            // An empty part gets current row 0 instead of -1.
            part->currentRow = std::max(0, part->rowCount() - 1);
        }
        break;
    }
    case kDefenderLossView:
    case kAttackerLossView: {
        const int side = view == kDefenderLossView ? defendingSide : attackingSide();
        // A null report has already returned above, so it can be dereferenced here. The list
        // copies its figures and needs no share of the report.
        auto* list =
            contentPanel->addChildPanel(std::make_shared<CombatReportLossListStackPanel>(*report, side)).get();
        list->scrollTo(0);
        listPanel = list;
        break;
    }
    default:
        // The chart is a dialog of its own: the report's makers open it in this dialog's place
        // before this one is ever shown, so there is no top dialog here to replace yet.
        break;
    }
}

void CombatReportDialog::setViewTitle()
{
    if (titlePanel == nullptr)
        return;
    titlePanel->children.clear();
    // The written report is headed by the battle's title and the side to move, the loss lists by
    // the name of the force listed. Of the remaining views only the defender's takes the defending
    // side; the others take the attacker.
    if (view == kWrittenReportView) {
        addTitlePanel(*titlePanel, currentSide == 1 ? 1 : 0, reportTitle, kWrittenReportSubtitle);
        return;
    }
    const int side = view == kDefenderLossView ? defendingSide : attackingSide();
    addTitlePanel(*titlePanel, side, prefixedName(forceName(side)), kLossReportSubtitle);
}

void CombatReportDialog::buildButtonBar()
{
    if (buttonBar == nullptr)
        return;
    buttonBar->children.clear();
    // This panel and the right one at the end both stretch, so they take up the spare width on
    // either side and the buttons stand between them. The roundel is in here so that it comes
    // before the buttons without being one of their row.
    auto* left = buttonBar->addChildPanel(
        new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 0, "leftButtonPanel"));
    left->marginX = 0;
    left->marginY = 4;
    if (view == kDefenderLossView || view == kAttackerLossView) {
        const int side = view == kDefenderLossView ? defendingSide : attackingSide();
        // The side serves as an index, which is why the constructor holds defendingSide to 0 or 1.
        left->addChildPanel(new RoundelComponent(forceNames[side].flag, 0));
    }
    auto* middle = buttonBar->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "middleButtonPanel"));
    middle->marginX = 0;
    middle->marginY = 4;

    struct ViewButton {
        int picture;
        // Each of the four masks leaves out a single view: 0b1101 has bits 0, 2 and 3 set, so that
        // button is missing in view 1 only.
        unsigned views;  // bit n: shown in view n
        const char* help;
        const char* info;
        int view;  // -1: the chart
        // Names the button for the pointer in the view that opens. The defender's losses name the
        // attacker's button; the written report and the attacker's losses name the defender's.
        int cursor;
    };
    const ViewButton buttons[] = {
        {kDefenderLossPicture, 0b1101, DEFENDER_LOSS_HELP, DEFENDER_LOSS_INFO, kDefenderLossView,
         kAttackerLossPicture},
        {kAttackerLossPicture, 0b1011, ATTACKER_LOSS_HELP, ATTACKER_LOSS_INFO, kAttackerLossView,
         kDefenderLossPicture},
        {kWrittenReportPicture, 0b1110, COMBAT_REPORT_HELP, COMBAT_REPORT_INFO, kWrittenReportView,
         kDefenderLossPicture},
        {kChartPicture, 0b0111, COMBAT_CHART_HELP, COMBAT_CHART_INFO, -1, 0},
    };
    for (const ViewButton& b : buttons) {
        // The constructor clamps view to 0..3, so the shift stays within the four bits the masks
        // use.
        if ((b.views & (1u << view)) == 0)
            continue;
        auto* button = addLargeButton(*middle, b.picture, 0);
        button->setToolTipText(b.help);
        button->setToolTipStatus(b.info);
        // The entry is copied into the action because the table is local to this method and gone
        // when the click comes.
        button->clickAction = [this, b](int, bool*) {
            if (b.view < 0)
                openChart();
            else
                openView(b.view, b.cursor);
            return true;
        };
    }
    auto* exit = addExitButton(*middle, 0, 0, PLAY_SCENARIO_HELP);
    exit->setToolTipStatus(PLAY_SCENARIO_INFO);
    buttonBar->addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, "rightButtonPanel"));
}

// Asks for the view with the same report, title, hex and defending side instead of changing `view`
// and filling this dialog again.
void CombatReportDialog::openView(int newView, int cursor)
{
    openCombatReportView(report, reportTitle, column, row, defendingSide, newView, cursor);
}

void CombatReportDialog::openChart()
{
    // Passes the chart's own view number. The -1 in the button table is only a mark inside the
    // bar; as a view, this dialog's constructor would clamp it to 0.
    openCombatReportView(report, reportTitle, column, row, defendingSide, kChartView, 0);
}
