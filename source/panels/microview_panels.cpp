// The mini-map panels: the small one among the map-side panels and the large one it opens.
#include "panels/microview_panels.h"

#include "graphics/clip_scope.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "mapview/microview_input.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/map_panel_manager.h"
#include "panels/panel_lookup.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <algorithm>

// The engine's target for the length of one drawing: the picture the dialog draws into.
class EngineTarget {
public:
    // The engine record holds the address of engineDc, so filling that field gives the engine its
    // target and clearing it takes the target away, with no change to the record itself.
    explicit EngineTarget(MapPanelMicroview& panel) : panel_(panel) { panel_.engineDc = dialogDrawDc(); }
    ~EngineTarget() { panel_.engineDc = nullptr; }
    // A copy would clear the panel's target when it went, while the first object was still
    // drawing.
    EngineTarget(const EngineTarget&) = delete;
    EngineTarget& operator=(const EngineTarget&) = delete;

private:
    MapPanelMicroview& panel_;
};

namespace {

constexpr int kEscape = 27;
// The small panel the map view's mini-map routines reach, while it lives.
const MapPanelMicroview* linkedPanel = nullptr;
constexpr int kAreaInset = 4;  // the frame stands this far inside the draw area

bool isArrowKey(int key)
{
    return key == platform::VK_LEFT || key == platform::VK_UP || key == platform::VK_RIGHT ||
           key == platform::VK_DOWN;
}

// Marks the screen as changed and leaves the showing to the message loop, so the caller returns
// before the window has been updated.
void postPresent()
{
    screenDirty = 1;
    platform::postMessage(mainWindow, kMsgPresent);
}

DialogSettings bigViewSettings()
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.modal = true;
    s.pointerTargetId = 2012;
    s.placementMode = 1;
    s.draggable = true;
    return s;
}

// The hex where a unit stands when it is one the mini-map can centre on.
bool unitHexOnMap(const CUnitType* unit, MapHex& hex)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return false;
    hex = MapHex{unit->column, unit->row};
    return true;
}

}  // namespace

// hover() sets `shape` only when it is given a cursor, so the last one stays until another
// replaces it; before the first, the component's own cursor is used.
const platform::Cursor* MicroviewDrawArea::getCursor() const
{
    return shape != nullptr ? shape : CustomDrawComponent::getCursor();
}

LayoutSize bigMicroviewSize(LayoutSize usable, int largestColumn, int largestRow)
{
    // Never smaller than the two scroll bands and a hex, whatever the window or the map.
    constexpr int kSmallest = 2 * kMicroBand + 2;
    // Each map column and row takes two pixels, with a scroll band on either side. In a usable
    // area of 1024 by 768 the view may grow to 924 by 668; a largest column of 100 asks for 200
    // pixels plus the two bands. The lower bound is applied last, so a usable width of 90, which
    // gives -10 here, still ends as kSmallest.
    const int width = std::min(usable.width - 100, 2 * std::max(0, largestColumn) + 2 * kMicroBand);
    const int height = std::min(usable.height - 100, 2 * std::max(0, largestRow) + 2 * kMicroBand);
    return LayoutSize{std::max(kSmallest, width), std::max(kSmallest, height)};
}

// ---- The small panel ----

MapPanelMicroview::MapPanelMicroview(int column, int row, bool centrePending)
    : MapPanelMicroview(column, row, centrePending, mapPanelSettings(4))
{
    modal = false;
    // The link holds the address of `engine` and closures over `this`, so it must not outlive the
    // panel; the destructor takes it back. It is made only in this constructor, which is why the
    // large view never replaces it.
    PanelMicroviewLink link;
    link.record = &engine;
    link.shown = [this] { return visible; };
    link.present = [this] { presentMicroview(); };
    link.flagRedraw = [this] { dirty = true; };
    setPanelMicroview(std::move(link));
    linkedPanel = this;
}

MapPanelMicroview::MapPanelMicroview(int column, int row, bool centrePending, const DialogSettings& settings)
    : BaseDialog(settings), centrePending(centrePending), centreColumn(column), centreRow(row)
{
    // The address is stored, not the value, so a later change of engineDc reaches the engine at
    // once. The record therefore stays tied to this very object.
    engine.targetDc = &engineDc;
    showCloseBox = false;
}

MapPanelMicroview::~MapPanelMicroview()
{
    // A panel made anew before this one went keeps the link it took.
    if (linkedPanel == this) {
        setPanelMicroview(PanelMicroviewLink{});
        linkedPanel = nullptr;
    }
}

