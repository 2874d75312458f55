// Presentation of the screen buffers: every picture the program shows is composed in memory and
// copied to the window in one piece.
#include "graphics/presentation.h"
#include "graphics/shell_hooks.h"

#include "graphics/main_window_messages.h"
#include "graphics/map_zoom.h"
#include "graphics/screen_buffers.h"
#include "graphics/standard_bitmaps.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "platform/blits.h"
#include "platform/draw_context.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

platform::Surface* surfaceOf(const DrawContext* dc)
{
    return dc != nullptr ? dc->target() : nullptr;
}

// A rectangle of whole pixels between two colour surfaces, cut to both; a plain row copy, which is
// what a SRCCOPY between same-format buffers comes to.
bool copyPixels(platform::Surface* dst, int dx, int dy, const platform::Surface* src, int sx, int sy, int width,
                int height)
{
    if (dst == nullptr || src == nullptr || dst->format() != platform::SurfaceFormat::Argb32 ||
        src->format() != platform::SurfaceFormat::Argb32)
        return false;
    // Cut the rectangle to the source, then to the destination.
    const int left = std::max({0, -sx, -dx});
    const int top = std::max({0, -sy, -dy});
    const int right = std::min({width, src->width() - sx, dst->width() - dx});
    const int bottom = std::min({height, src->height() - sy, dst->height() - dy});
    if (right <= left || bottom <= top)
        return width > 0 && height > 0;
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(platform::Pixel);
    for (int y = top; y < bottom; ++y)
        std::memmove(dst->row(dy + y) + dx + left, src->row(sy + y) + sx + left, bytes);
    return true;
}

bool copyRect(DrawContext* from, DrawContext* to, int x, int y, int width, int height)
{
    return copyPixels(surfaceOf(to), x, y, surfaceOf(from), x, y, width, height);
}

// The drawing buffer into the composition buffer, leaving out the map view where the map will
// cover it anyway: one full-screen copy less per frame when the map takes the whole screen.
bool copyDrawingAroundMap(int x, int y, int width, int height)
{
    const platform::Rect whole = platform::Rect::fromSize(x, y, width, height);
    const platform::Rect map =
        platform::Rect::fromSize(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height)
            .intersected(whole);
    if (!isMapState() || map.isEmpty())
        return copyRect(*currentDrawDc, screenBufferDc, x, y, width, height);
    // The bands above and below the map view, then the pieces left and right of it.
    const platform::Rect bands[] = {
        {whole.left, whole.top, whole.right, map.top},
        {whole.left, map.bottom, whole.right, whole.bottom},
        {whole.left, map.top, map.left, map.bottom},
        {map.right, map.top, whole.right, map.bottom},
    };
    bool copied = true;
    for (const platform::Rect& b : bands)
        if (!b.isEmpty())
            copied = copyRect(*currentDrawDc, screenBufferDc, b.left, b.top, b.width(), b.height()) && copied;
    return copied;
}

// Nesting of rectangle compositions: while one runs, a dialog drawing its picture does not ask
// for the whole buffer to be completed first.
int rectCompositionDepth = 0;

// What waits for composition while compositionPending is kAreaWaits, and what the window lacks
// while screenDirty is kAreaDirty: a dialog closed over an unchanged screen leaves only its own
// rectangle out of date, so only that is composed and copied again.
platform::Rect waitingArea;
platform::Rect dirtyArea;

platform::Rect screenRect() { return platform::Rect::fromSize(0, 0, screenSize.width, screenSize.height); }

bool coversScreen(const platform::Rect& r)
{
    return r.left <= 0 && r.top <= 0 && r.right >= screenSize.width && r.bottom >= screenSize.height;
}

// With the panels laid over the map, the edge-scroll arrows lie on the map view itself. They are
// blended over the map's pixels as each composition copies them afresh, never into the map's own
// buffer: there a second blend over pixels no pass had drawn again darkened their soft edges, and
// a scroll carried them into the middle of the view.
void drawMapEdgeArrows(DrawContext& dc, const platform::Rect& within)
{
    if (screenLayout.frameworkPanelsOn != 0)
        drawEdgeArrows(dc, 2, within);
}

bool holds(const platform::Rect& outer, const platform::Rect& inner)
{
    return inner.isEmpty() || outer.intersected(inner) == inner;
}

