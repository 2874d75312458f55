// Presentation: map drawing passes, the composition of drawing buffer, map view and dialogs, the
// zoomed copy against the hit-test transform, and the fatal stop when resources run out.
#include "graphics/screen_fixture.h"

#include "files/program_folders.h"
#include "graphics/graphics_release.h"
#include "graphics/main_window_messages.h"
#include "graphics/presentation.h"
#include "graphics/standard_bitmaps.h"
#include "support/test_dialog.h"
#include "ui/stack_panels.h"
#include "ui/dialog_stack.h"
#include "platform/crash_guard.h"
#include "ui/dialog_services.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

using PresentationTest = ScreenTest;

constexpr platform::ColorRef kDrawingColour = platform::rgb(200, 30, 30);
constexpr platform::ColorRef kMapColour = platform::rgb(30, 200, 30);
constexpr platform::ColorRef kDialogColour = platform::rgb(30, 30, 200);

TEST_F(PresentationTest, NestedMapDrawPasses_OnlyTheOuterEndRestoresMarksAndPosts)
{
    DrawContext* const before = *currentDrawDc;
    {
        MapDrawPass outer;
        EXPECT_EQ(*currentDrawDc, mapBackBufferDc);
        {
            MapDrawPass inner;
            EXPECT_EQ(mapDrawNesting, 2);
        }
        EXPECT_EQ(mapDrawNesting, 1);
        EXPECT_EQ(*currentDrawDc, mapBackBufferDc);
        EXPECT_EQ(screenDirty, 0);
        EXPECT_FALSE(pending(kMsgPresent));
    }
    EXPECT_EQ(mapDrawNesting, 0);
    EXPECT_EQ(*currentDrawDc, before);
    EXPECT_EQ(screenDirty, 1);
    EXPECT_TRUE(pending(kMsgPresent));
}

TEST_F(PresentationTest, MapDrawPassOutsideTheMapStates_DoesNothing)
{
    for (int state : {kStateForceEditor, kStateEntryScreen}) {
        programState = state;
        DrawContext* const before = *currentDrawDc;
        {
            MapDrawPass pass;
            EXPECT_EQ(*currentDrawDc, before) << state;
            EXPECT_EQ(mapDrawNesting, 0) << state;
        }
        EXPECT_EQ(screenDirty, 0) << state;
        EXPECT_FALSE(pending(kMsgPresent)) << state;
    }
}

