// Tests of stack panels and the layout of a tree: measuring, growing, stretching, placement by
// alignment, the root's origin and hit areas, clamped moves, forwarding and the layout dump.
#include "ui/stack_panels.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/standard_bitmaps.h"
#include "support/ui_tree_fixture.h"
#include "ui/decorations.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::UiTreeTest;

// The figures below rest on the fixture: makeRoot gives a root with 15 pixels of padding on each
// side, a column unless called with true, the client area is 800 x 600, and a character of the
// font measures 8 x 8.
class StackPanels : public UiTreeTest {};

TEST_F(StackPanels, LayoutFiguresOfTheTypicalTrees)
{
    // Places count from the root's own corner, not from the window, so the first child of a plain
    // root starts at (15, 15), just inside the padding.
    struct Result {
        int x, y, width, height;
    };
    struct Case {
        const char* what;
        std::function<BaseComponent*(DialogStackPanel& root)> build;  // returns the component measured
        Result want;
    };
    // In these trees a size of -1 is left to measuring, and -2 asks for an equal share of what the
    // fixed children leave over.
    const Case cases[] = {
        {"a style-4 column of 20, 30 and 10 with margins 2 measures 102 high",
         [](DialogStackPanel& root) {
             // The margin counts above and below each box and style 4 pads by 15: 20 + 30 + 10 + 3
             // x 4 + 2 x 15 = 102. Across, 50 + 2 x 15 = 80.
             auto* column = root.addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 4, "VStackPanel"));
             for (int h : {20, 30, 10})
                 addBox(*column, 50, h)->marginY = 2;
             return column;
         },
         {15, 15, 80, 102}},
        {"a row with a child of unknown width measures to its preferred width",
         [](DialogStackPanel& root) {
             // The row reports its preferred 77, not the 30 of the one box whose width is known.
             auto* row = root.addChildPanel(new StaticStackPanel(true, 0, -1, -1, 77, -1, 0, "HStackPanel"));
             addBox(*row, 30, 10);
             addBox(*row, -1, 10);
             return row;
         },
         {15, 15, 77, 10}},
        {"two stretching children beside a 100-pixel one in a 400-pixel row get 150 each",
         [](DialogStackPanel& root) {
             // The fixed box leaves 300 pixels, 150 for each of the other two, so the last one
             // starts at 15 + 100 + 150 = 265.
             auto* row = root.addChildPanel(new StaticStackPanel(true, 0, -1, -1, 400, 20, 0, "HStackPanel"));
             addBox(*row, 100, 10);
             addBox(*row, -2, 10);
             return addBox(*row, -2, 10);
         },
         {265, 15, 150, 10}},
        {"beside a 99-pixel one, (400 - 99) / 2 truncates to 150",
         [](DialogStackPanel& root) {
             // 301 pixels are left for two boxes. Each gets 150 and the odd pixel stays unused at
             // the row's end, so the last box starts at 15 + 99 + 150 = 264.
             auto* row = root.addChildPanel(new StaticStackPanel(true, 0, -1, -1, 400, 20, 0, "HStackPanel"));
             addBox(*row, 99, 10);
             addBox(*row, -2, 10);
             return addBox(*row, -2, 10);
         },
         {264, 15, 150, 10}},
        {"four uniform tabs in a 442-pixel row are 100 wide",
         [](DialogStackPanel& root) {
             // A uniform row keeps 42 pixels back and shares out the rest, (442 - 42) / 4 = 100,
             // whatever widths the tabs asked for. The fourth starts at 15 + 3 x 100 = 315.
             auto* tabs = root.addChildPanel(new StaticStackPanel(true, 0, -1, -1, 442, 22, 0, "Tabs"));
             tabs->uniform = true;
             for (int w : {60, 80, 70, 40})
                 addBox(*tabs, w, 22);
             return tabs->children[3].get();
         },
         {315, 15, 100, 22}},
        {"a child at x -2 in a row starts the row whatever stands before it",
         [](DialogStackPanel& root) {
             // Placed in sequence, the second box would come after the 40-pixel one; -2 sends it
             // back to the row's left edge, where only its own margin counts: 15 + 3 = 18.
             auto* row = root.addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "HStackPanel"));
             addBox(*row, 40, 10);
             auto* first = addBox(*row, 30, 10);
             first->preferredX = -2;
             first->marginX = 3;
             return first;
         },
         {18, 15, 30, 10}},
        {"bottom-centred children in a column stack upwards",
         [](DialogStackPanel& root) {
             auto* column = root.addChildPanel(new StaticStackPanel(false, 0, -1, -1, 100, 100, 0, "VStackPanel"));
             addBox(*column, 20, 10)->alignment = 5;
             auto* second = addBox(*column, 20, 10);
             second->alignment = 5;
             return second;
         },
         // The first sits at 15 + 100 + 0 - 10 = 105 (the column's bottom plus paddingTop 0);
         // the second's bottom lies one pixel above its top.
         {55, 94, 20, 10}},
    };
    // Each case gets a root of its own, since a second child in the same column would shift the
    // places measured.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = makeRoot();
        BaseComponent* measured = c.build(*root);
        root->layoutTree();
        EXPECT_EQ(measured->x, c.want.x);
        EXPECT_EQ(measured->y, c.want.y);
        EXPECT_EQ(measured->effectiveWidth(), c.want.width);
        EXPECT_EQ(measured->effectiveHeight(), c.want.height);
    }
}