LayoutSize MapPanelMicroview::frameSize() const
{
    // The classic layout's mini-map rectangle decides the size when it has one; a width or height
    // of zero falls back to 160 by 160.
    const LayoutRect& classic = microviewRect.rect;
    return classic.width > 0 && classic.height > 0 ? LayoutSize{classic.width, classic.height}
                                                   : LayoutSize{kMicroviewSize, kMicroviewSize};
}

void MapPanelMicroview::buildPanels()
{
    // The tree is built once; a later call keeps the existing one along with its handlers.
    if (root != nullptr)
        return;
    buildTree(dialogName(kDialogId).data(), frameSize());
    drawArea->doubleClickFunction = [this](int, int x, int y, bool*) {
        if (!microviewImageHolds(engine, clientPoint(x, y)))
            return true;
        // The hex in the middle of the shown part: at two pixels a column, 120 pixels between the
        // bands show 60 columns, so 30 is added to the first column. Rows work the same way.
        const int column = (engine.frameWidth - 2 * kMicroBand) / 4 + engine.firstColumn;
        const int row = (engine.frameHeight - 2 * kMicroBand) / 4 + engine.firstRow;
        pushDialog(std::make_shared<BigMapPanelMicroview>(column, row, true));
        return true;
    };
    drawArea->onClick = [this](int button, int x, int y, bool*) {
        // Handlers receive points relative to the draw area, while the engine's image tests take
        // client coordinates; clientPoint converts between them.
        clickAt(button, clientPoint(x, y));
        return true;
    };
}

// Builds what both views share: the frame, the draw area, the drawing and the hover test. Click
// handlers are left to each buildPanels, because the two views answer a click differently.
void MapPanelMicroview::buildTree(const char* rootName, LayoutSize frame)
{
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, rootName);
    root->paddingLeft -= 15;
    root->paddingTop -= 15;
    root->paddingRight -= 15;
    root->paddingBottom -= 15;
    auto* textPanel = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "textPanel"));
    textPanel->marginX = 4;
    textPanel->marginY = 4;
    auto* midPanel = textPanel->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "midPanel"));
    drawArea = midPanel->addChildPanel(new MicroviewDrawArea());
    // The area is larger than the mini-map's frame by the inset on both sides, 168 for a frame of
    // 160; drawMiniMap adds the same inset to its origin, so the two must change together.
    drawArea->setLayout(-1, 0, -1, -1, frame.width + 2 * kAreaInset, frame.height + 2 * kAreaInset);
    drawArea->drawFunction = [this](CustomDrawComponent* area, int x, int y) { drawMiniMap(*area, x, y); };
    drawArea->onHoverTest = [this](int, int) { return hover(); };
}

// Runs as the draw area's draw function and first brings the engine's geometry up to date, even
// for a hidden panel. Hit tests, clicks and the direct redraws all work with the positions stored
// here.
void MapPanelMicroview::drawMiniMap(const CustomDrawComponent& area, int originX, int originY)
{
    const Box box = rootBox();
    const LayoutSize frame = frameSize();
    engine.screenX = box.left;
    engine.screenY = box.top;
    engine.frameX = originX + area.x + area.offsetX + kAreaInset;
    engine.frameY = originY + area.y + area.offsetY + kAreaInset;
    engine.frameWidth = frame.width;
    engine.frameHeight = frame.height;
    computeMicroviewExtent(engine);
    if (!visible)
        return;
    // Centring needs the extent computed above, so it waits for the first visible draw instead of
    // happening in the constructor. A hidden panel keeps the request pending.
    if (centrePending) {
        centerMicroview(engine, centreColumn, centreRow);
        centrePending = false;
    }
    EngineTarget target(*this);
    drawMicroview(engine);
}

LayoutPoint MapPanelMicroview::clientPoint(int x, int y) const
{
    // Before the tree exists there is no origin to add, so the point comes back unchanged.
    if (root == nullptr || drawArea == nullptr)
        return LayoutPoint{x, y};
    return LayoutPoint{root->originX + drawArea->x + x, root->originY + drawArea->y + y};
}

