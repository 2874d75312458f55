// The combat chart dialog: its grid of cells, summary sentences, scrolling and buttons; and the
// chart legend.
#include "dialogs/combat/combat_chart_dialog.h"

#include "model/turn_report_fields.h"
#include "dialogs/combat_dialogs.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Lays out one battle as a grid of attacker and defender rows with summary sentences beneath, and
// a second dialog that lists what the chart's abbreviations mean. The chart's constructor turns
// the report's lines into rows kept in lists outside the dialog, and fillPanels reads those lists
// back, so the rows have to exist before any panel is made. Scrolling changes just windowEnd,
// which counts rows from the first attacker through the last defender to the bottom of the window;
// the whole content is then filled again and the top dialog refreshed. The sentences are found by
// searching the report lines for fixed wording.
constexpr int kLandKind = 0;
// Counted in bytes of the string, not in characters shown.
constexpr int kLineLimit = 131;
constexpr unsigned kHeaderFill = 0x8DA271;
constexpr int kCellFontSize = 12;
constexpr int kCellFontWeight = 500;

std::string cut(std::string text)
{
    if (text.size() > kLineLimit)
        text.resize(kLineLimit);
    return text;
}

// The first report line that contains `text`; empty when none.
std::string lineWith(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return line;
    return {};
}

// Each cell keeps a share of the one font object, so a chart of many cells needs a single font.
// The cell is returned for further settings by the caller.
CombatChartCellComponent* addCell(BaseStackPanel& row, const ChartCell& cell, int width, int shadow, bool taller,
                                  bool wider, const std::shared_ptr<ChartCellFont>& font)
{
    auto* c = row.addChildPanel(new CombatChartCellComponent(cell.fill, width, kCellFontSize, kCellFontWeight, taller,
                                                             wider, cell.text, "CombatChartCell"));
    c->textColour = cell.textColor;
    c->dropShadow = shadow;
    c->font = font;
    return c;
}

void addHeaderRow(BaseStackPanel& panel, const std::shared_ptr<ChartCellFont>& font)
{
    auto* row = BaseScrollingStackPanel::addRowPanel(panel);
    static const char* const kTitles[] = {"Coop", "Unit", "R1", "R2", "R3", "R4", "R5", "R6",
                                          "R7",   "R8",   "R9", "R10", ""};
    for (const char* title : kTitles) {
        // The "Coop" title stands over two row cells of 30, so its 60 is their sum; "Unit" and the
        // round titles have the same widths, 250 and 60, as the cells beneath them. A change here
        // needs the same change in addChartRow or the columns drift apart.
        const int width = std::strcmp(title, "Unit") == 0 ? 250 : 60;
        addCell(*row, ChartCell{title, kHeaderFill, 0}, width, 0, false, true, font);
    }
}

void addChartRow(BaseStackPanel& panel, const CombatReportRecord& record, bool lastOfSide,
                 const std::shared_ptr<ChartCellFont>& font)
{
    auto* row = BaseScrollingStackPanel::addRowPanel(panel);
    // The side's cooperation column runs unbroken down its block of rows.
    addCell(*row, record.cells[0], 30, 1, !lastOfSide, false, font);
    addCell(*row, record.cells[1], 30, 1, false, false, font);
    addCell(*row, record.cells[2], 250, 1, false, false, font);
    for (int i = kChartFirstRoundCell; i < kChartCells; ++i)
        addCell(*row, record.cells[static_cast<std::size_t>(i)], 60, 0, false, false, font);
}

// The root of the chart and of its legend: the style's paddings and 2 more all round.
std::shared_ptr<DialogStackPanel> makeChartRoot(const char* name)
{
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, name);
    root->paddingLeft += 2;
    root->paddingRight += 2;
    root->paddingTop += 2;
    root->paddingBottom += 2;
    return root;
}

}  // namespace

// Copies the line texts into strings of their own, so the result does not depend on the report
// staying alive. The force names come from the scenario as it is now, not from the report.
ChartReportLines chartReportLines(const TurnReport& report)
{
    ChartReportLines lines;
    const int count = reportLineCount(report);
    lines.lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.lines.push_back(reportLineTextAt(report, i));
    lines.firstForce = std::string(forceName(0));
    lines.secondForce = std::string(forceName(1));
    lines.landBattle = reportKind(report) == kLandKind;
    return lines;
}