TEST_F(StackPanels, AlignmentsPlaceTheFirstChildAsTheirTable)
{
    // A 200 x 100 column with paddings 15 (style 4) at (15, 15) of the root; a 20 x 10 child
    // with margins 2 and 3.
    struct Case {
        int alignment;
        bool row;
        int x, y;
    };
    // The panel spans 15 to 215 across and 15 to 115 down. The sums are spelt out to show which
    // padding and margin each alignment uses: in a column, 0 gives (32, 33), 4 gives (178, 87),
    // and 1 centres at x 105 without the margin. The vertical middle is 15 + 91 / 2 = 60 after
    // truncation. Alignment 9 has no place in the table, and the child ends at (-1, -1).
    const Case cases[] = {
        {0, false, 15 + 15 + 2, 15 + 15 + 3},
        {1, true, 15 + 15 + 2, 15 + 1},
        {1, false, 15 + (200 - 20) / 2, 15 + 15 + 3},
        {2, false, 215 - 15 - 2 - 20, 15 - 15 - 3},  // paddingLeft on the right edge, paddingBottom above the top
        {3, false, 215 - 15 - 2 - 20, 15 + (100 - 10 + 1) / 2},
        {4, false, 215 - 15 - 2 - 20, 115 - 15 - 3 - 10},
        {5, true, 15 + 15 + 2, 115 - 15 - 3 - 10},
        {5, false, 15 + (200 - 20) / 2, 115 + 15 + 3 - 10},  // the bottom plus paddingTop
        {6, false, 15 + 15 + 2, 115 - 15 - 3 - 10},
        {7, false, 15 + 15 + 2, 15 + (100 - 10 + 1) / 2},
        {8, false, 15 + 15 + 2 + (200 - 20) / 2, 15 + (100 - 10 + 1) / 2},
        {9, false, -1, -1},
    };
    // Only the first child of a panel is tried here; the places of later children depend on their
    // predecessor, as the next test shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << (c.row ? " in a row" : " in a column"));
        auto root = makeRoot();
        auto* panel = root->addChildPanel(new StaticStackPanel(c.row, 0, -1, -1, 200, 100, 4, "Panel"));
        auto* child = addBox(*panel, 20, 10);
        child->alignment = c.alignment;
        child->marginX = 2;
        child->marginY = 3;
        root->layoutTree();
        EXPECT_EQ(child->x, c.x);
        EXPECT_EQ(child->y, c.y);
    }
}

