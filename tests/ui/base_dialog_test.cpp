// Base dialog: placement modes and corner stacking, the remembered rectangle, the close square,
// dragging against the client edges, the refresh's recursion line, the rounded presentation and
// the blocking run outside the dialog stack.
#include "support/dialog_fixture.h"
#include "support/modal_dialog_fixture.h"

#include "model/program_state.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/pen_brush.h"
#include "platform/surface.h"
#include "ui/dialog_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Dialog tests that check placement and state without reading pixels; those that look at the
// composed screen use DialogPresentTest below.
class BaseDialogTest : public DialogTest {};

// A screen position with equality, so that one expectation compares both coordinates at once.
struct Point {
    int x;
    int y;
    friend bool operator==(const Point&, const Point&) = default;
};

// Reads the position from the root's box, so the expectations follow where the panel tree really
// stands.
Point placedAt(const BaseDialog& d)
{
    const BaseDialog::Box b = d.rootBox();
    return {b.left, b.top};
}

// Each mode fills its own corner: mode 2 runs right from the top left, mode 3 down from the top
// right, mode 4 right along the bottom, and mode 5 sits at the bottom right. Neighbours are kept 5
// pixels apart.
TEST_F(BaseDialogTest, PanelsStackInTheCornersOfTheMapArea)
{
    // Map area (10, 20) 700 x 500; every root is its box + 30.
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::pair<int, int>>> earlier;  // mode, box size
        int mode;
        int boxW;
        int boxH;
        Point expected;
    };
    // The edges are 11 and 21 at the top left, 700 + 10 - 3 = 707 at the right and 500 + 20 - 3 =
    // 517 at the bottom. A 70 x 30 box makes a 100 x 60 root, so mode 5 alone stands at (607,
    // 457), and above a 40 high mode 4 panel it rises by 40 + 5 to 412.
    const Case cases[] = {
        {"first mode 2 at the top left", {}, 2, 100, 50, {11, 21}},
        {"second mode 2 beside the first", {{2, {100, 50}}}, 2, 100, 50, {11 + 130 + 5, 21}},
        {"mode 3 at the top right", {}, 3, 70, 30, {700 - 100 + 10 - 3, 21}},
        {"mode 3 below another", {{3, {70, 30}}}, 3, 70, 30, {607, 21 + 60 + 5}},
        {"mode 5 alone", {}, 5, 70, 30, {607, 500 - 60 + 20 - 3}},
        {"mode 5 over a 40-high mode 4", {{4, {200, 10}}}, 5, 70, 30, {607, 457 - 45}},
        {"mode 4 after a mode 4", {{4, {200, 10}}}, 4, 100, 10, {11 + 230 + 5, 500 - 40 + 20 - 3}},
        {"mode 2 ignores a mode 3", {{3, {70, 30}}}, 2, 100, 50, {11, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ids count up from 9, so no two panels of a case share one; some ids are treated
        // specially when stacking, as a later test shows.
        int id = 9;
        for (const auto& [mode, size] : c.earlier) {
            // Each earlier panel is placed before the next is made, because a panel takes its
            // place from those already standing on the stack.
            auto other = boxDialog(id++, size.first, size.second, panelSettings(mode));
            stackUp(other);
            other->placeBesideOthers();
        }
        auto panel = boxDialog(id, c.boxW, c.boxH, panelSettings(c.mode));
        stackUp(panel);
        panel->placeBesideOthers();
        EXPECT_EQ(placedAt(*panel), c.expected);
        // Empties the stack, or the next case would be placed beside this one's panels.
        closeAllDialogs();
    }
}

// The third panel would end at 441 + 70 = 511. That is above the floor at 517 but below the top of
// a bottom panel at 477, so a visible one that reaches under the column pushes it into a second
// column.
TEST_F(BaseDialogTest, TheRightColumnStartsAnotherColumnRatherThanReachTheBottomRow)
{
    // Map area (10, 20) 700 x 500: the column's right edge is 707, its top 21, the map's floor 517.
    // Two mode 3 panels 130 wide take 21..251 and 256..436; the third, 70 high, would take 441..511.
    struct Case {
        const char* what;
        int lineWidth;  // a mode 4 panel 40 high along the bottom (its top at 477), 0 for none
        bool lineShown;
        Point expected;
    };
    const Case cases[] = {
        {"room down to the map's edge", 0, true, {577, 441}},
        {"a status line under the column", 600, true, {707 - 130 - 5 - 130, 21}},
        {"a hidden status line takes no room", 600, false, {577, 441}},
        {"a bottom panel that ends left of the column", 100, true, {577, 441}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lineWidth > 0) {
            // The root adds 30 to its box, so subtracting it makes the panel exactly as wide as
            // the case says.
            auto line = boxDialog(10, c.lineWidth - 30, 10, panelSettings(4));
            // Hidden before any other panel is placed, since the column looks at visibility when
            // it is laid out.
            line->visible = c.lineShown;
            stackUp(line);
            line->placeBesideOthers();
        }
        auto unitView = boxDialog(38, 100, 200, panelSettings(3));
        auto warfare = boxDialog(59, 100, 150, panelSettings(3));
        auto buttons = boxDialog(9, 100, 40, panelSettings(3));
        // The order matters: each panel goes below those already placed. The roots are 230, 180
        // and 70 high, giving tops of 21, 21 + 230 + 5 = 256 and 256 + 180 + 5 = 441.
        for (const auto& panel : {unitView, warfare, buttons}) {
            stackUp(panel);
            panel->placeBesideOthers();
        }
        EXPECT_EQ(placedAt(*unitView), (Point{577, 21}));
        EXPECT_EQ(placedAt(*warfare), (Point{577, 256}));
        EXPECT_EQ(placedAt(*buttons), c.expected);
        closeAllDialogs();
    }
}

// Both panels are mode 3, yet id 37 starts at the top of the column beside the 80 high id 38
// rather than under it.
TEST_F(BaseDialogTest, StackPanelSkipsTheUnitViewBelowIt)
{
    auto unitView = boxDialog(38, 100, 50, panelSettings(3));
    stackUp(unitView);
    unitView->placeBesideOthers();
    auto stackPanel = boxDialog(37, 100, 50, panelSettings(3));
    stackUp(stackPanel);
    stackPanel->placeBesideOthers();
    EXPECT_EQ(placedAt(*stackPanel).y, 21) << "id 37 does not stand below id 38";
    // A third panel tells which of the two is counted. Its top at 106 leaves room for a single 80
    // high panel and a gap, not for two.
    auto warfare = boxDialog(59, 100, 50, panelSettings(3));
    stackUp(warfare);
    warfare->placeBesideOthers();
    EXPECT_EQ(placedAt(*warfare).y, 21 + 80 + 5) << "id 37 is never counted; id 38 is";
}

// The offset adds up the bottom panels, of modes 4 and 5, that lie lower on the stack. Each counts
// here with 14 less than its width: 200 gives 186 and 300 gives 286. The mode 3 panel adds
// nothing.
TEST_F(BaseDialogTest, StackedOffsetSumsTheBottomPanelsBelow)
{
    auto a = boxDialog(63, 170, 10, panelSettings(4));  // 200 wide
    auto b = boxDialog(70, 270, 10, panelSettings(5));  // 300 wide
    auto c = boxDialog(9, 10, 10, panelSettings(3));
    auto line = boxDialog(10, 10, 10, panelSettings(4));
    for (const auto& d : {a, b, c, line})
        stackUp(d);
    EXPECT_EQ(line->stackedOffset(), 186 + 286);
    // Nothing lies beneath the first panel, so the panels above it do not count.
    EXPECT_EQ(a->stackedOffset(), 0);
    auto absent = boxDialog(11, 10, 10);
    // Its tree is built, so the zero below comes from its absence from the stack.
    absent->buildPanels();
    EXPECT_EQ(absent->stackedOffset(), 0) << "not on the stack";
}

// The remembered rectangle belongs to the dialog id, not to the object, and the new dialog is
// centred on it rather than put at its corner.
TEST_F(BaseDialogTest, ModeOneReopensCentredOnTheRememberedRectangle)
{
    auto first = boxDialog(24, 200, 100);
    pushDialog(first, [] {});
    const Point centred{(800 - 230) / 2, (600 - 130) / 2};
    EXPECT_EQ(placedAt(*first), centred) << "the first show keeps the layout's place";
    // The place is kept when the dialog is moved and closed; without the move the second dialog
    // would open at the screen's centre in any case and prove nothing.
    first->moveRootTo(100, 80);
    closeDialog(first);

    auto again = boxDialog(24, 100, 60);  // a new object with the same id, smaller
    pushDialog(again, [] {});
    // The remembered root is 230 x 130 at (100, 80) and the new one 130 x 90, so it moves in by 50
    // and 20 to (150, 100).
    EXPECT_EQ(placedAt(*again), (Point{100 + (230 - 130) / 2, 80 + (130 - 90) / 2}));
}

// A panel in the right column must grow to the left, or it would run out of the map area.
TEST_F(BaseDialogTest, AGrowingModeThreePanelKeepsItsRightEdgeAndTop)
{
    auto panel = boxDialog(9, 100, 50, panelSettings(3));
    showPanelDialog(panel);
    const BaseDialog::Box before = panel->rootBox();
    // The box widens from 100 to 160, so the refresh has to lay the tree out again and shift the
    // left edge by the same 60 pixels.
    panel->root->children.front()->setPreferredSize(160, 90);
    panel->RefreshDialog();
    const BaseDialog::Box after = panel->rootBox();
    EXPECT_EQ(after.width, before.width + 60);
    EXPECT_EQ(after.left + after.width, before.left + before.width);
    EXPECT_EQ(after.top, before.top);
}

// Here the middle is the fixed point instead of an edge. The root goes from 130 x 130 at (200,
// 200) to 170 x 90, so it should stand at (180, 220), with its centre still at (265, 265).
TEST_F(BaseDialogTest, AModeOneDialogThatGrowsKeepsItsCentre)
{
    auto dialog = boxDialog(24, 100, 100);
    pushDialog(dialog, [] {});
    dialog->moveRootTo(200, 200);
    dialog->root->children.front()->setPreferredSize(140, 60);
    dialog->RefreshDialog();
    const BaseDialog::Box b = dialog->rootBox();
    EXPECT_EQ(b.left + b.width / 2, 200 + 130 / 2);
    EXPECT_EQ(b.top + b.height / 2, 200 + 130 / 2);
}

// The square's position is stored in screen coordinates, so each move has to compute it again. It
// is 25 wide and centred across: 100 + 205 / 2 gives 202 in whole numbers, and its top is 50 + 130
// - 37 = 143.
TEST_F(BaseDialogTest, TheCloseSquareFollowsThePlacement)
{
    auto chooser = boxDialog(27, 200, 100);
    pushDialog(chooser, [] {});
    chooser->moveRootTo(100, 50);
    EXPECT_EQ(chooser->closeBoxX, 100 + (230 - 25) / 2);
    EXPECT_EQ(chooser->closeBoxY, 50 + 130 - 37);
}

TEST_F(BaseDialogTest, PlacementNeverLeavesTheClientArea)
{
    // Two targets lie outside in both directions, the other two in one only. For a 230 x 130 root
    // the furthest allowed corner is (570, 470).
    const Point targets[] = {{5000, 5000}, {-900, -900}, {790, 10}, {10, 590}};
    for (const Point& t : targets) {
        auto dialog = boxDialog(24, 200, 100);
        stackUp(dialog);
        dialog->moveRootTo(t.x, t.y);
        const BaseDialog::Box b = dialog->rootBox();
        EXPECT_GE(b.left, 0);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.left + b.width, 800);
        EXPECT_LE(b.top + b.height, 600);
        closeAllDialogs();
    }
}

