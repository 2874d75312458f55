// A dialog: placement, remembered rectangles, drawing into its own picture, refresh, dragging and
// the anchor hex it keeps clear of.
#include "ui/base_dialog.h"

#include "graphics/window_state.h"
#include "ui/screen_bounds.h"
#include "combat/air_log.h"
#include "model/program_state.h"
#include "engine/move_preview.h"
#include "fonts/font_table.h"
#include "mapview/hover_status.h"
#include "graphics/main_window_messages.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/map_zoom.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/timers.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstring>
#include <vector>

SavedDialogGeometry savedDialogGeometry;
int dialogRefreshDepth = 0;

void SavedDialogGeometry::reset()
{
    x.fill(-1);
    y.fill(-1);
    width.fill(-1);
    height.fill(-1);
}

namespace {

// The anchor gives up after this many steps in each of its loops.
constexpr int kAnchorSteps = 699;
// Corner ellipses of every dialog's outline.
constexpr int kCornerEllipse = 16;

bool validId(int id) { return id >= 0 && id < kDialogIdCount; }

// A hex's top-left corner on the screen (client coordinates), through the zoom.
LayoutPoint hexScreenPoint(int column, int row)
{
    const LayoutPoint b = hexToScreen(column, row);
    const LayoutRect source = zoomedSourceRect();
    return LayoutPoint{mapAreaRect.x + static_cast<int>(static_cast<float>(b.x - source.x) * mapZoom),
                       mapAreaRect.y + static_cast<int>(static_cast<float>(b.y - source.y) * mapZoom)};
}

int hexPitch() { return std::max(1, static_cast<int>(static_cast<float>(hexColumnSpacing()) * mapZoom)); }

}  // namespace

BaseDialog::BaseDialog(const DialogSettings& s)
    : placementMode(s.placementMode),
      draggable(s.draggable),
      restorePointerOnClose(s.restorePointerOnClose),
      pointerTargetId(s.pointerTargetId),
      modal(s.modal),
      refreshPanelsOnClose(s.refreshPanelsOnClose),
      recentreOnClose(s.recentreOnClose),
      anchorAtSelectedUnit(s.anchorAtSelectedUnit),
      anchorColumn(s.anchorColumn),
      anchorRow(s.anchorRow)
{
    if (s.anchorAtSelectedUnit) {
        // Only a live unit on the map is an anchor; anything else leaves the dialog free.
        int slot = 0;
        if (selectedUnit != nullptr && firstEquipmentSlot(selectedUnit, true, slot)) {
            this->anchorColumn = selectedUnit->column;
            this->anchorRow = selectedUnit->row;
        } else {
            this->anchorColumn = kAnchorNone;
            this->anchorRow = kAnchorNone;
        }
    }
}

BaseDialog::~BaseDialog()
{
    auto& stack = dialogStack();
    // An entry can only still name this dialog through an expired owner; drop such leftovers.
    std::erase_if(stack, [](const std::shared_ptr<BaseDialog>& d) { return d == nullptr; });
    const bool hadPictures = dialogBitmap != nullptr || background != nullptr;
    deleteBitmaps();
    if (!modal && hadPictures)
        presentScreen(true, false);
    if (onClosed) {
        auto closed = std::move(onClosed);
        closed();
    }
    if (drawNesting > 0 && savedDrawDc != nullptr)
        dialogDrawDc() = savedDrawDc;  // never leave the drawing target on a dead picture
    root.reset();
}

BaseDialog::Box BaseDialog::rootBox() const
{
    if (root == nullptr)
        return Box{-1, -1, 0, 0};
    return Box{root->originX + root->offsetX + root->x, root->originY + root->offsetY + root->y,
               root->effectiveWidth(), root->effectiveHeight()};
}

void BaseDialog::computeRectangle()
{
    const Box b = rootBox();
    screenX = b.left;
    screenY = b.top;
    width = std::max(0, b.width);
    height = std::max(0, b.height);
}

