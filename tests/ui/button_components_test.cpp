// Tests of buttons: the hover and press states, hot keys and their dispatch through the dialog
// stack, the repeat intervals, picture cells and the caption buttons' frames and hit areas.
#include "ui/button_components.h"

#include "graphics/standard_bitmaps.h"
#include "platform/cursors.h"
#include "support/ui_tree_fixture.h"
#include "ui/base_dialog.h"
#include "graphics/game_cursors.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::UiTreeTest;

// Supplies single buttons and whole dialogs with hot keys. The dialogs go straight onto the stack
// that dispatchKeyDown walks, without being shown.
class Buttons : public UiTreeTest {
protected:
    // A key of 0 means that the button gets none.
    static std::shared_ptr<BaseButtonComponent> button(int key = 0)
    {
        auto b = std::make_shared<StandardButtonComponent>(1);
        if (key != 0)
            b->addHotKey(key);
        return b;
    }

    // A dialog whose root holds buttons with the given hot keys; returns the buttons.
    std::vector<BaseButtonComponent*> pushDialog(bool modal, std::vector<int> keys, bool handlesKeys = false)
    {
        auto dialog = std::make_shared<zarvonne::test::TestDialog>();
        // With this set, the dialog's own key hook takes a key before its buttons are asked.
        dialog->takesKeys = handlesKeys;
        dialog->modal = modal;
        dialog->root = makeRoot();
        std::vector<BaseButtonComponent*> buttons;
        // The buttons sit one level below the root, so finding a hot key means searching the tree
        // and not just the root's children.
        auto* row = dialog->root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "HStackPanel"));
        for (int key : keys) {
            auto* b = row->addChildPanel(new StandardButtonComponent(1));
            b->addHotKey(key);
            // These are plain pointers into the tree; they hold as long as the dialog stays on the
            // stack.
            buttons.push_back(b);
        }
        dialogStack().push_back(dialog);
        return buttons;
    }

    // For comparing addresses only: the temporary lock ends with the call and does not keep the
    // button alive.
    static BaseComponent* active() { return rememberedComponents().activeButton.lock().get(); }
};

// The states seen here are 0 at rest, 2 under the pointer and 3 under the pointer while pressed.
// Setting a new hovered component resets the old one and picks the state of the new one.
TEST_F(Buttons, HoverAndPressDriveTheStates)
{
    auto a = button();
    auto b = button();
    auto dialog = std::make_shared<zarvonne::test::TestDialog>();
    setHoveredComponent(a, dialog);
    // Clears the request to redraw left by the first hover, so that the later check shows the
    // second change asking for a redraw by itself.
    dialog->dirty = false;  // drawn once
    EXPECT_EQ(a->buttonState, 2);
    EXPECT_FALSE(dialog->dirty);

    // Pressing belongs to another layer, so the record is set by hand. Leaving the pressed button
    // shows it at rest, but it stays remembered, which is why coming back gives 3 and not 2.
    rememberedComponents().pressed = a;  // the dialog layer's press
    setHoveredComponent(b, dialog);
    EXPECT_EQ(a->buttonState, 0);
    EXPECT_EQ(b->buttonState, 2);
    EXPECT_TRUE(dialog->dirty);

    setHoveredComponent(a, dialog);
    EXPECT_EQ(a->buttonState, 3) << "back on the pressed button";
    a->enabled = false;
    setHoveredComponent(b, dialog);
    setHoveredComponent(a, dialog);
    EXPECT_EQ(a->buttonState, 3) << "the hover image follows a disabled button too";

    clearHover();
    EXPECT_EQ(a->buttonState, 0);
    EXPECT_TRUE(rememberedComponents().hovered.expired());
}

TEST_F(Buttons, EightHotKeysAtMost_AndKeyZeroNeverMatches)
{
    auto b = button();
    // The keys are 0x41 to 0x49. The eighth, 0x48, still finds a slot, while the ninth is dropped
    // without disturbing the others.
    for (int key = 1; key <= 9; ++key)
        b->addHotKey(0x40 + key);
    EXPECT_TRUE(b->hasHotKey(0x48));
    EXPECT_FALSE(b->hasHotKey(0x49)) << "a ninth key is dropped";
    EXPECT_FALSE(button()->hasHotKey(0)) << "free slots hold 0";
}