// Steps 4 and 5 of every composition: the map view, then the dialogs over it.
void composeMapAndDialogs()
{
    compositionPending = kNothingWaits;
    partsComposedSinceWhole = false;
    // Under a dialog's picture the map view would only be painted over.
    const platform::Surface* buffer = surfaceOf(screenBufferDc);
    if (isMapState() && buffer != nullptr)
        for (const platform::Rect& part : shell_hook::uncoveredParts(buffer->bounds())) {
            blitMapView(*screenBufferDc, part);
            drawMapEdgeArrows(*screenBufferDc, part.intersected(screenRect()));
        }
    shell_hook::presentDialogPictures();
}

// The same for one rectangle: the map view cut to it and the dialogs that meet it. What lies
// outside waits for the next whole composition.
void composeMapAndDialogsWithin(const platform::Rect& r)
{
    ++rectCompositionDepth;
    // A rectangle that holds the whole screen, or the whole of a waiting area, leaves nothing
    // waiting; a smaller one leaves waiting what waited before. (A map drawing pass marks the map
    // view out of date itself.)
    if (coversScreen(r) || (compositionPending == kAreaWaits && holds(r, waitingArea)))
        compositionPending = kNothingWaits;
    partsComposedSinceWhole = !coversScreen(r);
    // Under a dialog's picture the map view would only be painted over.
    if (isMapState() && screenBufferDc != nullptr)
        for (const platform::Rect& part : shell_hook::uncoveredParts(r)) {
            blitMapView(*screenBufferDc, part);
            drawMapEdgeArrows(*screenBufferDc, part);
        }
    shell_hook::presentDialogPicturesWithin(r.left, r.top, r.width(), r.height());
    --rectCompositionDepth;
}

// The rows of `r` (screen places) from `from`, whose top left lies at (x, y) on the screen, into the
// window's client image; `r` lies within both.
void copyRowsToWindow(const platform::WindowPixels& window, const platform::Rect& r, const platform::Surface& from,
                      int x, int y)
{
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * sizeof(platform::Pixel);
    for (int row = r.top; row < r.bottom; ++row)
        std::memcpy(reinterpret_cast<char*>(window.pixels) + static_cast<std::ptrdiff_t>(row) * window.strideBytes +
                        static_cast<std::ptrdiff_t>(r.left) * static_cast<std::ptrdiff_t>(sizeof(platform::Pixel)),
                    from.row(row - y) + (r.left - x), bytes);
}

// The window now shows `r` as a composition would: a posted present of no more than that is done.
void windowShows(const platform::Rect& r)
{
    if (screenDirty == kAreaDirty && holds(r, dirtyArea))
        screenDirty = 0;
}

// The composition buffer's pixels in `r` into the window's client image, then shown. False when
// nothing was copied.
bool copyBufferToWindow(const platform::Rect& r, bool immediate)
{
    const platform::Surface* buffer = surfaceOf(screenBufferDc);
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    if (buffer == nullptr || window.pixels == nullptr)
        return false;
    const platform::Rect cut = r.intersected(platform::Rect::fromSize(0, 0, screenSize.width, screenSize.height))
                                   .intersected(platform::Rect::fromSize(0, 0, window.width, window.height))
                                   .intersected(buffer->bounds());
    if (cut.isEmpty())
        return false;
    copyRowsToWindow(window, cut, *buffer, 0, 0);
    windowShows(cut);
    const platform::WindowRect shown{cut.left, cut.top, cut.right, cut.bottom};
    if (immediate)
        platform::showWindowPixelsNow(mainWindow, shown);
    else
        platform::showWindowPixels(mainWindow, shown);
    return true;
}

// The area left for the composition to catch up on when the buffer is next shown or read.
void leaveForComposition(const platform::Rect& area)
{
    if (compositionPending == kNothingWaits) {
        compositionPending = kAreaWaits;
        waitingArea = area;
    } else if (compositionPending == kAreaWaits) {
        waitingArea = waitingArea.spanning(area);
    }
}

// The window's part of the screen, where a picture can go straight to the window.
platform::Rect windowArea(const platform::WindowPixels& window)
{
    return screenRect().intersected(platform::Rect::fromSize(0, 0, window.width, window.height));
}