// The delay and the attack's length add up to the time taken. With total 10, start 2 and length 3
// the sentence names a delay of 5, a length of 3 and 8 taken. The singular wording goes with
// exactly 1, so 0 reads as a plural.
std::string chartDurationSentence(const ChartRounds& rounds)
{
    if (!rounds.hasDuration)
        return {};
    const long long delay = rounds.total - rounds.start - rounds.length;
    const long long taken = rounds.total - rounds.start;
    // Larger than the line limit, so the length of the sentence is settled by cut; snprintf ends
    // the text within the buffer even when the words are longer.
    char text[512];
    std::snprintf(text, sizeof text, "%s %lld %s %lld %s %lld %s", DURATION_STRING1, delay,
                  delay == 1 ? DURATION_STRING2_SINGLE : DURATION_STRING2_PLURAL, rounds.length,
                  rounds.length == 1 ? DURATION_STRING3_SINGLE : DURATION_STRING3_PLURAL, taken,
                  taken == 1 ? DURATION_STRING4_SINGLE : DURATION_STRING4_PLURAL);
    return cut(text);
}

CombatReportChartDialog::CombatReportChartDialog(std::shared_ptr<const TurnReport> reportValue, std::string title,
                                                 int columnValue, int rowValue, int defendingSideValue, int cursor)
    : BaseDialog(DialogSettings{.modal = true, .anchorColumn = columnValue, .anchorRow = rowValue,
                                .pointerTargetId = cursor, .placementMode = 1}),
      report(std::move(reportValue)), reportTitle(std::move(title)), column(columnValue), row(rowValue),
      defendingSide(std::clamp(defendingSideValue, 0, 1))
{
    showCloseBox = false;
    // Works from the member, because the parameter has been moved from. A null report gives empty
    // lines instead of a failure. The row count on the next line is read from the lists this call
    // fills, so the order of the two matters.
    buildCombatChartRows(report != nullptr ? chartReportLines(*report) : ChartReportLines{});
    rowCount = chartAttackerRowCount() + chartDefenderRowCount();
}

void CombatReportChartDialog::buildPanels()
{
    // The tree is built once; later changes go through fillPanels, which keeps the root and
    // replaces what is in it.
    if (root != nullptr)
        return;
    root = makeChartRoot("CombatReportChartDialog");
    fillPanels();
}

