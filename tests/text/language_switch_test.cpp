// Tests of the language switch: bundles, scenario text files, no leaks, menus in force, the choice.
#include "text/language_switch.h"

#include "language_test_support.h"
#include "text/game_text.h"
#include "text/game_text_xml.h"
#include "text/language_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using language_test::LanguageTest;
using language_test::copyFixture;
using language_test::textFileWith;
using language_test::writeFile;

class LanguageSwitchTest : public LanguageTest {
protected:
    std::string menuCaption(std::string_view name)
    {
        MenuDefinition menu;
        EXPECT_TRUE(resolveMenu(name, menu));
        return menu.entries.empty() ? std::string() : menu.entries[0].text;
    }
};

TEST_F(LanguageSwitchTest, Switch_StartsFromTheBuiltInTextsSoNothingLeaksBetweenScenarios)
{
    writeFile(scenarioData.file("AlphaGameText.xml"), textFileWith(4, {{3, "Alpha prompt"}}));
    const int pool = kGameTextKeyedCount + 10;
    ASSERT_TRUE(writeTextSlot(pool, "units database text"));

    switchLanguageTexts("Alpha");
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, "Alpha prompt");
    switchLanguageTexts("Beta");
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, builtInText(3));
    switchLanguageTexts("");
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, builtInText(3));
    EXPECT_STREQ(GameTextTable[pool], "units database text");
    clearTextPool();
}

TEST_F(LanguageSwitchTest, Switch_AppliesTheScenarioBundleThenItsTextFileFoundIgnoringCase)
{
    copyFixture("bundle_without_game_menu.dll", scenarioData.file("sample.DLL"));
    writeFile(scenarioData.file("SAMPLEgametext.xml"), textFileWith(6, {{5, "File title"}}));
    writeFile(gameTextXmlPath(), textFileWith(1, {{0, "General file"}}));

    switchLanguageTexts("Sample");
    ASSERT_NE(currentLanguageBundle(), nullptr);
    EXPECT_EQ(currentLanguageBundle()->path, scenarioData.file("sample.DLL"));
    EXPECT_STREQ(GameTextTable[6913], "Bundle last");          // from the bundle only
    EXPECT_STREQ(GameTextTable[5], "File title");              // both: the file wins
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, builtInText(3));         // the file carries the English text
    EXPECT_STREQ(VERSION_STRING, builtInText(0));              // the general file is not read
}

TEST_F(LanguageSwitchTest, Switch_FallsBackToTheGeneralBundleAndTheDocumentFolderFile)
{
    copyFixture("bundle_without_game_menu.dll", working.file("language.dll"));
    writeFile(gameTextXmlPath(), textFileWith(1, {{0, "General file"}}));
    switchLanguageTexts("Sample");
    ASSERT_NE(currentLanguageBundle(), nullptr);
    EXPECT_EQ(currentLanguageBundle()->path, working.file("language.dll"));
    EXPECT_STREQ(BIG_SCENARIO_PROMPT, "Bundle prompt");
    EXPECT_STREQ(VERSION_STRING, "General file");
}

TEST_F(LanguageSwitchTest, Bundle_KeepsTheFirstOfEachIdAndIgnoresPoolSlotsAndBadFormats)
{
    LanguageBundle bundle;
    ASSERT_TRUE(readLanguageBundle(language_test::fixture("bundle_without_game_menu.dll"), bundle));
    EXPECT_EQ(applyBundleTexts(bundle), 3);
    EXPECT_STREQ(GameTextTable[5], "Bundle title");
    EXPECT_STREQ(GameTextTable[kGameTextKeyedCount], "");
    EXPECT_STREQ(LAUREL_PROMPT_STRING, builtInText(textSlotOf(LAUREL_PROMPT_STRING)));
    EXPECT_TRUE(alerts().empty());
}

TEST_F(LanguageSwitchTest, Bundle_AnythingElseIsAFailedLoad)
{
    for (const char* name : {"not_a_bundle.dll", "bundle_wrong_version.dll", "broken.xml", "empty.xml", "menus.xml"}) {
        SCOPED_TRACE(name);
        headlessHost().clear();
        copyFixture(name, working.file("language.dll"));
        switchLanguageTexts("");
        EXPECT_EQ(currentLanguageBundle(), nullptr);
        EXPECT_STREQ(BIG_SCENARIO_PROMPT, builtInText(3));
        EXPECT_TRUE(alerts().empty());
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].line.rfind("Language library is not a language bundle : ", 0), 0u);
    }
}