// A dialog larger than the window keeps its title bar in the window, opened or moved; across it
// stays centred, so a dialog a little wider than the window loses a few pixels at both sides
// rather than a column at one.
TEST_F(BaseDialogTest, ADialogLargerThanTheWindowKeepsItsTopEdgeInIt)
{
    struct Case {
        const char* what;
        int boxWidth;
        int boxHeight;
        Point opened;  // the window is 800 x 600; the root is its box + 30
    };
    // A dialog that is too high is held at 0, but one that is too wide is centred beyond the
    // edges: 820 in 800 opens at -10, and 930 at -65.
    const Case cases[] = {
        {"fits", 200, 100, {(800 - 230) / 2, (600 - 130) / 2}},
        {"taller", 200, 700, {(800 - 230) / 2, 0}},
        {"a little wider", 790, 100, {(800 - 820) / 2, (600 - 130) / 2}},
        {"wider and taller", 900, 900, {(800 - 930) / 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use id 24, so a place remembered from the case before would replace the
        // centred opening that is checked here.
        savedDialogGeometry.reset();
        auto dialog = boxDialog(24, c.boxWidth, c.boxHeight);
        pushDialog(dialog, [] {});
        EXPECT_EQ(placedAt(*dialog), c.opened);
        for (const Point& to : {Point{5000, 5000}, Point{-900, -900}, Point{10, 590}}) {
            dialog->moveRootTo(to.x, to.y);
            // The top is limited to 0 up to the window height less the root's height, and that
            // upper limit is itself kept at 0 or more. A 130 high root asked for 5000 stops at
            // 470; a 730 high one stays at 0.
            EXPECT_EQ(placedAt(*dialog).y, std::min(std::max(0, to.y), std::max(0, 600 - (c.boxHeight + 30))))
                << to.x << "," << to.y;
        }
        closeAllDialogs();
        // Reopened centred on the remembered place: grown taller than the window, it keeps its top.
        auto grown = boxDialog(24, c.boxWidth, c.boxHeight + 600);
        // In the first case the old root was left at y 470. Centring a 730 high root on it gives
        // 470 + (130 - 730) / 2 = 170, which would run past the bottom, so it is pulled up to 0.
        pushDialog(grown, [] {});
        EXPECT_EQ(placedAt(*grown).y, 0);
        closeAllDialogs();
    }
}

// A blocked step must still move the drag reference. Otherwise the pointer would have to travel
// back over the whole blocked distance before the dialog followed again.
TEST_F(BaseDialogTest, ADragStopsAtTheLeftEdgeAndReversesAtOnce)
{
    auto dialog = boxDialog(24, 200, 100);
    pushDialog(dialog, [] {});
    dialog->moveRootTo(5, 100);
    // Sets up a drag already in progress with the pointer last seen at (50, 120), so no mouse
    // messages are needed.
    dialog->dragging = true;
    dialog->dragLastX = 50;
    dialog->dragLastY = 120;

    // The step of -10 would put the dialog at -5. It is refused as a whole, not shortened to reach
    // the edge, so x stays 5.
    EXPECT_FALSE(dialog->dragStep(40, 120)) << "blocked: 10 to the left of a dialog 5 from the edge";
    EXPECT_EQ(placedAt(*dialog).x, 5);
    // Even a refused step counts as a drag having taken place.
    EXPECT_TRUE(dialog->dragMoved);
    EXPECT_FALSE(dialog->dragStep(20, 120));
    EXPECT_EQ(dialog->dragLastX, 20) << "the reference follows the pointer";

    // Measured from 20 the step is 7 across and 5 down, giving (12, 105). Measured from the first
    // reference at 50 it would be -23 and blocked again.
    EXPECT_TRUE(dialog->dragStep(27, 125));
    EXPECT_EQ(placedAt(*dialog), (Point{12, 105})) << "the reversal moves the dialog at once";
    // The remembered place, indexed by dialog id, already follows during the drag and does not
    // wait for the close.
    EXPECT_EQ(savedDialogGeometry.x[24], 12);
}

TEST_F(BaseDialogTest, ANestedRefreshIsLoggedAndDone)
{
    // Calls for a refresh from inside the first one. The counter goes up before the nested call,
    // so the second pass sees 1 and the recursion stops there.
    struct Nesting : TestDialog {
        using TestDialog::TestDialog;
        int depth = 0;
        void afterShow() override
        {
            TestDialog::afterShow();
            if (depth++ == 0)
                RefreshDialog();
        }
    };
    auto dialog = std::make_shared<Nesting>(24);
    dialog->build = [](TestDialog& d) {
        d.root = makeRoot();
        addBox(*d.root, 50, 50);
    };
    stackUp(dialog);
    // Takes out whatever was logged so far, so that the comparison below sees the lines of the
    // refresh alone.
    dialogLines();
    dialog->RefreshDialog();
    EXPECT_EQ(dialogLines(), std::vector<std::string>{"Skipping Recursion of BaseDialog::RefreshDialog"});
    // Two passes reached afterShow, so the nested refresh did its work although the logged line
    // speaks of skipping.
    EXPECT_EQ(dialog->depth, 2);
    // The depth counter is shared by all dialogs; each refresh must take back its own step, or
    // later ones would count as nested.
    EXPECT_EQ(dialogRefreshDepth, 0);
}

// The second show asks for the panels again, but an existing root is kept. The pointer comparison
// would notice a tree that was rebuilt with the same content.
TEST_F(BaseDialogTest, ADialogShownAgainKeepsItsTree)
{
    auto dialog = boxDialog(24, 50, 50);
    pushDialog(dialog, [] {});
    const auto tree = dialog->root;
    closeDialog(dialog);
    pushDialog(dialog, [] {});
    EXPECT_EQ(dialog->root, tree);
    EXPECT_EQ(dialog->builds, 2) << "asked twice, built once";
}

// The anchor is settled in the constructor: with the flag set and no unit selected, the given
// column and row are replaced by kAnchorNone.
TEST_F(BaseDialogTest, AnchorAtTheSelectedUnitNeedsALiveUnitOnTheMap)
{
    DialogSettings s;
    s.anchorAtSelectedUnit = true;
    s.anchorColumn = 4;
    s.anchorRow = 5;
    // The selection is a global, so it is cleared just for the one constructor call and restored
    // before any expectation runs.
    auto* saved = selectedUnit;
    selectedUnit = nullptr;
    TestDialog dialog(69, s);
    selectedUnit = saved;
    EXPECT_EQ(dialog.anchorColumn, kAnchorNone);
    EXPECT_EQ(dialog.anchorRow, kAnchorNone);
    // Without the flag the selection plays no part and the given column is taken as it is.
    s.anchorAtSelectedUnit = false;
    TestDialog given(6, s);
    EXPECT_EQ(given.anchorColumn, 4);
}

// Replaces the global screen buffer with an 800 x 600 surface of its own, so that a test can read
// back the pixels the dialogs are composed onto.
class DialogPresentTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        savedBuffer_ = screenBufferDc;
        screenBufferDc = &screenDc_;
    }
    void TearDown() override
    {
        // The global must let go of screenDc_ before this object, which owns it, is destroyed.
        screenBufferDc = savedBuffer_;
        DialogTest::TearDown();
    }
    // Fills the dialog's own picture with one colour. The rectangle starts at 0, 0 because drawing
    // between begin and end uses the dialog's coordinates, and nothing reaches the screen until it
    // is presented.
    static void paint(BaseDialog& d, platform::ColorRef colour)
    {
        d.beginDialogDraw(false);
        dialogDrawDc()->fillRect(platform::Rect::fromSize(0, 0, d.width, d.height), platform::solidBrush(colour));
        d.endDialogDraw();
    }
    platform::ColorRef at(int x, int y) const { return screen_.colorAt(x, y); }

    // Declared before the context that points to it: members are created in this order and
    // destroyed in reverse, so the context does not outlive its surface.
    platform::Surface screen_{800, 600};
    DrawContext screenDc_{&screen_};

private:
    DrawContext* savedBuffer_ = nullptr;
};