void BaseDialog::rememberPosition()
{
    const int id = dialogId();
    if (!validId(id))
        return;
    computeRectangle();
    savedDialogGeometry.x[static_cast<std::size_t>(id)] = screenX;
    savedDialogGeometry.y[static_cast<std::size_t>(id)] = screenY;
    savedDialogGeometry.width[static_cast<std::size_t>(id)] = width;
    savedDialogGeometry.height[static_cast<std::size_t>(id)] = height;
}

void BaseDialog::moveRootTo(int x, int y)
{
    if (root == nullptr)
        return;
    // The root's move takes the origin; the position inside the root stays as the layout made it.
    root->moveTo(x - root->offsetX - root->x, y - root->offsetY - root->y);
    rememberPosition();
    placeCloseBox();
}

void BaseDialog::placeDialog()
{
    const int id = dialogId();
    const bool remembered = validId(id) && (savedDialogGeometry.x[static_cast<std::size_t>(id)] != -1 ||
                                            savedDialogGeometry.y[static_cast<std::size_t>(id)] != -1);
    if (placementMode == 1 && root != nullptr && !remembered)
        placeInMapArea();
    else
        placeByMode();
}

void BaseDialog::placeByMode()
{
    const int id = dialogId();
    if (!validId(id) || root == nullptr)
        return;
    const auto i = static_cast<std::size_t>(id);
    const int sx = savedDialogGeometry.x[i];
    const int sy = savedDialogGeometry.y[i];
    const int sw = savedDialogGeometry.width[i];
    const int sh = savedDialogGeometry.height[i];
    const Box b = rootBox();
    switch (placementMode) {
    case 1:
        if (sx != -1 && sy != -1)
            moveRootTo(sx + (sw - b.width) / 2, sy + (sh - b.height) / 2);
        break;
    case 2: moveRootTo(sx, sy); break;
    case 3: moveRootTo(sx + sw - b.width, sy); break;
    case 4: moveRootTo(sx, sy + sh - b.height); break;
    case 5: moveRootTo(sx + sw - b.width, sy + sh - b.height); break;
    default: break;
    }
}

void BaseDialog::placeInMapArea()
{
    const Box b = rootBox();
    const int L = mapAreaRect.x;
    const int T = mapAreaRect.y;
    const int rightX = mapAreaRect.width - b.width + L - 1;
    const int bottomY = mapAreaRect.height - b.height - 1 + T;
    switch (placementMode) {
    case 2: moveRootTo(L, T); break;
    case 3: moveRootTo(rightX, T); break;
    case 4: moveRootTo(L, bottomY); break;
    case 5: moveRootTo(rightX, bottomY); break;
    default: break;
    }
}