TEST_F(PresentationTest, PresentScreen_ShowsTheMapInItsArea_TheDrawingElsewhere_AndDialogsOverBoth)
{
    computePanelLayout();
    fill(drawTargetDc, kDrawingColour);
    fill(mapBackBufferDc, kMapColour);
    // A modal dialog whose picture covers a corner of the map view and some of the panel beside it.
    const platform::Rect dialog =
        platform::Rect::fromSize(mapAreaRect.x + mapAreaRect.width - 20, mapAreaRect.y + 10, 60, 30);
    struct Painted : zarvonne::test::TestDialog {
        platform::Rect area;
        void presentDialog() override { screenBufferDc->fillRect(area, kDialogColour); }
    };
    auto painted = std::make_shared<Painted>();
    painted->area = dialog;
    dialogStack().push_back(painted);

    ASSERT_TRUE(presentScreen(false, false));
    EXPECT_EQ(screenDirty, 1);
    EXPECT_TRUE(pending(kMsgPresent));
    copyScreenToWindow(false);
    EXPECT_EQ(screenDirty, 0);

    struct Probe {
        int x, y;
        platform::ColorRef colour;
    };
    const Probe probes[] = {
        {mapAreaRect.x, mapAreaRect.y + 100, kMapColour},
        {mapAreaRect.x + mapAreaRect.width - 21, mapAreaRect.y + 10, kMapColour},
        {mapAreaRect.x + mapAreaRect.width - 1, mapAreaRect.y + mapAreaRect.height - 1, kMapColour},
        {mapAreaRect.x - 1, mapAreaRect.y, kDrawingColour},
        {mapAreaRect.x + mapAreaRect.width, mapAreaRect.y + 100, kDrawingColour},
        {kClient.width - 1, kClient.height - 1, kDrawingColour},
        {dialog.left, dialog.top, kDialogColour},
        {dialog.right - 1, dialog.bottom - 1, kDialogColour},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(windowPixel(p.x, p.y), opaque(p.colour)) << p.x << "," << p.y;
    closeAllDialogs();
}

TEST_F(PresentationTest, PresentScreenWithNoPost_RefreshesDialogsButLeavesTheScreenClean)
{
    // The panels are refreshed and presented first, then the modal top dialog.
    std::vector<std::string> order;
    struct Recording : zarvonne::test::TestDialog {
        Recording(int id, const DialogSettings& s, std::vector<std::string>& order, std::string name)
            : TestDialog(id, s), order(order), name(std::move(name))
        {
        }
        void RefreshDialog(bool) override { order.push_back("refresh " + name); }
        void presentDialog() override { order.push_back("present " + name); }
        std::vector<std::string>& order;
        std::string name;
    };
    DialogSettings panelSettings;
    panelSettings.modal = false;
    auto panel = std::make_shared<Recording>(9, panelSettings, order, "panel");
    auto modal = std::make_shared<Recording>(24, DialogSettings{}, order, "modal");
    dialogStack() = {panel};
    EXPECT_TRUE(presentScreen(true, true));
    EXPECT_EQ(screenDirty, 0);
    EXPECT_FALSE(pending(kMsgPresent));
    // A modal top dialog's refresh asks for the present itself.
    order.clear();
    dialogStack() = {panel, modal};
    EXPECT_TRUE(presentScreen(true, true));
    EXPECT_EQ(order, (std::vector<std::string>{"refresh panel", "refresh modal"}));
    // The pictures are drawn when the screen is read, the modal one last.
    completeComposition();
    EXPECT_EQ(order, (std::vector<std::string>{"refresh panel", "refresh modal", "present panel", "present modal"}));
    closeAllDialogs();
}

TEST_F(PresentationTest, PresentationBeforeTheScreenIsReady_DoesNothing)
{
    screenReady = 0;
    EXPECT_FALSE(presentScreen(false, false));
    EXPECT_FALSE(presentRect(0, 0, 10, 10, false));
    EXPECT_FALSE(presentWithEdgeArrows(true, 0, 0, 0, 0));
    EXPECT_EQ(screenDirty, 0);
    EXPECT_FALSE(pending(kMsgPresent));
}

TEST_F(PresentationTest, CopyToTheWindow_OnlyWhenDirtyOrForced)
{
    fill(screenBufferDc, kDialogColour);
    copyScreenToWindow(false);
    EXPECT_EQ(windowPixel(5, 5), opaque(platform::rgb(0, 0, 0)));
    copyScreenToWindow(true);
    EXPECT_EQ(windowPixel(5, 5), opaque(kDialogColour));
}

TEST_F(PresentationTest, PresentRect_ShowsOnlyItsRectangleAtOnce_WithoutPosting)
{
    fill(drawTargetDc, kDrawingColour);
    programState = kStateForceEditor;  // no map view over the drawing
    ASSERT_TRUE(presentRect(10, 10, 20, 20, false));
    EXPECT_EQ(windowPixel(10, 10), opaque(kDrawingColour));
    EXPECT_EQ(windowPixel(29, 29), opaque(kDrawingColour));
    EXPECT_EQ(windowPixel(30, 30), opaque(platform::rgb(0, 0, 0)));
    EXPECT_EQ(screenDirty, 0);
    EXPECT_FALSE(pending(kMsgPresent));
}

// A panel over the map view: a stack root of background style 0 around one box.
std::shared_ptr<zarvonne::test::TestDialog> mapPanel()
{
    DialogSettings settings;
    settings.modal = false;
    settings.restorePointerOnClose = false;
    settings.placementMode = 2;
    auto panel = std::make_shared<zarvonne::test::TestDialog>(9, settings);
    panel->build = [](zarvonne::test::TestDialog& d) {
        d.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 0, "Root");
        d.root->addChildPanel(new BaseComponent("box"))->setPreferredSize(60, 40);
    };
    panel->buildPanels();
    panel->root->layoutTree();
    dialogStack().push_back(panel);
    return panel;
}

// The same panel laid out over the map, drawn and shown in the window once.
std::shared_ptr<zarvonne::test::TestDialog> shownMapPanel()
{
    computePanelLayout();
    auto panel = mapPanel();
    panel->RefreshDialog();
    copyScreenToWindow(true);
    return panel;
}

