// The weather briefing, the theater options, the about box, and the editor's calendar and
// scenario properties in the program as started: each opened by its menu command or key, used as
// a player uses it, its effect on the game checked and its picture read in the window. Run again
// under Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"
#include "support/about_credit_steps.h"

#include "dialogs/information/about_dialog.h"
#include "dialogs/information/calendar_dialog.h"
#include "dialogs/information/scenario_properties_dialog.h"
#include "dialogs/information/theater_options_dialog.h"
#include "dialogs/information/weather_dialog.h"
#include "engine/scenario_events.h"
#include "files/scenario_completeness.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/hex_map.h"
#include "model/hex_weather.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "options/display_preferences.h"
#include "panels/status_line.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/decorations.h"

#include <cstring>
#include <set>
#include <utility>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace cmd = command_id;

class GameInfoOnDisplayTest : public RealStartupTest {
protected:
    static void command(int id) { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); }
    // Pixels of the brass of the zone marker picture: red well above blue.
    static int brassPixels(const platform::Surface& picture, const platform::Rect& area)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const platform::ColorRef c = picture.colorAt(x, y);
                count += platform::getR(c) > 150 && platform::getR(c) - platform::getB(c) > 60 ? 1 : 0;
            }
        return count;
    }
    // A left click in the middle of a component, through the window procedure.
    static void click(const BaseDialog& dialog, const BaseComponent& c)
    {
        clickOn(dialog, c);
        handlePending();
    }
    static void key(int virtualKey)
    {
        send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey));
        handlePending();
    }
    // A modifier held as a key message taken from the queue leaves it.
    static void holdKey(int virtualKey, bool down)
    {
        handlePending();
        platform::appendScriptedInput({mainWindow, down ? platform::WM_KEYDOWN : platform::WM_KEYUP,
                                       static_cast<std::uintptr_t>(virtualKey), 0});
        platform::Message taken;
        platform::peekMessage(taken, mainWindow, 0, 0, platform::PM_REMOVE);
    }
    // An event that always fires once its turn trigger is reached, depending on none.
    static EventRecord& turnEvent(int index, int turn, int effect, int value)
    {
        EventRecord& event = eventTable[index];
        event.trigger = 3;
        event.turn = turn;
        event.variable = 0;
        event.chance = 100;
        event.contingency = kNoEvent;
        event.state = kEventEnabled;
        event.effect = effect;
        event.value = value;
        event.engine40 = 0;
        std::memset(event.news, 0, sizeof event.news);
        return event;
    }
    // A free slot of the event table from the end.
    static int freeEvent(int below = kEventCount)
    {
        for (int i = below - 1; i > 0; --i)
            if (eventTable[i].trigger == 0 && eventTable[i].effect == 0)
                return i;
        return -1;
    }
};

TEST_F(GameInfoOnDisplayTest, WeatherBriefingShowsEachZoneWithTheZoneMapAndItsMarkers)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    // Three zones across the sample's rows: two boundaries, two markers and three labels.
    const ScenarioEnvironment kept = scenarioEnvironment;
    scenarioEnvironment.boundary1 = mapMaxRow / 3;
    scenarioEnvironment.boundary2 = 2 * mapMaxRow / 3;
    ASSERT_EQ(lastWeatherZone(), 2);
    const MapOptions options = mapOptions;
    const std::size_t below = dialogStack().size();

    command(cmd::weatherBriefing);
    handlePending();
    auto weather = std::dynamic_pointer_cast<WeatherDialog>(topDialog());
    ASSERT_NE(weather, nullptr) << "Weather Briefing opens the briefing";
    const platform::Surface picture = shown("weather-briefing");
    const std::vector<std::string> texts = expectTextsShown(picture, *weather, "weather briefing");
    for (const char* heading : {"1", "2", "3"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(ZONE_CONDITIONS_STRING) + " " + heading),
                  texts.end())
            << "zone " << heading;
    // Inside the dialog, nothing cut off by the window's edge.
    const platform::Rect box = boxOf(*weather);
    EXPECT_TRUE(picture.bounds().intersected(box) == box);

    const std::vector<CustomDrawComponent*> maps = visibleComponentsOf<CustomDrawComponent>(*weather);
    ASSERT_EQ(maps.size(), 1u);
    const platform::Rect map = screenRectOf(*weather, *maps[0]);
    const int columns = std::min(mapMaxColumn, kWeatherMapColumns);
    const int rows = std::min(mapMaxRow, kWeatherMapRows);
    // The zone map: two pixels a hex of many terrain colours, inside the frame.
    const platform::Rect cells = platform::Rect::fromSize(map.left + 8, map.top + 8, 2 * columns, 2 * rows);
    EXPECT_GT(coloursIn(picture, cells), 6);
    // A brass marker beside the map at each boundary, none halfway between.
    const int markerLeft = cells.left + 2 * columns;
    for (int boundary : {scenarioEnvironment.boundary1, scenarioEnvironment.boundary2})
        EXPECT_GE(brassPixels(picture, platform::Rect::fromSize(markerLeft - 4, cells.top + 2 * boundary - 9, 18, 18)),
                  10)
            << "marker of row " << boundary;
    EXPECT_EQ(brassPixels(picture, platform::Rect::fromSize(markerLeft, cells.top + scenarioEnvironment.boundary1 +
                                                                             scenarioEnvironment.boundary2 - 3,
                                                          10, 6)),
              0);

    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogStack().size(), below);
    EXPECT_EQ(mapOptions.weather, options.weather);
    EXPECT_EQ(mapOptions.unitVisibility, options.unitVisibility);
    scenarioEnvironment = kept;
}