// Builds everything below the root again from the report, the row lists and windowEnd. Pointers to
// panels of an earlier filling are no longer good after the clear, so none are kept as members.
void CombatReportChartDialog::fillPanels()
{
    root->children.clear();
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", CHART_TITLE_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    // The window starts at 17 whatever the chart's length; a chart of 9 rows brings it down to 9
    // here, after which both scroll methods find nothing to do.
    windowEnd = std::min(windowEnd, rowCount);

    auto* outer = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "outerPanel"));
    outer->offsetX = 4;
    outer->offsetY = 4;
    auto* data = outer->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "dataPanel"));
    const ChartReportLines lines = report != nullptr ? chartReportLines(*report) : ChartReportLines{};
    const std::string first = lines.lines.empty() ? std::string() : lines.lines.front();
    data->addChildPanel(new TextComponent(0, TextButtonFont, "String", cut(first)));
    // Made at the first filling and reused by later ones, so scrolling does not create a font each
    // time.
    if (cellFont == nullptr)
        cellFont = std::make_shared<ChartCellFont>(kCellFontSize, kCellFontWeight);
    addHeaderRow(*data, cellFont);

    const std::vector<CombatReportRecord>& attackers = chartAttackerRows();
    const std::vector<CombatReportRecord>& defenders = chartDefenderRows();
    const int a = static_cast<int>(attackers.size());
    const int d = static_cast<int>(defenders.size());
    // The two lists are treated as one run of rows. With 12 attackers, 15 defenders and windowEnd
    // 20, the first row shown is 3, so attackers 3 to 11 fill nine places and defenders 0 to 7 the
    // other eight, 17 in all.
    const int firstShown = std::max(0, windowEnd - kChartVisibleRows);
    const int attackerEnd = std::min(windowEnd, a);
    // The start is held to the attacker count, so the loop does nothing once the window has passed
    // them. The last attacker in the window closes the cooperation column even when more attackers
    // follow below it.
    for (int i = std::min(firstShown, a); i < attackerEnd; ++i)
        addChartRow(*data, attackers[static_cast<std::size_t>(i)], i == attackerEnd - 1, cellFont);
    const int intoDefenders = windowEnd - attackerEnd;
    const int defenderEnd = std::min(intoDefenders, d);
    // Starts above 0 only when more than 17 defenders lie before the window's end. With 5
    // attackers and windowEnd 24, 19 defenders are reached and defenders 2 to 18 are shown.
    for (int i = std::max(0, intoDefenders - kChartVisibleRows); i < defenderEnd; ++i)
        addChartRow(*data, defenders[static_cast<std::size_t>(i)], i == defenderEnd - 1, cellFont);

    const ChartRounds rounds = readChartRounds(lines.lines);
    if (const std::string sentence = chartDurationSentence(rounds); !sentence.empty())
        data->addChildPanel(new TextComponent(0, TextButtonFont, "String", sentence));
    // Other kinds of battle get no possession sentence. The defender's wording is tried first,
    // then the attacker's, and a fixed sentence stands in when the report has neither, so a land
    // battle shows exactly one.
    if (lines.landBattle) {
        std::string outcome = lineWith(lines.lines, DEFENDER_POSSESSION_LOCATION_STRING);
        if (outcome.empty())
            outcome = lineWith(lines.lines, ATTACKER_POSSESSION_LOCATION_STRING);
        if (outcome.empty())
            outcome = NEITHER_STRING2;
        data->addChildPanel(new TextComponent(0, TextButtonFont, "String", cut(outcome)));
    }
    // The side to move has its losses listed first; a currentSide other than 1 counts as force 0.
    // A force whose name and losses wording stand in no report line adds nothing.
    for (const int force : {currentSide == 1 ? 1 : 0, currentSide == 1 ? 0 : 1}) {
        const std::string searched = std::string(forceName(force)) + " " + LOSSES_LOCATION_STRING;
        if (const std::string losses = lineWith(lines.lines, searched); !losses.empty())
            data->addChildPanel(new TextComponent(0, TextButtonFont, "String", cut(losses)));
    }

    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "buttonPanel"));
    buttons->offsetX = 4;
    addButtons(*buttons);
}

void CombatReportChartDialog::addButtons(BaseStackPanel& buttons)
{
    // rowCount is fixed by the constructor, so the scroll buttons are either there at every
    // filling or at none.
    if (rowCount > kChartVisibleRows) {
        auto* up = addLargeButton(buttons, 100, 0);
        up->setToolTipText(UP_BUTTON_HELP);
        up->setToolTipStatus(UP_BUTTON_INFO);
        up->clickAction = [this](int button, bool*) {
            scrollUp(button != 0);
            return true;
        };
        auto* down = addLargeButton(buttons, 101, 0);
        down->setToolTipText(DOWN_BUTTON_HELP);
        down->setToolTipStatus(DOWN_BUTTON_INFO);
        down->clickAction = [this](int button, bool*) {
            scrollDown(button != 0);
            return true;
        };
    }
    struct ViewButton {
        int picture;
        const char* help;
        const char* info;
        int view;
        // The button the pointer is to be placed on in the dialog that opens; each entry names
        // another picture than its own.
        int cursor;
    };
    const ViewButton views[] = {{1401, DEFENDER_LOSS_HELP, DEFENDER_LOSS_INFO, 1, 1400},
                                {1400, ATTACKER_LOSS_HELP, ATTACKER_LOSS_INFO, 2, 1401},
                                {1402, COMBAT_REPORT_HELP, COMBAT_REPORT_INFO, 0, 1401}};
    for (const ViewButton& v : views) {
        auto* button = addLargeButton(buttons, v.picture, 0);
        button->setToolTipText(v.help);
        button->setToolTipStatus(v.info);
        // The entry is captured by value because the array is local and gone by the time of a
        // click. The report is passed on as a shared pointer, so the opened view can outlive this
        // dialog.
        button->clickAction = [this, v](int, bool*) {
            openCombatReportView(report, reportTitle, column, row, defendingSide, v.view, v.cursor);
            return true;
        };
    }
    addExitButton(buttons, 0, 0, STANDARD_DONE_HELP);
    auto* legend = addLargeButton(buttons, 1812, 0);
    legend->setToolTipText(LEGEND_BUTTON_HELP);
    legend->setToolTipStatus(LEGEND_BUTTON_INFO);
    // The legend goes on top of the chart and needs nothing from it, so the action captures
    // nothing.
    legend->clickAction = [](int, bool*) {
        pushDialog(std::make_shared<CombatChartLegend>());
        return true;
    };
}

