// The news summary and the diplomatic message: the lines they show, where they open, the
// cursor's steps, the exit keys, and when they open at all.
#include "dialogs/information/text_lines_dialog.h"

#include "dialogs/units/list_dialog_fixture.h"

#include "app/window_host.h"
#include "base/game_host.h"
#include "base/text_helpers.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/units/list_dialog_parts.h"
#include "model/turn_reports.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Fills the news log or replaces the source of the diplomatic text, opens the matching dialog, and
// reads the visible rows and the list's cursor back. Both dialogs share one list panel with a
// window of sixteen rows, opened at the end of the text. The log, the shown counts and the text
// source are globals, so the fixture resets or restores them around each test. The splitting of a
// message into lines is a plain function and is tested without a dialog.
constexpr int kEscape = 27;
constexpr int kEnter = 13;

void fillNewsLog(int count)
{
    // Clears the whole log, so text from a longer earlier fill does not remain behind the new
    // lines.
    std::memset(messageLogLines, 0, sizeof messageLogLines);
    for (int i = 0; i < count; ++i)
        copyBoundedText(messageLogLines[i], sizeof messageLogLines[i], "line " + std::to_string(i));
    messageLogLineCount = count;
}

class TextLinesDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        ListDialogTest::SetUp();
        savedSource_ = diplomacyTextSource();
        fillNewsLog(0);
        // With nothing shown to either force, any line put in the log counts as new.
        lastShownNewsCount[0] = 0;
        lastShownNewsCount[1] = 0;
    }
    void TearDown() override
    {
        diplomacyTextSource() = savedSource_;
        fillNewsLog(0);
        ListDialogTest::TearDown();
    }

    // A dialog of another type makes this cast throw, and the stack must not be empty, so tests
    // check the dialog count where it could be.
    static TextLinesDialog& top() { return dynamic_cast<TextLinesDialog&>(*dialogStack().back()); }
    // The texts of the shown rows, top to bottom.
    static std::vector<std::string> shownRows()
    {
        std::vector<std::string> rows;
        for (TextListComponent* t : allInTopDialog<TextListComponent>())
            rows.push_back(t->text);
        return rows;
    }
    // Both ends are included: 5 to 20 gives sixteen rows.
    static std::vector<std::string> numbered(int first, int last, const std::string& prefix = "line ")
    {
        std::vector<std::string> rows;
        for (int i = first; i <= last; ++i)
            rows.push_back(prefix + std::to_string(i));
        return rows;
    }
    void openDiplomacy(const std::string& text)
    {
        // The text is captured by value, so the source keeps working after the caller's string is
        // gone.
        diplomacyTextSource() = [text] { return text; };
        openDialogByClass("DiplomacyDialog", DialogOpening::Push, 1);
    }

private:
    std::function<std::string()> savedSource_;
};

TEST_F(TextLinesDialogTest, EmptyNewsShowsTitleAndExitOnly)
{
    // Opened by its class the dialog appears even with an empty log, unlike at the start of a
    // side's turn.
    EXPECT_TRUE(openDialogByClass("NewsDialogNew", DialogOpening::Push, 1));
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(top().dialogId(), 40);
    EXPECT_EQ(std::string(top().root->name), "NewsDialog");
    EXPECT_EQ(std::string(top().list->name), "NewsDialogStackPanelLeft");
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(top().list->cursor, 0);
    EXPECT_NE(picture(0), nullptr);
    EXPECT_EQ(picture(0)->id, kExitButtonId);
    EXPECT_FALSE(top().showCloseBox);
    std::vector<std::string> all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "NEWS SUMMARY"), all.end());
}

TEST_F(TextLinesDialogTest, NewsOpensAtTheNewestLines)
{
    fillNewsLog(500);
    pushDialog(std::make_shared<NewsDialogNew>(true));
    // Sixteen rows are shown, so the first is 500 - 16 = 484.
    EXPECT_EQ(shownRows(), numbered(484, 499));
    EXPECT_EQ(top().list->cursor, 499);
    EXPECT_EQ(top().list->firstRow, 484);
}