// A picture that shows alone within `r`, wholly on the screen and in the window; none otherwise.
PictureOnScreen pictureAloneInWindow(const platform::Rect& r, const platform::WindowPixels& window)
{
    const PictureOnScreen shown = shell_hook::pictureAloneWithin(r);
    if (shown.picture == nullptr || shown.picture->format() != platform::SurfaceFormat::Argb32 ||
        window.pixels == nullptr ||
        !holds(windowArea(window).intersected(shown.picture->bounds().translated(shown.x, shown.y)), r))
        return {};
    return shown;
}

// A rectangle that one dialog's picture fills alone in every composition goes from that picture
// straight to the window, one copy instead of two; the composition buffer catches up there when
// it is next shown or read, as for an area a closed dialog left. False, with nothing done, when
// anything else shows within the rectangle or it leaves the screen or the window.
bool presentPictureAlone(const platform::Rect& r)
{
    if (rectCompositionDepth > 0 || r.isEmpty())
        return false;
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    const PictureOnScreen shown = pictureAloneInWindow(r, window);
    if (shown.picture == nullptr)
        return false;
    copyRowsToWindow(window, r, *shown.picture, shown.x, shown.y);
    leaveForComposition(r);
    windowShows(r);
    platform::showWindowPixelsNow(mainWindow, platform::WindowRect{r.left, r.top, r.right, r.bottom});
    return true;
}

// The squares at a dialog's corners that its rounded outline trims, where what lies beneath shows.
// A dialog whose squares were larger would refuse the bands beside them: only the quick path lost.
constexpr int kTrimmedCorner = 16;

// The same for a rectangle one picture fills alone but for the squares at its corners (a whole
// dialog, its rounded outline showing what lies beneath): only the corners are composed, the rest
// goes straight from the picture. False, with nothing done, when the picture does not fill the
// three bands between the corners alone.
bool presentPictureBesideCorners(const platform::Rect& r)
{
    constexpr int c = kTrimmedCorner;
    if (rectCompositionDepth > 0 || r.width() <= 2 * c || r.height() <= 2 * c)
        return false;
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    const platform::Rect bands[] = {
        {r.left + c, r.top, r.right - c, r.top + c},
        {r.left, r.top + c, r.right, r.bottom - c},
        {r.left + c, r.bottom - c, r.right - c, r.bottom},
    };
    PictureOnScreen shown;
    for (const platform::Rect& band : bands) {
        const PictureOnScreen p = pictureAloneInWindow(band, window);
        if (p.picture == nullptr || (shown.picture != nullptr && p.picture != shown.picture))
            return false;
        shown = p;
    }
    const platform::Rect corners[] = {
        platform::Rect::fromSize(r.left, r.top, c, c),
        platform::Rect::fromSize(r.right - c, r.top, c, c),
        platform::Rect::fromSize(r.left, r.bottom - c, c, c),
        platform::Rect::fromSize(r.right - c, r.bottom - c, c, c),
    };
    for (const platform::Rect& corner : corners) {
        copyDrawingAroundMap(corner.left, corner.top, corner.width(), corner.height());
        composeMapAndDialogsWithin(corner);
        if (const platform::Surface* buffer = surfaceOf(screenBufferDc);
            buffer != nullptr && holds(windowArea(window).intersected(buffer->bounds()), corner))
            copyRowsToWindow(window, corner, *buffer, 0, 0);
    }
    for (const platform::Rect& band : bands) {
        copyRowsToWindow(window, band, *shown.picture, shown.x, shown.y);
        leaveForComposition(band);
    }
    windowShows(r);
    platform::showWindowPixelsNow(mainWindow, platform::WindowRect{r.left, r.top, r.right, r.bottom});
    return true;
}

bool arrowsMissingLogged = false;

}  // namespace

bool presentScreen(bool refreshDialogs, bool noPost)
{
    if (screenReady == 0 || !screenBuffersExist())
        return false;
    if (refreshDialogs) {
        shell_hook::refreshNonModalDialogs(true);
        shell_hook::refreshTopDialog();
    }
    // The whole composition waits until the buffer is shown or read: a step that presents several
    // times composes the screen once.
    compositionPending = kEverythingWaits;
    if (!noPost)
        requestPresent();
    return true;
}