TEST_F(DialogPresentTest, RoundedCornersShowWhatLiesBeneath)
{
    const platform::ColorRef map = platform::rgb(0, 80, 0);
    const platform::ColorRef face = platform::rgb(200, 10, 10);
    // The map colour has to be on the screen before saveBackground runs, as the corners are
    // expected to show it afterwards.
    screen_.fill(platform::pixelFromColor(map));
    auto dialog = boxDialog(24, 100, 100);
    stackUp(dialog);
    // A 100 x 100 box gives a 130 x 130 root, so the picture covers 100 to 229 both ways. The two
    // corner pixels and the middle of the left edge are read from that square.
    dialog->moveRootTo(100, 100);
    dialog->saveBackground();
    paint(*dialog, face);
    dialog->presentDialog();
    EXPECT_EQ(at(100, 100), map) << "top-left corner";
    EXPECT_EQ(at(229, 229), map) << "bottom-right corner";
    EXPECT_EQ(at(165, 165), face);
    EXPECT_EQ(at(100, 165), face) << "the middle of an edge is the dialog's";
    // A clip left in place would cut off whatever is drawn to the screen next.
    EXPECT_FALSE(screenDc_.hasClip()) << "the clip is removed again";
}

// What a composition copies of the map beneath a rectangle: every pixel outside the dialog's
// picture, or in one of its corner squares, exactly once; none the picture paints over. A dialog
// without a picture, or hidden, leaves the whole rectangle to the map.
TEST_F(DialogPresentTest, TheMapBeneathIsCopiedOnlyWhereNoPictureLiesOverIt_ByRectangle)
{
    // The two flags are separate because a dialog may have a picture and be hidden, or be visible
    // and not yet have one. Neither may keep the map from being copied.
    struct Case {
        const char* name;
        int left, top, right, bottom;  // of the rectangle, on the 800 x 600 screen
        bool drawn, visible;
    };
    // The dialog covers 100..229 both ways.
    const Case cases[] = {
        {"the whole screen", 0, 0, 800, 600, true, true},
        {"the dialog's own rectangle", 100, 100, 230, 230, true, true},
        {"inside, clear of the corners", 130, 130, 200, 200, true, true},
        {"across the top left corner", 90, 95, 120, 110, true, true},
        {"across the right edge", 200, 150, 260, 170, true, true},
        {"over the bottom edge, wider than the dialog", 50, 220, 300, 260, true, true},
        {"beside the dialog", 300, 100, 400, 200, true, true},
        {"never drawn", 0, 0, 800, 600, false, true},
        {"hidden", 0, 0, 800, 600, true, false},
    };
    for (const Case& c : cases) {
        auto dialog = boxDialog(24, 100, 100);
        stackUp(dialog);
        dialog->moveRootTo(100, 100);
        if (c.drawn) {
            dialog->saveBackground();
            paint(*dialog, platform::rgb(200, 10, 10));
        }
        // Set after painting, so that the hidden case does have a picture and only its visibility
        // differs.
        dialog->visible = c.visible;
        const platform::Rect whole = platform::Rect::fromSize(dialog->screenX, dialog->screenY, dialog->width,
                                                              dialog->height);
        // The cases' rectangles are chosen around this square; if the size or place changed, they
        // would no longer cross the edges and corners they name.
        ASSERT_EQ(whole, (platform::Rect{100, 100, 230, 230})) << c.name;
        const std::vector<platform::Rect> corners = dialog->cornersWithin(whole);
        ASSERT_EQ(corners.size(), 4U) << c.name;
        const platform::Rect r{c.left, c.top, c.right, c.bottom};
        const std::vector<platform::Rect> parts = uncoveredParts(r);
        // Mismatches are counted and just the first is described, since up to 480000 pixels are
        // looked at in a case.
        int wrong = 0;
        std::string first;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const platform::Point p{x, y};
                bool inCorner = false;
                for (const platform::Rect& corner : corners)
                    inCorner = inCorner || corner.contains(p);
                // Corner squares count as unpainted although the picture reaches into them,
                // because the map shows through where the corner is rounded.
                const bool painted = c.drawn && c.visible && whole.contains(p) && !inCorner;
                int copies = 0;
                for (const platform::Rect& part : parts)
                    copies += part.contains(p) ? 1 : 0;
                // Zero copies are wanted under the picture and exactly one elsewhere, so gaps and
                // overlapping parts both fail. The increment runs only on a mismatch, which keeps
                // the text of the first one.
                if (copies != (painted ? 0 : 1) && wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + " copied " + std::to_string(copies);
            }
        EXPECT_EQ(wrong, 0) << c.name << ": first at " << first;
        // The pixel walk stays within the rectangle and would miss a part that sticks out of it;
        // equality with its own intersection catches that.
        for (const platform::Rect& part : parts)
            EXPECT_EQ(part.intersected(r), part) << c.name << ": a part outside the rectangle";
        closeAllDialogs();
    }
}