// Reads the pointer itself instead of using the point passed to the handler. The hover texts take
// client coordinates, the hit test those relative to the panel's corner. When there is no text,
// the earlier tooltips and cursor stay.
bool MapPanelMicroview::hover()
{
    const ClientPoint p = mousePosition();
    const LayoutPoint cursor{p.x, p.y};
    std::string status;
    std::string detail;
    const platform::Cursor* shape = nullptr;
    if (microviewHoverText(engine, cursor, status, detail, shape)) {
        // Each view keeps the texts as its own root's defaults, so moving from one view to the
        // other always renews the tooltip.
        if (root != nullptr)
            root->setDefaultToolTips(detail, status);
        if (shape != nullptr && drawArea != nullptr)
            drawArea->shape = shape;
    }
    const int direction = microviewHitTest(engine, 0, cursor.x - engine.screenX, cursor.y - engine.screenY);
    // Resting on one of the four scroll directions is enough to start scrolling, without a click.
    // kMicroNone tells the loop that no fixed direction is given; handleKey passes one instead.
    if (direction == kMicroNorth || direction == kMicroEast || direction == kMicroSouth || direction == kMicroWest) {
        // The loop follows the map's pointer, which the dialogs took this move from.
        cursorPos = cursor;
        microviewScrollLoop(engine, kMicroNone, [this] { repaintDuringScroll(); });
    }
    return true;
}

// Handed to the scroll loop as its callback: the panel has to be drawn before the screen is
// presented, or the step just made would not be seen.
void MapPanelMicroview::repaintDuringScroll()
{
    RefreshDialog();
    presentScreen(false, false);
}

// Button 0 goes to the clicked hex, the other buttons to the selected unit's hex. The mini-map is
// centred in both cases, but the map view follows only when the hex lies on the map.
void MapPanelMicroview::clickAt(int button, LayoutPoint point)
{
    if (!microviewImageHolds(engine, point))
        return;
    if (button == 0) {
        const MapHex hex = microviewHexAtPoint(engine, point);
        centerMicroview(engine, hex.column, hex.row);
        if (isOnMap(hex.column, hex.row)) {
            centerMapOnHex(hex.column, hex.row);
            presentScreen(false, false);
        }
        return;
    }
    MapHex hex;
    // With no selected unit in the table, or one without equipment, there is no hex to go to and
    // the click changes nothing.
    if (!unitHexOnMap(selectedUnit, hex))
        return;
    centerMicroview(engine, hex.column, hex.row);
    if (isOnMap(hex.column, hex.row)) {
        centerMapOnHex(hex.column, hex.row);
        RefreshDialog();
        presentScreen(false, false);
    }
}

bool MapPanelMicroview::handleKey(int key)
{
    if (!isArrowKey(key))
        return false;
    const ClientPoint p = mousePosition();
    // Arrow keys belong to the mini-map only while the pointer is over its image; elsewhere the
    // key is reported as not handled.
    if (!microviewImageHolds(engine, LayoutPoint{p.x, p.y}))
        return false;
    // The direction comes from the key here, so the point is left at zero. A key that gives no
    // direction still counts as handled.
    const int direction = microviewHitTest(engine, key, 0, 0);
    if (direction != kMicroNone)
        microviewScrollLoop(engine, direction, [this] { repaintDuringScroll(); });
    return true;
}

void MapPanelMicroview::presentDialogWithin(const platform::Rect& area)
{
    // Only within the area: a panel laid over this one beside it is not drawn again by a
    // composition of an area it does not meet, so what lies outside must be left as it is.
    BaseDialog::presentDialogWithin(area);
    if (engine.viewRectShown == 0 || screenBufferDc == nullptr)
        return;
    // The part of the map the view shows, framed on the screen over the picture.
    const int left = screenX + engine.imageX;
    const int top = screenY + engine.imageY - 1;
    // The image on screen, two pixels to a column and row, cut to the area being presented. With
    // 100 columns the right edge lies 199 pixels after the left. An empty result means the area
    // misses the image and no frame is drawn.
    const platform::Rect image =
        platform::Rect{left, top, left + 2 * engine.columns - 1, screenY + engine.imageY + 2 * engine.rows}
            .intersected(area);
    if (image.isEmpty())
        return;
    ClipScope clip(*screenBufferDc);
    // The view rectangle can reach past the image or the presented area; the clip cuts it there.
    screenBufferDc->setClipRect(image);
    screenBufferDc->frameRect(platform::Rect::fromSize(screenX + engine.viewX, screenY + engine.viewY,
                                                       engine.viewWidth + 1, engine.viewHeight + 1),
                              platform::solidBrush(platform::rgb(0, 0, 0)));
}

// Redraws only the mini-map's frame in the dialog's picture. The inner scope ends before
// endDialogDraw, so the engine has lost its target by the time the drawing is closed.
void MapPanelMicroview::redrawFrame()
{
    beginDialogDraw(false);
    {
        EngineTarget target(*this);
        drawMicroviewFrame(engine);
    }
    endDialogDraw();
    postPresent();
}