TEST_F(PresentationTest, APanelRefresh_ShowsItsOwnRectangle_AndLeavesTheRestOfTheWindowAsItWas)
{
    computePanelLayout();
    fill(drawTargetDc, kDrawingColour);
    fill(mapBackBufferDc, kMapColour);
    const auto panel = mapPanel();
    panel->RefreshDialog();
    ASSERT_TRUE(presentScreen(false, false));
    copyScreenToWindow(false);
    const platform::Rect area = platform::Rect::fromSize(panel->screenX, panel->screenY, panel->width, panel->height);
    ASSERT_FALSE(area.isEmpty());
    const platform::Rect map = platform::Rect::fromSize(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height);
    ASSERT_TRUE(map.contains({area.left, area.top})) << "the panel lies over the map view";

    // The map and the drawing change behind the window's back; only the panel is refreshed.
    constexpr platform::ColorRef kNewMap = platform::rgb(230, 230, 0);
    fill(mapBackBufferDc, kNewMap);
    fill(drawTargetDc, platform::rgb(0, 230, 230));
    std::vector<platform::Pixel> before;
    for (int y = 0; y < kClient.height; ++y)
        for (int x = 0; x < kClient.width; ++x)
            before.push_back(windowPixel(x, y));
    panel->RefreshDialog();
    ASSERT_NE(panel->bitmap(), nullptr);

    int changedOutside = 0;
    for (int y = 0; y < kClient.height; ++y)
        for (int x = 0; x < kClient.width; ++x)
            if (!area.contains({x, y}) && windowPixel(x, y) != before[static_cast<std::size_t>(y * kClient.width + x)])
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0) << "pixels outside the panel that changed";
    const int middleX = area.width() / 2;
    const int middleY = area.height() / 2;
    EXPECT_EQ(windowPixel(area.left + middleX, area.top + middleY), panel->bitmap()->pixelAt(middleX, middleY));
    EXPECT_EQ(windowPixel(area.left, area.top), opaque(kNewMap)) << "a rounded corner shows the map beneath as it is now";

    // The next whole copy shows the map as it is now around the panel as well.
    copyScreenToWindow(true);
    EXPECT_EQ(windowPixel(map.left, map.bottom - 1), opaque(kNewMap));
    EXPECT_EQ(windowPixel(area.left + middleX, area.top + middleY), panel->bitmap()->pixelAt(middleX, middleY));
    closeAllDialogs();
}

// A modal dialog of its own box in the middle of the screen, pushed on the stack and drawn, which
// saves what lies beneath it.
std::shared_ptr<zarvonne::test::TestDialog> openModalBox(int width, int height)
{
    auto dialog = std::make_shared<zarvonne::test::TestDialog>(24);
    dialog->build = [width, height](zarvonne::test::TestDialog& d) {
        d.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 0, "Root");
        d.root->addChildPanel(new BaseComponent("box"))->setPreferredSize(width, height);
    };
    dialog->buildPanels();
    dialog->root->layoutTree();
    dialogStack().push_back(dialog);
    dialog->RefreshDialog();
    return dialog;
}

// The first pixel of `r` where the window and the composition buffer differ, as text; "" when none.
std::string firstDifference(const platform::Surface& buffer, const platform::Rect& r,
                            const std::function<platform::Pixel(int, int)>& shown)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shown(x, y) != buffer.pixelAt(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// Where a modal dialog's saved background first differs from a whole composition without the
// dialog, as text; "" when nowhere. The dialog is left hidden.
std::string backgroundDifference(BaseDialog& modal)
{
    const platform::Surface* saved = modal.backgroundPicture();
    if (saved == nullptr)
        return "no background";
    const platform::Rect area = platform::Rect::fromSize(modal.screenX, modal.screenY, modal.width, modal.height);
    modal.visible = false;
    compositionPending = kEverythingWaits;
    completeComposition();
    return firstDifference(*screenBufferDc->target(), area,
                           [&](int x, int y) { return saved->pixelAt(x - area.left, y - area.top); });
}

// Whatever a step presented, composed whole or in rectangles, the window shows what one whole
// composition of the buffers as they are now gives, pixel for pixel.
TEST_F(PresentationTest, TheDeferredComposition_ShowsWhatAWholeCompositionGives)
{
    constexpr platform::ColorRef kNewDrawing = platform::rgb(0, 230, 230);
    constexpr platform::ColorRef kNewMap = platform::rgb(230, 230, 0);
    struct Case {
        const char* name;
        std::function<void(zarvonne::test::TestDialog& panel)> step;
    };
    const Case cases[] = {
        {"one present", [](auto&) { presentScreen(false, false); }},
        {"several presents, the buffers changing between them",
         [](auto&) {
             presentScreen(true, false);
             fill(drawTargetDc, kNewDrawing);
             presentScreen(false, false);
             fill(mapBackBufferDc, kNewMap);
             presentScreen(true, true);
         }},
        {"the buffers change after the present",
         [](auto&) {
             presentScreen(false, false);
             fill(drawTargetDc, kNewDrawing);
             fill(mapBackBufferDc, kNewMap);
         }},
        {"a present, then the panel refreshed over a new map",
         [](auto& panel) {
             presentScreen(false, false);
             fill(mapBackBufferDc, kNewMap);
             panel.RefreshDialog();
         }},
        {"a rectangle presented while the whole waits",
         [](auto&) {
             presentScreen(false, false);
             fill(drawTargetDc, kNewDrawing);
             presentRect(10, 10, 50, 40, false);
         }},
        {"a rectangle presented, then the whole",
         [](auto&) {
             fill(drawTargetDc, kNewDrawing);
             presentRect(mapAreaRect.x + 5, mapAreaRect.y + 5, 80, 60, false);
             presentScreen(false, false);
         }},
        {"the panel drawn on its own while the whole waits",
         [](auto& panel) {
             presentScreen(false, false);
             fill(mapBackBufferDc, kNewMap);
             panel.presentDialog();
         }},
        {"a modal dialog opened over a new map",
         [](auto&) {
             presentScreen(false, false);
             fill(mapBackBufferDc, kNewMap);
             openModalBox(120, 70);
             presentScreen(false, false);
         }},
        {"a modal dialog opened and closed",
         [](auto&) {
             const auto modal = openModalBox(120, 70);
             presentScreen(false, false);
             closeDialog(modal);
             fill(drawTargetDc, kNewDrawing);
             presentScreen(true, false);
         }},
        {"a zoomed map",
         [](auto&) {
             setZoomFactor(1.37f);
             presentScreen(false, false);
         }},
        {"outside the map states",
         [](auto&) {
             programState = kStateForceEditor;
             presentScreen(false, false);
             fill(drawTargetDc, kNewDrawing);
             presentRect(0, 0, 30, 30, false);
         }},
    };
    for (const Case& c : cases) {
        computePanelLayout();
        fill(drawTargetDc, kDrawingColour);
        fill(mapBackBufferDc, kMapColour);
        fill(screenBufferDc, kDialogColour);  // nothing of an earlier case may show through
        const auto panel = mapPanel();
        panel->RefreshDialog();
        presentScreen(false, false);
        copyScreenToWindow(false);

        c.step(*panel);
        copyScreenToWindow(false);
        compositionPending = kEverythingWaits;
        completeComposition();
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), platform::Rect::fromSize(0, 0, kClient.width, kClient.height),
                                  windowPixel),
                  "")
            << c.name;
        closeAllDialogs();
        programState = kStatePlay;
        setZoomFactor(1.0f);
    }
}