TEST_F(GameInfoOnDisplayTest, AnEventOffersAnOption_ShiftTMarksIt_TheNextProcessingReleasesItsEvent)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const int side = currentSide;
    clearTheaterOptions();
    // The option's event waits for a turn that never comes; the offering event fires now.
    // (An option's event number of 9999 would withdraw it: the slots below.)
    const int held = freeEvent(kWithdrawTheaterOption);
    const int offer = freeEvent(held);
    ASSERT_GT(offer, 0);
    // The held event raises the second force's reconnaissance.
    EventRecord& heldEvent = turnEvent(held, 9000, 27, 5);
    EventRecord& offerEvent = turnEvent(offer, scenarioCalendar.currentTurn, side == 0 ? 60 : 61, held);
    std::strcpy(offerEvent.news, "Airborne drop on the bridges");
    runScenarioEvents();
    ASSERT_EQ(countTheaterOptions(side), 1);
    const int recce = forceVariables.globalRecce[1];

    const std::size_t below = dialogStack().size();
    holdKey(platform::VK_SHIFT, true);
    key('T');
    holdKey(platform::VK_SHIFT, false);
    auto options = std::dynamic_pointer_cast<StrategicOptionDialogNew>(topDialog());
    ASSERT_NE(options, nullptr) << "Shift+T opens the theater options in play";
    std::vector<WideButtonComponent*> boxes = visibleComponentsOf<WideButtonComponent>(*options);
    ASSERT_EQ(boxes.size(), 1u);
    const platform::Surface unmarked = shown("theater-options");
    const std::vector<std::string> texts = expectTextsShown(unmarked, *options, "theater options");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Airborne drop on the bridges"), texts.end());
    const platform::Rect boxRect = screenRectOf(*options, *boxes[0]);

    click(*options, *boxes[0]);
    EXPECT_EQ(theaterOptions[side][0].chosen, 1);
    const platform::Surface marked = shown("theater-options-marked");
    EXPECT_LT(sameShare(unmarked, marked, boxRect), 0.9) << "the check box shows the mark";
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogStack().size(), below);
    // The command opens the same list, with the mark kept.
    command(cmd::theaterOptions);
    handlePending();
    options = std::dynamic_pointer_cast<StrategicOptionDialogNew>(topDialog());
    ASSERT_NE(options, nullptr);
    boxes = visibleComponentsOf<WideButtonComponent>(*options);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->buttonState, 1);
    key(platform::VK_ESCAPE);

    // The next event processing releases the marked option's event at once.
    EXPECT_EQ(forceVariables.globalRecce[1], recce);
    runScenarioEvents();
    EXPECT_EQ(heldEvent.turn, scenarioCalendar.currentTurn);
    EXPECT_EQ(countTheaterOptions(side), 0);
    EXPECT_EQ(forceVariables.globalRecce[1], recce + 5);
}

