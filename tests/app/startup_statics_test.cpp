// The program's static objects are in their starting state when main begins. The snapshot below
// is taken while this test program's own globals are set up, before main, so it also shows that
// none of them waits for another source file's initialization.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/log_streams.h"
#include "app/private_font_files.h"
#include "app/window_texts.h"
#include "fonts/font_table.h"
#include "graphics/standard_bitmaps.h"
#include "model/loaded_scenario.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "panels/button_bar_tables.h"
#include "pbem/password_scramble_key.h"
#include "text/game_text.h"

namespace {

struct StartupSnapshot {
    const char* windowClassName = nullptr;
    const char* windowTitle = nullptr;
    bool logStreamsClosed = false;
    bool scenarioPathEmpty = false;
    bool privateFontsEmpty = false;
    bool activeScenarioFolderEmpty = false;
    int buttonBarGroup = -1;
    bool scrambleKeyEmpty = false;
    bool bitmapsEmpty = false;
    bool fontTableComplete = false;
};

StartupSnapshot takeSnapshot()
{
    StartupSnapshot s;
    s.windowClassName = mainWindowClassName.get();
    s.windowTitle = mainWindowTitle.get();
    s.logStreamsClosed = !textLogStream().is_open() && !debugLogStream().is_open() && !crashLogStream().is_open();
    s.scenarioPathEmpty = loadedScenarioPath().empty() && getScenarioFolder().empty();
    s.privateFontsEmpty = privateFontFiles().empty();
    s.activeScenarioFolderEmpty = getActiveScenarioFolder().empty();
    s.buttonBarGroup = buttonBarGroup;
    s.scrambleKeyEmpty = passwordScrambleKeyIsEmpty() && passwordScrambleKey().empty();
    s.bitmapsEmpty = !outerPlaqueBitmap.hasImage() && outerPlaqueBitmap.name().empty() &&
                     !tilesMiscBitmap.hasImage() && !counterSheets[109].hasImage() &&
                     std::string(tilesMiscBitmap.baseName()) == "tiles_misc";
    // The table itself is constant data; the font objects it points at are only addressed here.
    s.fontTableComplete = true;
    for (const FontEntry& e : FontTable)
        s.fontTableComplete = s.fontTableComplete && e.gameFont != nullptr && e.sectionName != nullptr;
    return s;
}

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
    EXPECT_TRUE(beforeMain.scrambleKeyEmpty);
    EXPECT_TRUE(beforeMain.bitmapsEmpty);
    EXPECT_TRUE(beforeMain.fontTableComplete);
}

TEST(StartupStatics, FontObjectsStartUnconfigured)
{
    // The font objects are constructed by their own source file, so they are looked at here, in
    // main, rather than in the snapshot.
    std::set<const GameFont*> fonts;
    for (const FontEntry& e : FontTable) {
        const GameFont& f = *e.gameFont;
        fonts.insert(&f);
        EXPECT_TRUE(f.textExtentCache.empty()) << e.sectionName;
        EXPECT_GE(f.textExtentCache.bucket_count(), GameFont::kInitialCacheBuckets) << e.sectionName;
        EXPECT_TRUE(f.isWindowsFont()) << e.sectionName;  // measures with its own metrics
        EXPECT_EQ(f.Size, 0) << e.sectionName;
        EXPECT_EQ(f.target(), nullptr) << e.sectionName;
    }
    EXPECT_EQ(fonts.size(), static_cast<std::size_t>(kFontCount));
}

TEST(StartupStatics, TurnReportListsStartAsFourEmptyLists)
{
    ASSERT_EQ(turnReportLists.size(), static_cast<std::size_t>(kTurnReportLists));
    for (const auto& list : turnReportLists)
        EXPECT_TRUE(list.empty());
}

TEST(StartupStatics, WindowTextsFollowTheLanguage)
{
    EXPECT_STREQ(mainWindowTitle.get(), "Zarvonne");
    ASSERT_TRUE(setGameText("TITLE_STRING", "Zarwonne"));
    EXPECT_STREQ(mainWindowTitle.get(), "Zarwonne");
    EXPECT_STREQ(mainWindowClassName.get(), "Zarwonne");
    restoreBuiltInTexts();
    EXPECT_STREQ(mainWindowClassName.get(), "Zarvonne");
}

TEST(StartupStatics, ScrambleKeyIsOnlyWhatWasSet)
{
    setPasswordScrambleKey("from-settings");
    EXPECT_EQ(passwordScrambleKey(), "from-settings");
    EXPECT_FALSE(passwordScrambleKeyIsEmpty());
    setPasswordScrambleKey("");
    EXPECT_TRUE(passwordScrambleKeyIsEmpty());
}

}  // namespace
