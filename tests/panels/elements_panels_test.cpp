// The panels of the top-left corner: the switches show and hide their panels and picture their
// state, the layout switch follows the layout, the view-mode button cycles its three views, and
// the show/hide button shows the switches.
#include "panels/elements_panels.h"

#include "panel_window_fixture.h"

#include "mapview/map_options.h"
#include "graphics/presentation.h"
#include "model/program_state.h"
#include "panels/microview_panels.h"
#include "panels/status_line.h"
#include "panels/warfare_panels.h"
#include "ui/button_components.h"

namespace {

// These tests run the corner panels inside a real window. SetUp stacks the panels, makes all
// dialogs visible and builds both button rows. A test then sets a visible flag or a global such as
// programState, rebuilds a row or clicks one of its buttons, and reads back the button's picture,
// the panel's flag or the composed screen. Those globals outlive a test, so the tests and TearDown
// put back what they change.
class ElementsPanelsTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        openStatusLinePanel();
        warfare = std::make_shared<MapPanelWarfare>();
        showPanelDialog(warfare);
        microview = std::make_shared<MapPanelMicroview>(30, 30, true);
        showPanelDialog(microview);
        main = std::make_shared<MapPanelButtonsElementsMain>();
        showPanelDialog(main);
        switches = std::make_shared<MapPanelButtonsElements>();
        showPanelDialog(switches);
        for (const auto& dialog : dialogStack())
            dialog->visible = true;
        mapReviewMode = 0;
        // The rows are built only after the visible flags are set, because a switch takes its
        // picture from the state its panel has at that moment.
        switches->buildButtons();
        main->buildButtons();
        refreshNonModalDialogs(false);
    }
    void TearDown() override
    {
        // The view mode and the map options are globals, and the cycle test ends with mode 7, so
        // both go back to their defaults here.
        mapReviewMode = 0;
        mapOptions = MapOptions{};
        closeStatusLinePanel();
        warfare.reset();
        microview.reset();
        main.reset();
        switches.reset();
        PanelWindowTest::TearDown();
    }

    static StandardLargeButtonComponent& button(const std::shared_ptr<BaseStackPanel>& row, std::size_t i)
    {
        return dynamic_cast<StandardLargeButtonComponent&>(*row->children.at(i));
    }
    StandardLargeButtonComponent& switchButton(std::size_t i) const
    {
        // The row is read anew on each call, so a test gets the current button even after a
        // rebuild. A wrong index or another component type throws and fails the test.
        return dynamic_cast<StandardLargeButtonComponent&>(*switches->buttonRow->children.at(i));
    }
    StandardLargeButtonComponent& mainButton(std::size_t i) const
    {
        return dynamic_cast<StandardLargeButtonComponent&>(*main->buttonRow->children.at(i));
    }
    static void clickButton(const BaseDialog& dialog, const BaseComponent& b)
    {
        // The middle of the button is converted from the component's coordinates to the window's,
        // so the click takes the same way as a player's.
        clickAt(clientOf(dialog, b, b.effectiveWidth() / 2, b.effectiveHeight() / 2));
    }
    // The sheet the composed screen shows in the middle of the mini-map's image.
    std::string sheetOnScreenOverMiniMap() const
    {
        // The screen must be composed before the pixel is read, or the buffer would still hold the
        // picture from before the last click.
        presentScreen(true, true);
        completeComposition();
        const Microview& e = microview->engine;
        // The column and row counts serve as pixel offsets, which gives the middle of the image
        // when a hex takes two pixels each way.
        const int x = microview->screenX + e.imageX + e.columns;
        const int y = microview->screenY + e.imageY + e.rows;
        const std::optional<PlaceholderCell> cell = placeholderCellOf(surfaceOf(screenBufferDc).colorAt(x, y));
        // A dash stands for a colour that belongs to no placeholder sheet, so it can never pass
        // for a sheet name.
        return cell ? std::string(sheetLayouts()[cell->sheet].baseName) : std::string("-");
    }

    std::shared_ptr<MapPanelWarfare> warfare;
    std::shared_ptr<MapPanelMicroview> microview;
    std::shared_ptr<MapPanelButtonsElementsMain> main;
    std::shared_ptr<MapPanelButtonsElements> switches;
};

TEST_F(ElementsPanelsTest, EachSwitchPicturesItsPanel_AMissingPanelShowsTheFirstPicture)
{
    warfare->visible = false;
    switches->buildButtons();
    switches->RefreshDialog();
    // Status line, bar (missing), mini-map, air war (hidden), unit view (missing).
    const int images[] = {910, 711, 912, 612, 911};
    const char* statuses[] = {"Info Line Panel", "Buttons Panel", "Micro View Panel", "Air War Panel",
                              "New Unit View Panel"};
    // Five panel switches, the empty place 5 and the layout switch at 6 make seven. The later
    // checks index the row, so a wrong count stops the test here.
    ASSERT_EQ(switches->buttonRow->children.size(), 7u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(switchButton(i).imageIndex, images[i]) << i;
        EXPECT_EQ(switchButton(i).toolTipStatus, statuses[i]) << i;
    }
    // The empty place remains a child of the row, hidden and disabled, which keeps the layout
    // switch at index 6.
    EXPECT_FALSE(switchButton(5).visible);
    EXPECT_FALSE(switchButton(5).enabled);
    EXPECT_GT(switchButton(6).x, switchButton(5).x) << "the layout switch stands after the empty place";
}

