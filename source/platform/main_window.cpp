// The program's top-level window: the window table, creation, state, painting and destruction.
#include "platform/main_window.h"

#include "platform/input_state.h"
#include "platform/layer_internals.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "platform/window_widgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <map>

namespace platform {

namespace {

// Keeps the program's top-level windows in one table by handle and carries out creation, state
// changes, painting and destruction on them. Callers hold only handles; each call looks the record
// up again, and an unknown handle gives false or an empty result, or does nothing. Changed areas
// gather in a record's invalid region, paintMessage turns that into WM_PAINT, and beginPaint or
// validateWindow clears it. Drawing goes into the client area's image and is then passed on for
// display. Window procedures run inside several of these calls and may destroy their window, so a
// record pointer must not be relied on after a message is sent.
struct WindowTable {
    std::map<WindowHandle, std::unique_ptr<internal::WindowRecord>> windows;
    std::uint32_t lastHandle = 0;
};

WindowTable& table()
{
    // Never destroyed: a window still open at exit would otherwise be torn down after the
    // toolkit's own globals are gone, and crash the exit.
    static WindowTable& t = *new WindowTable;
    return t;
}

QRect toQRect(const WindowRect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// QRect::right() is the last column inside, while WindowRect's right lies one past it, so the
// width is added instead. Left 10 and width 5 give right 15, where QRect::right() would say 14.
WindowRect fromQRect(const QRect& r)
{
    return WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Runs a state change the program asked for, so it is not reported back as the user's.
template <typename F>
void ownChange(internal::WindowRecord& record, F&& change)
{
    record.frame->ownStateChange = true;
    change(*record.frame);
    record.frame->ownStateChange = false;
}

}  // namespace

namespace internal {

void maximiseFrame(WindowRecord& record)
{
    QMainWindow& frame = *record.frame;
    // Without a window manager (or before one acts) the maximised state alone changes no size:
    // the frame takes the screen's available area first, and the state is asked for after it.
    if (!frame.isMaximized()) {
        // Saved only on the way into the maximised state, so maximising twice does not overwrite
        // the normal geometry with the maximised one.
        record.normalBeforeMaximise = frame.geometry();
        const QScreen* screen = frame.screen() != nullptr ? frame.screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // The frame (its border included, where the platform draws one) fills the area.
            const QRect outer = frame.frameGeometry();
            const QRect inner = frame.geometry();
            // setGeometry takes the area inside the border, so the available area is shrunk by the
            // border on each side. With outer left 100 and inner left 108, the left edge moves in
            // by 8; with outer right 908 and inner right 900, the right edge moves by -8.
            frame.setGeometry(screen->availableGeometry().adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                                                    inner.right() - outer.right(),
                                                                    inner.bottom() - outer.bottom()));
        }
    }
    frame.showMaximized();
}

void restoreNormalFrame(WindowRecord& record)
{
    // An invalid rectangle means nothing was saved. It is reset after use, so a later showNormal
    // does not move the window back to an outdated place.
    if (!record.normalBeforeMaximise.isValid())
        return;
    record.frame->setGeometry(record.normalBeforeMaximise);
    record.normalBeforeMaximise = QRect();
}

// The pointer stays good while the window is in the table, also when other windows are added,
// because each record has its own allocation.
WindowRecord* findWindow(WindowHandle window)
{
    const auto it = table().windows.find(window);
    return it == table().windows.end() ? nullptr : it->second.get();
}

QWidget* dialogOwner(WindowHandle window)
{
    const WindowRecord* record = findWindow(window);
    return record != nullptr ? record->frame.get() : nullptr;
}

// A snapshot in ascending handle order. The pointers are not owning and hold only until their
// window is destroyed.
std::vector<WindowRecord*> allWindows()
{
    std::vector<WindowRecord*> out;
    for (auto& [handle, record] : table().windows)
        out.push_back(record.get());
    return out;
}

bool windowExists(WindowHandle window)
{
    return findWindow(window) != nullptr;
}

void invalidateRegion(WindowHandle window, const QRegion& region)
{
    if (WindowRecord* record = findWindow(window))
        record->invalid += region;
}

// found separates an unknown window from a procedure that returned 0.
std::intptr_t callWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam, bool& found)
{
    WindowRecord* record = findWindow(window);
    found = record != nullptr;
    if (record == nullptr)
        return 0;
    // A copy: the procedure may destroy its own window while it runs.
    const WindowProc proc = record->proc;
    if (proc)
        return proc(window, message, wParam, lParam);
    return defWindowProc(window, message, wParam, lParam);
}

bool paintMessage(WindowHandle filter, Message& out)
{
    // The lowest handle with something to paint wins. The region is not cleared here, so the same
    // window is offered again until its area is validated; a hidden window is passed over but
    // keeps its region.
    for (auto& [handle, record] : table().windows) {
        if (filter != WindowHandle::none && handle != filter)
            continue;
        if (!record->invalid.isEmpty() && record->frame->isVisible()) {
            out = Message{handle, WM_PAINT, 0, 0, tickCount(), 0};
            return true;
        }
    }
    return false;
}

void beforeWait()
{
    // The table is walked in place, so no window may be destroyed during this loop.
    for (auto& [handle, record] : table().windows)
        syncMenuBar(*record);
}

}  // namespace internal