namespace {

constexpr int kStackPanelId = 37;
constexpr int kUnitViewPanelId = 38;
constexpr int kPanelGap = 5;

struct PanelPlace {
    int x = 0;
    int y = 0;
};

// Whether `other`, placed before `self`, takes room in self's corner. The stack panel stands in
// the unit view's place: it takes no room, and does not stand below the unit view either.
bool takesRoomBefore(const BaseDialog& self, const BaseDialog& other)
{
    if (other.dialogId() == kStackPanelId)
        return false;
    if (self.dialogId() == kStackPanelId && other.dialogId() == kUnitViewPanelId)
        return false;
    const int m = other.placementMode;
    const int own = self.placementMode;
    return (m == 2 && own == 2) || (m == 3 && own == 3) || ((m == 4 || m == 5) && (own == 4 || own == 5));
}

// The panels before `self` on the stack that take room in its corner, in stack order.
std::vector<const BaseDialog*> panelsBefore(const BaseDialog& self)
{
    std::vector<const BaseDialog*> before;
    for (const auto& other : dialogStack()) {
        if (other.get() == &self)
            break;
        if (other != nullptr && takesRoomBefore(self, *other))
            before.push_back(other.get());
    }
    return before;
}

// A panel along the top edge (2), the bottom edge (4) or in the bottom-right corner (5): beside
// the panels before it along its edge, the corner's above them.
PanelPlace edgePlace(const BaseDialog& self)
{
    int along = 0;
    int above = 0;
    for (const BaseDialog* other : panelsBefore(self)) {
        const BaseDialog::Box ob = other->rootBox();
        if (other->placementMode == 2 || other->placementMode == 4)
            along += ob.width + kPanelGap;
        if (other->placementMode == 4 || other->placementMode == 5)
            above += ob.height + kPanelGap;
    }
    const BaseDialog::Box b = self.rootBox();
    const int bottomY = mapAreaRect.y + mapAreaRect.height - b.height - 3;
    switch (self.placementMode) {
    case 2: return {mapAreaRect.x + 1 + along, mapAreaRect.y + 1};
    case 4: return {mapAreaRect.x + 1 + along, bottomY};
    default: return {mapAreaRect.x + mapAreaRect.width - b.width - 3, bottomY - above};
    }
}

// The lowest edge a panel of the right-hand column may reach between `left` and `right`: above
// every shown panel of the bottom row (the status line, the microview) that reaches that far.
int columnFloor(int left, int right)
{
    int floor = mapAreaRect.y + mapAreaRect.height - 3;
    for (const auto& other : dialogStack()) {
        if (other == nullptr || !other->visible || other->root == nullptr ||
            (other->placementMode != 4 && other->placementMode != 5))
            continue;
        const PanelPlace p = edgePlace(*other);
        if (p.x < right && p.x + other->rootBox().width > left)
            floor = std::min(floor, p.y - kPanelGap);
    }
    return floor;
}

// The right-hand column, from the top: each panel below the ones before it. A panel that would
// reach down into the bottom row starts a new column to the left of the last, where there is room.
PanelPlace columnPlace(const BaseDialog& self)
{
    const int top = mapAreaRect.y + 1;
    int right = mapAreaRect.x + mapAreaRect.width - 3;
    int y = top;
    int columnWidth = 0;
    PanelPlace place;
    auto stackUp = [&](const BaseDialog::Box& b) {
        const int newRight = right - columnWidth - kPanelGap;
        if (y > top && y + b.height > columnFloor(right - b.width, right) && newRight - b.width > mapAreaRect.x) {
            right = newRight;
            y = top;
            columnWidth = 0;
        }
        place = {right - b.width, y};
        y += b.height + kPanelGap;
        columnWidth = std::max(columnWidth, b.width);
    };
    for (const BaseDialog* other : panelsBefore(self))
        stackUp(other->rootBox());
    stackUp(self.rootBox());
    return place;
}

}  // namespace

void BaseDialog::placeBesideOthers()
{
    if (placementMode < 2 || placementMode > 5)
        return;
    const PanelPlace p = placementMode == 3 ? columnPlace(*this) : edgePlace(*this);
    moveRootTo(p.x, p.y);
}

int BaseDialog::stackedOffset() const
{
    int sum = 0;
    for (const auto& other : dialogStack()) {
        if (other.get() == this)
            return sum;
        if (other != nullptr && (other->placementMode == 4 || other->placementMode == 5))
            sum += other->rootBox().width - 14;
    }
    return 0;
}

void BaseDialog::placeCloseBox()
{
    if (!showCloseBox)
        return;
    computeRectangle();
    closeBoxX = screenX + (width - 25) / 2;
    closeBoxY = screenY + height - 37;
}