bool presentRect(int x, int y, int width, int height, bool refreshDialogs)
{
    if (screenReady == 0 || !screenBuffersExist())
        return false;
    if (!refreshDialogs && (presentPictureAlone(platform::Rect::fromSize(x, y, width, height)) ||
                            presentPictureBesideCorners(platform::Rect::fromSize(x, y, width, height))))
        return true;
    const bool copied = copyDrawingAroundMap(x, y, width, height);
    if (refreshDialogs) {
        shell_hook::refreshNonModalDialogs(true);
        shell_hook::refreshTopDialog();
    }
    // Only the rectangle is shown, so only the rectangle is composed: one panel's refresh does not
    // copy the whole map view and every dialog again.
    const platform::Rect area = platform::Rect::fromSize(x, y, width, height);
    composeMapAndDialogsWithin(area);
    const bool shown = copyBufferToWindow(area, true);
    return copied || shown;
}

bool presentRects(const std::vector<platform::Rect>& rects)
{
    if (screenReady == 0 || !screenBuffersExist() || rects.empty())
        return false;
    bool copied = false;
    for (const platform::Rect& r : rects)
        copied = copyDrawingAroundMap(r.left, r.top, r.width(), r.height()) || copied;
    // The composition of each rectangle blends the edge arrows over the map pixels it copies.
    platform::Rect all;
    for (const platform::Rect& r : rects) {
        composeMapAndDialogsWithin(r);
        all = all.spanning(r);
        copied = copyBufferToWindow(r, false) || copied;
    }
    // One immediate show for all of them.
    const platform::WindowRect shown{all.left, all.top, all.right, all.bottom};
    platform::showWindowPixelsNow(mainWindow, shown);
    return copied;
}

bool presentWithEdgeArrows(bool whole, int x, int y, int width, int height)
{
    if (screenReady == 0 || !screenBuffersExist())
        return false;
    // The whole composition follows, so a drawing copy still waiting is made whole as well.
    const bool copyWhole = whole || compositionPending == kEverythingWaits;
    const bool copied = copyWhole ? copyRect(*currentDrawDc, screenBufferDc, 0, 0, screenSize.width, screenSize.height)
                                  : copyRect(*currentDrawDc, screenBufferDc, x, y, width, height);
    if (!copyWhole && compositionPending == kAreaWaits)
        copyRect(*currentDrawDc, screenBufferDc, waitingArea.left, waitingArea.top, waitingArea.width(),
                 waitingArea.height());
    drawEdgeArrows(*screenBufferDc, 4);
    shell_hook::refreshNonModalDialogs(true);
    shell_hook::refreshTopDialog();
    composeMapAndDialogs();
    return copied;
}

void redrawScreen()
{
    shell_hook::redrawBackdrop(false);
    shell_hook::refreshNonModalDialogs(false);
    presentScreen(false, false);
    if (screenReady != 0)
        copyScreenToWindow(true, true);
}

void completeComposition()
{
    if (compositionPending == 0 || rectCompositionDepth > 0)
        return;
    if (screenReady == 0 || !screenBuffersExist())
        return;
    if (compositionPending == kAreaWaits) {
        const platform::Rect area = waitingArea;
        copyDrawingAroundMap(area.left, area.top, area.width(), area.height());
        composeMapAndDialogsWithin(area);
        return;
    }
    if (compositionPending == kEverythingWaits)
        copyDrawingAroundMap(0, 0, screenSize.width, screenSize.height);
    composeMapAndDialogs();
}

bool presentScreenArea(int x, int y, int width, int height)
{
    if (screenReady == 0 || !screenBuffersExist())
        return false;
    const platform::Rect area = platform::Rect::fromSize(x, y, width, height).intersected(screenRect());
    leaveForComposition(area);
    requestPresentOf(area.left, area.top, area.width(), area.height());
    return true;
}

void composeScreenRect(int x, int y, int width, int height)
{
    if (compositionPending == kNothingWaits)
        return;
    // Outside a waiting area the buffer is already right.
    if (compositionPending == kAreaWaits &&
        platform::Rect::fromSize(x, y, width, height).intersected(waitingArea).isEmpty())
        return;
    recomposeScreenRect(x, y, width, height);
}

void recomposeScreenRect(int x, int y, int width, int height)
{
    if (rectCompositionDepth > 0 || screenReady == 0 || !screenBuffersExist() || width <= 0 || height <= 0)
        return;
    copyDrawingAroundMap(x, y, width, height);
    composeMapAndDialogsWithin(platform::Rect::fromSize(x, y, width, height));
}