WindowHandle createMainWindow(const MainWindowOptions& options)
{
    // Qt needs its application object before the first widget is made.
    ensureToolkit();
    // Counting up before use makes the first handle 1, and destroying a window does not free its
    // number for the next one.
    const auto handle = static_cast<WindowHandle>(++table().lastHandle);
    auto record = std::make_unique<internal::WindowRecord>();
    record->handle = handle;
    record->proc = options.proc;
    record->frame = std::make_unique<internal::FrameWindow>(handle);
    // The frame owns the client area as its Qt parent, so the record's pointer to it is a plain
    // one and dies with the frame.
    record->client = new internal::ClientArea(handle, record->frame.get());
    record->frame->setCentralWidget(record->client);
    record->frame->setWindowTitle(QString::fromStdString(options.title));
    if (!options.iconPath.empty())
        record->frame->setWindowIcon(QIcon(QString::fromStdString(options.iconPath)));
    const WindowSize size = options.clientSize;
    record->client->setMinimumSize(1, 1);
    record->frame->resize(size.width, size.height);
    record->client->resize(size.width, size.height);
    // A QImage with a zero side would be null and have no pixels to draw on, hence at least 1 by
    // 1.
    record->client->image() = QImage(QSize(std::max(1, size.width), std::max(1, size.height)),
                                     QImage::Format_ARGB32_Premultiplied);
    // New image memory is uninitialised; the value is opaque black, with the alpha in the top
    // byte.
    record->client->image().fill(0xFF000000u);
    record->client->setFocus();
    internal::applyCurrentCursor(record->client);
    // The record must be in the table before WM_CREATE goes out, so that the procedure can already
    // use the handle. From here on the local pointer is empty.
    table().windows.emplace(handle, std::move(record));
    sendMessage(handle, WM_CREATE, 0, 0);
    return handle;
}

bool destroyWindow(WindowHandle window)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    // Sent while the window is still in the table, so the procedure can still query it. The record
    // may be gone afterwards and is not used again.
    sendMessage(window, WM_DESTROY, 0, 0);
    killWindowTimers(window);
    if (captureWindow() == window)
        releaseCapture();
    // Take it out of the table first: WM_DESTROY may have destroyed it already.
    const auto it = table().windows.find(window);
    // A nested destroyWindow from the handler has done the work already, which still counts as
    // success.
    if (it == table().windows.end())
        return true;
    // Ownership moves out before the erase, so the frame outlives its table entry and lookups made
    // while it is torn down no longer find the window.
    std::unique_ptr<internal::WindowRecord> owned = std::move(it->second);
    table().windows.erase(it);
    owned->frame->destroying = true;
    owned->frame->hide();
    // Deletes the client area along with the frame, as its child.
    owned->frame.reset();
    return true;
}

bool isWindow(WindowHandle window)
{
    return internal::windowExists(window);
}