void BaseDialog::beginDialogDraw(bool copyMap)
{
    if (drawNesting++ != 0)
        return;
    savedDrawDc = dialogDrawDc();
    drawDc = std::make_unique<DrawContext>(dialogBitmap.get());
    if (dialogBitmap != nullptr) {
        // A modal dialog starts from its whole background, which hides the map copied first.
        if (copyMap && mapBackBufferDc != nullptr && !backgroundCoversPicture())
            platform::bitBlt(*drawDc, 0, 0, width, height, *mapBackBufferDc, screenX, screenY, platform::RasterOp::SrcCopy);
        if (modal && background != nullptr) {
            const DrawContext from(background.get());
            platform::bitBlt(*drawDc, 0, 0, width, height, from, 0, 0, platform::RasterOp::SrcCopy);
        }
    }
    dialogDrawDc() = drawDc.get();
}

void BaseDialog::endDialogDraw()
{
    if (drawNesting == 0 || --drawNesting != 0)
        return;
    dialogDrawDc() = savedDrawDc;
    drawDc.reset();
}

void BaseDialog::beginDirectDraw()
{
    // The drawing buffer stands for the window: text measures against it before a picture exists.
    if (drawNesting++ == 0)
        savedDrawDc = dialogDrawDc();
}

void BaseDialog::endDirectDraw()
{
    if (drawNesting == 0 || --drawNesting != 0)
        return;
    dialogDrawDc() = savedDrawDc;
}

namespace {

// The pictures of closed dialogs, kept for the next dialog of their size: a dialog replaced by one
// of its size (another tab of a tabbed dialog) draws into memory already in use rather than into
// fresh pages. Four: the background and picture of a dialog that switches between two sizes (a
// planner whose rows come and go with each click) are both found again. The pixels are capped at
// two whole large screens, so large pictures are not kept four deep.
constexpr std::size_t kSparePictures = 4;
constexpr long long kSparePixels = 2LL * 1920 * 1080;

long long pixelsOf(const platform::Surface& picture)
{
    return static_cast<long long>(picture.width()) * picture.height();
}

// Never destroyed: a dialog still held when the program ends gives its pictures here while the
// globals are torn down, after a list made later would be gone.
std::vector<std::unique_ptr<platform::Surface>>& sparePictures()
{
    static auto* spares = new std::vector<std::unique_ptr<platform::Surface>>();
    return *spares;
}

// A picture of the size, black as a new one unless `overwritten` says every pixel is drawn next.
std::unique_ptr<platform::Surface> newPicture(int width, int height, bool overwritten)
{
    auto& spares = sparePictures();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if ((*it)->width() != width || (*it)->height() != height)
            continue;
        std::unique_ptr<platform::Surface> picture = std::move(*it);
        spares.erase(it);
        if (!overwritten)
            picture->fill(0xFF000000u);
        return picture;
    }
    return std::make_unique<platform::Surface>(width, height);
}

void keepPicture(std::unique_ptr<platform::Surface> picture)
{
    if (picture == nullptr || picture->isNull() || picture->isMask())
        return;
    auto& spares = sparePictures();
    long long pixels = pixelsOf(*picture);
    for (const auto& spare : spares)
        pixels += pixelsOf(*spare);
    // The oldest go first.
    while (!spares.empty() && (spares.size() >= kSparePictures || pixels > kSparePixels)) {
        pixels -= pixelsOf(*spares.front());
        spares.erase(spares.begin());
    }
    spares.push_back(std::move(picture));
}

}  // namespace

void BaseDialog::saveBackground()
{
    computeRectangle();
    keepPicture(std::move(background));
    if (width > 0 && height > 0) {
        background = newPicture(width, height, screenBufferDc != nullptr);
        if (screenBufferDc != nullptr)
            readBeneath(*background);
    }
    rememberPosition();
    keepPicture(std::move(dialogBitmap));
    if (width > 0 && height > 0) {
        // The background was just read whole, so a modal dialog's next draw starts by copying
        // it over every pixel of the picture (unless that draw is nested in one under way).
        dialogBitmap = newPicture(width, height, modal && screenBufferDc != nullptr && drawNesting == 0);
    }
}