bool readMapViewAlone(platform::Surface& into, const platform::Rect& r)
{
    const platform::Surface* map = surfaceOf(mapBackBufferDc);
    if (screenReady == 0 || !screenBuffersExist() || map == nullptr || !isMapState() || mapZoom != 1.0f ||
        r.isEmpty() || into.width() < r.width() || into.height() < r.height())
        return false;
    const platform::Rect view =
        platform::Rect::fromSize(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width, mapAreaRect.height);
    // Where the map's buffer ends, a composition keeps what the screen buffer held.
    const platform::Rect source = r.translated(mapBufferRect.x - mapAreaRect.x, mapBufferRect.y - mapAreaRect.y);
    if (!holds(view.intersected(screenRect()), r) || !holds(map->bounds(), source))
        return false;
    if (screenLayout.frameworkPanelsOn != 0)
        for (const platform::Rect& arrow : edgeArrowRects(2))
            if (!arrow.intersected(r).isEmpty())
                return false;
    return copyPixels(&into, 0, 0, map, source.left, source.top, r.width(), r.height());
}

void repaintAllPanels()
{
    // While the whole composition waits, it draws the dialogs anyway before the window copy.
    if (compositionPending == kNothingWaits || compositionPending == kAreaWaits)
        shell_hook::presentDialogPictures();
    requestPresent();
}

void requestPresent()
{
    screenDirty = 1;
    platform::postMessage(mainWindow, kMsgPresent);
}

void requestPresentOf(int x, int y, int width, int height)
{
    const platform::Rect area = platform::Rect::fromSize(x, y, width, height);
    if (screenDirty == 0) {
        screenDirty = kAreaDirty;
        dirtyArea = area;
    } else if (screenDirty == kAreaDirty) {
        dirtyArea = dirtyArea.spanning(area);
    }
    platform::postMessage(mainWindow, kMsgPresent);
}

void blitMapView(DrawContext& target)
{
    if (const platform::Surface* dst = target.target())
        blitMapView(target, dst->bounds());
}

void blitMapView(DrawContext& target, const platform::Rect& within)
{
    platform::Surface* dst = target.target();
    const platform::Surface* src = surfaceOf(mapBackBufferDc);
    if (dst == nullptr || src == nullptr || mapAreaRect.width <= 0 || mapAreaRect.height <= 0)
        return;
    const platform::Rect view = platform::Rect::fromSize(mapAreaRect.x, mapAreaRect.y, mapAreaRect.width,
                                                         mapAreaRect.height)
                                    .intersected(within);
    if (view.isEmpty())
        return;
    if (mapZoom == 1.0f) {
        copyPixels(dst, view.left, view.top, src, mapBufferRect.x + view.left - mapAreaRect.x,
                   mapBufferRect.y + view.top - mapAreaRect.y, view.width(), view.height());
        return;
    }
    // The stretch samples through the hit-test transform itself, so a click always lands on the
    // pixel the player sees under the cursor. The transform maps columns and rows apart, so any
    // part of the view is sampled as in the whole. Columns are mapped once; pixels outside the
    // buffer stay as they were. A row that samples the same source row as the one above is a copy.
    const platform::Rect area = view.intersected(dst->bounds());
    if (area.isEmpty())
        return;
    const int sourceWidth = src->width();
    const int sourceHeight = src->height();
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(area.width()));
    int first = area.left;  // the columns that read inside the buffer: first .. first + size - 1
    for (int x = area.left; x < area.right; ++x) {
        const int sx = screenToMapBuffer(x, area.top).x;
        if (sx < 0)
            first = x + 1;
        else if (sx < sourceWidth)
            columns.push_back(sx);
        else
            break;
    }
    const std::size_t count = columns.size();
    int previousSource = -1;
    const platform::Pixel* previousRow = nullptr;
    for (int y = area.top; y < area.bottom; ++y) {
        const int sy = screenToMapBuffer(area.left, y).y;
        if (sy < 0 || sy >= sourceHeight)
            continue;
        platform::Pixel* out = dst->row(y) + first;
        if (sy == previousSource && previousRow != nullptr) {
            std::memcpy(out, previousRow, count * sizeof(platform::Pixel));
            continue;
        }
        const platform::Pixel* in = src->row(sy);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = in[columns[i]];
        previousSource = sy;
        previousRow = out;
    }
}