// A rectangle presented over dialogs shows at once what a whole composition gives there: inside a
// modal dialog (the map beneath left out), across its rounded corners and edges, and beside it.
TEST_F(PresentationTest, APresentedRectangle_ShowsWhatAWholeCompositionGivesThere)
{
    constexpr platform::ColorRef kNewMap = platform::rgb(230, 230, 0);
    struct Case {
        const char* name;
        int dx, dy, width, height;  // from the modal dialog's top left
    };
    const Case cases[] = {
        {"inside", 20, 20, 40, 20},
        {"the whole dialog", 0, 0, -1, -1},
        {"across the top left corner", -6, -6, 30, 30},
        {"across the bottom right corner", -1, -1, 0, 0},
        {"a corner's square alone", 0, 0, 16, 16},
        {"across the left edge, clear of the corners", -10, 25, 30, 10},
        {"beside the dialog", -40, 0, 20, 20},
        {"over the dialog and the panel beneath", -200, -200, 400, 300},
    };
    for (const Case& c : cases) {
        computePanelLayout();
        fill(drawTargetDc, kDrawingColour);
        fill(mapBackBufferDc, kMapColour);
        fill(screenBufferDc, kDialogColour);
        const auto panel = mapPanel();
        panel->RefreshDialog();
        const auto modal = openModalBox(120, 70);
        presentScreen(false, false);
        copyScreenToWindow(false);

        // The map changes under both; only the rectangle is presented.
        fill(mapBackBufferDc, kNewMap);
        platform::Rect r = platform::Rect::fromSize(modal->screenX + c.dx, modal->screenY + c.dy, c.width, c.height);
        if (c.width == -1)
            r = platform::Rect::fromSize(modal->screenX, modal->screenY, modal->width, modal->height);
        if (c.width == 0)
            r = platform::Rect::fromSize(modal->screenX + modal->width - 10, modal->screenY + modal->height - 10, 30, 30);
        presentRect(r.left, r.top, r.width(), r.height(), false);
        const platform::Rect shown = r.intersected(platform::Rect::fromSize(0, 0, kClient.width, kClient.height));
        compositionPending = kEverythingWaits;
        completeComposition();
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), shown, windowPixel), "") << c.name;
        closeAllDialogs();
    }
}

