// Tests of the main window's menus: definitions turned into menu bars, set by name, and the
// language switch and choice on a real (offscreen) window.
#include "app/menu_loading.h"

#include "files/load_settings.h"
#include "model/program_state.h"
#include "platform/main_window.h"
#include "platform/platform_app.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "text/language_test_support.h"
#include "text/menu_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using language_test::copyFixture;
using language_test::textFileWith;
using language_test::writeFile;

// Each test gets its own window and may change programState and the menu hook, which TearDown puts
// back. The tests act through loadMenuByName, setLanguage or chooseLanguage and then read the
// result from the window itself, mostly through item().
class MenuLoadingTest : public language_test::LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        platform::ensureToolkit();
        platform::MainWindowOptions options;
        options.title = "menus";
        options.clientSize = platform::WindowSize{320, 240};
        window = platform::createMainWindow(options);
        ASSERT_NE(window, platform::WindowHandle::none);
        savedState = programState;
    }

    void TearDown() override
    {
        // A test's hook may capture that test's locals by reference, and these are gone once its
        // body returns, so the hook is cleared before anything else can run it.
        setMenuInstalledHook(nullptr);
        programState = savedState;
        platform::destroyWindow(window);
        LanguageTest::TearDown();
    }

    // Null means either that the window has no menu or that its menu lacks the id. The item
    // belongs to the menu now on the window, so look it up again after each load instead of
    // keeping the pointer.
    const platform::MenuItem* item(int id) const
    {
        const auto bar = platform::windowMenu(window);
        return bar ? bar->findItem(id) : nullptr;
    }

    platform::WindowHandle window = platform::WindowHandle::none;
    int savedState = 0;
};

TEST_F(MenuLoadingTest, MakePlatformMenu_KeepsIdsCaptionsSeparatorsAndSubmenus)
{
    MenuDefinition oob;
    ASSERT_TRUE(builtInMenu("OOB_MENU", oob));
    const auto bar = makePlatformMenu(oob);
    ASSERT_EQ(bar->items().size(), oob.entries.size());
    const platform::MenuItem& edit = bar->items()[1];
    EXPECT_EQ(edit.kind, platform::MenuItem::Kind::submenu);
    EXPECT_EQ(edit.text, "&Edit");
    ASSERT_TRUE(edit.submenu);
    // Separators take up a place in the list: index 3 is the fourth entry of Edit.
    EXPECT_EQ(edit.submenu->items()[3].kind, platform::MenuItem::Kind::separator);
    // Three levels down: Edit > Modify Current Force > Unit Equipment > Add Equipment.
    const platform::MenuItem* add = bar->findItem(command_id::forceEquipmentAdd);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text, "&Add Equipment");
    EXPECT_TRUE(add->enabled);
    EXPECT_FALSE(add->checked);
}

