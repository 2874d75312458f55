// The about box: reading the credits file, the version page, which credit rows a frame shows, and
// the box under the test clock with its timers, sounds and closing.
#include "dialogs/information/about_dialog.h"

#include "files/program_folders.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/presentation.h"
#include "graphics/screen_text.h"
#include "panels/status_line.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "dialogs/information/scroll_pictures.h"
#include "support/about_credit_steps.h"
#include "support/modal_dialog_fixture.h"
#include "support/temp_folder.h"
#include "text/game_text.h"
#include "text/program_version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace zarvonne::test {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(CreditLines, EntriesOfAtMost131CharactersFromWindows1252)
{
    TempFolder folder;
    const auto path = folder / "Credits.txt";
    const std::string a131(131, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"plain and blank lines", "*Design\n\n%Art\r\nEnd", {"*Design", "", "%Art", "End"}},
        {"200 characters", std::string(200, 'b') + "\n", {std::string(131, 'b'), std::string(69, 'b')}},
        {"exactly 131", a131 + "\nnext\n", {a131, "", "next"}},
        {"Windows-1252", "Caf\xe9 \x80\n", {"Caf\xc3\xa9 \xe2\x82\xac"}},
        {"a format in the text", "%s%n%d\n", {"%s%n%d"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        writeFile(path, c.bytes);
        EXPECT_EQ(readCreditLines(path.string()), c.lines) << c.what;
    }
    // 131 characters of two-byte letters are cut back to whole letters within 131 bytes.
    writeFile(path, std::string(131, '\xe9'));
    const std::vector<std::string> wide = readCreditLines(path.string());
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].size(), 130u);

    std::string many;
    for (int i = 0; i < 1200; ++i)
        many += "line " + std::to_string(i) + "\n";
    writeFile(path, many);
    const std::vector<std::string> lines = readCreditLines(path.string());
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines.back(), "line 998");
    EXPECT_TRUE(readCreditLines((folder / "missing.txt").string()).empty());
}

TEST(CreditRows, OnlyTheRowsInsideTheAreaAsTheWholeScrollWouldDrawThem)
{
    constexpr int top = 100;
    constexpr int height = 278;
    constexpr int base = top + height / 3;
    constexpr int lineHeight = 17;
    for (int count : {1, 3, 40}) {
        for (int frame : {1, 2, 50, 93, 400, 1000, 5001}) {
            std::vector<CreditRow> all;
            for (int i = 0; i < kCreditRepeats * count; ++i) {
                const int y = base + i * lineHeight - frame;
                if (y > top && y < top + height - lineHeight)
                    all.push_back(CreditRow{i % count, y});
            }
            EXPECT_EQ(visibleCreditRows(top, height, base, lineHeight, frame, count), all)
                << count << " lines, frame " << frame;
        }
    }
    EXPECT_TRUE(visibleCreditRows(top, height, base, lineHeight, 1, 0).empty());
}

TEST(AboutPage, VersionTitleAndCredits_TheWindowSizeOnlyInEnglish)
{
    std::vector<std::string> page = aboutPageLines();
    ASSERT_EQ(page.size(), 6u);
    EXPECT_EQ(page[0], getVersionString());
    EXPECT_EQ(page[1], "Zarvonne IV");
    EXPECT_EQ(page[2], "*** Huge Map Version ***");
    EXPECT_EQ(page[5].rfind("Current window size: ", 0), 0u) << page[5];

    char* language = const_cast<char*>(LANGUAGE);
    const std::string kept = language;
    std::strcpy(language, "Deutsch");
    page = aboutPageLines();
    std::strcpy(language, kept.c_str());
    EXPECT_EQ(page.size(), 5u);
}

class AboutDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        keptInstall_ = installFolder();
        keptDocuments_ = documentFolder();
        setProgramFolders(folder.path().string(), keptDocuments_);
        dialogSounds().playEffect = [this](const char* name) { sounds.push_back(std::string("effect ") + name); };
        dialogSounds().playMusic = [this](const std::string& track) { sounds.push_back("music " + track); };
    }
    void TearDown() override
    {
        setProgramFolders(keptInstall_, keptDocuments_);
        ModalDialogTest::TearDown();
    }
    static bool anyAboutTimer()
    {
        bool any = false;
        for (unsigned id : {kAboutStartTimer, kAboutPauseTimer, kAboutScrollTimer})
            any = platform::killTimer(mainWindow, id) || any;
        return any;
    }

    TempFolder folder;
    std::vector<std::string> sounds;

private:
    std::string keptInstall_;
    std::string keptDocuments_;
};