// A rectangle that one dialog's picture fills alone goes from that picture to the window without a
// composition; the composition buffer catches up there when it is next read. A rectangle where
// anything else shows (a rounded corner, the edge of a dialog laid over it) or a present that
// refreshes the dialogs first is composed as before. Either way the window shows what a whole
// composition gives there.
TEST_F(PresentationTest, ARectangleOneDialogFillsAlone_GoesStraightToTheWindow_TheBufferCatchesUpWhenRead)
{
    constexpr platform::ColorRef kStale = platform::rgb(250, 0, 250);
    enum class Place { Inside, AcrossTheCorner, BesideTheUpperDialog, AcrossTheUpperDialogsEdge };
    struct Case {
        const char* name;
        Place place;
        bool upperDialog;  // a smaller modal dialog opened over the middle of the first
        bool refreshDialogs;
        bool straight;
    };
    const Case cases[] = {
        {"inside the only dialog", Place::Inside, false, false, true},
        {"across its rounded corner", Place::AcrossTheCorner, false, false, false},
        {"inside it, the dialogs refreshed first", Place::Inside, false, true, false},
        {"inside the upper dialog", Place::Inside, true, false, true},
        {"in the lower dialog beside the upper", Place::BesideTheUpperDialog, true, false, true},
        {"across the upper dialog's edge", Place::AcrossTheUpperDialogsEdge, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computePanelLayout();
        fill(drawTargetDc, kDrawingColour);
        fill(mapBackBufferDc, kMapColour);
        const auto lower = openModalBox(160, 100);
        const auto upper = c.upperDialog ? openModalBox(60, 30) : lower;
        presentScreen(false, false);
        copyScreenToWindow(false);
        const platform::Rect u = platform::Rect::fromSize(upper->screenX, upper->screenY, upper->width, upper->height);
        const platform::Rect l = platform::Rect::fromSize(lower->screenX, lower->screenY, lower->width, lower->height);
        platform::Rect r{};
        switch (c.place) {
        case Place::Inside: r = platform::Rect::fromSize(u.left + 20, u.top + 10, u.width() - 40, 8); break;
        case Place::AcrossTheCorner: r = platform::Rect::fromSize(u.left - 2, u.top - 2, 20, 20); break;
        case Place::BesideTheUpperDialog: r = {l.left + 20, u.top + 4, u.left - 2, u.top + 12}; break;
        case Place::AcrossTheUpperDialogsEdge: r = platform::Rect::fromSize(u.left - 4, u.top + 10, 8, 8); break;
        }
        ASSERT_FALSE(r.isEmpty());

        // The buffer made stale where nothing would compose it again: a straight present leaves it.
        fill(screenBufferDc, kStale);
        const platform::Pixel stale = surfaceOf(screenBufferDc).pixelAt(r.left, r.top);
        ASSERT_TRUE(presentRect(r.left, r.top, r.width(), r.height(), c.refreshDialogs));
        EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(r.left, r.top) == stale, c.straight);
        // Read there, the buffer catches up with what the window shows.
        composeScreenRect(r.left, r.top, r.width(), r.height());
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), r, windowPixel), "");
        // And that is what a whole composition gives there.
        compositionPending = kEverythingWaits;
        completeComposition();
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), r, windowPixel), "");
        closeAllDialogs();
    }
}

// A different colour for every pixel of the map's buffer, so a pixel read from the wrong place shows.
void nameEveryMapPixel();

// The modal dialog's whole rectangle, as its own refresh presents it: the squares at its rounded
// corners are composed (what lies beneath shows there), the rest goes straight from its picture
// when that picture alone shows there. Either way the window shows what a whole composition gives,
// and a frame asked for within the rectangle has nothing left to copy.
TEST_F(PresentationTest, AWholeDialog_ItsCornersComposed_TheRestStraightFromItsPicture)
{
    constexpr platform::ColorRef kStale = platform::rgb(250, 0, 250);
    constexpr platform::ColorRef kNewMap = platform::rgb(230, 230, 0);
    struct Case {
        const char* name;
        bool panelUnderACorner;
        bool upperDialog;  // a smaller modal dialog over the middle of the first
        bool refreshDialogs;
        bool straight;
    };
    const Case cases[] = {
        {"the only dialog, over the map", false, false, false, true},
        {"a panel beneath its top left corner", true, false, false, true},
        {"an upper dialog over its middle", false, true, false, false},
        {"the dialogs refreshed first", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computePanelLayout();
        fill(drawTargetDc, kDrawingColour);
        nameEveryMapPixel();
        const auto panel = mapPanel();
        panel->RefreshDialog();
        const auto lower = openModalBox(160, 100);
        const platform::Rect l = platform::Rect::fromSize(lower->screenX, lower->screenY, lower->width, lower->height);
        if (c.panelUnderACorner) {
            panel->dragBy(l.left + 4 - panel->screenX - panel->width, l.top + 4 - panel->screenY - panel->height);
            ASSERT_EQ(platform::Rect::fromSize(panel->screenX, panel->screenY, panel->width, panel->height)
                          .intersected(l),
                      platform::Rect::fromSize(l.left, l.top, 4, 4));
        } else {
            panel->visible = false;
        }
        if (c.upperDialog)
            openModalBox(60, 30);
        presentScreen(false, false);
        copyScreenToWindow(false);

        // The map changes beneath, and the buffer is made stale where nothing would compose it
        // again: a straight present leaves it.
        fill(mapBackBufferDc, kNewMap);
        fill(screenBufferDc, kStale);
        const platform::Point middle{l.left + l.width() / 2, l.top + l.height() / 2};
        const platform::Pixel stale = surfaceOf(screenBufferDc).pixelAt(middle.x, middle.y);
        requestPresentOf(l.left + 20, l.top + 20, 30, 30);
        ASSERT_TRUE(presentRect(l.left, l.top, l.width(), l.height(), c.refreshDialogs));
        EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(middle.x, middle.y) == stale, c.straight);
        EXPECT_EQ(screenDirty, 0) << "the frame asked for lay within what was shown";
        compositionPending = kEverythingWaits;
        completeComposition();
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), l, windowPixel), "");
        closeAllDialogs();
    }
}