// Stack order alone would put the panel on top. The composition is expected to draw modal dialogs
// after the panels all the same.
TEST_F(DialogPresentTest, ModalDialogsAreComposedOverPanelsWhateverTheOrder)
{
    screen_.fill(platform::pixelFromColor(platform::rgb(0, 0, 0)));
    auto modal = boxDialog(24, 100, 100);
    auto panel = boxDialog(9, 100, 100, panelSettings(2));
    stackUp(modal);
    stackUp(panel);  // the panel lies above the modal dialog on the stack
    // The modal dialog covers 100 to 229 and the panel 150 to 279, so (200, 200) lies in both and
    // (260, 260) in the panel alone.
    modal->moveRootTo(100, 100);
    panel->moveRootTo(150, 150);
    // Both backgrounds are saved before either dialog is painted.
    for (const auto& d : {modal, panel})
        d->saveBackground();
    paint(*modal, platform::rgb(255, 0, 0));
    paint(*panel, platform::rgb(0, 0, 255));
    presentDialogPictures();
    EXPECT_EQ(at(200, 200), platform::rgb(255, 0, 0)) << "the overlap shows the modal dialog";
    EXPECT_EQ(at(260, 260), platform::rgb(0, 0, 255));
}

}  // namespace
// Runs the real window loop on queued messages. Scripted steps stand between them and record how
// far the loop got.
class WindowLoopTest : public DialogWindowTest {};