TEST_F(StackPanels, FollowingChildrenGoAfterTheirPredecessor)
{
    auto root = makeRoot(true);
    auto* a = addBox(*root, 30, 10);
    a->marginX = 4;
    auto* b = addBox(*root, 20, 16);
    b->marginX = 1;
    root->layoutTree();
    EXPECT_EQ(a->x, 15 + 4);
    // Margins of neighbours add up and do not collapse: a ends at 19 + 30 = 49, and 4 + 1 more
    // pixels put b at 54.
    EXPECT_EQ(b->x, a->right() + 4 + 1);
    EXPECT_EQ(b->y, a->top());
    // The row is as wide as its children with their margins and the paddings.
    EXPECT_EQ(root->width, 30 + 30 + 8 + 20 + 2);
    // Across the row's direction the tallest child decides, so it is 16 and not 10 + 16.
    EXPECT_EQ(root->height, 30 + 16);
}

TEST_F(StackPanels, TheRootIsCentredByItsOriginAndKeepsItsOwnPlaceAtZero)
{
    auto root = makeRoot();
    addBox(*root, 100, 50);
    root->layoutTree();
    EXPECT_EQ(root->x, 0);
    EXPECT_EQ(root->y, 0);
    // The root measures 130 x 80 with its padding, which puts it at (335, 260) in the window. That
    // place is held in originX and originY alone, so x and y stay 0 and the children's places do
    // not change when the dialog moves.
    EXPECT_EQ(root->originX, (800 - 130) / 2);
    EXPECT_EQ(root->originY, (600 - 80) / 2);
}

TEST_F(StackPanels, MovesStayInsideTheClientArea)
{
    auto root = makeRoot();
    addBox(*root, 100, 50);
    root->layoutTree();
    const int x0 = root->originX;
    // (0, 0) is taken as "no place given", so a dialog cannot be sent to the corner by moveTo;
    // moveBy can take it to the left edge, as the next step shows.
    root->moveTo(0, 0);
    EXPECT_EQ(root->originX, x0) << "moveTo (0, 0) leaves the panel where it is";
    root->moveBy(-5000, 0);
    EXPECT_EQ(root->originX, 0);
    root->moveBy(5000, 5000);
    // The far limit is the client area less the dialog's own size: 800 - 130 = 670 and 600 - 80 =
    // 520.
    EXPECT_EQ(root->originX, 800 - 130);
    EXPECT_EQ(root->originY, 600 - 80);
    root->moveTo(10, 20);
    EXPECT_EQ(root->originX, 10);
    EXPECT_EQ(root->originY, 20);

    // A dialog larger than the client area ends flush with the right edge, and keeps its top
    // edge (its title bar) in the client area.
    auto wide = makeRoot();
    addBox(*wide, 1000, 700);
    wide->layoutTree();
    EXPECT_EQ(wide->originY, 0);
    wide->moveBy(-1, -1);
    // The box and its padding make the dialog 1030 wide, so its right edge meets the client area's
    // at 800 - 1030 = -230. The limit for the left edge gives way here, while the one for the top
    // holds at 0.
    EXPECT_EQ(wide->originX, 800 - 1030);
    EXPECT_EQ(wide->originY, 0);
}

TEST_F(StackPanels, ThePaddingRingIsTheFrameNotTheContent)
{
    auto root = makeRoot();
    addBox(*root, 100, 50);
    root->layoutTree();
    const int ox = root->originX;
    const int oy = root->originY;
    // The box fills the content from (15, 15) to (115, 65). Both tests count their far edge as
    // inside, so 130 still belongs to the frame and 131 does not.
    EXPECT_TRUE(root->containsPoint(ox + 15, oy + 15));
    EXPECT_TRUE(root->containsPoint(ox + 115, oy + 65)) << "content edges included";
    EXPECT_FALSE(root->containsPoint(ox + 14, oy + 20));
    EXPECT_TRUE(root->frameContainsPoint(ox + 14, oy + 20));
    EXPECT_TRUE(root->frameContainsPoint(ox + 130, oy + 80));
    EXPECT_FALSE(root->frameContainsPoint(ox + 131, oy + 20));
    EXPECT_FALSE(root->frameContainsPoint(ox + 50, oy + 30));
    // The point (5, 5) lies in the padding. The root does not take the mouse there, and nothing is
    // remembered as hovered.
    EXPECT_FALSE(root->handleMouse(root, ox + 5, oy + 5, root, nullptr));
    EXPECT_TRUE(rememberedComponents().hovered.expired());
}