TEST_F(MenuLoadingTest, LoadMenuByName_SetsTheWindowMenuAndRunsTheHook)
{
    int hookCalls = 0;
    // The hook gets the menu by reference, and the check mark it sets must show on the window's
    // menu after the load.
    setMenuInstalledHook([&](platform::WindowHandle w, platform::Menu& menu) {
        EXPECT_EQ(w, window);
        menu.checkItem(command_id::contrastStandard, true);
        ++hookCalls;
    });
    ASSERT_TRUE(loadMenuByName(window, "ENTRY_MENU"));
    ASSERT_NE(item(command_id::chooseLanguage), nullptr);
    EXPECT_EQ(item(command_id::chooseLanguage)->text, "Choose &Language");
    EXPECT_TRUE(item(command_id::contrastStandard)->checked);
    EXPECT_EQ(hookCalls, 1);

    // An unknown name fails without touching the window, and the hook count below stays at 1.
    EXPECT_FALSE(loadMenuByName(window, "NO_SUCH_MENU"));
    EXPECT_NE(item(command_id::chooseLanguage), nullptr);   // the old menu stays
    // The menu name is valid here, so the failure comes from the handle, which belongs to no
    // window.
    EXPECT_FALSE(loadMenuByName(platform::WindowHandle{987654}, "GAME_MENU"));
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(MenuLoadingTest, LoadMenuByName_TakesTheTextFileMenuAndFallsBackWhenTheBundleLacksOne)
{
    // The bundle has to be in place before setLanguage, which picks it up as the current one.
    copyFixture("bundle_without_game_menu.dll", working.file("language.dll"));
    setLanguage("", platform::WindowHandle::none);   // start-up: no window yet, no menu
    ASSERT_NE(currentLanguageBundle(), nullptr);
    // With no window passed, setLanguage installs no menu, so the menus seen below come from
    // loadMenuByName alone.
    EXPECT_EQ(platform::windowMenu(window), nullptr);

    ASSERT_TRUE(loadMenuByName(window, "GAME_MENU"));   // missing from the bundle: built in
    EXPECT_NE(item(command_id::endTurn), nullptr);
    ASSERT_TRUE(loadMenuByName(window, "VCR_MENU"));
    EXPECT_EQ(platform::windowMenu(window)->items()[0].text, "Lecture");

    // The text file appears after the language was set, yet the next load uses it without another
    // setLanguage. Its menu replaces the built-in one whole: endTurn, found in the built-in menu
    // above, is gone.
    copyFixture("menus.xml", gameTextXmlPath());
    ASSERT_TRUE(loadMenuByName(window, "GAME_MENU"));
    EXPECT_EQ(platform::windowMenu(window)->items()[0].text, "&Fichier");
    EXPECT_EQ(item(command_id::endTurn), nullptr);
}

TEST_F(MenuLoadingTest, LoadMenuByName_ABrokenTextFileNeverLeavesTheWindowWithoutAMenu)
{
    copyFixture("broken.xml", gameTextXmlPath());
    for (std::string_view name : kMenuNames) {
        ASSERT_TRUE(loadMenuByName(window, name)) << name;
        ASSERT_NE(platform::windowMenu(window), nullptr);
        EXPECT_FALSE(platform::windowMenu(window)->items().empty()) << name;
    }
    // The broken file is reported once, not once for each menu name loaded.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_TRUE(platform::isWindow(window));
}

TEST_F(MenuLoadingTest, MenuName_FollowsTheProgramState)
{
    EXPECT_EQ(languageSwitchMenuName(kStateMapEditor), "EDITOR_MENU");
    EXPECT_EQ(languageSwitchMenuName(kStateEntryScreen), "ENTRY_MENU");
    for (int state : {kStatePlay, kStateForceEditor, kStateDeploymentEditor, kStateReplay, kStateMovePlanning})
        EXPECT_EQ(languageSwitchMenuName(state), "GAME_MENU");
}

TEST_F(MenuLoadingTest, SetLanguage_PutsTheMenuOfTheProgramStateOnTheWindow)
{
    writeFile(gameTextXmlPath(), textFileWith(1, {{0, "Version traduite"}}));
    struct Case {
        int state;
        int idOnlyThere;
    };
    // The window keeps its menu from one case to the next, so each row names a command that
    // identifies the menu expected for its state.
    const Case cases[] = {
        {kStateMapEditor, command_id::mapBoundaries},
        {kStateEntryScreen, command_id::chooseLanguage},
        {kStatePlay, command_id::endTurn},
        {kStateForceEditor, command_id::endTurn},
    };
    for (const Case& c : cases) {
        // The state must be set first, because setLanguage chooses the menu by it.
        programState = c.state;
        setLanguage("", window);
        EXPECT_NE(item(c.idOnlyThere), nullptr) << c.state;
        EXPECT_STREQ(VERSION_STRING, "Version traduite");
    }
}

TEST_F(MenuLoadingTest, ChooseLanguage_InstallsTheChoiceAndSwitchesToIt)
{
    programState = kStateEntryScreen;
    // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "aise" is one. The two bytes are the UTF-8 form of ç.
    writeFile(working.file("FrenchGameText.xml"), textFileWith(1, {{0, "Version fran\xC3\xA7" "aise"}}));
    copyFixture("bundle_without_game_menu.dll", working.file("language.dll"));
    setLanguage("", window);
    // Makes sure that the bundle is in use now, so that its absence at the end is the effect of
    // choosing English.
    ASSERT_NE(currentLanguageBundle(), nullptr);

    std::vector<std::string> offered;
    // The callback's answer counts from 1: with English and French offered, 2 picks French and 1
    // picks English. The label "French" comes from the file name FrenchGameText.xml.
    chooseLanguage(working.path(), window, [&](const std::vector<LanguageChoice>& choices) {
        for (const LanguageChoice& choice : choices)
            offered.push_back(choice.label);
        return 2;
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"English", "French"}));
    EXPECT_STREQ(VERSION_STRING, "Version fran\xC3\xA7" "aise");
    EXPECT_NE(item(command_id::chooseLanguage), nullptr);

    chooseLanguage(working.path(), window, [](const std::vector<LanguageChoice>&) { return 1; });
    EXPECT_STREQ(VERSION_STRING, builtInText(0));
    // English passes over the installed bundle, which stays where it is.
    EXPECT_TRUE(std::filesystem::exists(working.file("language.dll")));
    EXPECT_EQ(currentLanguageBundle(), nullptr);
}

}  // namespace

namespace {

// A loaded scenario switches to its own texts and the next one leaves nothing of them behind.
TEST_F(MenuLoadingTest, ScenarioLoadSwitchesToTheScenariosOwnTexts)
{
    installScenarioLanguageSwitch(window);
    // Copied into a string, since the table entry is about to change.
    const std::string builtIn = GameTextTable[0];
    // The file is named after the scenario, "Border Clash" followed by "GameText.xml", and lies in
    // the same folder as the scenario file.
    writeFile(scenarioData.file("Border ClashGameText.xml"), textFileWith(1, {{0, "Grenzstreit"}}));
    const std::string scenarioPath = scenarioData.file("Border Clash.sce");
    initScenarioGraphics("Border Clash", false, "", scenarioPath);
    EXPECT_STREQ(GameTextTable[0], "Grenzstreit");
    // "Other" has no text file of its own, so entry 0 must return to the built-in text rather than
    // keep "Grenzstreit".
    initScenarioGraphics("Other", false, "", scenarioData.file("Other.sce"));
    EXPECT_EQ(std::string(GameTextTable[0]), builtIn);
    // The switch was installed for this test's window, which TearDown destroys, so it must not
    // stay set for later tests.
    setScenarioLanguageSwitch(nullptr);
}

}  // namespace