TEST_F(LanguageSwitchTest, Menus_ComeFromTheTextFileThenTheBundleThenTheProgram)
{
    copyFixture("bundle_without_game_menu.dll", working.file("language.dll"));
    switchLanguageTexts("");
    EXPECT_EQ(menuCaption("VCR_MENU"), "Lecture");             // the bundle's
    EXPECT_EQ(menuCaption("GAME_MENU"), "&File");              // the bundle lacks it: built in
    MenuDefinition own;
    ASSERT_TRUE(builtInMenu("GAME_MENU", own));
    EXPECT_EQ(resourceMenu("GAME_MENU").entries.size(), own.entries.size());

    copyFixture("menus.xml", gameTextXmlPath());
    EXPECT_EQ(menuCaption("GAME_MENU"), "&Fichier");           // the text file's
    EXPECT_EQ(menuCaption("VCR_MENU"), "Lecture");
    MenuDefinition menu;
    EXPECT_FALSE(resolveMenu("NO_MENU", menu));

    unloadLanguageBundle();
    EXPECT_EQ(menuCaption("VCR_MENU"), "Playback");
}

TEST_F(LanguageSwitchTest, Menus_ABrokenTextFileIsReportedAndTheProgramMenusStay)
{
    copyFixture("broken.xml", gameTextXmlPath());
    switchLanguageTexts("");
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_STREQ(VERSION_STRING, builtInText(0));
    for (std::string_view name : kMenuNames) {
        MenuDefinition menu;
        ASSERT_TRUE(resolveMenu(name, menu));
        MenuDefinition own;
        ASSERT_TRUE(builtInMenu(name, own));
        EXPECT_EQ(menu.entries.size(), own.entries.size()) << name;
    }
    EXPECT_EQ(alerts().size(), 1u);   // announced once, not at every menu
}

TEST_F(LanguageSwitchTest, ScenarioName_ThatCouldLeaveTheFolderIsNeverJoinedIntoAPath)
{
    std::filesystem::create_directories(scenarioData.file("sub"));
    writeFile(scenarioData.file("sub/xGameText.xml"), textFileWith(1, {{0, "Escaped"}}));
    writeFile(gameTextXmlPath(), textFileWith(1, {{0, "General file"}}));
    const char* names[] = {"sub/x", "sub\\x", "../x", "..", "a..b", "/tmp/x", "x\ny", "\x01"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        headlessHost().clear();
        EXPECT_FALSE(isSafeScenarioName(name));
        switchLanguageTexts(name);
        EXPECT_STREQ(VERSION_STRING, "General file");
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].line.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(isSafeScenarioName("Battle of K\xC3\xBCrsk v1.2"));
    EXPECT_FALSE(isSafeScenarioName(std::string(250, 'a')));
}

TEST_F(LanguageSwitchTest, Choices_MatchTextFilesIgnoringCaseAndKeepTheirRealPaths)
{
    for (const char* name : {"FrenchGameText.xml", "GERMANGAMETEXT.XML", "gametext.xml", "EnglishGameText.xml",
                             "NewGameText.xml", "readme.txt", "ItalianGameText.xml.bak"})
        writeFile(working.file(name), textFileWith(1, {{0, std::string("from ") + name}}));
    const std::vector<LanguageChoice> choices = findLanguageChoices(working.path());
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].label, "English");
    EXPECT_EQ(choices[0].path, "");
    EXPECT_EQ(choices[1].label, "French");
    EXPECT_EQ(choices[1].path, working.file("FrenchGameText.xml"));
    EXPECT_EQ(choices[2].label, "German");
    EXPECT_EQ(choices[2].path, working.file("GERMANGAMETEXT.XML"));

    ASSERT_TRUE(installLanguageChoice(choices[2]));
    switchLanguageTexts("");
    EXPECT_STREQ(VERSION_STRING, "from GERMANGAMETEXT.XML");

    writeFile(working.file("language.dll"), "MZ");
    ASSERT_TRUE(installLanguageChoice(choices[0]));
    EXPECT_FALSE(std::filesystem::exists(gameTextXmlPath()));
    // English is remembered in the document folder; the installation keeps its files.
    EXPECT_TRUE(std::filesystem::exists(working.file("language.dll")));
    EXPECT_TRUE(englishChosen());
    switchLanguageTexts("");
    EXPECT_STREQ(VERSION_STRING, builtInText(0));
    // A valid general bundle is passed over while English is the choice.
    copyFixture("bundle_without_game_menu.dll", working.file("language.dll"));
    switchLanguageTexts("");
    EXPECT_EQ(currentLanguageBundle(), nullptr);
    // Another language chosen afterwards replaces the English choice.
    ASSERT_TRUE(installLanguageChoice(choices[1]));
    EXPECT_FALSE(englishChosen());
}

TEST_F(LanguageSwitchTest, Choices_AreAtMostNineAndEnglishAloneWhenNoneIsFound)
{
    EXPECT_EQ(findLanguageChoices(working.path()).size(), 1u);
    for (char c = 'a'; c <= 'l'; ++c)
        writeFile(working.file(std::string(1, c) + "GameText.xml"), "");
    EXPECT_EQ(findLanguageChoices(working.path()).size(), 9u);
    EXPECT_FALSE(installLanguageChoice({"Missing", working.file("MissingGameText.xml")}));
}

}  // namespace
