// The program's static objects are in their starting state when main begins. The snapshot below
// is taken while this test program's own globals are set up, before main, so it also shows that
// none of them waits for another source file's initialization.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/log_streams.h"
#include "app/private_font_files.h"
#include "app/window_texts.h"
#include "combat/battle_table.h"
#include "dialogs/combat_chart_rows.h"
#include "dialogs/information/folder_chooser.h"
#include "dialogs/units/equipment_editor_dialog.h"
#include "editor/editor_buffers.h"
#include "fonts/font_table.h"
#include "graphics/standard_bitmaps.h"
#include "model/loaded_scenario.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "panels/button_bar_tables.h"
#include "panels/status_line.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"
#include "pbem/password_scramble_key.h"
#include "platform/sound_slots.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"

namespace {

// Records the state of many program globals as plain flags before main runs, and lets a test check
// the flags later. The split is needed because by the time a test body runs, other code may
// already have changed those globals. The remaining tests look at live state instead: the fonts in
// a child process, the report lists as they are, and the window texts and scramble key by changing
// them and putting them back.
struct StartupSnapshot {
    // Every field starts with a value that the test rejects, such as null, false or -1, so a field
    // that takeSnapshot failed to fill would show up as a failure.
    const char* windowClassName = nullptr;
    const char* windowTitle = nullptr;
    bool logStreamsClosed = false;
    bool scenarioPathEmpty = false;
    bool privateFontsEmpty = false;
    bool activeScenarioFolderEmpty = false;
    int buttonBarGroup = -1;
    bool scrambleKeyBuiltIn = false;
    bool bitmapsEmpty = false;
    bool fontTableComplete = false;
    bool uiListsEmpty = false;
    bool statusLineDrawsWithTheMap = false;
    bool soundSlotsEmpty = false;
    bool onlineClientFresh = false;
    bool editorBuffersEmpty = false;
    bool battleTableFree = false;
};

// Looks at the whole storage, padding included, and so fits objects with static storage, which are
// zeroed before anything else happens to them. A size of 0 gives true.
bool isAllZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// The order in which source files initialize their globals is not fixed. What is read here must
// therefore be ready without it, either as constant data or as an object built on the first call
// of its access function.
StartupSnapshot takeSnapshot()
{
    StartupSnapshot s;
    // Keeps the pointer, not a copy of the text, so the text has to remain in place until the test
    // reads it.
    s.windowClassName = mainWindowClassName.get();
    s.windowTitle = mainWindowTitle.get();
    s.logStreamsClosed = !textLogStream().is_open() && !debugLogStream().is_open() && !crashLogStream().is_open();
    s.scenarioPathEmpty = loadedScenarioPath().empty() && getScenarioFolder().empty();
    s.privateFontsEmpty = privateFontResources().empty();
    s.activeScenarioFolderEmpty = getActiveScenarioFolder().empty();
    s.buttonBarGroup = buttonBarGroup;
    // The key is judged by its length alone, the same 9 characters the key test below expects.
    s.scrambleKeyBuiltIn = passwordScrambleKey().size() == 9;
    // A base name is there from the start, while the image is still absent. Of the counter sheets,
    // only the one at index 109 is sampled.
    s.bitmapsEmpty = !outerPlaqueBitmap.hasImage() && outerPlaqueBitmap.name().empty() &&
                     !tilesMiscBitmap.hasImage() && !counterSheets[109].hasImage() &&
                     std::string(tilesMiscBitmap.baseName()) == "tiles_misc";
    // The table itself is constant data; the font objects it points at are only addressed here.
    s.fontTableComplete = true;
    // The flag starts true and is combined with each entry, so a single null pointer leaves it
    // false for good. The sound slots and the battle table are gathered the same way.
    for (const FontEntry& e : FontTable)
        s.fontTableComplete = s.fontTableComplete && e.gameFont != nullptr && e.sectionName != nullptr;
    const RememberedComponents& remembered = rememberedComponents();
    // A weak pointer that was never set reports itself as expired, which is the empty state for
    // the three remembered components.
    s.uiListsEmpty = dialogStack().empty() && frameworkComponents().empty() && remembered.hovered.expired() &&
                     remembered.focused.expired() && remembered.closing.expired() &&
                     chartAttackerRows().empty() && chartDefenderRows().empty() && chosenFolderPath.empty();
    const PanelButtonDrawing& buttons = panelButtonDrawing();
    // Both drawing pointers must already lead to drawTargetDc, so neither may wait for a later
    // assignment. The button data is blank apart from its size of 20.
    s.statusLineDrawsWithTheMap = statusLineDrawDc == currentDrawDc && currentDrawDc == &drawTargetDc &&
                                  buttons.bar == nullptr && buttons.text.empty() && buttons.left == 0 &&
                                  buttons.top == 0 && buttons.pressed == 0 && buttons.highlighted == 0 &&
                                  buttons.buttonSize == 20;
    // The result covers the device pointer and both slot tables; a stream or a path in any one
    // slot makes it false.
    s.soundSlotsEmpty = soundDevice == nullptr;
    for (const SoundSlot& slot : effectSlots())
        s.soundSlotsEmpty = s.soundSlotsEmpty && slot.stream == nullptr && slot.path.empty();
    for (const SoundSlot& slot : musicSlots())
        s.soundSlotsEmpty = s.soundSlotsEmpty && slot.stream == nullptr && slot.path.empty();
    const OnlineClient& online = onlineClient();
    const OnlineExchange& exchange = onlineExchange();
    // Almost everything here starts blank, but the two path segments of the exchange have fixed
    // starting values, so it cannot be tested as all empty.
    s.onlineClientFresh = online.loginState == 0 && online.onlineLoginName.empty() && online.onlineEmail.empty() &&
                          online.onlinePassword.empty() && online.passwordStored == 0 &&
                          online.account.accountName.empty() && online.account.requestLog == nullptr &&
                          online.gameList.games.empty() && !online.gameList.currentOnlineGame &&
                          online.challengeList.challenges.empty() && online.settings.serviceUrl.empty() &&
                          exchange.lastUrl.empty() && exchange.rawReply.empty() && exchange.resultLine.empty() &&
                          exchange.jsonText.empty() && exchange.errorCode.empty() && exchange.errorComment.empty() &&
                          exchange.pathSegment1 == "DADI2" && exchange.pathSegment2 == "zarvonne_iv_pc" &&
                          !onlineRequestLog().is_open();
    // The three records are compared byte by byte, so a field added to them later is covered
    // without a change here.
    s.editorBuffersEmpty = editedScenarioText().empty() &&
                           isAllZero(&editedEquipment(), sizeof(EquipmentRecord)) &&
                           isAllZero(&equipmentPasteBuffer(), sizeof(EquipmentRecord)) &&
                           isAllZero(&battleReportInProgress(), sizeof(TurnReport));
    s.battleTableFree = true;
    // A free entry holds column 999 rather than 0, so zeroed storage is not enough: the table
    // needs this value before any code uses it.
    for (const BattleLocation& b : battleTable)
        s.battleTableFree = s.battleTableFree && b.column == 999;
    return s;
}

// The function call makes this an initializer that runs before main. The result is const, so the
// order of the tests cannot affect it.
const StartupSnapshot beforeMain = takeSnapshot();

TEST(StartupStatics, InTheirStartingStateBeforeMain)
{
    EXPECT_EQ(beforeMain.windowClassName, TITLE_STRING);
    EXPECT_EQ(beforeMain.windowTitle, TITLE_STRING);
    EXPECT_TRUE(beforeMain.logStreamsClosed);
    EXPECT_TRUE(beforeMain.scenarioPathEmpty);
    EXPECT_TRUE(beforeMain.privateFontsEmpty);
    EXPECT_TRUE(beforeMain.activeScenarioFolderEmpty);
    EXPECT_EQ(beforeMain.buttonBarGroup, 0);
    EXPECT_TRUE(beforeMain.scrambleKeyBuiltIn);
    EXPECT_TRUE(beforeMain.bitmapsEmpty);
    EXPECT_TRUE(beforeMain.fontTableComplete);
    EXPECT_TRUE(beforeMain.uiListsEmpty);
    EXPECT_TRUE(beforeMain.statusLineDrawsWithTheMap);
    EXPECT_TRUE(beforeMain.soundSlotsEmpty);
    EXPECT_TRUE(beforeMain.onlineClientFresh);
    EXPECT_TRUE(beforeMain.editorBuffersEmpty);
    EXPECT_TRUE(beforeMain.battleTableFree);
}

TEST(StartupStaticsDeathTest, FontObjectsStartUnconfigured)
{
    // The font objects are constructed by their own source file, so they are looked at in main
    // rather than in the snapshot; in a fresh process of their own, since any test before this
    // one in the same process may have drawn text with them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program anew for the child. Problems are collected as
    // text because a failed expectation in the child would not reach the parent; the text goes to
    // stderr and the exit code carries the verdict, 0 for none.
    EXPECT_EXIT(
        {
            std::string problems;
            std::set<const GameFont*> fonts;
            for (const FontEntry& e : FontTable) {
                const GameFont& f = *e.gameFont;
                // The set keeps each address once, so two table entries that share a font object
                // leave it smaller than kFontCount.
                fonts.insert(&f);
                if (!f.textExtentCache.empty())
                    problems.append(e.sectionName).append(": measured text cached\n");
                // A hash table may round a requested bucket count up, so only a smaller number
                // counts as a problem.
                if (f.textExtentCache.bucket_count() < GameFont::kInitialCacheBuckets)
                    problems.append(e.sectionName).append(": cache smaller than it starts\n");
                if (!f.isWindowsFont())  // measures with its own metrics
                    problems.append(e.sectionName).append(": not measured with its own metrics\n");
                if (f.Size != 0)
                    problems.append(e.sectionName).append(": has a size\n");
                if (f.target() != nullptr)
                    problems.append(e.sectionName).append(": has a target\n");
            }
            if (fonts.size() != static_cast<std::size_t>(kFontCount))
                problems.append("the table does not name every font once\n");
            std::fputs(problems.c_str(), stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StartupStatics, TurnReportListsStartAsFourEmptyLists)
{
    // The number of lists is fixed by an ASSERT first, as the loop below would pass without
    // checking anything if there were none.
    ASSERT_EQ(turnReportLists.size(), static_cast<std::size_t>(kTurnReportLists));
    for (const auto& list : turnReportLists)
        EXPECT_TRUE(list.empty());
}

TEST(StartupStatics, WindowTextsFollowTheLanguage)
{
    EXPECT_STREQ(mainWindowTitle.get(), "Zarvonne");
    // One changed text must show in both the title and the class name, without either being set
    // again: get() has to look the text up at each call.
    ASSERT_TRUE(setGameText("TITLE_STRING", "Zarwonne"));
    EXPECT_STREQ(mainWindowTitle.get(), "Zarwonne");
    EXPECT_STREQ(mainWindowClassName.get(), "Zarwonne");
    // Texts are shared by the whole process, so the built-in ones are restored for the tests that
    // follow.
    restoreBuiltInTexts();
    EXPECT_STREQ(mainWindowClassName.get(), "Zarvonne");
}

TEST(StartupStatics, ScrambleKeyIsASettingThatIsNeverEmpty)
{
    // A copy, since the setter below replaces the stored key and this value is needed at the end
    // to put it back.
    const std::string builtIn = passwordScrambleKey();
    EXPECT_EQ(builtIn.size(), 9u);
    setPasswordScrambleKey("from-settings");
    EXPECT_EQ(passwordScrambleKey(), "from-settings");
    // An empty key is ignored: the setting keeps the last key given, "from-settings", and does not
    // fall back to the built-in one.
    setPasswordScrambleKey("");
    EXPECT_EQ(passwordScrambleKey(), "from-settings");
    setPasswordScrambleKey(builtIn);
}

}  // namespace