void BaseDialog::readBeneath(platform::Surface& into)
{
    // Where only the map lies beneath, it is read straight from its own buffer: the composition
    // may still wait there, or hold this dialog's own picture.
    const platform::Rect whole = platform::Rect::fromSize(screenX, screenY, width, height);
    if (!anotherDialogLaidWithin(*this, whole) && readMapViewAlone(into, whole))
        return;
    if (dialogBitmap == nullptr) {
        // Never drawn: the composition holds nothing of this dialog. Only what the dialog covers
        // is read, so only that is composed.
        composeScreenRect(screenX, screenY, width, height);
    } else {
        // Shown already: the composition may hold its own picture, so the rectangle is composed
        // again without it.
        const bool wasVisible = visible;
        visible = false;
        recomposeScreenRect(screenX, screenY, width, height);
        visible = wasVisible;
    }
    DrawContext to(&into);
    platform::bitBlt(to, 0, 0, width, height, *screenBufferDc, screenX, screenY, platform::RasterOp::SrcCopy);
}

void BaseDialog::readBackgroundAgain()
{
    computeRectangle();
    if (!modal || background == nullptr || background->isNull() || screenBufferDc == nullptr ||
        background->width() != width || background->height() != height)
        return;
    readBeneath(*background);
}

bool BaseDialog::backgroundCoversPicture() const
{
    return modal && dialogBitmap != nullptr && background != nullptr && !background->isNull() &&
           background->width() >= dialogBitmap->width() && background->height() >= dialogBitmap->height() &&
           width >= dialogBitmap->width() && height >= dialogBitmap->height();
}

void BaseDialog::deleteBitmaps()
{
    if (drawNesting > 0 && drawDc != nullptr)
        drawDc->selectTarget(nullptr);
    keepPicture(std::move(dialogBitmap));
    keepPicture(std::move(background));
}

void BaseDialog::releaseBitmaps()
{
    deleteBitmaps();
    if (!modal)
        presentScreen(true, false);
}

std::uint8_t windowLoopRunning = 0;

bool runWindowLoop()
{
    flushUserMessages();
    const platform::WindowSize client = platform::clientSize(mainWindow);
    windowLoopRunning = 1;
    bool quit = false;
    platform::Message m;
    while (true) {
        if (!platform::getMessage(m, mainWindow)) {
            platform::postQuitMessage(static_cast<int>(m.wParam));
            quit = true;
            break;
        }
        if (m.message == platform::WM_COMMAND || m.message == platform::WM_DESTROY)
            break;
        if (m.message == platform::WM_SIZE && m.wParam != platform::SIZE_MINIMIZED &&
            (platform::loWord(static_cast<std::uintptr_t>(m.lParam)) != client.width ||
             platform::hiWord(static_cast<std::uintptr_t>(m.lParam)) != client.height)) {
            windowLoopRunning = 0;
            break;
        }
        platform::translateMessage(m);
        platform::dispatchMessage(m);
        if (windowLoopRunning == 0)
            break;
    }
    windowLoopRunning = 0;
    platform::killTimer(mainWindow, kTimerButtonRepeat);
    return !quit;
}

void BaseDialog::runBlocking()
{
    // Keeps the dialog alive while its own messages run.
    const std::shared_ptr<BaseDialog> self = weak_from_this().lock();
    setBusyCursor(true);
    beginDirectDraw();
    buildPanels();
    endDirectDraw();
    setBusyCursor(false);
    afterShow();
    onShow();
    runWindowLoop();
    onHide();
    deleteBitmaps();
    if (!modal)
        presentScreen(true, false);
    refreshHoverStatus(nullptr, true);
    root.reset();
}

