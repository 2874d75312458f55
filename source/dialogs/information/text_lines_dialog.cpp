// The news summary and the diplomatic message: a title, a scrolling list of text lines opened at
// its end, and the exit button.
#include "dialogs/information/text_lines_dialog.h"

#include "base/text_helpers.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "base/game_host.h"
#include "model/turn_reports.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Shows lines of text in a scrolling list inside a common dialog frame. The base dialog builds
// title, list and exit button once, asking its derived class for the title and the list; the list
// asks its own subclass for each line and shortens it for display only. News lines are read from
// the shared message log at each request, while a diplomatic message is split and bounded when its
// dialog is constructed, and its list merely refers to the dialog's vector.
StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int width, int style,
                           const char* name, int marginX, int marginY)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, width, -1, style, name));
    panel->marginX = marginX;
    panel->marginY = marginY;
    return panel;
}

// The clamp keeps a row below this count inside the log array, whatever the stored counter holds:
// a negative counter gives 0, one too large gives kMessageLogLines.
int newsLineCount() { return std::clamp<int>(messageLogLineCount, 0, kMessageLogLines); }

}  // namespace

// ---- The list ----

TextLinesListPanel::TextLinesListPanel(const char* name, GameFont& font)
    : BaseScrollingStackPanel(0, kSizeStretch, -1, 0, kTextListRows, false, name), font(font)
{
}

// Steps are recognised by comparing with the old cursor; any other row is taken as given. With
// rows 10 to 25 in the window and the cursor on 12, a request for 13 becomes 10 + 16 + 1 = 27 and
// a request for 11 becomes 9.
void TextLinesListPanel::setSelectedRow(int row)
{
    if (row == cursor + 1)
        row = firstRow + visibleRows + 1;
    else if (row == cursor - 1)
        row = firstRow - 1;
    // With 20 rows, a target of 27 ends on 19. The inner max keeps the upper bound at 0 for an
    // empty list, since std::clamp needs bounds in order; the cursor is then 0 although no such
    // row exists, and lineText() answers it with an empty string.
    cursor = std::clamp(row, 0, std::max(0, cachedRowCount() - 1));
}

std::shared_ptr<BaseStackPanel> TextLinesListPanel::createDataPanel()
{
    auto panel = std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "GameDescriptionData");
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

void TextLinesListPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // The text keeps its own width, at the row's left edge and centred in its height: nothing
    // above the list gives a stretched line a width, so one would collapse to nothing in the
    // list's middle. The widest line sets the list's width.
    auto* cell = rowPanel.addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, nullptr));
    // Measured when a layout asks: the column measure builds every row, the window only a few.
    auto* text = cell->addChildPanel(
        new TextListComponent(SizeAtLayout{}, shortenText(lineText(row), kTextListLineChars), 0, font, "TextList"));
    text->updateTextSizeAtLayout(row, 7);
    text->marginX = 0;
    text->marginY = font.Spacing;
}

NewsDialogStackPanel::NewsDialogStackPanel() : TextLinesListPanel("NewsDialogStackPanelLeft", DialogMediumFont) {}

int NewsDialogStackPanel::rowCount() const { return newsLineCount(); }

std::string NewsDialogStackPanel::lineText(int row) const
{
    // The count is read afresh here, so a row that was valid when the list was measured yields an
    // empty line if the log has shrunk since.
    if (row < 0 || row >= newsLineCount())
        return {};
    // A line read from a saved game may fill its field without a terminator.
    return std::string(boundedText(messageLogLines[row], sizeof messageLogLines[row]));
}

// Only a reference is kept: the vector must outlive the list, and a temporary must not be passed.
DiplomacyDialogStackPanel::DiplomacyDialogStackPanel(const std::vector<std::string>& lines)
    : TextLinesListPanel("DiplomacyDialogStackPanelLeft", DocumentFont), lines(lines)
{
}

std::string DiplomacyDialogStackPanel::lineText(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= lines.size())
        return {};
    return lines[static_cast<std::size_t>(row)];
}

// ---- The dialog ----

TextLinesDialog::TextLinesDialog(bool restorePointerOnClose, int pointerTargetId)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose, .pointerTargetId = pointerTargetId})
{
    showCloseBox = false;
}