// The loop ends on a command, on the window's end and on a resize to a new size (which clears the
// run flag); a minimise or a resize to the same size is dispatched and the loop goes on. What
// comes after the ending message stays queued, and the button repeat timer ends with the loop.
TEST_F(WindowLoopTest, EndsOnACommandTheWindowsEndOrARealResize)
{
    // One message to post to the main window, with its two parameters.
    struct Posted {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    struct Case {
        const char* name;
        std::vector<Posted> posted;  // between the steps "before" and "after"
        std::vector<std::string> ran;
    };
    const Posted command{platform::WM_COMMAND, 40001, 0};
    // The first three cases end the loop before the step "after" is reached. The last two show
    // that a size message alone is not enough: it must bring a size other than the present 800 x
    // 600 and must not be a minimise.
    const Case cases[] = {
        {"command", {command}, {"before"}},
        {"window's end", {{platform::WM_DESTROY, 0, 0}}, {"before"}},
        {"resize to a new size", {{platform::WM_SIZE, 0, platform::makeLParam(640, 480)}}, {"before"}},
        {"minimised", {{platform::WM_SIZE, platform::SIZE_MINIMIZED, platform::makeLParam(0, 0)}}, {"before", "after"}},
        {"the same size", {{platform::WM_SIZE, 0, platform::makeLParam(800, 600)}}, {"before", "after"}},
    };
    for (const Case& c : cases) {
        // A case that ends early leaves its later messages queued, and they would run in the next
        // case.
        platform::clearMessageQueue();
        std::vector<std::string> ran;
        script.add([&] { ran.emplace_back("before"); });
        for (const Posted& p : c.posted)
            platform::postMessage(mainWindow, p.message, p.wParam, p.lParam);
        script.add([&] { ran.emplace_back("after"); });
        // Ends the loop in the cases whose own message does not; without it the run would wait for
        // further input.
        platform::postMessage(mainWindow, command.message, command.wParam);
        platform::setTimer(mainWindow, kTimerButtonRepeat, 200);
        EXPECT_TRUE(runWindowLoop()) << c.name;
        EXPECT_EQ(ran, c.ran) << c.name;
        EXPECT_EQ(windowLoopRunning, 0) << c.name;
        // killTimer reports whether there was such a timer, so false means that the loop had
        // already stopped it.
        EXPECT_FALSE(platform::killTimer(mainWindow, kTimerButtonRepeat)) << c.name;
        // Steps that were not reached still hold references to this round's ran, so they are taken
        // out before it goes out of scope.
        while (!script.empty())
            script.take(kScriptStep);
    }
}

// A loop nested in another must hand the quit on. It returns false and posts it again with the
// same exit code, so that the outer loop ends too.
TEST_F(WindowLoopTest, AQuitEndsTheLoopAndIsPostedAgain)
{
    platform::postQuitMessage(3);
    EXPECT_FALSE(runWindowLoop());
    platform::Message m;
    // getMessage returns false for a quit message, and its wParam carries the exit code 3 given
    // above.
    EXPECT_FALSE(platform::getMessage(m));
    EXPECT_EQ(m.wParam, 3u);
}

// The blocking run builds the dialog, runs the loop until a command and releases the tree again;
// the dialog stack is never touched.
TEST_F(WindowLoopTest, TheBlockingRunBuildsRunsAndReleases)
{
    auto dialog = boxDialog(3, 40, 20);
    // Posted beforehand because runBlocking returns only when its loop ends; the waiting command
    // ends it at once.
    platform::postMessage(mainWindow, platform::WM_COMMAND, 40001);
    dialog->runBlocking();
    EXPECT_EQ(dialog->builds, 1);
    // The dialog object lives on after the run, but its tree and picture are gone, so a further
    // run has to build them again.
    EXPECT_EQ(dialog->root, nullptr);
    EXPECT_EQ(dialog->bitmap(), nullptr);
    EXPECT_TRUE(dialogStack().empty());
}

}  // namespace zarvonne::test