namespace {

// The squares at the corners of `whole` that the rounded outline trims.
std::array<platform::Rect, 4> cornerSquares(const platform::Rect& whole)
{
    return {
        platform::Rect::fromSize(whole.left, whole.top, kCornerEllipse, kCornerEllipse),
        platform::Rect::fromSize(whole.right - kCornerEllipse, whole.top, kCornerEllipse, kCornerEllipse),
        platform::Rect::fromSize(whole.left, whole.bottom - kCornerEllipse, kCornerEllipse, kCornerEllipse),
        platform::Rect::fromSize(whole.right - kCornerEllipse, whole.bottom - kCornerEllipse, kCornerEllipse,
                                 kCornerEllipse),
    };
}

bool meetsCorner(const platform::Rect& whole, const platform::Rect& cut)
{
    for (const platform::Rect& corner : cornerSquares(whole))
        if (!corner.intersected(cut).isEmpty())
            return true;
    return false;
}

}  // namespace

void BaseDialog::presentDialog() { presentDialogWithin(platform::Rect::fromSize(screenX, screenY, width, height)); }

bool BaseDialog::pictureCoversBesideCorners(const platform::Rect& area) const
{
    if (area.isEmpty() || dialogBitmap == nullptr || dialogBitmap->isNull() || screenBufferDc == nullptr ||
        dialogBitmap->width() != width || dialogBitmap->height() != height)
        return false;
    return platform::Rect::fromSize(screenX, screenY, width, height).intersected(area) == area;
}

bool BaseDialog::pictureCovers(const platform::Rect& area) const
{
    return pictureCoversBesideCorners(area) &&
           !meetsCorner(platform::Rect::fromSize(screenX, screenY, width, height), area);
}

std::vector<platform::Rect> BaseDialog::cornersWithin(const platform::Rect& area) const
{
    std::vector<platform::Rect> parts;
    for (const platform::Rect& corner : cornerSquares(platform::Rect::fromSize(screenX, screenY, width, height)))
        if (const platform::Rect part = corner.intersected(area); !part.isEmpty())
            parts.push_back(part);
    return parts;
}

void BaseDialog::presentDialogWithin(const platform::Rect& area)
{
    if (dialogBitmap == nullptr || screenBufferDc == nullptr)
        return;
    const platform::Rect whole = platform::Rect::fromSize(screenX, screenY, width, height);
    const platform::Rect cut = whole.intersected(area);
    if (cut.isEmpty())
        return;
    // Drawn over what lies beneath as it is now; the rest of the buffer waits for its composition.
    composeScreenRect(cut.left, cut.top, cut.width(), cut.height());
    const DrawContext from(dialogBitmap.get());
    const platform::Region saved = screenBufferDc->clipRegion();
    const bool hadClip = screenBufferDc->hasClip();
    // The corners outside the rounded outline keep what lies beneath; a cut clear of them needs
    // no outline.
    if (meetsCorner(whole, cut))
        screenBufferDc->setClipRegion(outlineFor(whole));
    else
        screenBufferDc->setClipRegion(platform::Region(cut));
    platform::bitBlt(*screenBufferDc, cut.left, cut.top, cut.width(), cut.height(), from, cut.left - screenX,
                     cut.top - screenY, platform::RasterOp::SrcCopy);
    if (hadClip)
        screenBufferDc->setClipRegion(saved);
    else
        screenBufferDc->clearClip();
}

const platform::Region& BaseDialog::outlineFor(const platform::Rect& r)
{
    if (r != outlineRect_ || outline_.isEmpty()) {
        outline_ = platform::Region::roundRect(r, kCornerEllipse, kCornerEllipse);
        outlineRect_ = r;
    }
    return outline_;
}