// Opens no dialog drawing of its own, so the engine draws into whatever dialogDrawDc() gives at
// the moment of the call.
void MapPanelMicroview::redrawFrameDirect()
{
    {
        EngineTarget target(*this);
        drawMicroviewFrame(engine);
    }
    postPresent();
}

void MapPanelMicroview::redrawOverlay()
{
    // The visible-area rectangle is framed when the panel is presented; here it is only worked out.
    drawMicroviewFrame(engine);
    postPresent();
}

void MapPanelMicroview::redrawMicroview()
{
    // Only the mini-map is drawn anew: the panel's own frame around it stays as it was.
    beginDialogDraw(false);
    {
        EngineTarget target(*this);
        drawMicroview(engine);
    }
    endDialogDraw();
    postPresent();
}

// Takes a client point, unlike the draw area's handler, so nothing is converted. The click is
// handled first because it may move the mini-map, which is then drawn at its new place and copied
// to the window.
void MapPanelMicroview::click(int button, int x, int y)
{
    beginDialogDraw(false);
    clickAt(button, LayoutPoint{x, y});
    {
        EngineTarget target(*this);
        drawMicroview(engine);
    }
    endDialogDraw();
    presentDialog();
    copyScreenToWindow(true, true);
}

void MapPanelMicroview::presentMicroview()
{
    beginDialogDraw(false);
    {
        EngineTarget target(*this);
        drawMicroview(engine);
    }
    endDialogDraw();
    presentDialog();
    // Only the mini-map's frame is copied to the window at once, moved from the dialog's
    // coordinates to the screen's; the posted present brings the rest.
    copyScreenRectToWindow(screenX + engine.frameX, screenY + engine.frameY, engine.frameWidth, engine.frameHeight);
    postPresent();
}

// ---- The large view ----

BigMapPanelMicroview::BigMapPanelMicroview(int column, int row, bool centrePending)
    : MapPanelMicroview(column, row, centrePending, bigViewSettings())
{
}

BigMapPanelMicroview::~BigMapPanelMicroview() = default;

LayoutSize BigMapPanelMicroview::frameSize() const
{
    return bigMicroviewSize(layoutArea, mapMaxColumn, mapMaxRow);
}

// Sets no double-click handler, so a large view cannot open another one, and its click handler
// treats all buttons alike.
void BigMapPanelMicroview::buildPanels()
{
    if (root != nullptr)
        return;
    buildTree(dialogName(kDialogId).data(), frameSize());
    drawArea->onClick = [this](int, int x, int y, bool*) {
        bigClickAt(clientPoint(x, y));
        return true;
    };
}

// Carries the chosen hex over to the other views and then closes. A click outside the image leaves
// the view open.
void BigMapPanelMicroview::bigClickAt(LayoutPoint point)
{
    if (!microviewImageHolds(engine, point))
        return;
    const MapHex hex = microviewHexAtPoint(engine, point);
    // Until the screen layout is ready there is no view to move, so the click only closes the
    // large view.
    if (screenLayout.screenLayoutReady != 0) {
        if (auto small = microviewPanel(); small != nullptr && small->visible) {
            // The small panel is marked for a later redraw, not drawn here; when hidden it keeps
            // its old centre.
            small->dirty = true;
            centerMicroview(small->engine, hex.column, hex.row);
        }
        if (screenLayout.frameworkPanelsOn == 0)
            centerMicroview(classicMicroview, hex.column, hex.row);
        if (isOnMap(hex.column, hex.row))
            centerMapOnHex(hex.column, hex.row);
    }
    // Must stay the last step: the temporary reference keeps the dialog alive during the call, but
    // the stack may have held the only other one, so no member may be used afterwards.
    closeDialog(shared_from_this());
}

bool BigMapPanelMicroview::handleKey(int key)
{
    if (key == kEscape) {
        closeDialog(shared_from_this());
        return true;
    }
    if (!isArrowKey(key))
        return false;
    // The result is dropped on purpose of the return below: arrow keys end here even when the
    // pointer is off the image and nothing scrolls.
    MapPanelMicroview::handleKey(key);
    return true;
}

std::shared_ptr<MapPanelMicroview> microviewPanel()
{
    // The large view derives from the small one, so the cast accepts both; the dialog id, 39
    // against 8, tells them apart.
    for (const auto& dialog : dialogStack())
        if (auto panel = std::dynamic_pointer_cast<MapPanelMicroview>(dialog);
            panel != nullptr && panel->dialogId() == MapPanelMicroview::kDialogId)
            return panel;
    return nullptr;
}

void openBigMicroview()
{
    const MapHex centre = microviewCentreHex();
    pushDialog(std::make_shared<BigMapPanelMicroview>(centre.column, centre.row, true));
}