// A modal dialog whose refresh changes its size reads what lies beneath its new rectangle. Where
// the map view lies there alone it is read straight from the map's buffer (the composition buffer
// left as it was); where a panel, the edge arrows or the screen's own panels lie there too, or the
// map is zoomed, the rectangle is composed without the dialog. Either way the dialog's background
// is what a whole composition without it gives, and the window what a whole composition gives.
TEST_F(PresentationTest, ADialogChangingSize_ReadsWhatLiesBeneath_AsAWholeCompositionGivesIt)
{
    constexpr platform::ColorRef kStale = platform::rgb(250, 0, 250);
    struct Case {
        const char* name;
        int width, height;  // the box's new size
        bool panelBeneath;
        bool screenPanels;  // the layout with the screen's panels around a smaller map view
        float zoom;
        bool straight;
    };
    const Case cases[] = {
        {"grown over the map alone", 200, 110, false, false, 1.0f, true},
        {"shrunk over the map alone", 90, 50, false, false, 1.0f, true},
        {"grown over a panel", 200, 110, true, false, 1.0f, false},
        {"grown across the edge arrows", 340, 250, false, false, 1.0f, false},
        {"grown over a zoomed map", 200, 110, false, false, 1.37f, false},
        {"grown past the map view", 200, 110, false, true, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screenPanels)
            computePanelLayout();
        else
            computeMapOnlyLayout();
        setZoomFactor(c.zoom);
        fill(drawTargetDc, kDrawingColour);
        nameEveryMapPixel();
        const auto panel = mapPanel();
        panel->RefreshDialog();
        panel->visible = c.panelBeneath;
        const auto modal = openModalBox(160, 100);
        presentScreen(false, false);
        copyScreenToWindow(false);

        fill(screenBufferDc, kStale);
        modal->root->children.front()->setPreferredSize(c.width, c.height);
        modal->RefreshDialog();
        const platform::Rect area = platform::Rect::fromSize(modal->screenX, modal->screenY, modal->width, modal->height);
        if (c.panelBeneath) {
            ASSERT_FALSE(platform::Rect::fromSize(panel->screenX, panel->screenY, panel->width, panel->height)
                             .intersected(area)
                             .isEmpty());
        }
        const platform::Point middle{area.left + area.width() / 2, area.top + area.height() / 2};
        EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(middle.x, middle.y) == opaque(kStale), c.straight);
        copyScreenToWindow(false);
        compositionPending = kEverythingWaits;
        completeComposition();
        EXPECT_EQ(firstDifference(surfaceOf(screenBufferDc), platform::Rect::fromSize(0, 0, kClient.width, kClient.height),
                                  windowPixel),
                  "")
            << "the window after the refresh";
        EXPECT_EQ(backgroundDifference(*modal), "") << "the background";
        closeAllDialogs();
        setZoomFactor(1.0f);
    }
}

// A frame asked for that copies nothing (a refresh showed its rectangle itself) composes nothing:
// the composition waits until the screen is shown.
TEST_F(PresentationTest, AFrameThatCopiesNothing_LeavesTheCompositionWaiting)
{
    const auto panel = shownMapPanel();
    const int before = panel->presentations;
    presentScreen(false, true);
    requestPresentOf(0, 0, 0, 0);
    copyScreenToWindow(false);
    EXPECT_EQ(panel->presentations, before);
    EXPECT_EQ(screenDirty, 0);
    EXPECT_NE(compositionPending, kNothingWaits);
    copyScreenToWindow(true);
    EXPECT_EQ(panel->presentations, before + 1);
    closeAllDialogs();
}

TEST_F(PresentationTest, SeveralPresentsInOneStep_ComposeTheScreenOnce_WhenItIsShown)
{
    const auto panel = shownMapPanel();
    const int before = panel->presentations;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(presentScreen(false, false));
    EXPECT_EQ(panel->presentations, before) << "nothing is composed before the screen is shown";
    copyScreenToWindow(false);
    EXPECT_EQ(panel->presentations, before + 1);
    copyScreenToWindow(true);
    EXPECT_EQ(panel->presentations, before + 1) << "a composed screen is shown again as it is";
    closeAllDialogs();
}