void BaseDialog::RefreshDialog(bool)
{
    if (root == nullptr || !visible)
        return;
    if (dialogRefreshDepth > 0)
        logCategoryLine("Dialog:", "Skipping Recursion of BaseDialog::RefreshDialog");
    ++dialogRefreshDepth;
    auto keep = weak_from_this().lock();  // an action run below may close the dialog
    if (DrawContext* dc = dialogDrawDc())
        dc->clearClip();
    rememberPosition();
    const platform::Rect before = platform::Rect::fromSize(screenX, screenY, width, height);
    root->moveTo(root->originX, root->originY);
    root->layoutTree();
    placeDialog();
    computeRectangle();
    // Where the dialog no longer lies, what it covered shows again when the frame is composed.
    if (dialogBitmap != nullptr && before != platform::Rect::fromSize(screenX, screenY, width, height))
        presentScreenArea(before.left, before.top, before.width(), before.height());
    if (dialogBitmap == nullptr || dialogBitmap->width() != width || dialogBitmap->height() != height)
        saveBackground();
    beginDialogDraw(true);
    dirty = false;
    root->drawTree(true);
    endDialogDraw();
    afterShow();
    if (!modal)  // a modal dialog's afterShow has shown its rectangle
        presentRect(screenX, screenY, width, height, false);
    --dialogRefreshDepth;
}

void BaseDialog::afterShow()
{
    if (modal) {
        updateDialogHover();
        updateHoverStatus();
        // Only the dialog's rectangle changed; the status line shows its own new text. Whatever
        // else waits for composition is still composed when the next frame is shown.
        presentRect(screenX, screenY, width, height, false);
    }
    restoreSavedGameCursor();
    if (auto input = std::dynamic_pointer_cast<InputComponent>(rememberedComponents().focused.lock()))
        input->setFocus();
}

bool BaseDialog::handleKeyDown(int key) { return dispatchKeyDown(key); }
bool BaseDialog::handleChar(int character) { return dispatchChar(character); }

void BaseDialog::toggleVisible()
{
    dirty = true;
    visible = !visible;
    if (visible)
        RefreshDialog();
}

bool BaseDialog::blockedLeft(int dx) const
{
    return dx < 0 && rootBox().left + dx < screenBounds().left;
}

bool BaseDialog::blockedRight(int dx) const
{
    const Box b = rootBox();
    return dx > 0 && b.left + b.width + dx > screenBounds().right;
}

bool BaseDialog::blockedUp(int dy) const { return dy < 0 && rootBox().top + dy < screenBounds().top; }

bool BaseDialog::blockedDown(int dy) const
{
    const Box b = rootBox();
    return dy > 0 && b.top + b.height + dy > screenBounds().bottom;
}

bool BaseDialog::dragStep(int px, int py)
{
    int dx = px - dragLastX;
    int dy = py - dragLastY;
    if (dx == 0 && dy == 0)
        return false;
    dragMoved = true;
    bool blocked = false;
    if (blockedLeft(dx)) {
        dx = 0;
        blocked = true;
    }
    if (blockedRight(dx)) {
        dx = 0;
        blocked = true;
    }
    if (blockedUp(dy)) {
        dy = 0;
        blocked = true;
    }
    if (blockedDown(dy)) {
        dy = 0;
        blocked = true;
    }
    if (blocked) {
        // The reference follows the pointer, so a reversal moves the dialog at once.
        dragLastX = px;
        dragLastY = py;
    }
    const ScreenBounds c = screenBounds();
    dragLastX = std::clamp(dragLastX + dx, c.left, std::max(c.left, c.right));
    dragLastY = std::clamp(dragLastY + dy, c.top, std::max(c.top, c.bottom));
    if (dx == 0 && dy == 0)
        return false;
    dragBy(dx, dy);
    if (mainWindow != platform::WindowHandle::none)
        platform::postMessage(mainWindow, kMsgArmDelayedRedraw);
    return true;
}

void BaseDialog::dragBy(int dx, int dy)
{
    if (root == nullptr)
        return;
    root->moveBy(dx, dy);
    computeRectangle();
    presentScreen(true, true);
    if (background != nullptr && screenBufferDc != nullptr) {
        composeScreenRect(screenX, screenY, width, height);
        DrawContext to(background.get());
        platform::bitBlt(to, 0, 0, width, height, *screenBufferDc, screenX, screenY, platform::RasterOp::SrcCopy);
    }
    rememberPosition();
    placeCloseBox();
    RefreshDialog();
    presentScreen(false, true);
    screenDirty = 1;
    if (mainWindow != platform::WindowHandle::none)
        platform::postMessage(mainWindow, kMsgPresent);
}

