// The classic control panel: the row count and the gauge box by size, the button table by option
// value, clicks sent through the real window reaching their commands and options, the reveal
// button's alternation, the deployment editor's two rows, and the turn gauge's cells by pixel.
#include "panels/control_panel.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "app/window_map_fixture.h"
#include "engine/turn_state.h"
#include "graphics/button_pictures.h"
#include "graphics/screen_buffers.h"
#include "graphics/standard_bitmaps.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "text/menu_commands.h"

#include <gtest/gtest.h>

namespace {

namespace cmd = command_id;

// The first three 16-pixel cells of the test sheet, at x 0, 16 and 32. Each has its own colour, so
// one probed pixel tells which cell the panel copied.
constexpr platform::ColorRef kScrewColours[3] = {platform::rgb(200, 0, 0), platform::rgb(0, 200, 0),
                                                  platform::rgb(0, 0, 200)};
constexpr platform::ColorRef kUsed = platform::rgb(250, 250, 0);     // x 48..63, also the fourth screw
constexpr platform::ColorRef kCurrent = platform::rgb(0, 250, 250);  // x 64..81
constexpr platform::ColorRef kPlanned = platform::rgb(250, 0, 250);  // x 82..99, also the ticks
// Fills the test sheet from y 16 down, so this colour on the panel shows that pixels came from
// below the row of small cells.
constexpr platform::ColorRef kDial = platform::rgb(90, 90, 90);

// Fixture that works the panel through a real window. Clicks go in as mouse messages, and results
// are read back from the message queue, the global options, the headless host's records or the
// pixels of the draw surface. SetUp lays out and draws the panel once, so its row count and gauge
// are current when a test starts.
class ControlPanelTest : public WindowMapTest {
protected:
    void SetUp() override
    {
        WindowMapTest::SetUp();
        // The order counts here: the view is laid out from the screen size, and the drawing
        // further down needs the program state, the option for the computer player's row and the
        // screws sheet.
        screenSize = LayoutSize{1024, 768};
        useView(0, true);
        programState = kStatePlay;
        playerOptions.showPOOptions = true;
        lastPanelButton = -1;
        giveScrews();
        drawClassicControlPanel();
        // Setting up may leave messages and host records behind. They are dropped so that a test
        // sees just what its own clicks cause.
        platform::clearMessageQueue();
        headlessHost().clear();
        calls.clear();
    }
    void TearDown() override
    {
        playerOptions = PlayerOptions{};
        screwsBitmap.current = UberBitmapImage{};
        turnRoundsUsed = 0;
        mapView = MapViewOverlays{};
        WindowMapTest::TearDown();
    }

    // "screws" with a colour for every cell the panel takes from it.
    static void giveScrews()
    {
        auto image = std::make_shared<platform::Surface>(150, 91);
        for (int y = 0; y < 91; ++y)
            for (int x = 0; x < 150; ++x) {
                platform::ColorRef c = kDial;
                // The tests must agree with these limits: screws to x 47, the used marker to 63,
                // the current one to 81 and the planned one beyond that.
                if (y < 16)
                    c = x < 48 ? kScrewColours[x / 16] : x < 64 ? kUsed : x < 82 ? kCurrent : kPlanned;
                image->setColorAt(x, y, c);
            }
        screwsBitmap.current.image = image;
        screwsBitmap.current.width = 150;
        screwsBitmap.current.height = 91;
    }