bool CombatReportChartDialog::scrollUp(bool page)
{
    if (windowEnd <= kChartVisibleRows)
        return false;
    // A page up stops at 17, where the first row heads the window: from 30 it goes to 17, not 13.
    // Going lower would leave places in the window empty.
    windowEnd = page ? std::max(windowEnd - kChartVisibleRows, kChartVisibleRows) : windowEnd - 1;
    fillPanels();
    refreshTopDialog();
    return true;
}

bool CombatReportChartDialog::scrollDown(bool page)
{
    if (windowEnd >= rowCount)
        return false;
    // A page down stops at the last row and so may overlap the page before. With 30 rows it goes
    // from 17 to 30, which shows rows 13 to 29 and repeats 13 to 16.
    windowEnd = page ? std::min(windowEnd + kChartVisibleRows, rowCount) : windowEnd + 1;
    // The new window has to be in the panels before the refresh, which would otherwise show the
    // old rows.
    fillPanels();
    refreshTopDialog();
    return true;
}

// ---- The legend ----

const char* const* chartLegendLines()
{
    // The blocked retreat line came last to the text table but stands in alphabetical place.
    static const char* const* const kLines[kChartLegendLines] = {
        &LEGEND_TEXT1,  &LEGEND_TEXT2,  &LEGEND_TEXT3,  &LEGEND_TEXT4,  &LEGEND_TEXT34, &LEGEND_TEXT5,
        &LEGEND_TEXT6,  &LEGEND_TEXT7,  &LEGEND_TEXT8,  &LEGEND_TEXT9,  &LEGEND_TEXT10, &LEGEND_TEXT11,
        &LEGEND_TEXT12, &LEGEND_TEXT13, &LEGEND_TEXT14, &LEGEND_TEXT15, &LEGEND_TEXT16, &LEGEND_TEXT17,
        &LEGEND_TEXT18, &LEGEND_TEXT19, &LEGEND_TEXT20, &LEGEND_TEXT21, &LEGEND_TEXT22, &LEGEND_TEXT23,
        &LEGEND_TEXT24, &LEGEND_TEXT25, &LEGEND_TEXT26, &LEGEND_TEXT27, &LEGEND_TEXT28, &LEGEND_TEXT29,
        &LEGEND_TEXT30, &LEGEND_TEXT31, &LEGEND_TEXT32, &LEGEND_TEXT33};
    // kLines holds the addresses of the text variables and this array their present values, read
    // again at each call, so texts set after the first call are still picked up. All callers share
    // the array. The line count has to match the entries: a larger one would leave null addresses
    // for the loop to follow.
    static const char* texts[kChartLegendLines];
    for (int i = 0; i < kChartLegendLines; ++i)
        texts[i] = *kLines[i];
    return texts;
}

CombatChartLegend::CombatChartLegend() : BaseDialog(DialogSettings{.modal = true})
{
    showCloseBox = false;
}

void CombatChartLegend::buildPanels()
{
    // The legend has no state and does not scroll, so one building serves for as long as it is
    // open.
    if (root != nullptr)
        return;
    root = makeChartRoot("CombatChartLegend");
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", LEGEND_TITLE_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    const char* const* lines = chartLegendLines();
    for (int i = 0; i < kChartLegendLines; ++i)
        root->addChildPanel(new TextComponent(0, DialogMediumFont, "String", lines[i]));
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "buttonPanel"));
    buttons->offsetX = 4;
    addExitButton(*buttons, 0, 0, STANDARD_DONE_HELP);
}