// title(), makeList() and dialogId() are answered by the derived class, which the base constructor
// could not reach yet; hence the tree is built here, after construction.
void TextLinesDialog::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->paddingTop += 2;
    root->paddingBottom += 2;
    auto* titlePanel = addPanel(*root, false, 1, -1, 0, "titlePanel", 0, 0);
    titlePanel->addChildPanel(new TitleComponent(2, TitleFont, "Title", title()));
    titlePanel->addChildPanel(new TopFixedDividerComponent());
    auto* outer = addPanel(*root, true, 1, -1, 2, "outerPanel", 4, 4);
    auto* main = addPanel(*outer, true, 0, kSizeStretch, 0, "mainPanel", 0, 0);
    auto* unit = addPanel(*main, false, 0, kSizeStretch, 2, "unitPanel", 0, 0);
    std::shared_ptr<TextLinesListPanel> made = makeList();
    // A plain pointer for access only; the panel tree shares ownership of the list and keeps it
    // alive.
    list = made.get();
    unit->addChildPanel(made);
    buildListBody(*list);
    // Opens on the newest lines: the cursor on the last one, the window on the last rows.
    list->rowCountCache = -1;
    list->scrollTo(list->cachedRowCount());
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons = addPanel(*root, true, 1, -1, 0, "buttonPanel", 4, 0);
    addExitButton(*buttons, 7, 0, EXIT_NEWS_HELP);
}

const char* NewsDialogNew::title() const { return NEWS_TITLE_STRING; }

std::shared_ptr<TextLinesListPanel> NewsDialogNew::makeList() { return std::make_shared<NewsDialogStackPanel>(); }

std::vector<std::string> diplomacyLines(std::string_view text)
{
    std::vector<std::string> lines;
    bool cut = false;
    std::size_t start = 0;
    // A final line feed leaves `start` at the text's size and ends the loop, so it adds no line.
    // For "a", two line feeds and "b", `start` goes 0, 2, 3, 5 and the lines are "a", an empty one
    // and "b".
    while (start < text.size()) {
        // Tested only while text remains, so a message of exactly the maximum number of lines does
        // not count as cut.
        if (lines.size() == kDiplomacyMaxLines) {
            cut = true;
            break;
        }
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The excess is dropped, not wrapped: a line of 1200 bytes keeps its first 1000, and the
        // next line starts after its line feed.
        if (line.size() > kDiplomacyMaxLineBytes) {
            line = line.substr(0, kDiplomacyMaxLineBytes);
            cut = true;
        }
        // Copies the bytes out of the view, so the caller's text may go once this function
        // returns.
        lines.emplace_back(line);
        start = end + 1;
    }
    // Logged once per message, however many lines were shortened.
    if (cut)
        gameHost().logLine("Dialog:", printfText("Diplomatic message cut to %zu lines of %zu bytes", kDiplomacyMaxLines,
                                              kDiplomacyMaxLineBytes));
    return lines;
}

DiplomacyDialog::DiplomacyDialog(std::string_view text, bool restorePointerOnClose, int pointerTargetId)
    : TextLinesDialog(restorePointerOnClose, pointerTargetId), lines(diplomacyLines(text))
{
}

const char* DiplomacyDialog::title() const { return DIPLOMACY_TITLE_STRING; }

std::shared_ptr<TextLinesListPanel> DiplomacyDialog::makeList()
{
    // Passes the dialog's own member, which the list goes on referring to.
    return std::make_shared<DiplomacyDialogStackPanel>(lines);
}

// ---- Openers ----

void openNewsDialog(bool show, bool restorePointer)
{
    auto dialog = std::make_shared<NewsDialogNew>(restorePointer);
    if (show)
        showDialog(dialog);
    else
        pushDialog(dialog);
}

std::function<std::string()>& diplomacyTextSource()
{
    // Created at the first call, so the source can be registered without regard to the order in
    // which other files' globals are initialised.
    static std::function<std::string()> source;
    return source;
}

bool pushDiplomacyDialog()
{
    // The source is tested before it is called, because calling an empty std::function throws.
    const std::string text = diplomacyTextSource() ? diplomacyTextSource()() : std::string();
    // Only a text without any bytes stops here; a lone line feed still opens the dialog, with one
    // empty line.
    if (text.empty())
        return false;
    return pushDialog(std::make_shared<DiplomacyDialog>(text, true, kNoPointerTarget));
}