TEST_F(Buttons, HotKeysGoToTheTopDialogFirst_TheFirstButtonWins_AModalDialogEndsTheWalk)
{
    // Key A is present in both dialogs and twice in the upper one, which settles both the order of
    // dialogs and the order of buttons within one.
    const auto lower = pushDialog(false, {'A', 'B'});
    const auto upper = pushDialog(false, {'A', 'A'});
    EXPECT_TRUE(dispatchKeyDown('A'));
    EXPECT_EQ(active(), upper[0]);
    EXPECT_TRUE(dispatchKeyDown('B'));
    EXPECT_EQ(active(), lower[1]) << "a non-modal dialog passes what it lacks";

    const auto modal = pushDialog(true, {'C'});
    // B is still on a button further down, but the walk stops at the modal dialog. The failed
    // dispatch also clears the active button left from the previous key.
    EXPECT_FALSE(dispatchKeyDown('B')) << "a modal dialog hides the keys below it";
    EXPECT_EQ(active(), nullptr);
    EXPECT_TRUE(dispatchKeyDown('C'));
    EXPECT_EQ(active(), modal[0]);

    // This dialog has a button for C as well, so the empty active button shows that the hook came
    // before the button search. The key still counts as handled.
    pushDialog(false, {'C'}, true);
    EXPECT_TRUE(dispatchKeyDown('C'));
    EXPECT_EQ(active(), nullptr) << "the dialog's own key hook took it first";
}

// The count starts at 1 for the call made at the first interval. Fifteen shortenings then lead
// from 200 down to 50, where the interval stays.
TEST_F(Buttons, TheRepeatStartsAt200AndQuickensTo50)
{
    int interval = kFirstRepeatInterval;
    int calls = 1;
    while (interval > kShortestRepeatInterval) {
        interval = nextRepeatInterval(interval);
        ++calls;
    }
    EXPECT_EQ(calls, 16) << "every 50 ms from the sixteenth call";
    EXPECT_EQ(nextRepeatInterval(50), 50);
}

TEST_F(Buttons, TheCursorIsTheFingerOnlyWithAClickAction)
{
    loadCursors();
    auto b = button();
    EXPECT_EQ(b->getCursor(), gameCursor(CursorId::pointer));
    // The action is only present, not run; its presence alone changes the cursor.
    b->clickAction = [](int, bool*) { return true; };
    EXPECT_EQ(b->getCursor(), gameCursor(CursorId::finger));
    releaseCursors();
    platform::setCursor(nullptr);
}

// The icon number is taken within 100, its tens become hundreds and 300 is added: 27 gives 300 +
// 200 + 7 = 507. So 127 equals 27, and -3 wraps to 97 and gives 1207. The second cell lies 1300
// higher.
TEST_F(Buttons, UnitIconsMapToTheirCells)
{
    struct Case {
        int icon, first, second;
    };
    const Case cases[] = {{0, 300, 1600}, {27, 507, 1807}, {127, 507, 1807}, {99, 1209, 2509}, {-3, 1207, 2507}};
    for (const Case& c : cases) {
        EXPECT_EQ(firstUnitIconCell(c.icon), c.first) << c.icon;
        EXPECT_EQ(secondUnitIconCell(c.icon), c.second) << c.icon;
    }
    StandardFirstUnitIconComponent icon(27, false);
    EXPECT_EQ(icon.imageIndex, 507);
    EXPECT_STREQ(icon.typeName(), "FirstUnitIcon");
}

TEST_F(Buttons, ImageButtonsDrawTheCellOfTheirStatesSheet)
{
    givePlaceholder(standardButtonsSmallerNormalBitmap, "Standardbuttons256-smaller-NORMAL");
    givePlaceholder(standardButtonsSmallerHoverBitmap, "Standardbuttons256-smaller-HOVER");
    givePlaceholder(standardButtonsDownHoverBitmap, "Standardbuttons256-DOWNHOVER");
    // The hundreds of the cell number give the first sheet index and the last two digits, plus
    // one, the second: 507 is read at 5 and 8, and 102 further down at 1 and 3.
    StandardButtonComponent small(507);
    small.x = small.y = 0;
    small.draw(10, 10, 0);
    EXPECT_EQ(cellAt(30, 30), sheetCell("Standardbuttons256-smaller-NORMAL", 5, 8)) << "one row down";
    EXPECT_EQ(small.lastDrawX, 10);
    // Only the state changes, so the other sheet must have been chosen by the state, with the cell
    // staying the same.
    small.buttonState = 2;
    small.draw(10, 10, 0);
    EXPECT_EQ(cellAt(30, 30), sheetCell("Standardbuttons256-smaller-HOVER", 5, 8));

    StandardLargeButtonComponent large(102, true);
    large.x = 100;
    large.y = 0;
    large.buttonState = 3;
    large.draw(0, 100, 0);
    // The origin 0 plus x 100 gives 100, and the frame adds 4. With 4 on both sides of a 50 pixel
    // image the preferred width is 58.
    EXPECT_EQ(large.lastDrawX, 104) << "framed: moved in by the frame";
    EXPECT_EQ(cellAt(104 + 25, 104 + 25), sheetCell("Standardbuttons256-DOWNHOVER", 1, 3));
    EXPECT_EQ(large.preferredWidth, 58);
}