TEST_F(GameInfoOnDisplayTest, AboutShowsTheVersionPageThenTheCreditsAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    platform::Surface page;
    platform::Surface credits;
    platform::Rect area;
    std::uint8_t drawn = 0;
    int quickDiffers = 0;
    int moved = 0;
    // Polled from the box's own loop: the version page, then a frame well into the scroll.
    std::function<void()> watch = [&] {
        auto about = std::dynamic_pointer_cast<AboutDialog>(topDialog());
        if (about == nullptr || about->area == nullptr) {
            whenIdle(watch);
            return;
        }
        if (about->frameCounter >= 1 && page.width() == 0) {
            copyScreenToWindow(true, true);
            page = windowPicture("about-version-page");
            area = screenRectOf(*about, *about->area);
            drawn = aboutBoxDrawn;
        }
        if (about->frameCounter >= 60) {
            // Each quick step (the area over the kept picture) equals the frame drawn whole.
            const zarvonne::test::CreditSteps steps = zarvonne::test::stepCreditsAgainstWholeFrames(*about, 20);
            quickDiffers = steps.differingPixels;
            moved = steps.movedSteps;
            copyScreenToWindow(true, true);
            credits = windowPicture("about-credits");
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
            return;
        }
        whenIdle(watch);
    };
    whenIdle(watch);
    command(cmd::about);  // waits in the box's loop until it closes
    EXPECT_EQ(dialogStack().size(), below);
    EXPECT_EQ(aboutBoxDrawn, 0);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(quickDiffers, 0) << "pixels of the quick credits steps unlike the frames drawn whole";
    EXPECT_EQ(moved, 19) << "the credits move every step";
    ASSERT_GT(page.width(), 0);
    ASSERT_GT(credits.width(), 0);
    // The picture behind the text in both, and the text changed between them.
    EXPECT_GT(coloursIn(page, area), 32);
    EXPECT_GT(coloursIn(credits, area), 32);
    EXPECT_LT(sameShare(page, credits, area), 0.98);
    EXPECT_TRUE(page.bounds().intersected(area) == area);
    // Every line fits the picture: no letters of any text style just beside its sides.
    for (const auto& [picture, name] : {std::pair{&page, "version page"}, std::pair{&credits, "credits"}})
        for (const platform::Rect& side : {platform::Rect{area.left - 6, area.top, area.left, area.bottom},
                                           platform::Rect{area.right, area.top, area.right + 6, area.bottom}})
            for (int style : {0, 1, 2}) {
                EXPECT_EQ(pixelsNear(*picture, side, DocumentFont.textColorFor(style), 24), 0)
                    << name << ": a line runs past the picture's side at x " << side.left;
            }
    for (unsigned id : {kAboutStartTimer, kAboutPauseTimer, kAboutScrollTimer})
        EXPECT_FALSE(platform::killTimer(mainWindow, id)) << "timer " << id << " left running";
}

TEST_F(GameInfoOnDisplayTest, EditorCalendarSetsTheTurnLength_PropertiesTellWhatIsMissing)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    skipLeavePrompt = true;  // the game is left for a fresh scenario in the editor
    command(cmd::goToEditor);
    handlePending();
    ASSERT_EQ(programState, kStateMapEditor);
    const std::size_t below = dialogStack().size();

    command(cmd::calendar);
    handlePending();
    auto calendar = std::dynamic_pointer_cast<CalendarDialog>(topDialog());
    ASSERT_NE(calendar, nullptr) << "Set Calendar opens the calendar in the editor";
    expectTextsShown(shown("calendar"), *calendar, "calendar");
    std::vector<WideTextButtonComponent*> buttons = visibleComponentsOf<WideTextButtonComponent>(*calendar);
    ASSERT_GE(buttons.size(), 6u);
    const int length = scenarioCalendar.turnLength;
    const std::string caption = buttons[0]->caption;
    click(*calendar, *buttons[0]);
    EXPECT_EQ(scenarioCalendar.turnLength, length >= 10 ? 0 : length + 1);
    buttons = visibleComponentsOf<WideTextButtonComponent>(*calendar);
    ASSERT_FALSE(buttons.empty());
    EXPECT_NE(buttons[0]->caption, caption) << "the button shows the new length";
    expectTextsShown(shown("calendar-length-changed"), *calendar, "calendar after a click");
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogStack().size(), below);

    command(cmd::properties);
    handlePending();
    auto properties = std::dynamic_pointer_cast<PropertiesDialog>(topDialog());
    ASSERT_NE(properties, nullptr) << "Scenario Properties opens in the editor";
    const std::vector<std::string> texts = expectTextsShown(shown("scenario-properties"), *properties,
                                                            "scenario properties");
    EXPECT_NE(std::find(texts.begin(), texts.end(), scenarioValidityText()), texts.end());
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