TEST_F(StackPanels, TheEarliestOfOverlappingSiblingsTakesTheMouse_AndInvisiblePanelsStillForward)
{
    auto root = makeRoot();
    auto* panel = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "VStackPanel"));
    auto* first = addBox(*panel, 40, 40, "first");
    auto* second = addBox(*panel, 40, 40, "second");
    // A preferred place counts from the root's corner and takes a child out of the stacking order,
    // so both boxes cover 20 to 60 and the point at 30 hits the two of them.
    first->preferredX = second->preferredX = 20;
    first->preferredY = second->preferredY = 20;
    root->layoutTree();
    // Hiding the panel does not take its children out of the search, but a hidden box is itself
    // passed over, as the second half of the test shows.
    panel->visible = false;
    ASSERT_TRUE(root->handleMouse(root, root->originX + 30, root->originY + 30, root, nullptr));
    EXPECT_EQ(rememberedComponents().hovered.lock().get(), first);
    EXPECT_EQ(rememberedComponents().panelUnderPointer.lock(), root);
    EXPECT_TRUE(rememberedComponents().clicked.expired()) << "no click function";

    first->visible = false;
    // With a click function the component is remembered as clicked as well as hovered; the first
    // box had none, so `clicked` stayed empty.
    second->onClick = [](int, int, int, bool*) { return true; };
    ASSERT_TRUE(root->handleMouse(root, root->originX + 30, root->originY + 30, root, nullptr));
    EXPECT_EQ(rememberedComponents().hovered.lock().get(), second);
    EXPECT_EQ(rememberedComponents().clicked.lock().get(), second);
}

TEST_F(StackPanels, TheDumpWritesOneLinePerComponentWithItsIndentation)
{
    auto root = makeRoot();
    auto* column = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 4, "VStackPanel"));
    column->addChildPanel(new TextComponent(0, font, "Label", "Hello"));
    addBox(*column, 20, 6)->marginX = 2;
    root->layoutTree();
    // RB is TL plus DXY, "in" gives the paddings and "out" the margins. The column is 8 + 6 + 30 =
    // 44 high and 40 + 30 = 70 wide, as "Hello" is wider than the box with its margins, 24. The
    // box starts at 15 + 15 + 2 = 32.
    const std::vector<std::string> want{
        "DialogStackPanel TL(   0,   0) DXY( 100,  74) RB( 100,  74)/in15,15/out 0, 0 Root",
        " StaticStack TL(  15,  15) DXY(  70,  44) RB(  85,  59)/in15,15/out 0, 0 VStackPanel",
        "  String TL(  30,  30) DXY(  40,   8) RB(  70,  38)/out 0, 0 Label",
        "  BaseComponent TL(  32,  38) DXY(  20,   6) RB(  52,  44)/out 2, 0 box",
    };
    EXPECT_EQ(dump(*root), want);
}

TEST_F(StackPanels, AnAlertShapedDialogLaysOutAsItsDumpSays)
{
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "AlertDialog");
    root->addChildPanel(new TitleComponent(0, font, "Title", "Warning"));
    root->addChildPanel(new TitleDividerComponent);
    root->addChildPanel(new TextComponent(0, font, "Text", "Line one"));
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "ButtonRow"));
    buttons->addChildPanel(new WideTextButtonComponent(true, "OK", false, "OK"));
    buttons->addChildPanel(new WideTextButtonComponent(false, "Cancel", false, "Cancel"));
    root->layoutTree();
    // Style 5 pads by 30. The divider is the widest child, 320 + 2 x 12 = 344, and makes the
    // dialog 344 + 60 = 404 wide; the title is centred in those 344, at 30 + (344 - 56) / 2 = 174.
    // Downwards, 8 + (2 + 2 x 4) + 8 + 22 + 60 gives 108. The button row keeps to the left at 30,
    // as nothing aligns it.
    const std::vector<std::string> want{
        "DialogStackPanel TL(   0,   0) DXY( 404, 108) RB( 404, 108)/in30,30/out 0, 0 AlertDialog",
        " String TL( 174,  30) DXY(  56,   8) RB( 230,  38)/out15, 0 Title",
        " TitleDivider TL(  42,  42) DXY( 320,   2) RB( 362,  44)/out12, 4 fixedDivider",
        " String TL( 170,  48) DXY(  64,   8) RB( 234,  56)/out 0, 0 Text",
        " StaticStack TL(  30,  56) DXY( 272,  22) RB( 302,  78)/in 0, 0/out 0, 0 ButtonRow",
        "  WideTextButton TL(  30,  56) DXY( 136,  22) RB( 166,  78)/out 0, 0 OK",
        "  WideTextButton TL( 166,  56) DXY( 136,  22) RB( 302,  78)/out 0, 0 Cancel",
    };
    EXPECT_EQ(dump(*root), want);
    EXPECT_EQ(root->originX, (800 - 404) / 2);
    EXPECT_EQ(root->originY, (600 - 108) / 2);
}