TEST_F(TextLinesDialogTest, StepsMoveTheWindowTwoRowsDownAndOneUp)
{
    fillNewsLog(100);
    pushDialog(std::make_shared<NewsDialogNew>(true));
    TextLinesListPanel& list = *top().list;
    ASSERT_EQ(list.firstRow, 84);
    struct Step {
        int delta;
        int firstRow;
        int cursor;
    };
    // A step up moves the window by one and puts the cursor on its first row. A step down counts
    // from the last row: with 81 to 96 shown the cursor goes to 96 + 2 = 98, which pulls the
    // window to 83. The next one would reach 100 but is held at 99, the last line, with the window
    // at 84.
    const Step steps[] = {
        {-1, 83, 83}, {-1, 82, 82}, {-1, 81, 81},
        {1, 83, 98},   // the cursor lands two rows below the window
        {1, 84, 99},   // held by the end of the list
        {1, 84, 99},
    };
    for (const Step& s : steps) {
        list.scrollBy(s.delta);
        EXPECT_EQ(list.firstRow, s.firstRow) << s.delta;
        EXPECT_EQ(list.cursor, s.cursor) << s.delta;
    }
    EXPECT_EQ(shownRows(), numbered(84, 99));
}

TEST_F(TextLinesDialogTest, EscapeAndEnterCloseEither)
{
    fillNewsLog(3);
    // The diplomatic message is opened right after the news, so each key is tried on both dialogs.
    for (int k : {kEscape, kEnter}) {
        pushDialog(std::make_shared<NewsDialogNew>(true));
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
        openDiplomacy("a\r\nb");
        ASSERT_EQ(dialogCount(), 1);
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
    }
}

TEST_F(TextLinesDialogTest, NewsLinesAreTextBoundedByTheirField)
{
    fillNewsLog(2);
    // The percent signs must come through unchanged, which they would not if the line were used as
    // a format string.
    copyBoundedText(messageLogLines[0], sizeof messageLogLines[0], "100% of %s %n taken");
    // With the whole field filled and no terminator, a reader that looks for the end of the string
    // would run into the memory behind it; the field's size has to bound it.
    std::memset(messageLogLines[1], 'x', sizeof messageLogLines[1]);  // no terminator
    pushDialog(std::make_shared<NewsDialogNew>(true));
    const std::vector<std::string> rows = shownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "100% of %s %n taken");
    // A long row is cut to 71 characters and three dots, 74 in all.
    EXPECT_EQ(rows[1], std::string(71, 'x') + "...");
}

TEST_F(TextLinesDialogTest, NewsOpensAtASideStartOnlyWhenNew)
{
    WindowHost host;
    int opened = 0;
    // Runs one side start and returns 1 if the news opened, otherwise 0. The step is queued
    // beforehand because the call waits while a dialog is open.
    const auto sideStart = [&](int force) {
        const int before = opened;
        script.add([&] {
            // The same step also runs when nothing opened, and then it must neither count nor
            // press a key.
            if (dialogCount() == 1) {
                ++opened;
                ScriptedSteps::pressKey(kEscape);
            }
        });
        host.showGameDialog(GameDialog::News, force);
        // A step left over when nothing opened: run it now, with nothing to close.
        while (!script.empty())
            script.take(kScriptStep);
        return opened - before;
    };
    EXPECT_EQ(sideStart(0), 0);  // an empty log is nothing new
    fillNewsLog(5);
    EXPECT_EQ(sideStart(0), 1);
    // Showing the news stores the log's length for that force, and the next call finds 5 against 5
    // and opens nothing.
    EXPECT_EQ(lastShownNewsCount[0], 5);
    EXPECT_EQ(sideStart(0), 0);
    EXPECT_EQ(sideStart(1), 1);  // each force keeps its own count
    EXPECT_EQ(dialogCount(), 0);
}

