// The scenario browser over real scenario folders and a real window: what it answers on Play and
// Cancel, the menu while it runs, a row click, the play mode, the documents, the folder change and
// the description rows; hostile files never list or reach outside the scenario folders.
#include "dialogs/information/scenario_browser.h"

#include "dialogs/information/folder_chooser.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/information/scenario_fixture.h"
#include "dialogs/information/start_dialog.h"
#include "graphics/standard_bitmaps.h"
#include "model/program_state.h"
#include "base/game_host.h"
#include "platform/menu_model.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "support/modal_dialog_fixture.h"
#include "support/restored_globals.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

namespace fs = std::filesystem;

// Takes the name between the last two separators, so the result turns on whether the path ends in
// one: "/x/Scenarios/Tutorials/" gives "Tutorials", while the same path without its final slash
// gives "Scenarios". Paths with no such name, "/" and "", give an empty string.
TEST(BrowsedSubFolder, TheFoldersOwnNameOrThePickersParent)
{
    struct Case {
        const char* active;
        const char* sub;
    };
    const Case cases[] = {
        {"/x/Scenarios/Tutorials/", "Tutorials"},
        {"/x/Scenarios/Tutorials", "Scenarios"},  // a picked folder has no final separator
        {"Tutorials/", "Tutorials"},
        {"/", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browsedSubFolder(c.active), c.sub) << c.active;
}

// Each test queues its steps with script.add and then calls chooseScenarioToPlay. The steps run
// while that call has the browser open, so they store what they see in locals of the test, and the
// checks follow once the call has returned.
class ScenarioBrowserTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        // The globals are saved before the lines below overwrite them; saved any later, TearDown
        // would restore the fixture's own values.
        restored_.keep(playMode, computerSides, programState);
        programState = kStateEntryScreen;
        playMode = kComputerForce2;
        // A path left here would decide which row the browser starts on, as the documents test
        // uses it to start on B. Cleared, the first row is selected.
        chosenScenarioPath.clear();
        // Two files of scenario A and one of B, in the install and the user folder, make just two
        // rows, "A" and "B". Only one version of A gets a row.
        tree.scenario(tree.installTutorials() / "A v.1.SCE", "A", 10);
        tree.scenario(tree.installTutorials() / "A v.2.SCE", "A", 20);
        tree.scenario(tree.userTutorials() / "B" / "B.SCE", "B", 30);
        // An unreadable scenario file in the same folder; the tests that compare the whole row
        // list would show it if it were listed.
        tree.garbage(tree.installTutorials() / "Junk.SCE");
        // The closing slash matters: browsedSubFolder reads the name before the last separator, so
        // without it the parent's name would be taken for the sub folder.
        setActiveScenarioFolder(tree.installTutorials().string() + "/");
    }
    void TearDown() override
    {
        // The hooks may hold a lambda that refers to locals of a test that has ended, so they are
        // dropped before anything else is taken down.
        scenarioBrowserHooks() = ScenarioBrowserHooks{};
        platform::setWindowMenu(mainWindow, nullptr);
        chosenScenarioPath.clear();
        chosenFolderPath.clear();
        restored_.restore();
        ModalDialogTest::TearDown();
    }

    // Null when no dialog is open or when the top one is of another type, such as the folder
    // chooser. The pointer is borrowed from the dialog stack, so fetch it again after a step that
    // may replace the top dialog.
    static GameSelectDialogNew* browser()
    {
        return dialogStack().empty() ? nullptr : dynamic_cast<GameSelectDialogNew*>(dialogStack().back().get());
    }
    // Reads the wide text buttons of whatever dialog is on top. After a scroll these are the rows
    // in view, so index 1 is the second visible row and not the second scenario of the folder.
    static std::vector<std::string> rowCaptions()
    {
        std::vector<std::string> captions;
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>())
            captions.push_back(b->caption);
        return captions;
    }
    std::string path(const fs::path& p) const { return p.string(); }

    ScenarioTree tree;

private:
    RestoredGlobals restored_;
};