TEST_F(StackPanels, DumpIndentationStopsAtNine)
{
    BaseComponent leaf("leaf");
    leaf.dumpLayout(12);
    leaf.dumpLayout(8);
    const std::vector<std::string> lines = dialogLines();
    ASSERT_EQ(lines.size(), 2U);
    // The component's name must follow the spaces at once, so the check fails for a tenth space as
    // well as for a missing one.
    EXPECT_TRUE(lines[0].starts_with(std::string(9, ' ') + "BaseComponent"));
    EXPECT_TRUE(lines[1].starts_with(std::string(8, ' ') + "BaseComponent"));
}

TEST_F(StackPanels, DegenerateRowsNeverGetNegativeSizes)
{
    // A uniform row without children, and one narrower than the 42 pixels tab bars keep back.
    auto root = makeRoot(true);
    // No children means a share divided by a count of zero, so the layout has to leave this row
    // out of the sharing.
    auto* empty = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "Tabs"));
    empty->uniform = true;
    // 30 - 42 is -12, which would be handed to the tab as a negative width if it were not held at
    // zero or more.
    auto* narrow = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, 30, 10, 0, "Tabs"));
    narrow->uniform = true;
    auto* tab = addBox(*narrow, 10, 10);
    root->layoutTree();
    EXPECT_EQ(empty->width, 0);
    EXPECT_GE(tab->width, 0);
}

TEST_F(StackPanels, ABackgroundPictureKeepsAColumnsShape_ButNotOneWithoutSize)
{
    givePlaceholder(picture, "innerPlaque");
    auto root = makeRoot();
    // The box needs 150 where 100 was asked for. The growth of 150 / 100 = 1.5 is applied to the
    // height too, 50 x 1.5 = 75, although a box 40 high would have fitted.
    auto* shaped = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 100, 50, 0, "Shaped"));
    shaped->backgroundBitmap = &picture;
    addBox(*shaped, 150, 40);
    // A preferred width of 0 gives no ratio to grow by. The width still follows the box, but the
    // height stays at the 50 asked for.
    auto* flat = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 0, 50, 0, "Flat"));
    flat->backgroundBitmap = &picture;
    addBox(*flat, 150, 40);
    root->layoutTree();
    EXPECT_EQ(shaped->width, 150);
    EXPECT_EQ(shaped->height, 75) << "grown by 1.5 on both axes";
    EXPECT_EQ(flat->width, 150);
    EXPECT_EQ(flat->height, 50);
}