bool showWindow(WindowHandle window, ShowMode mode)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    // Read before the change, because the result is the earlier visibility and not whether the
    // call succeeded.
    const bool wasVisible = record->frame->isVisible();
    ownChange(*record, [mode, record](QMainWindow& frame) {
        switch (mode) {
        case ShowMode::hide: frame.hide(); break;
        // The saved geometry is applied after showNormal, once the maximised state has been left.
        case ShowMode::normal: frame.showNormal(); internal::restoreNormalFrame(*record); break;
        case ShowMode::maximized: internal::maximiseFrame(*record); break;
        case ShowMode::minimized: frame.showMinimized(); break;
        case ShowMode::restore:
            // A window that is neither minimised nor maximised is just shown, so its size and a
            // full screen state are left alone.
            if (frame.isMinimized() || frame.isMaximized()) {
                frame.showNormal();
                internal::restoreNormalFrame(*record);
            } else {
                frame.show();
            }
            break;
        }
    });
    if (mode != ShowMode::hide) {
        record->client->setFocus();
        // A window that was hidden needs its whole client area painted. One already visible keeps
        // just the area it had marked.
        if (!wasVisible)
            record->invalid += record->client->rect();
    }
    return wasVisible;
}

bool isMinimized(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record != nullptr && record->frame->isMinimized();
}

bool isMaximized(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record != nullptr && record->frame->isMaximized();
}

bool isVisible(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record != nullptr && record->frame->isVisible();
}

bool setFullScreen(WindowHandle window, bool on)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    // The menu bar is hidden before going full screen, so the client area gets its height too, and
    // it comes back on leaving.
    ownChange(*record, [on](QMainWindow& frame) {
        if (frame.menuBar() != nullptr)
            frame.menuBar()->setVisible(!on);
        if (on)
            frame.showFullScreen();
        else
            frame.showNormal();
    });
    return true;
}

bool isFullScreen(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record != nullptr && record->frame->isFullScreen();
}

WindowHandle activeWindow()
{
    // May be called before the toolkit is started, when no window can be active.
    if (QApplication::instance() == nullptr)
        return WindowHandle::none;
    const QWidget* active = QApplication::activeWindow();
    // Only the frames themselves are compared, so an active dialog yields none.
    for (const auto& [handle, record] : table().windows)
        if (record->frame.get() == active)
            return handle;
    return WindowHandle::none;
}

bool setActiveWindow(WindowHandle window)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr || record->frame == nullptr)
        return false;
    // This is a request to the window system, so true does not promise that the window is active
    // on return.
    record->frame->activateWindow();
    return true;
}

bool setWindowTitle(WindowHandle window, const std::string& utf8Title)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    record->frame->setWindowTitle(QString::fromStdString(utf8Title));
    return true;
}

// An empty string can mean an unknown window as well as an empty title.
std::string windowTitle(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record == nullptr ? std::string() : record->frame->windowTitle().toStdString();
}

bool setWindowIcon(WindowHandle window, const std::string& path)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    const QIcon icon(QString::fromStdString(path));
    // A null icon is refused and the present one stays.
    if (icon.isNull())
        return false;
    record->frame->setWindowIcon(icon);
    return true;
}

WindowSize clientSize(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return {};
    return WindowSize{record->client->width(), record->client->height()};
}

WindowRect clientRect(WindowHandle window)
{
    const WindowSize size = clientSize(window);
    return WindowRect{0, 0, size.width, size.height};
}

bool setClientSize(WindowHandle window, WindowSize size)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr || size.width <= 0 || size.height <= 0)
        return false;
    // The frame grows by what lies around the client area (menu bar, borders).
    const QSize extra = record->frame->size() - record->client->size();
    // With a client of 800 by 600 in a frame of 800 by 622, the extra is 0 by 22, so asking for
    // 1024 by 768 resizes the frame to 1024 by 790.
    record->frame->resize(size.width + extra.width(), size.height + extra.height());
    return true;
}

WindowRect windowRect(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record == nullptr ? WindowRect{} : fromQRect(record->frame->frameGeometry());
}

void invalidateWindow(WindowHandle window)
{
    if (internal::WindowRecord* record = internal::findWindow(window))
        record->invalid += record->client->rect();
}