TEST_F(ScenarioBrowserTest, EscapeAnswersNothing_EnterTheSelectedScenarioInTheChosenMode)
{
    struct Case {
        int key;
        bool chosen;
    };
    for (const Case c : {Case{platform::VK_ESCAPE, false}, Case{platform::VK_RETURN, true}}) {
        SCOPED_TRACE(c.key);
        playMode = kComputerForce2;
        // Starts at 2 so that both outcomes can be told apart: Enter must change it to 1, the
        // value for kComputerForce2, and Escape must leave the 2 alone.
        computerSides = 2;
        std::vector<std::string> shown;
        // The key is captured by value and the row list by reference; the list is filled before
        // the key closes the browser, while its rows still exist.
        script.add([&, c] {
            shown = rowCaptions();
            ScriptedSteps::pressKey(c.key);
        });
        const std::string answer = chooseScenarioToPlay(false);
        EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
        if (c.chosen) {
            // The newest version of A, the first row.
            EXPECT_EQ(answer, path(tree.installTutorials() / "A v.2.SCE"));
            EXPECT_EQ(computerSides, 1);
        } else {
            EXPECT_EQ(answer, "");
            EXPECT_EQ(computerSides, 2);
            // Escape from the entry screen brings the start dialog back.
            ASSERT_FALSE(dialogStack().empty());
            EXPECT_NE(dynamic_cast<StartDialog*>(dialogStack().back().get()), nullptr);
            // The start dialog that Escape brought up would otherwise still be on the stack when
            // the Enter case begins.
            closeAllDialogs();
        }
    }
}