TEST_F(StackPanels, KeysTextsAndSearchesGoToTheFirstChildThatTakesThem)
{
    auto root = makeRoot();
    auto* a = root->addChildPanel(new TextComponent(0, font, "a", "one"));
    auto* b = root->addChildPanel(new TextComponent(0, font, "b", "two"));
    // Both texts share one id on purpose: the search ends at the first that takes the new text, so
    // the second keeps its own.
    a->id = 7;
    b->id = 7;
    EXPECT_TRUE(root->setTextById(7, "three"));
    EXPECT_EQ(a->text, "three");
    EXPECT_EQ(b->text, "two");
    EXPECT_FALSE(root->setTextById(8, "x"));

    // The function passed in both tests and answers: it returns the component to stop the search,
    // or null to go on. A missing function finds nothing.
    const ComponentPtr found =
        root->findComponent(root, [](const ComponentPtr& c) { return c->id == 7 ? c : nullptr; });
    EXPECT_EQ(found.get(), a);
    EXPECT_EQ(root->findComponent(root, nullptr), nullptr);

    // Unlike setTextById this does not stop at the first taker; the status reaches the second
    // child too.
    root->setToolTipStatus("state");
    EXPECT_EQ(b->toolTipStatus, "state");

    // propagateOnClick fills in the root's function only where a component has none. The two
    // return different values, so the answers below tell which one each child holds.
    root->onClick = [](int, int, int, bool*) { return true; };
    a->onClick = [](int, int, int, bool*) { return false; };
    root->propagateOnClick();
    bool sound = true;
    EXPECT_FALSE(a->onClick(0, 0, 0, &sound)) << "its own click function stays";
    EXPECT_TRUE(b->onClick(0, 0, 0, &sound));
}

TEST_F(StackPanels, LabelAndValueRowsLineUpLeftAndRight)
{
    auto root = makeRoot();
    auto* column = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 200, -1, 0, "VStackPanel"));
    // The number goes through the format into the second text, and the row takes the column's full
    // 200 pixels. That leaves a gap between label and value, so the checks on both edges can tell
    // right alignment from mere stacking.
    BaseStackPanel* row = column->addFormattedStrItemPanel(42, "%d km", 0, font, "Item", "Range");
    root->layoutTree();
    ASSERT_EQ(row->children.size(), 2U);
    auto* label = dynamic_cast<TextComponent*>(row->children[0].get());
    auto* value = dynamic_cast<TextComponent*>(row->children[1].get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "42 km");
    EXPECT_EQ(row->effectiveWidth(), 200);
    EXPECT_EQ(label->x, row->left());
    EXPECT_EQ(value->right(), row->right());
}

TEST_F(StackPanels, OverlaysLieOnTopInTwoLayerRoots_AndHiddenPanelsStillDrawTheirChildren)
{
    // Two painted squares on the same spot: the overlay first in the tree, the plain one after.
    auto paint = [](platform::ColorRef colour) {
        // The colour is captured by value, because the drawing function is kept and called long
        // after paint has returned.
        return [colour](CustomDrawComponent* c, int ox, int oy) {
            currentDrawContext()->fillRect(platform::Rect::fromSize(ox + c->x, oy + c->y, 10, 10), colour);
        };
    };
    for (const bool twoLayers : {false, true}) {
        // The ground is painted anew each round, so the colour read at the end cannot be a
        // leftover of the round before.
        surface_.fill(platform::pixelFromColor(kGround));
        std::shared_ptr<DialogStackPanel> root =
            twoLayers ? std::make_shared<DialogStackPanel2>(false, 0, -1, -1, -1, -1, 0, "Root") : makeRoot();
        auto* hidden = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "Hidden"));
        // Hiding this panel must not keep its children from being drawn; if it did, both rounds
        // would read the ground colour.
        hidden->visible = false;
        auto* overlay = hidden->addChildPanel(new CustomDrawComponent);
        auto* plain = hidden->addChildPanel(new CustomDrawComponent);
        for (CustomDrawComponent* c : {overlay, plain}) {
            c->setLayout(-1, 0, 20, 20, 10, 10);
        }
        // Without a layer the plain square would win in both rounds, as it comes later in the tree
        // and covers the same 20 to 29 pixels. Layer 1 puts the earlier square on top, but only
        // under a root that draws two layers.
        overlay->drawLayer = 1;
        overlay->drawFunction = paint(platform::rgb(200, 0, 0));
        plain->drawFunction = paint(platform::rgb(0, 200, 0));
        root->layoutTree();
        root->drawTree(true);
        EXPECT_EQ(colourAt(25, 25), twoLayers ? platform::rgb(200, 0, 0) : platform::rgb(0, 200, 0))
            << (twoLayers ? "the overlay lies on top" : "a one-layer root draws no overlays");
    }
}