    // Buttons are numbered along the rows, so the remainder gives the column and the quotient the
    // row. The added 12 moves the point from the button's corner well inside it.
    static LayoutPoint buttonCentre(int index)
    {
        const ControlPanelGeometry g = controlPanelGeometry();
        return LayoutPoint{panelButtonX(g, index % kPanelColumns) + 12, panelButtonY(g, index / kPanelColumns) + 12};
    }
    // Sends the press and the release through the window, so the panel's own hit test has to find
    // the button from the point.
    void clickButton(int index, bool right = false)
    {
        const LayoutPoint p = buttonCentre(index);
        mouse(right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN, p);
        send(right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP, 0, at(p));
    }
    // The command the click posted to the main window, or 0.
    static int postedCommand()
    {
        // PM_REMOVE takes the message off the queue, so a second call does not report the same
        // command again. Other kinds of message stay where they are.
        platform::Message m;
        if (platform::peekMessage(m, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE))
            return static_cast<int>(m.wParam);
        return 0;
    }
    // Reads from the target of the current draw context, so it sees what was last drawn there and
    // not what the screen shows.
    static platform::ColorRef drawnAt(int x, int y) { return (*currentDrawDc)->target()->colorAt(x, y); }
    static std::pair<std::string, std::string> texts(int index)
    {
        std::pair<std::string, std::string> t;
        panelButtonTexts(index, t.first, t.second);
        return t;
    }
};

TEST(ControlPanelRowsTest, ShownRowsFollowThePanelHeight_WithinTwoAndTheMaximum)
{
    struct Case {
        int bottom;
        bool po;
        int maximum;
        int shown;
    };
    // Rows are 37 pixels apart, but the last one does not need its final 8. Five rows therefore
    // need 37 * 5 - 8 = 177 pixels, and with 176 there are four. The result is held between 2 and
    // the maximum, which is 7, or 8 with the computer player's row.
    const Case cases[] = {
        {163, false, 7, 2},                 // no room: still two rows
        {163 + 37 * 5 - 8, false, 7, 5},    // exactly five
        {163 + 37 * 5 - 9, false, 7, 4},    // a pixel short of five
        {1000, false, 7, 7},
        {1000, true, 8, 8},                 // the computer player's row
    };
    for (const Case& c : cases) {
        const ControlPanelRows rows = computeControlPanelRows(163, c.bottom, c.po);
        EXPECT_EQ(rows.maximum, c.maximum) << c.bottom;
        EXPECT_EQ(rows.shown, c.shown) << c.bottom;
    }
}

TEST(ControlPanelRowsTest, TheGaugeBoxIsPlacedByItsHeight)
{
    struct Case {
        int height;
        bool framed;
        bool screws;
        int step;
        int diameter;
    };
    // Heights on both sides of each limit. The frame appears at 33, and at 66 the screws are there
    // but no dial. From 67 the dial is 66 across with a marker each 40 degrees, nine in all. From
    // 169 it is 126 across with a step of 20, which makes eighteen markers.
    const Case cases[] = {
        {32, false, false, 0, 0},   {33, true, false, 0, 0},  {64, true, false, 0, 0},
        {66, true, true, 0, 0},     {67, true, true, 40, 66}, {168, true, true, 40, 66},
        {169, true, true, 20, 126},
    };
    const ControlPanelGeometry g{800, 163, 0};
    const ControlPanelRows rows{7, 7};
    // The box starts 4 pixels above the place where an eighth row would begin, at 163 + 259 - 4 =
    // 418. The heights in the table are counted from there.
    const int top = 163 + 37 * 7 - 4;
    for (const Case& c : cases) {
        const GaugeBox box = computeGaugeBox(ControlPanelGeometry{g.left, g.top, top + c.height}, rows);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.framed, c.framed) << c.height;
        EXPECT_EQ(box.screws, c.screws) << c.height;
        EXPECT_EQ(box.step, c.step) << c.height;
        EXPECT_EQ(box.diameter, c.diameter) << c.height;
    }
    // Fewer rows than the maximum: no box.
    EXPECT_FALSE(computeGaugeBox(ControlPanelGeometry{800, 163, 2000}, ControlPanelRows{7, 6}).shown);
}