void invalidateRect(WindowHandle window, const WindowRect& rect)
{
    // Clipped to the client area, so a rectangle wholly outside adds nothing and causes no
    // WM_PAINT.
    if (internal::WindowRecord* record = internal::findWindow(window))
        record->invalid += toQRect(rect).intersected(record->client->rect());
}

void validateWindow(WindowHandle window)
{
    if (internal::WindowRecord* record = internal::findWindow(window))
        record->invalid = QRegion();
}

bool hasInvalidArea(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record != nullptr && !record->invalid.isEmpty();
}

WindowRect beginPaint(WindowHandle window)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return {};
    // Taken before the region is cleared. One rectangle has to cover everything: areas (0,0,10,10)
    // and (90,90,100,100) give (0,0,100,100). Anything invalidated after this call leads to a new
    // WM_PAINT.
    const QRect bounds = record->invalid.boundingRect();
    record->invalid = QRegion();
    return fromQRect(bounds);
}

void updateWindow(WindowHandle window)
{
    // The message runs the procedure before this returns. The handle is looked up afresh
    // afterwards, so the procedure may destroy the window.
    if (hasInvalidArea(window) && isVisible(window))
        sendMessage(window, WM_PAINT, 0, 0);
    // Clears the area even if the procedure did not call beginPaint. A hidden window loses its
    // area too, but showWindow marks the whole client area when it appears.
    validateWindow(window);
}

WindowPixels windowPixels(WindowHandle window)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return {};
    QImage& image = record->client->image();
    // The pointer leads straight into the client image, not to a copy, so it must be fetched again
    // once that image is replaced or the window destroyed. Step from row to row by strideBytes.
    return WindowPixels{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine())};
}

void showWindowPixels(WindowHandle window, const WindowRect& rect)
{
    if (internal::WindowRecord* record = internal::findWindow(window))
        record->client->flush(toQRect(rect));
}

void showWindowPixelsNow(WindowHandle window, const WindowRect& rect)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return;
    const QRect r = toQRect(rect).intersected(record->client->rect());
    record->client->flush(r);
    // repaint paints within this call, where update would wait for the event loop.
    if (!r.isEmpty() && record->client->isVisible())
        record->client->repaint(r);
    // Hands the painted picture to the window system now; input stays queued in the toolkit.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SystemMetrics systemMetrics()
{
    ensureToolkit();
    SystemMetrics m;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m.screenWidth = screen->geometry().width();
        m.screenHeight = screen->geometry().height();
        // The virtual geometry spans all screens of the desktop, so with several screens it can be
        // larger than the primary one.
        const QRect all = screen->virtualGeometry();
        m.virtualScreenWidth = all.width();
        m.virtualScreenHeight = all.height();
    }
    const QStyle* style = QApplication::style();
    // The style supplies the border and caption sizes; 4 and 24 stand in when there is none.
    m.frameWidth = style != nullptr ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 4;
    m.frameHeight = m.frameWidth;
    m.captionHeight = style != nullptr ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 24;
    // A menu bar that is never shown, made just to ask for its preferred height.
    QMenuBar probe;
    m.menuHeight = probe.sizeHint().height();
    return m;
}

bool changeDisplayMode(int width, int height)
{
    // Only reports the refused size; the false result leaves going full screen to the caller.
    std::fprintf(stderr, "zarvonne: display mode %dx%d not changed: unsupported, using full screen instead\n",
                 width, height);
    return false;
}

std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t)
{
    switch (message) {
    // Closing means destroying unless the window's own procedure handles WM_CLOSE and does not
    // pass it on here.
    case WM_CLOSE:
        destroyWindow(window);
        return 0;
    case WM_PAINT:
        // Without this the area would stay invalid and paintMessage would offer WM_PAINT again and
        // again.
        validateWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a WM_SYSCOMMAND value are used by the system and must be masked off
        // before comparing: 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: showWindow(window, ShowMode::maximized); break;
        case SC_MINIMIZE: showWindow(window, ShowMode::minimized); break;
        case SC_RESTORE: showWindow(window, ShowMode::restore); break;
        // Goes through WM_CLOSE instead of destroying directly, so the window's procedure can
        // still refuse.
        case SC_CLOSE: sendMessage(window, WM_CLOSE, 0, 0); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace platform