std::array<platform::Rect, 8> edgeArrowRects(int inset)
{
    const LayoutRect& f = mapViewFrame;
    const int left = f.x + 3 * inset;
    const int top = f.y + 3 * inset;
    const int right = f.x + f.width - 4 * inset - 10;
    const int bottom = f.y + f.height - 4 * inset - 10;
    const int centreX = f.x + (f.width - 10) / 2;
    const int centreY = f.y + (f.height - 10) / 2;
    // North, north-east, east, south-east, south, south-west, west, north-west: the order of the
    // cells in the picture, 10 pixels apart downwards.
    const platform::Point places[8] = {{centreX, top},    {right, top},   {right, centreY}, {right, bottom},
                                       {centreX, bottom}, {left, bottom}, {left, centreY},  {left, top}};
    std::array<platform::Rect, 8> rects;
    for (std::size_t i = 0; i < rects.size(); ++i)
        rects[i] = platform::Rect::fromSize(places[i].x, places[i].y, 10, 10);
    return rects;
}

void drawEdgeArrows(DrawContext& dc, int inset)
{
    if (const platform::Surface* target = dc.target())
        drawEdgeArrows(dc, inset, target->bounds());
}

void drawEdgeArrows(DrawContext& dc, int inset, const platform::Rect& within)
{
    if (programState == kStateEntryScreen)
        return;
    const std::array<platform::Rect, 8> places = edgeArrowRects(inset);
    const BitmapHandle& picture = screenArrowheadsBitmap.current.image;
    if (picture == nullptr || picture->width() < 10 || picture->height() < 80) {
        if (!arrowsMissingLogged) {
            arrowsMissingLogged = true;
            gameHost().logLine("Start    :", "Picture \"arrowheads\" missing: plain arrow marks drawn");
        }
        for (const platform::Rect& p : places)
            if (const platform::Rect mark = platform::Rect::fromSize(p.left + 3, p.top + 3, 4, 4).intersected(within);
                !mark.isEmpty())
                dc.fillRect(mark, platform::rgb(230, 220, 160));
        return;
    }
    platform::DrawContext source(picture.get());
    for (int i = 0; i < 8; ++i) {
        // Only the part of the arrow inside `within`, from the same place in its cell.
        const platform::Rect part = places[i].intersected(within);
        if (!part.isEmpty())
            platform::alphaBlend(dc, part.left, part.top, part.width(), part.height(), source,
                                 part.left - places[i].left, i * 10 + part.top - places[i].top, part.width(),
                                 part.height());
    }
}

void clearDrawClip()
{
    if (DrawContext* dc = *currentDrawDc)
        dc->clearClip();
}

void clipDrawToRect(int x, int y, int width, int height)
{
    if (DrawContext* dc = *currentDrawDc)
        dc->setClipRect(platform::Rect::fromSize(x, y, width, height));
}

void clipDrawToMapBuffer()
{
    // The region runs from (x, y) to (x + width - 1, y + height - 1), the last row and column left out.
    clipDrawToRect(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width - 1, mapBufferRect.height - 1);
}

void copyScreenToWindow(bool force, bool immediate)
{
    if (screenReady == 0 || (screenDirty == 0 && !force))
        return;
    // A frame asked for that copies nothing leaves the composition waiting until it is shown.
    if (!force && screenDirty == kAreaDirty && dirtyArea.isEmpty()) {
        screenDirty = 0;
        return;
    }
    if (force && partsComposedSinceWhole &&
        (compositionPending == kNothingWaits || compositionPending == kAreaWaits)) {
        completeComposition();
        compositionPending = kMapAndDialogsWait;
    }
    completeComposition();
    const bool areaOnly = screenDirty == kAreaDirty && !force;
    if (!areaOnly || !dirtyArea.isEmpty())
        copyBufferToWindow(areaOnly ? dirtyArea : screenRect(), immediate);
    screenDirty = 0;
}

void copyScreenRectToWindow(int x, int y, int width, int height)
{
    if (screenReady != 0) {
        completeComposition();
        copyBufferToWindow(platform::Rect::fromSize(x, y, width, height), true);
    }
}