TEST_F(ElementsPanelsTest, TheLayoutSwitchNamesTheOtherLayout)
{
    for (const auto& [framework, image, text] :
         {std::tuple{1, 12, "Old Unit Panel"}, std::tuple{0, 112, "New Unit Panel"}}) {
        screenLayout.frameworkPanelsOn = static_cast<std::uint8_t>(framework);
        // Setting the layout alone does not alter a button already built. With the value at 1 the
        // rebuilt switch offers the old unit panel, with 0 the new one.
        switches->buildButtons();
        EXPECT_EQ(switchButton(6).imageIndex, image);
        EXPECT_EQ(switchButton(6).toolTipText, text);
    }
    screenLayout.frameworkPanelsOn = 1;
}

TEST_F(ElementsPanelsTest, ClickingTheMiniMapSwitchHidesAndShowsTheMiniMap)
{
    // rfind with position 0 yields 0 only for a name that begins with the prefix. If the map
    // already showed here, the check after the click would prove nothing.
    ASSERT_NE(sheetOnScreenOverMiniMap().rfind("tiles_", 0), 0u) << "the mini-map covers the map";
    clickButton(*switches, switchButton(2));
    EXPECT_FALSE(microview->visible);
    EXPECT_EQ(switchButton(2).imageIndex, 812);
    EXPECT_EQ(sheetOnScreenOverMiniMap().rfind("tiles_", 0), 0u) << "the map shows where the mini-map was";
    clickButton(*switches, switchButton(2));
    EXPECT_TRUE(microview->visible);
    EXPECT_EQ(switchButton(2).imageIndex, 912);
}

TEST_F(ElementsPanelsTest, TheLayoutSwitchChangesTheLayoutInPlayOnly)
{
    programState = kStatePlay;
    // The layout starts at 1, so this click must bring 0 and the picture 112 that goes with it.
    clickButton(*switches, switchButton(6));
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 0);
    EXPECT_EQ(switchButton(6).imageIndex, 112);
    computeMapOnlyLayout();
    refreshNonModalDialogs(false);
    switches->buildButtons();

    programState = kStateMapEditor;
    clickButton(*switches, switchButton(6));
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 1);
    programState = kStatePlay;
}

TEST_F(ElementsPanelsTest, TheViewModeButtonCyclesTheViews)
{
    struct Step {
        int state;
        int mode;
        int markers;
        int image;
    };
    // In play: review of battles, then the programmed opponent's plans in move planning, then back.
    programState = kStatePlay;
    // Starting from 0 shows that the 3 expected in move planning was set by the click.
    interactionMode = 0;
    // The switches stand beside the buttons only in a wider window than this one.
    switches->visible = false;
    // Each click starts from the state the previous one left, so the order of the steps matters:
    // the mode runs 0, 1, 2, 0, and the battle markers are on only in mode 1.
    for (const Step& s : {Step{kStatePlay, 1, 2, 510}, Step{kStateMovePlanning, 2, 0, 1504}, Step{kStatePlay, 0, 0, 512}}) {
        clickButton(*main, mainButton(0));
        EXPECT_EQ(programState, s.state) << s.mode;
        EXPECT_EQ(mapReviewMode, s.mode);
        EXPECT_EQ(mapOptions.battleResults, s.markers);
        EXPECT_EQ(mainButton(0).imageIndex, s.image);
        if (s.mode == 2) {
            EXPECT_EQ(interactionMode, 3);
        }
    }
    // Outside play the cycle changes neither the state nor the right-click mode.
    programState = kStateMapEditor;
    // The value 1 differs from both the 0 and the 3 used above, so an unwanted write of either
    // would be noticed.
    interactionMode = 1;
    for (int expected : {1, 2, 0}) {
        // The step is called directly here, without the button. The mode is 0 again after the
        // three clicks, hence 1, 2, 0.
        stepMapReviewMode();
        EXPECT_EQ(mapReviewMode, expected);
        EXPECT_EQ(programState, kStateMapEditor);
        EXPECT_EQ(interactionMode, 1);
    }
    mapReviewMode = 7;
    stepMapReviewMode();
    EXPECT_EQ(mapReviewMode, 7) << "an unknown mode stays";
    programState = kStatePlay;
}

TEST_F(ElementsPanelsTest, TheShowHideButtonShowsTheSwitches)
{
    switches->visible = false;
    // The flag was set by hand, so the row is rebuilt to let the button show picture 1, for hidden
    // switches.
    main->buildButtons();
    main->RefreshDialog();
    EXPECT_EQ(mainButton(1).imageIndex, 1);
    clickButton(*main, mainButton(1));
    EXPECT_TRUE(switches->visible);
    EXPECT_EQ(mainButton(1).imageIndex, 2);
    // In this narrow window the switches would cover the button; the player drags them away.
    switches->moveRootTo(1, 150);
    // The same button now works the other way, so picture and flag both return to their starting
    // values.
    clickButton(*main, mainButton(1));
    EXPECT_FALSE(switches->visible);
    EXPECT_EQ(mainButton(1).imageIndex, 1);
}

}  // namespace