TEST_F(AboutDialogTest, ShowsTheVersionPageThenScrollsAndClosesItselfPastTheLastFrame)
{
    writeFile(folder / "Credits.txt", "*Credits\nSomebody\n");
    int shownLines = -1;
    std::uint8_t drawn = 0;
    script.add([&] {
        auto* about = dynamic_cast<AboutDialog*>(dialogStack().back().get());
        ASSERT_NE(about, nullptr);
        shownLines = static_cast<int>(about->creditLines.size());
        drawn = aboutBoxDrawn;
        // The whole scroll is 5,001 steps of 50 ms; the test starts near its end.
        about->frameCounter = kLastAboutFrame - 3;
    });
    const std::uint64_t start = platform::tickCount64();
    openAboutDialog();
    runModalLoop();
    const std::uint64_t elapsed = platform::tickCount64() - start;
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(shownLines, 2);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(aboutBoxDrawn, 0);
    // Two seconds on the version page, then steps of 50 ms until the counter passes 5,000.
    EXPECT_GE(elapsed, 2000u + 3u * 50u);
    EXPECT_LT(elapsed, 2000u + 5u * 50u);
    EXPECT_EQ(sounds, (std::vector<std::string>{"effect advance", "music credits", "music "}));
    EXPECT_FALSE(anyAboutTimer());
}

TEST_F(AboutDialogTest, EscapeClosesIt_NoTimerIsLeftForTheGoneDialog)
{
    for (int delay : {0, 1, 3}) {
        sounds.clear();
        std::weak_ptr<BaseDialog> gone;
        script.add([&, delay] {
            gone = dialogStack().back();
            // Some frames first: the pause and the scroll timers have started by then.
            platform::advanceTestClock(static_cast<std::uint64_t>(delay) * 2000);
        });
        script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
        openAboutDialog();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0) << delay;
        EXPECT_TRUE(gone.expired()) << delay;
        EXPECT_FALSE(anyAboutTimer()) << delay;
        EXPECT_EQ(aboutBoxDrawn, 0);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), "music ") << delay;
    }
}

// A scroll step lays each line from the picture kept of it, or draws it as text when the picture
// would differ; whatever the lines hold, the step's pixels are those of the frame drawn whole, as
// it scrolls lines in and out of the area and round to the start of the credits again.
TEST_F(AboutDialogTest, ScrollStepsFromKeptLinesEqualTheFramesDrawnWhole)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int firstFrame;
        bool everyLineLaid;  // no letters over one another
    };
    const std::vector<std::string> styles = {"*Design and programming", "A. Person", "", "%Maps and art",
                                             "B. Someone Else", "   ", "*", "%Testing"};
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(i % 7 == 0 ? "*Group " + std::to_string(i) : "Name of the credited " + std::to_string(i));
    const Case cases[] = {
        {"styles, blank and mark-only lines", styles, 1, true},
        {"letters outside ASCII", {"Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", "*Fran\xc3\xa7ois", "\xe2\x82\xac 100 gjqy"}, 1, true},
        {"overlapping letters", fitCreditLines({std::string(200, 'W')}, 384), 1, false},
        {"one line wrapping round", {"*Only one"}, 60, true},
        {"many lines, past the first round", many, 60 * 17 - 30, true},
    };
    // The program's own fonts, whose letters the toolkit shades as on the screen.
    setFontsIniFolder({});
    loadFontSettings();  // no settings file: every font at its defaults
    ASSERT_TRUE(DocumentFont.isWindowsFont());
    for (const Case& c : cases) {
        auto about = std::make_shared<AboutDialog>();
        pushDialog(about);
        about->creditLines = c.lines;
        about->frameCounter = c.firstFrame;
        about->drawFrame();  // the first credits frame is drawn whole
        const CreditSteps steps = stepCreditsAgainstWholeFrames(*about, 40);
        EXPECT_EQ(steps.differingPixels, 0) << c.what << ": pixels of the quick steps unlike the frames drawn whole";
        EXPECT_GT(steps.movedSteps, 0) << c.what << ": the letters moved";
        EXPECT_GT(about->laidLineCount() + about->drawnLineCount(), 0) << c.what;
        if (c.everyLineLaid) {
            EXPECT_EQ(about->drawnLineCount(), 0) << c.what;
        }
        closeDialog(about, 0, 0);
    }
    releaseFonts();
}

