// The scenario briefing and the end-of-scenario dialogs: the narrow wrapping, the outcome rule,
// the file they read (the loaded one, into their own copy), the picture column, the Documents
// button and the exit keys.
#include "dialogs/information/scenario_text_dialogs.h"

#include "dialogs/units/list_dialog_fixture.h"
#include "scenario_fixture.h"

#include "base/text_helpers.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/game_screen_services.h"
#include "dialogs/units/list_dialog_parts.h"
#include "model/loaded_scenario.h"
#include "options/picture_options.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Checks the narrow wrapping and the outcome rule on plain values, then the briefing and victory
// dialogs on scenario files written to a temporary tree. The fixture gives the header in memory
// other texts than the file, so each check can tell which source a dialog used. Some tests push a
// dialog and inspect it directly; those about keys and modal running queue a script step first,
// which reads the dialog and presses the key that ends the loop.
constexpr int kEscape = 27;
constexpr int kEnter = 13;

TEST(NarrowWrap, LinesOf37WithoutPadding)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<DescriptionLine> lines;
    };
    // A text that exactly fills a line still gets a second, empty one: 37 letters give {0, 37} and
    // {37, 0}. With 30 letters, a blank and 10 more, the 41 characters do not fit, so the line
    // breaks at the blank and the next starts at 31.
    const Case cases[] = {
        {"empty text: one empty line", "", {{0, 0}}},
        {"37 without a blank: the end is seen on the next line", std::string(37, 'a'), {{0, 37}, {37, 0}}},
        {"38: the last character on a second line", std::string(38, 'a'), {{0, 37}, {37, 1}}},
        {"a return first", "\r\nafter", {{0, 0}, {2, 5}}},
        {"a word of 50 cut after 37", std::string(50, 'w'), {{0, 37}, {37, 13}}},
        {"the last blank after a word breaks", std::string(30, 'x') + " " + std::string(10, 'y'), {{0, 30}, {31, 10}}},
        {"a final lone return", "end\r", {{0, 3}, {4, 0}}},
        {"a bar breaks the line", "Osk.|A small", {{0, 4}, {5, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument of 1 takes away the padding to 24 lines, which is why even the empty
        // text gives a single line.
        const std::vector<DescriptionLine> lines = wrapDescription(c.text, kNarrowDescriptionWidth, 1);
        // Fatal, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].start, c.lines[i].start) << i;
            EXPECT_EQ(lines[i].length, c.lines[i].length) << i;
        }
    }
}

TEST(ScenarioOutcome, LevelFromMarginAndHexPoints)
{
    struct Case {
        int margin;
        int hexPoints;
        ScenarioOutcome outcome;
    };
    // The level is five times the margin divided by the hex points plus one, truncated toward
    // zero. A level of 0 is a draw, a negative one goes to force 1 and a positive one to force 2.
    // With 100 hex points a margin of 20 gives 100 / 101 = 0, and 21 gives 105 / 101 = 1.
    const Case cases[] = {
        {0, 0, ScenarioOutcome::Draw},
        {0, 100, ScenarioOutcome::Draw},
        {-1, 0, ScenarioOutcome::Force1Wins},   // no hex points: any margin decides
        {1, 0, ScenarioOutcome::Force2Wins},
        {20, 100, ScenarioOutcome::Draw},        // 100 / 101 truncates to 0
        {-20, 100, ScenarioOutcome::Draw},       // toward zero, not down
        {21, 100, ScenarioOutcome::Force2Wins},  // 105 / 101 = 1
        {-21, 100, ScenarioOutcome::Force1Wins},
        {2000000000, 0, ScenarioOutcome::Force2Wins},  // five-fold past the int range
        {5, -1, ScenarioOutcome::Force2Wins},          // a hostile total: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenarioOutcome(c.margin, c.hexPoints), c.outcome) << c.margin << " " << c.hexPoints;
}

// A scenario file of the current format with the header texts set by `fill`.
void writeScenario(const std::filesystem::path& path, const std::function<void(ScenarioHeader&)>& fill)
{
    std::filesystem::create_directories(path.parent_path());
    // Starts from a complete file image with empty tables, since the header alone would not make a
    // whole scenario file.
    loader_test::FileImage image = loader_test::zeroFileImage({151, 3, 4}, "ZRVC NM scenario", false);
    auto* header = reinterpret_cast<ScenarioHeader*>(image.bytes.data());
    header->fileType = 2;
    // Runs after the default file type is set, so a caller may replace that as well.
    fill(*header);
    // In a helper a fatal check leaves just the helper; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(loader_test::writeGzip(path, image.bytes));
}

// Clears the whole field first, so no tail of a longer earlier text remains, then copies at most
// size - 1 bytes. The last byte thus stays zero as the terminator. The size must be at least 1.
void setText(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Saves the global header, loaded path and contrast before each test and restores them afterwards,
// so tests may change them freely.
class ScenarioTextDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, around this class's own changes.
        ListDialogTest::SetUp();
        savedHeader_ = scenarioFile.header;
        savedPath_ = loadedScenarioPath();
        savedContrast_ = pictureOptions.textContrast;
        // Not restored in TearDown: the destructor of the tree puts the earlier active folder
        // back.
        setActiveScenarioFolder(tree.installScenarios().string());
        setText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Memory Title");
        setText(scenarioFile.header.description, sizeof scenarioFile.header.description, "memory text");
        // Starts with no file loaded; a test that wants one calls loadedKursk or sets the path
        // itself.
        setLoadedScenarioPath("");
    }
    void TearDown() override
    {
        pictureOptions.textContrast = savedContrast_;
        scenarioFile.header = savedHeader_;
        setLoadedScenarioPath(savedPath_);
        ListDialogTest::TearDown();
    }

    // A scenario "Kursk" in the active folder, loaded as the shell would have loaded it.
    std::filesystem::path loadedKursk(const std::string& description, const std::string& win = "north wins",
                                      const std::string& lose = "south wins", const std::string& draw = "nobody wins")
    {
        const std::filesystem::path path = tree.installScenarios() / "Kursk.sce";
        writeScenario(path, [&](ScenarioHeader& h) {
            setText(h.name, sizeof h.name, "Kursk");
            setText(h.description, sizeof h.description, description);
            setText(h.outcomesWin, sizeof h.outcomesWin, win);
            setText(h.outcomesLose, sizeof h.outcomesLose, lose);
            setText(h.outcomesDraw, sizeof h.outcomesDraw, draw);
        });
        // Only the path is set. The header in memory keeps its "Memory Title", so file and memory
        // stay distinguishable.
        setLoadedScenarioPath(path.string());
        return path;
    }

    // Needs an open dialog, and throws std::bad_cast when the topmost one is of another type.
    static ScenarioTextDialog& top() { return dynamic_cast<ScenarioTextDialog&>(*dialogStack().back()); }
    // Walks from the rows through their cells and the panels inside them to the text components. A
    // hidden text is reported as "(hidden)" instead of being dropped, so it still counts in the
    // comparison. Cells that are not stack panels, such as spacers, add nothing.
    static std::vector<std::string> shownRows(const ScenarioTextColumn& column)
    {
        std::vector<std::string> rows;
        for (const ComponentPtr& row : column.dataPanel->children)
            for (const ComponentPtr& cell : dynamic_cast<BaseStackPanel&>(*row).children)
                if (auto* panel = dynamic_cast<BaseStackPanel*>(cell.get()))
                    for (const ComponentPtr& text : panel->children)
                        if (auto* t = dynamic_cast<TextListComponent*>(text.get()))
                            rows.push_back(t->visible ? t->text : "(hidden)");
        return rows;
    }
    static bool hasText(const std::string& text)
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown, so the temporary
    // folders outlast each use of them.
    ScenarioTree tree;

private:
    ScenarioHeader savedHeader_{};
    std::string savedPath_;
    int savedContrast_ = 0;
};

TEST_F(ScenarioTextDialogTest, BriefingCommandShowsTheLoadedFilesTextAndEitherKeyCloses)
{
    // 41 characters, wider than the 37 of a line, so the briefing must show two rows split at the
    // blank.
    loadedKursk(std::string(30, 'a') + " " + std::string(10, 'b'));
    for (int k : {kEscape, kEnter}) {
        // Proves that the step ran to its end. Without it a step that was never called would let
        // its checks pass unnoticed.
        bool seen = false;
        script.add([&] {
            ASSERT_EQ(dialogCount(), 1);
            EXPECT_EQ(top().dialogId(), kGameDescriptionId);
            EXPECT_EQ(std::string(top().root->name), "GameSelectDescription");
            EXPECT_TRUE(hasText("SCENARIO BRIEFING"));
            EXPECT_TRUE(hasText("Kursk"));
            EXPECT_EQ(shownRows(*top().leftColumn), (std::vector<std::string>{std::string(30, 'a'), std::string(10, 'b')}));
            // The picture side holds no copy of the text: an unseen spacer gives it the height.
            EXPECT_EQ(shownRows(*top().rightColumn), std::vector<std::string>{});
            EXPECT_EQ(top().leftColumn->visibleRows, kDescriptionRows);
            EXPECT_FALSE(top().showCloseBox);
            seen = true;
            ScriptedSteps::pressKey(k);
        });
        // The step has to be queued before this call, since the dialog is expected to be closed
        // again when it returns.
        EXPECT_TRUE(openDialogByClass("GameDescription", DialogOpening::Show, 0));
        EXPECT_TRUE(seen) << k;
        EXPECT_EQ(dialogCount(), 0) << k;
    }
}

TEST_F(ScenarioTextDialogTest, FileIsReadIntoTheDialogsCopyOnly)
{
    loadedKursk("from the file");
    // Pushed directly without a modal loop, so the test can look at the dialog while it stays
    // open. The header in memory is passed as the fallback.
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    EXPECT_TRUE(top().fileRead);
    EXPECT_EQ(top().lineText(0), "from the file");
    // The game in memory keeps its own header.
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Memory Title");
    EXPECT_EQ(boundedText(scenarioFile.header.description, sizeof scenarioFile.header.description), "memory text");
}

TEST_F(ScenarioTextDialogTest, UnreadableFileFallsBackToTheGivenHeader)
{
    struct Case {
        const char* what;
        std::function<std::string()> path;
    };
    // Paths are given as functions so that each is worked out, and the junk file written, only
    // when its case runs.
    const Case cases[] = {
        {"nothing loaded", [] { return std::string(); }},
        {"missing file", [this] { return (tree.installScenarios() / "gone.sce").string(); }},
        {"not a game file",
         [this] {
             const auto p = tree.installScenarios() / "junk.sce";
             std::filesystem::create_directories(p.parent_path());
             // Starts with the same letters "ZRV" as the text the valid images are built with, but
             // is plain text and not gzip.
             std::ofstream(p) << "ZRV? this is no scenario";
             return p.string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLoadedScenarioPath(c.path());
        pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
        EXPECT_FALSE(top().fileRead);
        EXPECT_EQ(top().lineText(0), "memory text");
        EXPECT_TRUE(hasText("Memory Title"));
        // Closes the dialog so that top() in the next round finds the new one.
        closeDialog();
    }
}

TEST_F(ScenarioTextDialogTest, UnterminatedDescriptionIsBoundedByItsField)
{
    writeScenario(tree.installScenarios() / "Long.sce", [](ScenarioHeader& h) {
        setText(h.name, sizeof h.name, "Long");
        // Filled directly, because setText would leave a terminator at the end.
        std::memset(h.description, 'z', sizeof h.description);  // no terminator, no blank
    });
    setLoadedScenarioPath((tree.installScenarios() / "Long.sce").string());
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    ASSERT_TRUE(top().fileRead);
    int covered = 0;
    for (const DescriptionLine& line : top().lines())
        covered += line.length;
    // With no blank or break to skip, the line lengths add up to the characters taken from the
    // field. Reading on into the fields behind it would make the sum larger.
    EXPECT_EQ(covered, static_cast<int>(kDescriptionTextLimit));
    EXPECT_EQ(top().lineText(0), std::string(37, 'z'));
}

TEST_F(ScenarioTextDialogTest, DocumentsButtonShowsWhetherTheScenarioHasADocument)
{
    loadedKursk("text");
    // Title in memory, scenario file and the document written below now share the one name
    // "Kursk".
    setText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Kursk");
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    // The two pictures exclude each other, so both are checked each time: one must be present and
    // the other absent.
    EXPECT_NE(picture(kNoDocumentsPicture), nullptr);
    EXPECT_EQ(picture(kDocumentsPicture), nullptr);
    closeDialog();
    // The temporary stream closes at the end of this statement, so the document is on disk before
    // the next dialog is built.
    std::ofstream(tree.installScenarios() / "Kursk.txt") << "notes";
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    EXPECT_NE(picture(kDocumentsPicture), nullptr);
    EXPECT_EQ(picture(kNoDocumentsPicture), nullptr);
}

TEST_F(ScenarioTextDialogTest, KeptHeaderFollowsTheFileOnDisk)
{
    const std::filesystem::path path = loadedKursk("first text");
    // Kept on the heap because the header is large; its text fields would take much of a stack
    // frame.
    auto header = std::make_unique<ScenarioHeader>();
    ASSERT_TRUE(readKeptHeaderOfFile(path.string(), *header));
    EXPECT_STREQ(header->description, "first text");
    // The same length, written later: the kept copy is stale and the file is read again.
    const auto written = std::filesystem::last_write_time(path);
    // Writes the same path again with a text of equal length, so the length of the text gives no
    // hint of the change.
    loadedKursk("other text");
    // Both writes could fall within one tick of the file system's clock. Moving the date two
    // seconds on makes the change visible for certain.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
    ASSERT_TRUE(readKeptHeaderOfFile(path.string(), *header));
    EXPECT_STREQ(header->description, "other text");
    // A file gone is no header, whatever was kept.
    std::filesystem::remove(path);
    // A failed read returns false and must not touch the caller's header, which the next line
    // confirms.
    EXPECT_FALSE(readKeptHeaderOfFile(path.string(), *header));
    EXPECT_STREQ(header->description, "other text") << "left as it was";
}

TEST_F(ScenarioTextDialogTest, PictureColumnHasNoBackgroundAtMaximumContrast)
{
    loadedKursk("text");
    // At this setting neither the picture nor the column's background may be there; the second
    // half repeats the check at 0.
    pictureOptions.textContrast = 2;
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    EXPECT_FALSE(top().picture->hasImage());
    EXPECT_EQ(top().rightColumn->dataPanel->backgroundBitmap, nullptr);
    closeDialog();
    pictureOptions.textContrast = 0;
    pushDialog(std::make_shared<GameDescription>(scenarioFile.header));
    // The placeholder sheets stand in for the scenario's own picture.
    if (top().picture->hasImage()) {
        // Compares addresses: the column must draw the dialog's own picture object, not a copy.
        EXPECT_EQ(top().rightColumn->dataPanel->backgroundBitmap, top().picture.get());
    }
}

TEST_F(ScenarioTextDialogTest, VictoryShowsTheOutcomesTextFromTheLoadedFile)
{
    // The briefing differs from the three outcome texts, so a dialog that showed the wrong field
    // would be noticed.
    loadedKursk("briefing", "north wins", "south wins", "nobody wins");
    const struct {
        ScenarioOutcome outcome;
        const char* text;
    } cases[] = {
        {ScenarioOutcome::Force1Wins, "north wins"},
        {ScenarioOutcome::Force2Wins, "south wins"},
        {ScenarioOutcome::Draw, "nobody wins"},
    };
    for (const auto& c : cases) {
        pushDialog(std::make_shared<GameVictory>(scenarioFile.header, c.outcome));
        EXPECT_EQ(top().dialogId(), kGameVictoryId);
        EXPECT_EQ(std::string(top().root->name), "GameVictory");
        // The whole list is compared, so the texts of the other two outcomes must not appear
        // beside the right one.
        EXPECT_EQ(shownRows(*top().leftColumn), std::vector<std::string>{c.text});
        EXPECT_EQ(top().leftColumn->visibleRows, kVictoryRows);
        EXPECT_TRUE(hasText("END OF SCENARIO"));
        EXPECT_TRUE(hasText("Memory Title"));  // the title of the game in play
        closeDialog();
    }
}

TEST_F(ScenarioTextDialogTest, GameOverRunsTheVictoryDialogModally)
{
    loadedKursk("briefing", "north wins", "south wins", "nobody wins");
    // Lives outside the step so that it can be checked after the dialog is gone. It stays empty if
    // the step never ran, and the comparison then fails.
    std::vector<std::string> shown;
    script.add([&] {
        ASSERT_EQ(dialogCount(), 1);
        shown = shownRows(*top().leftColumn);
        ScriptedSteps::pressKey(kEnter);
    });
    // Works out the outcome itself instead of being given one: a margin of 0 gives level 0
    // whatever the hex points, hence the draw text.
    showVictoryDialog();
    // No victory points in the tables: a draw.
    EXPECT_EQ(shown, std::vector<std::string>{"nobody wins"});
    EXPECT_EQ(dialogCount(), 0);
}

}  // namespace
}  // namespace zarvonne::test