TEST_F(Buttons, AFramedLargeButtonSitsOnThePlaqueInItsFrame_AndScalesOnlyItsImage)
{
    givePlaceholder(frameBitmap, "blackframe256");
    givePlaceholder(standardButtonsNormalBitmap, "Standardbuttons256-NORMAL");
    pictureOptions.textContrast = 2;
    StandardLargeButtonComponent framed(-1, true);  // no picture: the plaque shows
    framed.x = framed.y = 0;
    framed.draw(20, 20, 0);
    // The middle of the image area. With no picture to cover it, the fill chosen by the contrast
    // option above remains visible.
    EXPECT_EQ(colourAt(20 + 4 + 25, 20 + 4 + 25), platform::rgb(24, 24, 24)) << "the contrast fill";
    EXPECT_TRUE(cellAt(21, 21).has_value()) << "the frame";
    // The frame covers 20 to 77, so this is the first column to its right and must be untouched.
    EXPECT_EQ(colourAt(20 + 58, 20 + 20), kGround);

    // Wipes the framed button away, so that the ground colour checked below cannot be confused
    // with leftovers.
    surface_.fill(platform::pixelFromColor(kGround));
    setUiScaleFactor(1.5F);
    StandardLargeButtonComponent large(0, false);
    large.x = large.y = 0;
    large.draw(100, 100, 0);
    // Placeholder cells keep a transparent rim of a pixel (here a pixel and a half).
    EXPECT_EQ(cellAt(102, 102), sheetCell("Standardbuttons256-NORMAL", 0, 1)) << "from its top-left";
    // The 50 pixel image grows to 75 and covers 100 to 174. Pixel 172 is still inside the rim and
    // 176 is already past the edge.
    EXPECT_EQ(cellAt(100 + 72, 100 + 72), sheetCell("Standardbuttons256-NORMAL", 0, 1)) << "75 pixels";
    EXPECT_EQ(colourAt(100 + 76, 100 + 40), kGround);
}

TEST_F(Buttons, CheckBoxesShowTheirStateAndDoNotToggleThemselves)
{
    // These sheets let a drawn pixel tell which source pixel it came from, so the check shows the
    // piece chosen and not merely that something was drawn.
    giveCoordinates(checkBoxSmallBitmap, 16, 30);
    giveCoordinates(checkBoxLargeBitmap, 32, 60);
    CheckBoxComponent small(0, true, "Box");
    small.x = small.y = 0;
    small.draw(10, 10, 0);
    // The checked piece begins 15 rows below the unchecked one, at 17 instead of 2. Both start 2
    // pixels in from the left.
    EXPECT_EQ(sourceAt(10, 10), (SourcePlace{2, 17}));
    small.isChecked = false;
    small.draw(10, 10, 0);
    EXPECT_EQ(sourceAt(10, 10), (SourcePlace{2, 2}));
    EXPECT_EQ(sourceAt(24, 10), std::nullopt) << "14 pixels wide";
    LargeCheckBoxComponent large;
    large.x = large.y = 0;
    large.draw(50, 50, 0);
    EXPECT_EQ(sourceAt(50, 50), (SourcePlace{4, 4}));
    EXPECT_FALSE(large.isChecked);
}