TEST_F(ScenarioBrowserTest, TheLoadGameMenuWhileItRuns_TheOldMenuAfter)
{
    auto old = platform::Menu::create();
    old->appendItem(1, "Old");
    platform::setWindowMenu(mainWindow, old);
    std::vector<std::string> asked;
    auto browserMenu = platform::Menu::create();
    // Takes the place of the real menu loading: it records the name asked for and puts a
    // recognisable menu on the window, so the test can tell by pointer which menu is up at each
    // moment.
    scenarioBrowserHooks().loadMenu = [&](std::string_view name) {
        asked.emplace_back(name);
        platform::setWindowMenu(mainWindow, browserMenu);
        return true;
    };
    std::shared_ptr<platform::Menu> during;
    // The menu has to be read inside the step, because by the time chooseScenarioToPlay returns
    // the old one is back.
    script.add([&] {
        during = platform::windowMenu(mainWindow);
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    chooseScenarioToPlay(false);
    EXPECT_EQ(asked, (std::vector<std::string>{"LOADGAME_MENU"}));
    EXPECT_EQ(during, browserMenu);
    EXPECT_EQ(platform::windowMenu(mainWindow), old);
}

TEST_F(ScenarioBrowserTest, ARowClickKeepsTheListWhereItWasAndPressesTheRow)
{
    // Files S10.SCE to S29.SCE all carry the scenario name "S". The answer is later compared with
    // the clicked caption plus ".SCE", so the captions must come from the file names and not from
    // the name inside.
    for (int i = 0; i < 20; ++i)
        tree.scenario(tree.installTutorials() / (std::string("S") += std::to_string(10 + i) += ".SCE"), "S", 40 + i);
    // Stays -1 if the first step never gets as far as reading it, and then the check for a value
    // above 0 fails.
    int firstRowBefore = -1;
    int firstRowAfter = -1;
    std::string clicked;
    bool pressed = false;
    std::vector<bool> othersPressed;
    std::string subtitle;
    script.add([&] {
        // A failed ASSERT leaves only this lambda, not the test, so the rest of the step is
        // skipped and the checks after chooseScenarioToPlay still run.
        ASSERT_NE(browser(), nullptr);
        // The list steps its selection; the window follows it down.
        browser()->list->scrollBy(19);
        firstRowBefore = browser()->list->firstRow;
        const std::vector<std::string> visible = rowCaptions();
        ASSERT_GE(visible.size(), 2u);
        clicked = visible[1];
        leftClick(*buttonCaptioned(clicked));
    });
    // A second step, so that the click has been dealt with before the rows are read. The browser
    // and its buttons are looked up afresh, not kept from the first step.
    script.add([&] {
        ASSERT_NE(browser(), nullptr);
        firstRowAfter = browser()->list->firstRow;
        for (WideTextButtonComponent* b : allInTopDialog<WideTextButtonComponent>()) {
            // altColour marks the pressed row. Exactly the clicked caption may have it; the flags
            // of the other visible rows are gathered to prove that the earlier selection lost its
            // mark.
            if (b->caption == clicked)
                pressed = b->altColour;
            else
                othersPressed.push_back(b->altColour);
        }
        subtitle = browser()->selectedEntry()->displayName;
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    const std::string answer = chooseScenarioToPlay(false);
    EXPECT_GT(firstRowBefore, 0);
    EXPECT_EQ(firstRowAfter, firstRowBefore);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(std::count(othersPressed.begin(), othersPressed.end(), true), 0);
    EXPECT_EQ(subtitle, clicked);
    EXPECT_EQ(answer, path(tree.installTutorials() / (clicked + ".SCE")));
}

// A click on a row or a step down the list changes the browser in place; what it then shows must
// be what a browser opened afresh on that selection, scrolled alike, shows: pixel for pixel, every
// part at the same place and size, and the side's tip naming the new forces. Neighbouring scenarios differ in everything the
// selection drives: the forces, the description's length and its widest line.
TEST_F(ScenarioBrowserTest, ASelectionChangedInPlaceShowsWhatAFreshBrowserShows)
{
    // The fixture's own scenarios must go, since they would break the strict alternation of the
    // two kinds made below.
    fs::remove_all(tree.installTutorials());
    fs::remove_all(tree.userTutorials());
    // Even rows get Northern against Southern and 40 short lines, odd rows Eastern Alliance
    // against Western and 3 long ones. Moving the selection by one row therefore changes the
    // forces, the number of lines and the widest line together.
    for (int i = 0; i < 20; ++i) {
        ScenarioFileSpec spec;
        spec.name = std::string("S") += std::to_string(10 + i);
        spec.force1 = i % 2 == 0 ? "Northern" : "Eastern Alliance";
        spec.force2 = i % 2 == 0 ? "Southern" : "Western";
        for (int line = 0; line < (i % 2 == 0 ? 40 : 3); ++line)
            spec.description += i % 2 == 0 ? "Short line.|" : "A much longer line of this description, nearly full.|";
        tree.scenario(tree.installTutorials() / (spec.name + ".SCE"), spec, 40 + i);
    }
    giveSolid(zrvFontBitmap, 316, 73, platform::rgb(10, 20, 30));
    // The click leaves the pointer on a row or button. Moving it to the window's corner, and
    // sending the move message for it, gives both pictures the same pointer position, so they can
    // differ only through the selection.
    const auto pointerAway = [] {
        platform::setCursorPos(platform::clientToScreen(mainWindow, {0, 0}));
        filterDialogMessage(platform::activeWindow(), platform::WM_MOUSEMOVE, 0, 0);
    };
    // Pixels are stored row by row behind the picture's width, so index i lies at x = i % width
    // and y = i / width: with a width of 800, index 1605 is x 5, y 2. Without a bitmap the result
    // is width 0 and no pixels.
    const auto pictureOf = [](const GameSelectDialogNew& b) {
        std::vector<platform::ColorRef> pixels;
        if (const platform::Surface* s = b.bitmap())
            for (int y = 0; y < s->height(); ++y)
                for (int x = 0; x < s->width(); ++x)
                    pixels.push_back(s->colorAt(x, y));
        return std::make_pair(b.bitmap() != nullptr ? b.bitmap()->width() : 0, pixels);
    };
    struct Case {
        const char* what;
        void (*change)(GameSelectDialogNew&);
    };
    // The row clicked must be of the other kind than the row selected before it, or the closing
    // check that the tip has changed fails. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in Case.
    const Case cases[] = {
        {"a row click",
         [](GameSelectDialogNew&) {
             const std::vector<std::string> visible = rowCaptions();
             ASSERT_GE(visible.size(), 3u);
             leftClick(*buttonCaptioned(visible[2]));
         }},
        {"a step down the list",
         [](GameSelectDialogNew& b) {
             ASSERT_NE(b.list->downButton, nullptr);
             leftClick(*b.list->downButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::pair<int, std::vector<platform::ColorRef>> inPlace;
        std::pair<int, std::vector<platform::ColorRef>> fresh;
        std::string inPlaceTip;
        std::string freshTip;
        std::string selected;
        std::string tipBefore;
        std::vector<std::string> inPlaceLayout;
        std::vector<std::string> freshLayout;
        script.add([&] {
            GameSelectDialogNew* b = browser();
            ASSERT_NE(b, nullptr);
            // The old selection's text scrolled down, the list away from its top.
            b->list->scrollBy(7);
            b->description->scrollBy(30);
            // Lays out the scrolled state first, so that the change starts from a browser really
            // showing the old selection that way.
            refreshTopDialog();
            const std::string before = b->selectedEntry()->path;
            tipBefore = b->sideButton->toolTipText;
            c.change(*b);
            // Fetched again in case the change put another dialog object on top.
            b = browser();
            ASSERT_NE(b, nullptr);
            selected = b->selectedEntry()->path;
            // Without a real change of selection the comparison would prove nothing.
            ASSERT_NE(selected, before);
            pointerAway();
            b->RefreshDialog();
            inPlace = pictureOf(*b);
            inPlaceLayout = dump(*b->root);
            inPlaceTip = b->sideButton->toolTipText;
            // The new browser gets the same mode, selection and first list row, but no position
            // for the description. Equal pictures therefore also need the change in place to have
            // dropped the old text's 30 rows of scrolling. After this line b no longer belongs to
            // the top dialog.
            replaceTopDialog(std::make_shared<GameSelectDialogNew>(b->playMode, selected, false, b->list->firstRow));
        });
        script.add([&] {
            GameSelectDialogNew* b = browser();
            ASSERT_NE(b, nullptr);
            pointerAway();
            b->RefreshDialog();
            fresh = pictureOf(*b);
            freshLayout = dump(*b->root);
            freshTip = b->sideButton->toolTipText;
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        chooseScenarioToPlay(false);
        // Escape from the entry screen leaves the start dialog open; it must not be there for the
        // next case.
        closeAllDialogs();
        // Also guards the division by the width in the message below, which is 0 when no picture
        // was taken.
        ASSERT_FALSE(fresh.second.empty());
        EXPECT_EQ(inPlace.first, fresh.first) << "width";
        ASSERT_EQ(inPlace.second.size(), fresh.second.size()) << "size";
        std::size_t differing = 0;
        std::size_t first = 0;
        // Counts every differing pixel but keeps the index of the first alone: the count is raised
        // after the comparison with 0, so that branch is taken once.
        for (std::size_t i = 0; i < fresh.second.size(); ++i)
            if (inPlace.second[i] != fresh.second[i] && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0u) << "first at x " << first % static_cast<std::size_t>(fresh.first) << ", y "
                                 << first / static_cast<std::size_t>(fresh.first);
        EXPECT_EQ(inPlaceLayout, freshLayout);
        EXPECT_EQ(inPlaceTip, freshTip);
        EXPECT_NE(inPlaceTip, tipBefore) << "the new selection's forces differ";
    }
}

TEST_F(ScenarioBrowserTest, SideStepsThePlayModes)
{
    struct Case {
        const char* name;
        bool challenge;
        int fileType;
        char start;
        std::vector<char> steps;
    };
    // Each list is the mode after each click. The normal file goes v, w, x, y and wraps to u; the
    // incomplete one only swaps x and y; a challenge only swaps v and u.
    const Case cases[] = {
        {"normal", false, 2, 'v', {'w', 'x', 'y', 'u'}},
        {"incomplete", false, 0, 'x', {'y', 'x', 'y'}},
        {"challenge", true, 0, 'v', {'u', 'v', 'u'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree.installTutorials());
        fs::remove_all(tree.userTutorials());
        ScenarioFileSpec spec;
        spec.name = "C";
        spec.fileType = c.fileType;
        tree.scenario(tree.installTutorials() / "C.SCE", spec, 5);
        playMode = c.start;
        std::vector<char> seen;
        std::vector<int> pictures;
        std::string lastTip;
        script.add([&] {
            // Bound once and read after each click, so it relies on the clicks changing this same
            // browser. The side button, in contrast, is looked up again for each click and each
            // picture.
            char& mode = browser()->playMode;
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                StandardLargeButtonComponent* side = browser()->sideButton;
                ASSERT_NE(side, nullptr);
                leftClick(*side);
                seen.push_back(mode);
                pictures.push_back(browser()->sideButton->imageIndex);
            }
            lastTip = browser()->sideButton->toolTipText;
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
        chooseScenarioToPlay(c.challenge);
        EXPECT_EQ(seen, c.steps);
        ASSERT_FALSE(seen.empty());
        // The steps above watch the browser's own mode; the global is checked only after Enter.
        // The force names expected in the tip are those the fixture writes when the spec sets
        // none.
        EXPECT_EQ(playMode, seen.back());
        EXPECT_EQ(computerSides, computerSidesOfPlayMode(seen.back()));
        EXPECT_EQ(pictures.back(), playModeBitmap(seen.back()));
        EXPECT_EQ(lastTip, playModeSentence(seen.back(), c.challenge, "Northern", "Southern"));
    }
}

TEST_F(ScenarioBrowserTest, DocumentsOpensTheDocumentBesideTheScenario_ElseItsPictureSaysNone)
{
    struct Case {
        bool document;
        int picture;
    };
    for (const Case c : {Case{true, kDocumentsPicture}, Case{false, kNoDocumentsPicture}}) {
        SCOPED_TRACE(c.document);
        // The document has the scenario file's name with .txt and lies in the same folder.
        const fs::path doc = tree.userTutorials() / "B" / "B.txt";
        if (c.document)
            std::ofstream(doc) << "notes";
        else
            fs::remove(doc);
        // The host's record outlasts one case, so the document opened in the first would otherwise
        // count against the second.
        headlessHost().openedDocuments.clear();
        // Starts the browser on B; the first row would be A.
        chosenScenarioPath = path(tree.userTutorials() / "B" / "B.SCE");
        int shownPicture = -1;
        script.add([&] {
            ASSERT_NE(browser()->documentsButton, nullptr);
            shownPicture = browser()->documentsButton->imageIndex;
            leftClick(*browser()->documentsButton);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
        EXPECT_EQ(chooseScenarioToPlay(false), path(tree.userTutorials() / "B" / "B.SCE"));
        EXPECT_EQ(shownPicture, c.picture);
        EXPECT_EQ(headlessHost().openedDocuments,
                  c.document ? std::vector<std::string>{doc.string()} : std::vector<std::string>{});
    }
}

TEST_F(ScenarioBrowserTest, FolderRunsTheChooserAndListsTheChosenFolder)
{
    tree.scenario(tree.installScenarios() / "Campaigns" / "Long War.SCE", "Long War", 5);
    std::vector<std::string> after;
    // Three steps, one for each dialog on top in turn: the browser, the chooser, and the browser
    // again with the new folder. They must be queued in this order.
    script.add([&] {
        ASSERT_NE(picture(kDefaultFolderPicture), nullptr);
        leftClick(*picture(kDefaultFolderPicture));
    });
    script.add([&] {
        ASSERT_NE(buttonCaptioned("Campaigns"), nullptr);
        leftClick(*buttonCaptioned("Campaigns"));
    });
    script.add([&] {
        ASSERT_NE(browser(), nullptr);
        after = rowCaptions();
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    EXPECT_EQ(chooseScenarioToPlay(false), path(tree.installScenarios() / "Campaigns" / "Long War.SCE"));
    EXPECT_EQ(after, std::vector<std::string>{"Long War"});
    // The chosen folder is stored with a closing slash, the form from which browsedSubFolder reads
    // "Campaigns".
    EXPECT_EQ(getActiveScenarioFolder(), tree.installScenarios().string() + "/Campaigns/");
}

TEST_F(ScenarioBrowserTest, CancelInPlayClosesAndAsksForTheEntryScreen)
{
    // In play, Cancel must leave no dialog behind, whereas from the entry screen leaving the
    // browser brings up the start dialog.
    programState = kStatePlay;
    script.add([] {
        leftClick(*picture(1010));
    });
    EXPECT_EQ(chooseScenarioToPlay(false), "");
    EXPECT_TRUE(dialogStack().empty());
    platform::Message m;
    bool entryAsked = false;
    const std::uint32_t entryScreen = platform::WM_USER + 7;
    // The same number as lower and upper bound lets only this message through, and removing each
    // one found leaves none in the queue for a later test.
    while (platform::peekMessage(m, mainWindow, entryScreen, entryScreen, platform::PM_REMOVE))
        entryAsked = true;
    EXPECT_TRUE(entryAsked);
}

TEST_F(ScenarioBrowserTest, DescriptionRowsAreTheSummaryThenTheWrappedText)
{
    fs::remove_all(tree.installTutorials());
    fs::remove_all(tree.userTutorials());
    ScenarioFileSpec spec;
    spec.name = "D";
    spec.description = "First line\r\nSecond line\r\nThird line";
    tree.scenario(tree.installTutorials() / "D.SCE", spec, 5);
    int rows = 0;
    std::vector<std::string> texts;
    script.add([&] {
        GameDescriptionStackPanel* d = browser()->description;
        // There are 29 rows although the three lines of text end at row 7, so the row count is not
        // the number of lines.
        rows = d->rowCount();
        for (int r = 0; r < 8; ++r)
            texts.push_back(d->rowText(r));
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    chooseScenarioToPlay(false);
    EXPECT_EQ(rows, 29);
    ASSERT_EQ(texts.size(), 8u);
    // rfind from position 0 can match only at the start, which makes this a test for the prefix.
    // Rows 0 to 4 are the summary, so the text begins at row 5.
    EXPECT_EQ(texts[1].rfind("Complexity:", 0), 0u) << texts[1];
    EXPECT_EQ(texts[5], "First line");
    EXPECT_EQ(texts[6], "Second line");
    EXPECT_EQ(texts[7], "Third line");
}

namespace {

// The description panel measuring its column from every row built, as lists without a shorter
// measure do.
class EveryRowMeasured : public GameDescriptionStackPanel {
public:
    using GameDescriptionStackPanel::GameDescriptionStackPanel;
    // The qualified call skips the description panel's own shorter version and builds each row,
    // which gives measurePass the sizes to compare with.
    void buildAllRows(BaseStackPanel& panel) override { BaseScrollingStackPanel::buildAllRows(panel); }
};

}  // namespace

// The description's column is measured from its widest and tallest rows alone; the sizes must be
// those every row built gives, wherever the widest line is and whatever the file type.
TEST_F(ScenarioBrowserTest, TheDescriptionColumnMeasuresAsWithEveryRowBuilt)
{
    struct Case {
        const char* what;
        ScenarioFileSpec spec;
    };
    const std::string wide = "A much longer line of this description, nearly full.";
    std::string late;
    // Thirty short lines put the wide one at row 35, after 5 summary rows and rows 5 to 34, far
    // from where the text starts.
    for (int i = 0; i < 30; ++i)
        late += "Short line.\r\n";
    const Case cases[] = {
        {"the widest line far down", {"D", 2, late + wide + "\r\nEnd.", "North", "South"}},
        {"empty lines between", {"D", 2, "\r\n\r\nWMW WMW\r\n\r\n" + wide, "North", "South"}},
        {"the title widest", {"A title longer than any line of its own text", 2, "x", "North", "South"}},
        {"no text", {"D", 2, "", "North", "South"}},
        {"an incomplete scenario", {"D", 1, wide + "\r\n" + late, "North", "South"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tree.installTutorials());
        fs::remove_all(tree.userTutorials());
        tree.scenario(tree.installTutorials() / "D.SCE", c.spec, 5);
        using Table = decltype(GameDescriptionStackPanel::columnWidths);
        Table widths{}, heights{}, everyWidths{}, everyHeights{};
        bool measured = false;
        script.add([&] {
            GameSelectDialogNew* b = browser();
            ASSERT_NE(b, nullptr);
            refreshTopDialog();
            measured = b->description->columnsMeasured;
            widths = b->description->columnWidths;
            heights = b->description->columnHeights;
            // A second panel over the same browser, measured on its own and gone when the step
            // ends; the panel on screen keeps its sizes.
            EveryRowMeasured every(*b);
            every.measurePass();
            everyWidths = every.columnWidths;
            everyHeights = every.columnHeights;
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        chooseScenarioToPlay(false);
        EXPECT_TRUE(measured);
        EXPECT_EQ(widths, everyWidths);
        EXPECT_EQ(heights, everyHeights);
        // Two tables of zeros would also be equal, so one width must be real.
        EXPECT_GT(widths[1][0], 0);
    }
}

TEST_F(ScenarioBrowserTest, LaidOutAsItReads_ThumbAtTheTopCaptionsApart)
{
    // A description longer than its window: the bar shows, and while the text shows its first
    // line the thumb stands at the top of its track.
    fs::remove_all(tree.installTutorials());
    fs::remove_all(tree.userTutorials());
    ScenarioFileSpec spec;
    spec.name = "Long";
    for (int i = 0; i < 40; ++i)
        spec.description += "Line of the description.|";
    tree.scenario(tree.installTutorials() / "Long.SCE", spec, 5);
    int firstRow = -1;
    int thumbDown = -1;
    int track = 0;
    std::vector<std::pair<int, int>> captions;  // left and right edge, in panel order
    std::vector<std::string> labels;
    script.add([&] {
        GameDescriptionStackPanel* d = browser()->description;
        firstRow = d->firstRow;
        // With no scroll bar thumbDown keeps its -1, and the check for at least 0 reports it.
        if (d->thumb != nullptr && d->thumbPanel != nullptr) {
            thumbDown = d->thumb->top() - d->thumbPanel->top();
            track = d->thumbPanel->effectiveHeight();
        }
        // The cast is to a reference, so a cell that is not a stack panel throws instead of being
        // passed over.
        for (const ComponentPtr& cell : browser()->buttonPanel->children)
            for (const ComponentPtr& c : dynamic_cast<BaseStackPanel&>(*cell).children)
                if (auto* t = dynamic_cast<TextComponent*>(c.get())) {
                    const int width = dialogTextExtent(*t->font, t->text).width;
                    // Works out where the centred text itself begins, since the components may be
                    // wider than their words. A component at 100 that is 90 wide with a text of 50
                    // gives 120 to 170, so the next caption may start at 178 at the earliest.
                    const int left = t->left() + (t->effectiveWidth() - width) / 2;
                    captions.emplace_back(left, left + width);
                    labels.push_back(t->text);
                }
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    chooseScenarioToPlay(false);
    EXPECT_EQ(firstRow, 0);
    ASSERT_GE(thumbDown, 0) << "a description of 45 rows has its scroll bar";
    EXPECT_LE(thumbDown, 2) << "the thumb stands " << thumbDown << " pixels down a track of " << track;
    ASSERT_EQ(labels.size(), 6u);
    for (std::size_t i = 0; i + 1 < captions.size(); ++i)
        EXPECT_GE(captions[i + 1].first - captions[i].second, 8) << labels[i] << " runs into " << labels[i + 1];
}

TEST_F(ScenarioBrowserTest, AnEmptyFolderShowsTheCautionAndOnlyFolderOptionsAndCancel)
{
    fs::remove_all(tree.installTutorials());
    fs::remove_all(tree.userTutorials());
    // The folder holds a scenario file, but not one that can be listed, so it must count as empty.
    tree.garbage(tree.installTutorials() / "Broken.SCE");
    std::vector<int> buttons;
    std::vector<std::string> texts;
    script.add([&] {
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            buttons.push_back(b->imageIndex);
        for (TextListComponent* t : allInTopDialog<TextListComponent>())
            texts.push_back(t->text);
        ScriptedSteps::pressKey(platform::VK_RETURN);  // no Play button: Enter does nothing
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    EXPECT_EQ(chooseScenarioToPlay(false), "");
    // The comparison is exact, order included, so a Play, side or documents button would fail it
    // as well.
    EXPECT_EQ(buttons, (std::vector<int>{kDefaultFolderPicture, 1404, 1010}));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string(INCOMPLETE_SCENARIO_STRING) + " " + CAUTION_STRING);
    EXPECT_EQ(texts[1], INCOMPLETE_SCENARIO_STRING);
}

TEST_F(ScenarioBrowserTest, HostileHeaderNamesNeverReachADocumentOutsideTheScenario)
{
    fs::remove_all(tree.installTutorials());
    fs::remove_all(tree.userTutorials());
    // Names a file could carry that point elsewhere; a document of that name lies outside.
    const char* names[] = {"../outside", "/tmp/outside", "bad\x01name"};
    std::ofstream(tree.root() / "install" / "outside.txt") << "not the scenario's";
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The same file is written again with each name in its header; only the name inside
        // changes, never the path of the scenario.
        tree.scenario(tree.installTutorials() / "H.SCE", name, 5);
        int shownPicture = -1;
        headlessHost().openedDocuments.clear();
        script.add([&] {
            ASSERT_NE(browser(), nullptr);
            ASSERT_NE(browser()->documentsButton, nullptr);
            shownPicture = browser()->documentsButton->imageIndex;
            leftClick(*browser()->documentsButton);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
        // The odd name costs the scenario its document, not its place in the list: it can still be
        // chosen and answers with its real path.
        EXPECT_EQ(chooseScenarioToPlay(false), path(tree.installTutorials() / "H.SCE"));
        EXPECT_EQ(shownPicture, kNoDocumentsPicture);
        EXPECT_TRUE(headlessHost().openedDocuments.empty());
    }
}

}  // namespace
}  // namespace zarvonne::test