// A dialog opening reads only what it covers: that part is what the whole composition would show
// there, and a panel elsewhere is not drawn for it.
TEST_F(PresentationTest, ADialogSavesWhatLiesBeneath_ComposingOnlyItsOwnRectangle)
{
    computePanelLayout();
    fill(drawTargetDc, kDrawingColour);
    fill(mapBackBufferDc, kMapColour);
    const auto panel = mapPanel();
    panel->RefreshDialog();
    panel->dragBy(-120, -90);  // out of the middle, where the dialog opens
    copyScreenToWindow(true);
    // The map and the drawing change and are presented, but not shown yet.
    fill(mapBackBufferDc, platform::rgb(230, 230, 0));
    fill(drawTargetDc, platform::rgb(0, 230, 230));
    presentScreen(false, false);
    const int panelDrawn = panel->presentations;

    const auto modal = openModalBox(60, 40);
    const platform::Rect area = platform::Rect::fromSize(modal->screenX, modal->screenY, modal->width, modal->height);
    const platform::Rect panelArea = platform::Rect::fromSize(panel->screenX, panel->screenY, panel->width, panel->height);
    ASSERT_FALSE(area.isEmpty());
    ASSERT_TRUE(area.intersected(panelArea).isEmpty()) << "the panel lies away from the dialog";
    EXPECT_EQ(panel->presentations, panelDrawn);
    EXPECT_EQ(backgroundDifference(*modal), "");
    closeAllDialogs();
}

// A different colour for every pixel of the map back buffer, so a probe names the pixel it saw.
platform::ColorRef pixelName(int x, int y)
{
    return platform::rgb(x & 255, y & 255, ((x >> 8) & 15) | ((y >> 8) << 4));
}

void nameEveryMapPixel()
{
    platform::Surface& map = *mapBackBufferDc->target();
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setColorAt(x, y, pixelName(x, y));
}

class ZoomedCopyTest : public PresentationTest, public ::testing::WithParamInterface<float> {};

TEST_P(ZoomedCopyTest, EveryWindowPixelIsTheBufferPixelTheHitTestNames)
{
    computePanelLayout();
    nameEveryMapPixel();
    const platform::Surface& map = surfaceOf(mapBackBufferDc);
    setZoomFactor(GetParam());
    ASSERT_TRUE(presentScreen(false, false));
    copyScreenToWindow(false);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> column(mapAreaRect.x, mapAreaRect.x + mapAreaRect.width - 1);
    std::uniform_int_distribution<int> row(mapAreaRect.y, mapAreaRect.y + mapAreaRect.height - 1);
    std::vector<std::pair<int, int>> points{{mapAreaRect.x, mapAreaRect.y},
                                            {mapAreaRect.x + mapAreaRect.width - 1,
                                             mapAreaRect.y + mapAreaRect.height - 1}};
    for (int i = 0; i < 400; ++i)
        points.emplace_back(column(random), row(random));
    for (const auto& [x, y] : points) {
        const LayoutPoint b = screenToMapBuffer(x, y);
        ASSERT_EQ(windowPixel(x, y), map.pixelAt(b.x, b.y)) << "zoom " << GetParam() << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedCopyTest, ::testing::Values(1.0f, 1.37f, 2.0f));

TEST_F(PresentationTest, EdgeArrows_AreDrawnAroundTheFrame_ButNotOnTheEntryScreen)
{
    fill(screenBufferDc, kDrawingColour);
    programState = kStateEntryScreen;
    drawEdgeArrows(*screenBufferDc, 4);
    const int northX = mapViewFrame.x + (mapViewFrame.width - 10) / 2 + 5;
    const int northY = mapViewFrame.y + 12 + 5;
    EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(northX, northY), opaque(kDrawingColour));
    programState = kStatePlay;
    drawEdgeArrows(*screenBufferDc, 4);
    EXPECT_NE(surfaceOf(screenBufferDc).pixelAt(northX, northY), opaque(kDrawingColour));
}