TEST_F(Buttons, MissingOrTooSmallSheetsDrawNothing)
{
    StandardButtonComponent far(2599);
    far.x = far.y = 0;
    far.draw(0, 0, 0);  // no picture at all
    // A picture now exists but is too small for the cell, which takes a different path from having
    // no picture at all.
    giveSolid(standardButtonsSmallerNormalBitmap, 30, 30, platform::rgb(5, 5, 5));
    far.draw(0, 0, 0);  // a picture without that cell
    // A negative number names no cell and must not be turned into a place on the sheet.
    StandardButtonComponent negative(-7);
    negative.x = negative.y = 0;
    negative.draw(0, 0, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(colourAt(x, y), kGround) << x << "," << y;
}

TEST_F(Buttons, ScrollArrowPiecesByDirectionAndState)
{
    struct Case {
        bool up;
        int state, x, y;
    };
    // The offsets 0, 17, 35 and 53 are not evenly spaced, so they cannot be had by multiplying the
    // state. An unknown state such as 7 falls back to the piece for 0, and down arrows sit 38 rows
    // lower.
    const Case cases[] = {{true, 0, 0, 0},   {true, 1, 17, 0},   {true, 2, 35, 0}, {true, 3, 53, 0},
                          {false, 0, 0, 38}, {false, 3, 53, 38}, {false, 7, 0, 38}};
    for (const Case& c : cases) {
        const ScrollPiece piece = scrollArrowPiece(c.up, c.state);
        EXPECT_EQ(piece.sourceX, c.x) << c.up << c.state;
        EXPECT_EQ(piece.sourceY, c.y) << c.up << c.state;
    }
}

// The drawn frame follows the caption while layout and hit test keep the fixed 136 x 22, so a part
// of the visible frame does not react to the mouse.
TEST_F(Buttons, ALongCaptionWidensTheFrameButNotTheHitArea)
{
    givePlaceholder(textButtonsBitmap, "textButtons");
    auto wide = std::make_shared<WideTextButtonComponent>(false, std::string(30, 'W'), false, "Wide");
    auto root = makeRoot();
    root->addChildPanel(wide);
    root->layoutTree();
    EXPECT_EQ(wide->effectiveWidth(), 136);
    EXPECT_EQ(wide->effectiveHeight(), 22);
    // The origin cancels the position from the layout, which puts the frame's left edge at 10. It
    // is 30 * 8 + 6 = 246 wide, so 240 is inside and 250 outside.
    wide->draw(-wide->x + 10, -wide->y + 10, 0);
    EXPECT_NE(colourAt(10 + 240, 20), kGround) << "the frame reaches 30 x 8 + 6 pixels";
    EXPECT_EQ(colourAt(10 + 250, 20), kGround);
    EXPECT_FALSE(wide->handleMouse(wide, wide->x + 137, wide->y + 5, root, nullptr));
    // The last column and row still count, as for any component: 136 and 22 hit, 137 misses.
    EXPECT_TRUE(wide->handleMouse(wide, wide->x + 136, wide->y + 22, root, nullptr));
}

TEST_F(Buttons, CaptionButtonSizes)
{
    WideButtonComponent plain("Wide", "Go");
    EXPECT_EQ(plain.preferredWidth, 55) << "no font metrics";
    EXPECT_EQ(plain.preferredHeight, 20);
    // Frame style -1 drops the fixed width and leaves 8 pixels for each letter, 16 for "Go". The
    // start button adds 6 to the same measure: 80 * 8 + 6 = 646.
    plain.setFrameStyle(-1);
    EXPECT_EQ(plain.preferredWidth, 16) << "sized to the caption";
    StartTextButtonComponent start(std::string(80, 'x'), "Start");
    EXPECT_EQ(start.preferredWidth, 646);
    EXPECT_EQ(start.preferredHeight, 50);
    LargeCheckBoxComponent box;
    EXPECT_EQ(box.alignment, 7);
    EXPECT_EQ(box.preferredWidth, 28);
}

TEST_F(Buttons, TheThumbStaysAtLeastAsLongAsTheTrackIsWide)
{
    auto track = makeRoot();
    track->width = 18;
    track->height = 200;
    auto* thumb = track->addChildPanel(new StretchScrollButtonComponent);
    // A share of 0.05 of 200 would be 10 pixels, less than the track's width of 18, so 18 is used.
    // At 0.5 the result of 100 is above that limit and stands.
    thumb->setThumbLength(0.05F);
    EXPECT_EQ(thumb->height, 18);
    thumb->setThumbLength(0.5F);
    EXPECT_EQ(thumb->height, 100);
    // The position is a share of the free way, not of the track: 200 - 100 leaves 100, and half of
    // that is 50.
    thumb->setThumbPosition(0.5F);
    EXPECT_EQ(thumb->offsetY, 50);
    // handleMouse needs the owning pointer, which the track holds; thumb itself is only a plain
    // pointer to the same object.
    auto self = track->children[0];
    EXPECT_FALSE(thumb->handleMouse(self, 0, 0, track, nullptr)) << "the thumb never takes the mouse";
}

}  // namespace