// Steps one after another put back only the part of the area the lines drew on: after a run of
// them the box holds the frame drawn whole. Lines of very different widths leave and enter the
// area during the run.
TEST_F(AboutDialogTest, ARunOfScrollStepsLeavesTheBoxAsTheFrameDrawnWhole)
{
    setFontsIniFolder({});
    loadFontSettings();
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back(i % 5 == 0 ? "*Group " + std::to_string(i) + std::string((i * 7) % 30, 'o')
                                   : "Name " + std::string((i * 11) % 40, 'n'));
    for (const int run : {1, 7, 30}) {
        SCOPED_TRACE("steps in a run: " + std::to_string(run));
        auto about = std::make_shared<AboutDialog>();
        pushDialog(about);
        about->creditLines = lines;
        about->frameCounter = 5;
        about->drawFrame();  // drawn whole
        for (int k = 0; k < run; ++k)
            about->drawFrame();
        const platform::Surface quick = about->bitmap()->clone();
        --about->frameCounter;
        about->RefreshDialog();
        const platform::Surface& whole = *about->bitmap();
        ASSERT_EQ(quick.size(), whole.size());
        int unlikeWhole = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                unlikeWhole += quick.row(y)[x] != whole.row(y)[x] ? 1 : 0;
        EXPECT_EQ(unlikeWhole, 0) << "box pixels unlike the frame drawn whole";
        EXPECT_GT(about->laidLineCount(), 0);
        EXPECT_EQ(about->drawnLineCount(), 0) << "a line drawn as text makes the step put back the whole area";
        closeDialog(about, 0, 0);
    }
    releaseFonts();
}

// What the window shows after each quick step, frame by frame, against the same frame of a box
// drawn whole: from the version page into the credits, the first frames, styled lines, a round of
// the credits leaving the top, the last lines leaving it, the picture alone after the thirty
// rounds and the last frame.
TEST_F(AboutDialogTest, TheWindowAfterEachQuickStepShowsTheFrameOfABoxDrawnWhole)
{
    ScrollPictureScreen screen;  // presented rectangles reach the window
    ASSERT_TRUE(screen.ready);
    setFontsIniFolder({});
    loadFontSettings();
    // Where the rows stand: a third down the area, a line of "Wp" and one pixel apart.
    const int lineHeight = measureText("Wp", MediumFont).height + 1;
    ASSERT_GT(lineHeight, 1);
    const int base = 278 / 3;
    const std::vector<std::string> styled = {"*Design", "%Maps and art", "A. Person", "", "*", "%Testing"};
    const std::vector<std::string> two = {"*Only two", "lines"};
    // The frame at which the last row of the thirty rounds reaches the area's top.
    const int lastRowOfTwo = base + (kCreditRepeats * 2 - 1) * lineHeight;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int wholeAt;  // the frame drawn whole; the quick steps follow it
        int steps;
    };
    const Case cases[] = {
        {"from the version page", styled, 0, 3},
        {"the first credits frames", styled, 1, 3},
        {"styled lines well into the scroll", styled, 40, 4},
        {"the first round's last row leaving the top", two, base + lineHeight - 3, 6},
        {"the last lines leaving the top", two, lastRowOfTwo - 3, 6},
        {"after the thirty rounds: the picture alone", two, lastRowOfTwo + 20, 2},
        {"the last frame", two, kLastAboutFrame - 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto about = std::make_shared<AboutDialog>();
        pushDialog(about);
        about->creditLines = c.lines;
        about->frameCounter = c.wholeAt;
        about->dirty = true;  // drawn whole, whatever the push drew
        about->drawFrame();
        copyScreenToWindow(true, true);
        std::vector<platform::Surface> quick;
        for (int k = 0; k < c.steps; ++k) {
            about->drawFrame();  // shows the step in the window itself
            quick.push_back(shownPart(*about));
        }
        closeDialog(about, 0, 0);
        int moved = 0;
        for (int k = 0; k < c.steps; ++k) {
            const int frame = c.wholeAt + 1 + k;
            auto whole = std::make_shared<AboutDialog>();
            pushDialog(whole);
            whole->creditLines = c.lines;
            whole->frameCounter = frame;
            whole->dirty = true;
            whole->drawFrame();
            copyScreenToWindow(true, true);
            const platform::Surface shown = shownPart(*whole);
            closeDialog(whole, 0, 0);
            const auto index = static_cast<std::size_t>(k);
            EXPECT_EQ(unlikePixels(quick[index], shown), 0) << "frame " << frame << ": window pixels unlike a whole draw";
            moved += k > 0 && unlikePixels(quick[index], quick[index - 1]) > 0 ? 1 : 0;
        }
        if (c.lines == styled) {
            EXPECT_GT(moved, 0) << "the credits moved in the window";
        }
    }
    releaseFonts();
}

}  // namespace
}  // namespace zarvonne::test