TEST(DiplomacyLines, SplitAtLineFeeds)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line feed ends a line, so two of them alone make two empty lines, while text without one
    // is a line by itself.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one\r"}},                 // a final break adds no line; the CR stays
        {"one\r\ntwo", {"one\r", "two"}},
        {"one\r\n\r\ntwo", {"one\r", "\r", "two"}},  // two breaks give an empty line
        {"\n\n", {"", ""}},
        {"50% %s %n", {"50% %s %n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diplomacyLines(c.text), c.lines) << c.text;
}

TEST(DiplomacyLines, HostileSizesAreBounded)
{
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "x\n";
    // A hundred thousand short lines are cut off at the limit on the number of lines.
    EXPECT_EQ(diplomacyLines(many).size(), kDiplomacyMaxLines);
    // The first line has 1048576 bytes. What exceeds the limit is dropped and does not spill over
    // into a line of its own, which is why "next" comes second.
    const std::vector<std::string> huge = diplomacyLines(std::string(1 << 20, 'y') + "\nnext");
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_EQ(huge[0].size(), kDiplomacyMaxLineBytes);
    EXPECT_EQ(huge[1], "next");
}

TEST_F(TextLinesDialogTest, DiplomacyOpensAtTheEndOfTheMessage)
{
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    openDiplomacy(text);
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(top().dialogId(), 20);
    EXPECT_EQ(std::string(top().root->name), "DiplomacyDialog");
    EXPECT_EQ(std::string(top().list->name), "DiplomacyDialogStackPanelLeft");
    // Twenty rows in a window of sixteen leave 5 to 20. The text counts from 1 and the cursor from
    // 0, so row 20 is cursor 19.
    std::vector<std::string> expected = numbered(5, 20, "row ");
    // The split is at the line feed alone, so each row still ends with its carriage return.
    for (std::string& row : expected)
        row += "\r";
    EXPECT_EQ(shownRows(), expected);
    EXPECT_EQ(top().list->cursor, 19);
    std::vector<std::string> all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "DIPLOMATIC MESSAGE"), all.end());
    closeAllDialogs();

    openDiplomacy("short one\nshort two\nshort three");
    // A message shorter than the window is shown whole, from its first line.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"short one", "short two", "short three"}));
}

TEST_F(TextLinesDialogTest, DiplomacyCutsLongLinesForDisplay)
{
    openDiplomacy(std::string(80, 'a'));
    // Eighty characters are over the limit, so the same cut as for the news applies.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{std::string(71, 'a') + "..."}));
}

TEST_F(TextLinesDialogTest, NoMessageOpensNothing)
{
    // Calling an empty std::function throws, so the source has to be tested before it is asked for
    // its text.
    diplomacyTextSource() = nullptr;
    openDialogByClass("DiplomacyDialog", DialogOpening::Push, 1);
    EXPECT_EQ(dialogCount(), 0);
    openDiplomacy("");
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
}  // namespace zarvonne::test

namespace zarvonne::test {
namespace {

// Every shown row starts at the list's left edge, has its text's width and ends inside the box:
// a row laid out from the list's middle is cut at the box's edge.
TEST_F(TextLinesDialogTest, RowsStartAtTheListsLeftEdgeInsideTheBox)
{
    fillNewsLog(30);
    // Sixty wide letters stay under the cut at 71 characters, so the row is drawn in full and
    // tries the right edge of the box. As the last line, it is among those shown.
    copyBoundedText(messageLogLines[29], sizeof messageLogLines[29], std::string(60, 'w'));
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"news", [] { pushDialog(std::make_shared<NewsDialogNew>(true)); }},
        {"diplomacy", [this] { openDiplomacy("first line\nsecond\n" + std::string(90, 'm')); }},
    };
    for (const auto& c : cases) {
        c.open();
        ASSERT_EQ(dialogCount(), 1) << c.what;
        // These references and the row pointers belong to the open dialog and are not used after
        // Escape closes it.
        const BaseStackPanel& box = *top().root;
        const TextLinesListPanel& list = *top().list;
        const std::vector<TextListComponent*> rows = allInTopDialog<TextListComponent>();
        // Without any rows the loop below would check nothing and the test would pass.
        ASSERT_FALSE(rows.empty()) << c.what;
        for (const TextListComponent* t : rows) {
            EXPECT_EQ(t->left(), list.left()) << c.what << ": " << t->text;
            EXPECT_GT(t->effectiveWidth(), 0) << c.what << ": " << t->text;
            EXPECT_LE(t->left() + t->effectiveWidth(), box.left() + box.effectiveWidth()) << c.what << ": " << t->text;
        }
        key(kEscape);
        ASSERT_EQ(dialogCount(), 0) << c.what;
    }
}

}  // namespace
}  // namespace zarvonne::test
