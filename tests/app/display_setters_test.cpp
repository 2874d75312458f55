// The display and sound option setters: a value already set changes and redraws nothing; a new
// value is stored and redraws what depends on it, under the busy notice where that is slow.
#include "app/display_setters.h"
#include "app/sound_services.h"

#include "app/options_ini.h"
#include "app/preferences.h"
#include "app/shell_settings.h"
#include "mapview/map_view_fixture.h"
#include "options/picture_options.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "shell_test_folder.h"

namespace {

// Counts the busy notices, so a test can tell a redraw announced as slow from a quick one or from
// none.
struct NoticeCountingHost : HeadlessHost {
    int busyNotices = 0;
    void showBusyNotice() override { ++busyNotices; }
};

class DisplaySettersTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        // The unit stands at 3, 3, the same place whose centre mapRedrawn looks at.
        builder->equipScenario();
        builder->addUnit(0, 3, 3);
        currentSide = 0;
        setGameHost(&host);
    }
    void TearDown() override
    {
        setGameHost(nullptr);
        // These options are globals that the tests write directly, so they go back to their
        // defaults here; a play mode left at 'y' would make a later setSimpleRules refuse.
        shellPreferences = ShellPreferences{};
        pictureOptions.textContrast = 0;
        shellOptions = ShellOptions{};
        playMode = 0;
        MapViewTest::TearDown();
    }

    // Means something only after scribble(), which marks the sheet: "-" at this point says that
    // nothing has been drawn over the mark since.
    bool mapRedrawn() const { return sheetAt(boxCentre(3, 3).x, boxCentre(3, 3).y) != "-"; }

    NoticeCountingHost host;
};

}  // namespace

TEST_F(DisplaySettersTest, MapOptions_UnchangedDoesNothing_ChangedStoresAndRedraws)
{
    struct Case {
        const char* what;
        void (*setter)(int);
        // Where the setter must store its value; the test also writes here directly, to make the
        // value count as already set.
        std::int32_t* option;
        int value;
        bool busy;  // a slow redraw: the busy notice first
    };
    const Case cases[] = {
        {"weather", setWeatherDisplay, &mapOptions.weather, 2, true},
        {"place names", setPlaceNameDisplay, &mapOptions.placeNames, 2, true},
        {"grid", setGridDisplay, &mapOptions.grid, 1, true},
        {"spare option", setSpareDisplayOption, &mapOptions.spareDisplayOption, 2, true},
        {"supply", setSupplyDisplay, &mapOptions.supply, 2, true},
        {"formation highlight", setFormationHighlight, &mapOptions.formationHighlight, 0, false},
        {"3d bases", set3dBases, &mapOptions.bases3d, 1, false},
    };
    for (const Case& c : cases) {
        *c.option = c.value;
        // Marked once for both calls: the first must leave the mark alone, so a redraw seen after
        // the second can only come from the second.
        scribble();
        // One host serves all the cases, so the count starts again for each.
        host.busyNotices = 0;
        c.setter(c.value);
        EXPECT_FALSE(mapRedrawn()) << c.what;
        EXPECT_EQ(host.busyNotices, 0) << c.what;

        // Any value that differs will do: weather goes from 2 to 0, the formation highlight from 0
        // to 1.
        const int other = c.value == 0 ? 1 : 0;
        c.setter(other);
        EXPECT_EQ(*c.option, other) << c.what;
        EXPECT_TRUE(mapRedrawn()) << c.what;
        EXPECT_EQ(host.busyNotices, c.busy ? 1 : 0) << c.what;
    }
}

TEST_F(DisplaySettersTest, MovementPathsAndSoundEffects_StoreWithoutARedraw)
{
    // Starts from 1 so that 2 is a real change; the missing redraw is then not just the shortcut
    // for an unchanged value.
    mapOptions.movementPaths = 1;
    scribble();
    setMovementPaths(2);
    EXPECT_EQ(mapOptions.movementPaths, 2);
    setSoundEffects(4);
    EXPECT_EQ(shellPreferences.soundEffectsMode, 4);
    EXPECT_FALSE(mapRedrawn());
    EXPECT_EQ(host.busyNotices, 0);
}

TEST_F(DisplaySettersTest, TextContrast_ReloadsTheFrameOnlyWhenChanged)
{
    pictureOptions.textContrast = 1;
    setTextContrast(1);
    EXPECT_EQ(host.busyNotices, 0);
    // The count was still 0 after the unchanged value, so the single notice belongs to this change
    // from 1 to 2.
    setTextContrast(2);
    EXPECT_EQ(pictureOptions.textContrast, 2);
    EXPECT_EQ(host.busyNotices, 1);
}

TEST_F(DisplaySettersTest, BackgroundSound_NoneStopsTheMusic_AnyOtherPlaysIt)
{
    // Set to 0 first, so the next call is an unchanged value and the step to 4 a real change.
    shellPreferences.backgroundSoundMode = 0;
    setBackgroundSound(0);
    setBackgroundSound(4);
    EXPECT_EQ(shellPreferences.backgroundSoundMode, 4);
    // Choosing music again looks for a track (none is installed here, so nothing is heard).
    setBackgroundSound(2);
    EXPECT_GT(lastMusicPathChecks(), 0);
    EXPECT_EQ(shellPreferences.backgroundSoundMode, 2);
}

TEST_F(DisplaySettersTest, NoIntro_WrittenToTheOptionsFileEvenWhenUnchanged)
{
    // Made before the options are loaded, so that the file is created and written in the test's
    // folder.
    ShellTestFolder folder;
    loadOptionsIni("");  // creates the empty file
    // Stored directly, without the file, so the "Y" read back must come from the call with the
    // unchanged value.
    shellOptions.noIntro = true;
    setNoIntro(true);
    EXPECT_EQ(readOptionText("nointro", ""), "Y");
    setNoIntro(false);
    EXPECT_FALSE(shellOptions.noIntro);
    EXPECT_EQ(readOptionText("nointro", ""), "N");
}

TEST_F(DisplaySettersTest, SimpleRules_RefusedInPlayByEmail_ElseTheRuleSwitchChanges)
{
    // The switch is kept in two places, the variable and the game option, so both start cleared;
    // further down both are seen to change.
    advancedRulesOff = 0;
    gameOptions.option[kOptionAdvancedRulesOff] = 0;
    playMode = 'y';
    setSimpleRules(true);
    EXPECT_FALSE(advancedRulesAreOff());
    // Ends the test if there is no notice, since the next line reads the first one.
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].title, "PBEM Game");
    playMode = 0;
    // Marked only after the refused call, so the redraw checked below belongs to the accepted one.
    scribble();
    setSimpleRules(true);
    EXPECT_TRUE(advancedRulesAreOff());
    EXPECT_EQ(gameOptions.option[kOptionAdvancedRulesOff], 1);
    EXPECT_TRUE(mapRedrawn());
    setSimpleRules(false);
    EXPECT_FALSE(advancedRulesAreOff());
}