// With the panels over the map the arrows lie on the map view. Their soft edges are blended over
// the map's pixels once: however often rectangles are shown, and at every zoom, each frame shows
// what a single blend over the map gives, at the same place on the screen.
TEST_F(PresentationTest, EdgeArrowsOverTheMap_AreBlendedOnce_HoweverOftenARectangleIsShown)
{
    ASSERT_NE(screenLayout.frameworkPanelsOn, 0);
    // Arrowheads of half-transparent white everywhere (premultiplied), so a second blend shows.
    const BitmapHandle savedArrows = screenArrowheadsBitmap.current.image;
    auto arrows = std::make_shared<platform::Surface>(10, 80);
    for (int y = 0; y < arrows->height(); ++y)
        for (int x = 0; x < arrows->width(); ++x)
            arrows->row(y)[x] = 0x80808080u;
    screenArrowheadsBitmap.current.image = arrows;
    fill(mapBackBufferDc, kMapColour);
    // The middle of the west arrow, and a map pixel beside it.
    const int westX = mapViewFrame.x + 6 + 5;
    const int westY = mapViewFrame.y + (mapViewFrame.height - 10) / 2 + 5;
    const auto wholeFrame = [] {
        presentScreen(false, true);
        copyScreenToWindow(true, true);
    };
    struct Step {
        const char* what;
        std::function<void()> show;
    };
    const Step steps[] = {
        {"the whole screen composed", wholeFrame},
        {"a rectangle over the arrow shown three times",
         [&] {
             for (int i = 0; i < 3; ++i)
                 presentRect(westX - 20, westY - 20, 40, 40, false);
         }},
        {"a rectangle that cuts the arrow", [&] { presentRect(westX, westY - 30, 30, 60, false); }},
        {"a rectangle away from the arrow", [] { presentRect(150, 100, 30, 30, false); }},
        {"the whole screen composed again", wholeFrame},
    };
    for (const float zoom : {1.0f, 2.0f}) {
        setZoomFactor(zoom);
        fill(mapBackBufferDc, kMapColour);
        wholeFrame();
        const platform::Pixel once = windowPixel(westX, westY);
        EXPECT_NE(once, opaque(kMapColour)) << "zoom " << zoom << ": the arrow shows over the map";
        EXPECT_EQ(windowPixel(westX + 20, westY), opaque(kMapColour)) << "zoom " << zoom;
        for (const Step& step : steps) {
            step.show();
            EXPECT_EQ(windowPixel(westX, westY), once) << "zoom " << zoom << ", " << step.what;
            EXPECT_EQ(windowPixel(westX + 20, westY), opaque(kMapColour)) << "zoom " << zoom << ", " << step.what;
        }
    }
    screenArrowheadsBitmap.current.image = savedArrows;
}

TEST_F(PresentationTest, ClipToTheMapBuffer_LeavesOutTheLastRowAndColumn)
{
    computePanelLayout();
    DrawContext* const saved = *currentDrawDc;
    *currentDrawDc = mapBackBufferDc;
    clipDrawToMapBuffer();
    fill(mapBackBufferDc, kMapColour);
    clearDrawClip();
    *currentDrawDc = saved;
    const platform::Surface& map = surfaceOf(mapBackBufferDc);
    EXPECT_EQ(map.pixelAt(mapBufferRect.x, mapBufferRect.y), opaque(kMapColour));
    EXPECT_EQ(map.pixelAt(mapBufferRect.x + mapBufferRect.width - 2, mapBufferRect.y), opaque(kMapColour));
    EXPECT_NE(map.pixelAt(mapBufferRect.x + mapBufferRect.width - 1, mapBufferRect.y), opaque(kMapColour));
    EXPECT_NE(map.pixelAt(mapBufferRect.x - 1, mapBufferRect.y), opaque(kMapColour));
}

TEST(BackBufferSize, GrowsOnlyWhenThePlaquesCanBeResized)
{
    const LayoutSize saved = backBufferSize;
    chooseBackBufferSize(1024, 768, [](int, int) { return true; });
    EXPECT_EQ(backBufferSize, kMinimumBackBufferSize);
    chooseBackBufferSize(1920, 1080, [](int, int) { return false; });
    EXPECT_EQ(backBufferSize, kMinimumBackBufferSize);
    chooseBackBufferSize(1920, 1080, [](int, int) { return true; });
    EXPECT_EQ(backBufferSize, (LayoutSize{1920, 1080}));
    // The map back buffer is the back buffer plus the largest hex box, not twice its size.
    EXPECT_EQ(mapBackBufferSize(), (LayoutSize{1920 + 102, 1080 + 88}));
    backBufferSize = saved;
}

void crashReport(const platform::CrashInfo& info)
{
    std::fprintf(stderr, "crash report: %s %s\n", info.signalName, info.text);
}

TEST(FailOutOfResourcesDeathTest, SavesTheGameReportsAndEndsWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A folder of this build's own (the test runs again in the child, which must find the same
    // one), so two builds testing at once do not clear each other's.
    const std::string build = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zarvonne-resource-test-" + std::to_string(std::hash<std::string>{}(build)));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Saves");
    const std::filesystem::path save = root / "Saves" / (std::string(kResourceErrorSaveName) + ".sal");
    EXPECT_EXIT(
        {
            platform::ensureToolkit();
            setProgramFolders(root.string(), root.string());
            programState = kStatePlay;
            const bool clean = platform::runGuarded([] { failOutOfResources(12, "bitmap 640x480"); }, crashReport);
            std::exit(clean ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "crash report: fatal .*Error # 12 \\(bitmap 640x480\\)");
    EXPECT_TRUE(std::filesystem::exists(save));
    std::filesystem::remove_all(root);
}

}  // namespace