TEST_F(ControlPanelTest, TheButtonTable_PictureAndTextsByOptionValue)
{
    struct Case {
        const char* what;
        int index;
        // A function rather than a value, so each option is set just before its own check and not
        // when the table is built.
        std::function<void()> set;
        int picture;
        const char* line1;
        const char* line2;
    };
    // The order of the cases matters. A value without a word of its own keeps the text shown
    // before it, so the out-of-range grid case relies on the grid off case above it, and weather 1
    // on weather 2. A picture of -1 means that the button shows none.
    const Case cases[] = {
        {"grid on", 8, [] { mapOptions.grid = 1; }, 906, TOGGLE_GRID_HELP, "Grid overlay is visible."},
        {"grid off", 8, [] { mapOptions.grid = 0; }, 907, TOGGLE_GRID_HELP, "Grid overlay is invisible."},
        // A value without a picture or word keeps the option's last text.
        {"grid out of range", 8, [] { mapOptions.grid = 7; }, -1, TOGGLE_GRID_HELP, "Grid overlay is invisible."},
        {"place names floating", 9, [] { mapOptions.placeNames = 2; }, 908, TOGGLE_PLACENAMES_HELP,
         "Place names are floating."},
        {"possession borders", 10, [] { mapOptions.possession = 2; }, 1005, TOGGLE_POSSESSION_HELP,
         "Current possession view option: borders."},
        {"supply trace", 11, [] { mapOptions.supply = 2; }, 1008, TOGGLE_SUPPLYVIEW_HELP,
         "Current supply view option: trace."},
        {"weather visible", 13, [] { mapOptions.weather = 2; }, 1406, TOGGLE_WEATHER_VISIBILITY_HELP,
         "Weather is currently visible."},
        {"weather 1 has no picture", 13, [] { mapOptions.weather = 1; }, -1, TOGGLE_WEATHER_VISIBILITY_HELP,
         "Weather is currently visible."},
        {"map view large 2d", 14, [] {}, 1302, TOGGLE_MAPVIEW_SCALE_HELP, "The current mapview is large 2d mode."},
        {"objectives 0", 18, [] { mapOptions.objectives = 0; }, 1306, TOGGLE_OBJECTIVE_VISIBILITY_HELP,
         "Objectives are currently not floating."},
        {"airfields floating", 16, [] { mapOptions.airfields = 2; }, 1305, TOGGLE_AIRFIELD_VISIBILITY_HELP,
         "Airfields are currently floating."},
        {"unit icons strengths", 2, [] { mapOptions.unitIconKind = 2; }, 1207, UNIT_ICON_MODE_HELP,
         UNIT_ICONS_STRENGTH_HELP},
        {"unit icons movement", 2, [] { mapOptions.unitIconKind = 5; }, 1206, UNIT_ICON_MODE_HELP,
         UNIT_ICONS_MOVEMENT_HELP},
        {"help", 15, [] {}, 809, SHOW_HELP_HELP, SHOW_HELP_BUTTON_HELP},
        {"news", 24, [] {}, 1104, SHOW_NEWS_HELP, SHOW_NEWS_BUTTON_HELP},
        {"formation tracks shown", 28, [] { mapView.formationLineMode = 1; }, 1502, SHOW_FORMATION_PO_HELP2,
         SHOW_FORMATION_PO_BUTTON_HELP},
        {"all tracks hidden", 29, [] { mapView.formationLineMode = 1; }, 1507, SHOW_ALL_PO_HELP,
         SHOW_ALL_PO_BUTTON_HELP},
        {"move PO outside planning", 31, [] {}, 1512, SHOW_PO_MOVE_HELP2, SHOW_PO_MOVE_BUTTON_HELP2},
        {"nothing to undo", 7, [] { undoAvailable = 0; }, 4, CANT_UNDO_HELP, UNDO_BUTTON_HELP},
        {"undo", 7, [] { undoAvailable = 1; }, 4, UNDO_HELP, UNDO_BUTTON_HELP},
        {"end turn", 3, [] { std::snprintf(forceNames[0].name, sizeof forceNames[0].name, "Blue"); }, 512,
         END_YOUR_TURN_HELP, "Current force : Blue."},
    };
    // Both the picture and the texts are read after set() has run, so they describe the same
    // option value.
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(panelButtonPicture(c.index), c.picture) << c.what;
        const auto [line1, line2] = texts(c.index);
        EXPECT_EQ(line1, c.line1) << c.what;
        EXPECT_EQ(line2, c.line2) << c.what;
    }
    // The undo case left this at 1, and it is a global that would carry over into later tests.
    undoAvailable = 0;
}

// Whatever the options, a button shows a picture the button sheets have (or none at all): a
// number outside the table would draw a bare plate.
TEST_F(ControlPanelTest, EveryPictureTheButtonsShowIsOneOfTheButtonSheets)
{
    // The loops below leave values in the options that have no picture or word, so the state is
    // saved here and put back at the end.
    const MapOptions savedOptions = mapOptions;
    const auto savedLineMode = mapView.formationLineMode;
    const auto savedState = programState;
    // All the options take the same value at once, from 0 to 6, which goes past the values some of
    // them have. Each value is tried in play and in move planning, which makes 7 * 2 * 32 = 448
    // button checks.
    for (int value = 0; value <= 6; ++value)
        for (const bool planning : {false, true}) {
            for (std::int32_t* option : {&mapOptions.grid, &mapOptions.placeNames, &mapOptions.possession,
                                         &mapOptions.supply, &mapOptions.unitVisibility, &mapOptions.weather,
                                         &mapOptions.airfields, &mapOptions.ports, &mapOptions.objectives,
                                         &mapOptions.unitIconKind, &mapOptions.bases3d})
                *option = value;
            // The line mode is kept to 0, 1 and 2 while the options run on to 6.
            mapView.formationLineMode = value % 3;
            programState = planning ? kStateMovePlanning : kStatePlay;
            for (int index = 0; index < 32; ++index) {
                const int picture = panelButtonPicture(index);
                if (picture != -1) {
                    EXPECT_NE(findButtonPicture(picture), nullptr) << "button " << index << " value " << value << " picture " << picture;
                }
            }
        }
    mapOptions = savedOptions;
    mapView.formationLineMode = savedLineMode;
    programState = savedState;
}