TEST_F(StackPanels, FramedStylesLayTheLargeBoxPlateUnderTheWholePanel_OthersDrawNothing)
{
    // The plate's middle comes from the sheet's 60 x 60 centre: a pixel named there is plate, not
    // the ground (a dialog over the map would show the map through it).
    giveCoordinates(boxesBitmap, 214, 281);
    struct Case {
        int style;
        int x, y;  // where the box's top left corner lies for a panel drawn at (40, 40)
        bool plate;
    };
    // Styles 6 and 7 draw a box larger than the panel: 6 starts 15 pixels further left, at 40 - 15
    // = 25, and 7 starts 15 pixels higher. The others with a plate start at the panel's own
    // corner.
    const Case cases[] = {
        {0, 40, 40, false}, {2, 40, 40, false}, {3, 40, 40, false}, {4, 40, 40, true},
        {5, 40, 40, true},  {6, 25, 40, true},  {7, 40, 25, true},  {8, 40, 40, false},
    };
    for (const Case& c : cases) {
        surface_.fill(platform::pixelFromColor(kGround));
        drawPanelBackground(c.style, 40, 40, 150, 120);
        // The middle of the box, and the corners of the widened or raised box.
        const std::optional<SourcePlace> middle = sourceAt(40 + 75, 40 + 60);
        // Each pixel of the sheet names its own place in it, so sourceAt tells which piece was
        // drawn at a point; it is empty where the ground still shows.
        EXPECT_EQ(middle.has_value(), c.plate) << "style " << c.style;
        if (middle) {
            EXPECT_LT(middle->x, 60) << "style " << c.style << ": the centre piece";
            EXPECT_LT(middle->y, 60) << "style " << c.style;
        }
        EXPECT_EQ(sourceAt(c.x, c.y), c.plate ? std::optional<SourcePlace>(SourcePlace{60, 0}) : std::nullopt)
            << "style " << c.style << ": the top left corner piece";
    }
}

TEST_F(StackPanels, ABackgroundPictureGivesItsSizeAndIsDrawnStretched)
{
    giveSolid(picture, 60, 40, platform::rgb(9, 8, 7));
    auto root = makeRoot();
    auto* sized = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, 30, 0, "Picture"));
    // Only the size left at -1 is taken from the 60 x 40 picture. The drawn area is therefore 60 x
    // 30, from (15, 15) to (74, 44), and x 75 is the first pixel of ground.
    sized->setBackground(&picture, false);
    EXPECT_EQ(sized->preferredWidth, 60);
    EXPECT_EQ(sized->preferredHeight, 30) << "an asked-for height stays";
    root->layoutTree();
    // The log is emptied here, so that the check below sees the lines of the drawing alone.
    dialogLines();
    root->drawTree(true);
    EXPECT_EQ(colourAt(15, 15), platform::rgb(9, 8, 7));
    EXPECT_EQ(colourAt(74, 44), platform::rgb(9, 8, 7));
    EXPECT_EQ(colourAt(75, 44), kGround);
    EXPECT_EQ(dialogLines(), std::vector<std::string>{"BitmapDrawBitmap: (15+0, 15+0)/(60, 30)"});
    // The second call changes nothing and says so: defaults are set only while there are none.
    EXPECT_TRUE(root->setDefaultToolTips("Text", "Status"));
    EXPECT_FALSE(root->setDefaultToolTips("Text", "Status"));
}

TEST_F(StackPanels, ANamedBackgroundIsReadOnceAndLoggedAtEveryDraw)
{
    auto root = makeRoot();
    auto* panel = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 50, 40, 0, "Backdrop"));
    panel->backgroundName = "no such picture";
    root->layoutTree();
    dialogLines();
    root->drawTree(true);
    root->drawTree(true);
    // Two draws give two equal lines, even though no picture of that name is there to be drawn.
    const std::vector<std::string> want(2, "BitmapDraw: no such picture (15+0, 15+0)/(50, 40)");
    EXPECT_EQ(dialogLines(), want);
}

}  // namespace
