// The dialogs that show lines of text as a scrolling list under a title, with an exit button:
// the news summary and the diplomatic message. Both open at their last line.
#pragma once

#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GameFont;

// The rows a text list shows at a time.
inline constexpr int kTextListRows = 16;
// A shown line is cut to this many characters, the last three of them "...".
inline constexpr int kTextListLineChars = 74;

// A list of text lines with a cursor row. A step down puts the cursor one row below the window's
// next row, so the window moves two rows; a step up puts it just above the window, which moves
// one row. The framework's other text lists step the same way.
class TextLinesListPanel : public BaseScrollingStackPanel {
public:
    TextLinesListPanel(const char* name, GameFont& font);

    // The line `row` as it is kept; the list cuts it for display.
    virtual std::string lineText(int row) const = 0;

    int selectedRow() const override { return cursor; }
    void setSelectedRow(int row) override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    int cursor = 0;
    GameFont& font;
};

// The news log as a list ("NewsDialogStackPanelLeft").
class NewsDialogStackPanel : public TextLinesListPanel {
public:
    NewsDialogStackPanel();
    const char* typeName() const override { return "NewsDialogStackPanel"; }
    int rowCount() const override;
    std::string lineText(int row) const override;
};

// A message's lines as a list ("DiplomacyDialogStackPanelLeft"); the lines belong to the dialog.
class DiplomacyDialogStackPanel : public TextLinesListPanel {
public:
    explicit DiplomacyDialogStackPanel(const std::vector<std::string>& lines);
    const char* typeName() const override { return "DiplomacyDialogStackPanel"; }
    int rowCount() const override { return static_cast<int>(lines.size()); }
    std::string lineText(int row) const override;

    const std::vector<std::string>& lines;
};

// The dialog around a text list: title, dividers, the list opened at its end, the exit button.
class TextLinesDialog : public BaseDialog {
public:
    explicit TextLinesDialog(bool restorePointerOnClose, int pointerTargetId = kNoPointerTarget);
    void buildPanels() override;

    // The list once built.
    TextLinesListPanel* list = nullptr;

protected:
    virtual const char* title() const = 0;
    virtual std::shared_ptr<TextLinesListPanel> makeList() = 0;
};

// The news summary: the message log's lines, oldest first.
class NewsDialogNew : public TextLinesDialog {
public:
    explicit NewsDialogNew(bool restorePointerOnClose) : TextLinesDialog(restorePointerOnClose) {}
    int dialogId() const override { return 40; }

protected:
    const char* title() const override;
    std::shared_ptr<TextLinesListPanel> makeList() override;
};

// The most lines and the longest line a diplomatic message keeps: the other player writes it, so
// it is bounded before the list measures its rows.
inline constexpr std::size_t kDiplomacyMaxLines = 2000;
inline constexpr std::size_t kDiplomacyMaxLineBytes = 1000;

// The lines of a message: split at line feeds (a final one adds no empty line, two in a row give
// one, the carriage return before each stays), at most kDiplomacyMaxLines lines of at most
// kDiplomacyMaxLineBytes bytes.
std::vector<std::string> diplomacyLines(std::string_view text);

// The diplomatic message of an online game.
class DiplomacyDialog : public TextLinesDialog {
public:
    DiplomacyDialog(std::string_view text, bool restorePointerOnClose, int pointerTargetId);
    int dialogId() const override { return 20; }

    std::vector<std::string> lines;

protected:
    const char* title() const override;
    std::shared_ptr<TextLinesListPanel> makeList() override;
};

// The news summary, pushed (the caller goes on) or shown (the caller waits until it closes),
// the pointer put back where it was on closing when `restorePointer`.
void openNewsDialog(bool show, bool restorePointer);

// Where the diplomatic message comes from: the online client's pouch of the current game,
// registered by the shell at start-up; without one there is no message.
std::function<std::string()>& diplomacyTextSource();
// The diplomatic message pushed; nothing when the text is empty. True when it opened.
bool pushDiplomacyDialog();