TEST_F(ControlPanelTest, EndTurnHelp_ResolvesPlannedAttacks_AndSwitchesSidesInTheEditors)
{
    // The planned attack needs three things: the attack status, a target hex and an enemy standing
    // there. The button then offers to resolve attacks instead of ending the turn.
    CUnitType* attacker = builder->addUnit(0, 30, 30);
    builder->addUnit(1, 31, 30);
    setUnitStatus(attacker, kStatusAttack);
    attacker->targetColumn = 31;
    attacker->targetRow = 30;
    EXPECT_EQ(texts(3).first, RESOLVE_ATTACKS_HELP);
    // The attack is still planned, but the editor's text comes first.
    programState = kStateDeploymentEditor;
    EXPECT_EQ(texts(3).first, SWITCH_SIDES_HELP);
}

TEST_F(ControlPanelTest, ClicksThroughTheWindow_PostTheirCommands)
{
    struct Case {
        int index;
        bool right;
        int command;
    };
    // Button 31 answers to the two mouse buttons differently: a right click posts the command to
    // execute moves, while a left click outside move planning posts nothing, which reads as 0.
    const Case cases[] = {
        {15, false, cmd::helpTopics},           {20, false, cmd::scenarioBriefing},
        {21, false, cmd::situationBriefing},    {22, false, cmd::weatherBriefing},
        {23, false, cmd::airBriefing},          {24, false, cmd::recentNews},
        {25, false, cmd::expectedReinforcements}, {26, false, cmd::replacements},
        {27, false, cmd::recentReinforcements}, {28, false, cmd::formationPath},
        {29, false, cmd::allFormationPaths},    {30, false, cmd::planMoves},
        {31, true, cmd::executeMoves},          {31, false, 0},  // safe outside move planning
    };
    for (const Case& c : cases) {
        platform::clearMessageQueue();
        // The host counts the waits for a release from SetUp on, so each click is checked as a
        // rise of one and not as a total.
        const int waits = headlessHost().mouseReleaseWaits;
        clickButton(c.index, c.right);
        EXPECT_EQ(postedCommand(), c.command) << c.index;
        EXPECT_EQ(headlessHost().mouseReleaseWaits, waits + 1) << c.index;  // the release is awaited
    }
    EXPECT_FALSE(headlessHost().sounds.empty());
    // SetUp emptied the list of sounds, so its first entry comes from the first click of this
    // test.
    EXPECT_EQ(headlessHost().sounds.front(), "click");
}

TEST_F(ControlPanelTest, ClicksThroughTheWindow_StepTheOptions)
{
    struct Case {
        int index;
        std::int32_t* option;
        int before;
        int after;
    };
    // Most rows step up by one, but possession wraps from 2 to 0 and unit visibility goes from 1
    // back to 0. Weather jumps from 0 to 2, passing over 1, which has no picture of its own.
    const Case cases[] = {
        {8, &mapOptions.grid, 0, 1},          {9, &mapOptions.placeNames, 1, 2},
        {10, &mapOptions.possession, 2, 0},   {11, &mapOptions.supply, 1, 2},
        {12, &mapOptions.unitVisibility, 1, 0}, {13, &mapOptions.weather, 0, 2},
        {16, &mapOptions.airfields, 1, 2},    {17, &mapOptions.ports, 1, 2},
        {18, &mapOptions.objectives, 1, 2},
    };
    for (const Case& c : cases) {
        *c.option = c.before;
        clickButton(c.index);
        EXPECT_EQ(*c.option, c.after) << c.index;
    }
}