bool BaseDialog::coversHex(int column, int row) const
{
    const LayoutPoint h = hexScreenPoint(column, row);
    const int p = hexPitch();
    const Box b = rootBox();
    return h.x + p >= b.left && h.x <= b.left + b.width && h.y >= b.top && h.y <= b.top + b.height;
}

void BaseDialog::keepAnchorVisible()
{
    if (!freshShow || anchorColumn == kAnchorNone || root == nullptr)
        return;
    const MapHex origin = mapScrollOrigin;
    if (!isHexWhollyVisible(anchorColumn, anchorRow) && isOnMap(anchorColumn, anchorRow))
        centerMapOn(anchorColumn, anchorRow);
    const ScreenBounds c = screenBounds();
    const int p = hexPitch();
    // A hex in the left half of the view pushes the dialog (or the map) to the right.
    const bool leftHalf = hexScreenPoint(anchorColumn, anchorRow).x <= mapAreaRect.x + mapAreaRect.width / 2;
    for (int step = 0; step < kAnchorSteps && isHexWhollyVisible(anchorColumn, anchorRow) &&
                       coversHex(anchorColumn, anchorRow);
         ++step) {
        const Box b = rootBox();
        if (leftHalf ? b.left + b.width + p > c.right : b.left - p < c.left)
            break;
        root->originX += leftHalf ? p : -p;
    }
    for (int step = 0; step < kAnchorSteps && isHexWhollyVisible(anchorColumn, anchorRow) &&
                       coversHex(anchorColumn, anchorRow);
         ++step) {
        // Bounded by the largest scroll column: the map never scrolls past its last column.
        const int next = mapScrollOrigin.column + (leftHalf ? 1 : -1);
        if (next < 0 || next > std::max(0, mapScrollRange.column))
            break;
        mapScrollOrigin.column = next;
    }
    computeRectangle();
    rememberPosition();
    if (mapScrollOrigin == origin) {
        if (!mapDrawnByOpener)
            redrawMap();
        return;
    }
    // A moved view is drawn once, and the screen composed when it is shown. This dialog is drawn
    // whole right after, so the refresh of the dialogs over the new map leaves it out.
    const bool wasVisible = visible;
    visible = false;
    redrawMovedMap(false);
    visible = wasVisible;
}

void addTitlePanel(BaseStackPanel& panel, int force, const std::string& title, const std::string& subtitle)
{
    auto* block = panel.addChildPanel(new StaticStackPanel(true, 7, -1, -1, kSizeStretch, -1, 0, "TitlePanel"));
    auto* left = block->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "leftTitlePanel"));
    const int flag = force == 0 || force == 1 ? forceNames[force].flag : 0;
    left->addChildPanel(new RoundelComponent(flag, 0));
    auto* right = block->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "rightTitlePanel"));
    right->addChildPanel(new TitleComponent(2, TitleFont, "Title", title));
    right->addChildPanel(new SubTitleFixedDividerComponent());
    right->addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", subtitle));
}

void addTitlePanel(BaseDialog& dialog, int force, const std::string& title, const std::string& subtitle)
{
    if (dialog.root != nullptr)
        addTitlePanel(*dialog.root, force, title, subtitle);
}

void addForceTitlePanel(BaseStackPanel& panel, const std::string& title)
{
    const int side = currentSide == 1 ? 1 : 0;
    const std::size_t length = strnlen(forceNames[side].name, sizeof forceNames[side].name);
    addTitlePanel(panel, side, title, std::string(forceNames[side].name, length));
}

void addForceTitlePanel(BaseDialog& dialog, const std::string& title)
{
    if (dialog.root != nullptr)
        addForceTitlePanel(*dialog.root, title);
}