TEST_F(ControlPanelTest, RevealHq_TwiceRestores_AnotherButtonBetweenRevealsAgain)
{
    // lastPanelButton remembers a pending reveal. The first click reveals and stores the button's
    // number. The second finds its own number there, restores the stacks and sets the mark to -1.
    clickButton(kRevealHqButton);
    EXPECT_EQ(lastPanelButton, kRevealHqButton);
    clickButton(kRevealHqButton);
    EXPECT_EQ(lastPanelButton, -1) << "the second click restored the stacks";

    // While a reveal is pending, another button writes its own number over the mark. The next
    // click on the reveal button then finds 8 instead of itself, so it reveals again and does not
    // restore.
    clickButton(kRevealHqButton);
    clickButton(8);
    EXPECT_EQ(lastPanelButton, 8);
    clickButton(kRevealHqButton);
    EXPECT_EQ(lastPanelButton, kRevealHqButton) << "revealed again";
    // With no reveal pending other buttons leave the mark alone.
    clickButton(kRevealHqButton);
    clickButton(8);
    EXPECT_EQ(lastPanelButton, -1);
}

TEST_F(ControlPanelTest, DeploymentEditor_OnlyTheFirstTwoRowsAct_AndTheModeBoxHelps)
{
    programState = kStateDeploymentEditor;
    interactionMode = 0;
    // In play this click would step the option from 1 to 0, so a value still at 1 shows that the
    // editor ignored the button.
    mapOptions.unitVisibility = 1;
    clickButton(12);
    EXPECT_EQ(mapOptions.unitVisibility, 1);
    std::string line1;
    std::string line2;
    const platform::Cursor* cursor = nullptr;
    cursorPos = buttonCentre(12);
    controlPanelHoverTexts(line1, line2, cursor);
    EXPECT_EQ(line1, "");
    cursorPos = buttonCentre(7);
    controlPanelHoverTexts(line1, line2, cursor);
    // Button 7 lies in the second row, which still acts in the editor. Its first line depends on
    // whether there is anything to undo, so the fixed second line is compared.
    EXPECT_EQ(line2, UNDO_BUTTON_HELP);

    // The mode box lies below the two rows that act, where the third row would be.
    const LayoutPoint modeBox{controlPanelLeft + 20, controlPanelGeometry().top + 80};
    cursorPos = modeBox;
    controlPanelHoverTexts(line1, line2, cursor);
    EXPECT_EQ(line1, DEPLOY_MODE_HELP);
    // The second line goes on with the name of the current mode, so just its beginning is
    // compared.
    EXPECT_EQ(line2.rfind(CURRENT_DEPLOY_MODE, 0), 0u) << line2;
    mouse(platform::WM_LBUTTONDOWN, modeBox);
    send(platform::WM_LBUTTONUP, 0, at(modeBox));
    // The click moves the mode on from the 0 set at the start of the test.
    EXPECT_EQ(interactionMode, 1);

    // The unit box's icon column keeps its own point.
    cursorPos = LayoutPoint{controlPanelLeft + 20, controlPanelTop + 80};
    controlPanelHoverTexts(line1, line2, cursor);
    EXPECT_NE(line1, DEPLOY_MODE_HELP);
    EXPECT_NE(line2.rfind(CURRENT_DEPLOY_MODE, 0), 0u) << line2;
}

TEST_F(ControlPanelTest, TheGaugeBox_ScrewsAtTheCorners_UsedMarkerSharesTheFourthScrew)
{
    const ControlPanelGeometry g = controlPanelGeometry();
    const GaugeBox box = computeGaugeBox(g, controlPanelRows);
    // The screws need a gauge box tall enough for them. Without them the four probes below would
    // mean nothing, so the test stops here.
    ASSERT_TRUE(box.screws);
    // Each screw is 16 pixels square, and the second 8 leads to its middle. At the sides and the
    // top it sits 8 pixels in, as 24 = 8 + 16. At the bottom it sits 12 pixels up, as 28 = 12 +
    // 16.
    EXPECT_EQ(drawnAt(g.left + 8 + 8, box.top + 8 + 8), kScrewColours[0]);
    EXPECT_EQ(drawnAt(g.left + kPanelWidth - 24 + 8, box.top + 8 + 8), kScrewColours[1]);
    EXPECT_EQ(drawnAt(g.left + 8 + 8, g.bottom - 28 + 8), kScrewColours[2]);
    EXPECT_EQ(drawnAt(g.left + kPanelWidth - 24 + 8, g.bottom - 28 + 8), kUsed);
    // The dial under the ticks.
    EXPECT_EQ(drawnAt(turnGauge.centerX, turnGauge.centerY), kDial);
}

TEST_F(ControlPanelTest, GaugeMode5_ThreeTenthsUsedTwoPlannedTheRestCurrent)
{
    // The counts below rest on nine markers, 360 / 40, so another dial size ends the test here
    // instead of giving wrong counts.
    ASSERT_EQ(turnGauge.step, 40);
    turnRoundsUsed = 3;
    CUnitType* attacker = builder->addUnit(0, 30, 30);
    builder->addUnit(1, 31, 30);
    setUnitStatus(attacker, kStatusAttack);
    attacker->targetColumn = 31;
    attacker->targetRow = 30;
    attacker->fullMovement = 100;
    attacker->movementLeft = 50;  // half the turn gone before the attack can start
    // The planned share is counted from the start of the turn: 50 of 100 movement points are
    // spent, which gives 5 tenths. It includes the 3 rounds already used, so just 5 - 3 = 2
    // markers are left to show as planned.
    ASSERT_EQ(plannedTenthsOfSide(), 5);
    drawTurnGauge(5, true);
    int used = 0;
    int planned = 0;
    int current = 0;
    // Visits the nine markers from 0 to 320 degrees and counts them by colour. They must come to 3
    // used, 2 planned and 9 - 3 - 2 = 4 current.
    for (int a = 0; a < 360; a += turnGauge.step) {
        int x = 0;
        int y = 0;
        gaugeMarkerOrigin(turnGauge, a, x, y);
        // The current and planned cells are 18 by 16 pixels, so this is their middle. The used
        // cell is 16 wide, and the point falls inside it too.
        const platform::ColorRef c = drawnAt(x + 9, y + 8);
        used += c == kUsed;
        planned += c == kPlanned;
        current += c == kCurrent;
    }
    EXPECT_EQ(used, 3);
    EXPECT_EQ(planned, 2);
    EXPECT_EQ(current, 4);
}

TEST_F(ControlPanelTest, TheSweep_StartsAtTheEastAndStepsRound_OnlyInTheClassicScreen)
{
    const auto markerColour = [](int angle) {
        int x = 0;
        int y = 0;
        gaugeMarkerOrigin(turnGauge, angle, x, y);
        return drawnAt(x + 9, y + 8);
    };
    // An argument of 0 starts the sweep at angle 0, and 1 moves it on by one step.
    drawTurnGaugeAnywhere(0);
    EXPECT_TRUE(turnGauge.sweeping);
    EXPECT_EQ(markerColour(0), kCurrent);
    drawTurnGaugeAnywhere(1);
    EXPECT_EQ(markerColour(0), kPlanned) << "the old place goes back to a tick";
    EXPECT_EQ(markerColour(turnGauge.step), kCurrent);
    // One step was taken above, so the loop starts at 1 and takes the eight that are left. Nine
    // steps of 40 degrees make 360, and the angle returns to 0.
    for (int i = 1; i < 360 / turnGauge.step; ++i)
        drawTurnGaugeAnywhere(1);
    EXPECT_EQ(turnGauge.sweepAngle, 0) << "a full turn comes back to the east";
    EXPECT_EQ(markerColour(0), kCurrent);

    // The framework's turn panel shows no sweep: the classic gauge stays as it was.
    screenLayout.frameworkPanelsOn = 1;
    // In the classic screen this call would move the angle on to 40.
    drawTurnGaugeAnywhere(1);
    EXPECT_EQ(turnGauge.sweepAngle, 0);
    screenLayout.frameworkPanelsOn = 0;
}

TEST_F(ControlPanelTest, TooShortAWindow_KeepsTwoRowsAndNoGauge)
{
    screenSize = LayoutSize{800, 420};
    useView(0, true);
    // Drawing again works out the rows and the gauge for the new size. Until then they still
    // describe the taller window from SetUp.
    drawClassicControlPanel();
    EXPECT_EQ(controlPanelRows.shown, 2);
    EXPECT_EQ(turnGauge.diameter, 0);
    // Nothing is compared afterwards: the call has to return normally with a gauge of diameter 0.
    drawTurnGauge(5, false);  // nothing to draw into
}

}  // namespace
