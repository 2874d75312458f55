// Key and mouse-button state as polled by game code, the program's cursor position and capture.
#include "platform/input_state.h"

#include "platform/layer_internals.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/virtual_keys.h"
#include "platform/window_widgets.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include <array>

namespace platform {

namespace {

// Keeps two tables of pressed and toggled keys, one brought up to date as input arrives and one as
// the program takes messages from its queue, beside one cursor position and one capture holder.
// Each message passes through the same decoding for both tables, so they differ only in when they
// hear of it. Polling functions read one table or the other, and the internal functions at the end
// feed them. The state is one shared object with no locking, so its users have to stay on one
// thread.
struct KeyTable {
    std::array<bool, virtualKeyCount> down{};
    std::array<bool, virtualKeyCount> toggled{};
};

struct InputState {
    KeyTable async;   // newest input seen
    KeyTable queued;  // as of the last input message taken from the queue
    WindowPoint cursor;
    WindowHandle capture = WindowHandle::none;
};

// Built on first use, so it is ready even for a call made while other globals are being set up.
InputState& input()
{
    static InputState state;
    return state;
}

// Only these keys have a lasting on or off state besides being held.
bool isToggleKey(int vk)
{
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// The left/right keys behind a generic modifier, kept in step with it.
int sidedKey(int vk)
{
    // A generic modifier stands for its left key alone; the right one changes only through a
    // message that names it. Zero means there is no sided key.
    switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return 0;
    }
}

// Sets one key or button; codes outside 1 to virtualKeyCount - 1 are ignored.
void setKey(KeyTable& table, int vk, bool down)
{
    if (vk <= 0 || vk >= virtualKeyCount)
        return;
    // Only the change from up to down flips a toggle, so auto-repeat does not: down, down, up,
    // down flips it twice, on the first and the last. This must run before the new state is stored
    // below.
    if (down && !table.down[static_cast<std::size_t>(vk)] && isToggleKey(vk))
        table.toggled[static_cast<std::size_t>(vk)] = !table.toggled[static_cast<std::size_t>(vk)];
    table.down[static_cast<std::size_t>(vk)] = down;
    if (const int sided = sidedKey(vk))
        table.down[static_cast<std::size_t>(sided)] = down;
}

// What a message says about keys and buttons; false when it says nothing.
void apply(KeyTable& table, const Message& m)
{
    // A double-click message counts as a press because it takes the place of the second
    // button-down; without it the button would read as up while held.
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        setKey(table, static_cast<int>(m.wParam & 0xFF), true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        setKey(table, static_cast<int>(m.wParam & 0xFF), false);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: setKey(table, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: setKey(table, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: setKey(table, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: setKey(table, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: setKey(table, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: setKey(table, VK_MBUTTON, false); break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_XBUTTONUP:
        // One message serves both extra buttons, and the high word of wParam tells which.
        setKey(table, hiWord(m.wParam) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1, m.message != WM_XBUTTONUP);
        break;
    default:
        break;
    }
}

// Packs the two states as Windows does. The down bit is the sign bit, so a held key gives a
// negative number: held and toggled is 0x8001, or -32767.
std::int16_t answer(const KeyTable& table, int vk)
{
    if (vk <= 0 || vk >= virtualKeyCount)
        return 0;
    std::uint16_t bits = 0;
    if (table.down[static_cast<std::size_t>(vk)])
        bits |= 0x8000;
    if (table.toggled[static_cast<std::size_t>(vk)])
        bits |= 0x0001;
    return static_cast<std::int16_t>(bits);
}

bool isMouseMessage(std::uint32_t message)
{
    // The wheel is left out because Windows gives its position in screen coordinates, while the
    // other mouse messages use client coordinates, which inputArrived converts.
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL;
}

}  // namespace

std::int16_t keyState(int virtualKey)
{
    return answer(input().queued, virtualKey);
}

std::int16_t asyncKeyState(int virtualKey)
{
    // A busy loop polls this without taking messages; the release must still be seen.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return answer(input().async, virtualKey);
}

WindowPoint cursorPos()
{
    return input().cursor;
}

void setCursorPos(WindowPoint screen)
{
    // Stored first, so cursorPos gives the new position even where the real pointer does not move.
    input().cursor = screen;
    // The real warp is a courtesy: some displays refuse it, and nothing depends on it.
    if (QGuiApplication::instance() != nullptr && !isHeadless()
        && QGuiApplication::platformName() != QLatin1String("wayland"))
        QCursor::setPos(screen.x, screen.y);
}

WindowPoint clientToScreen(WindowHandle window, WindowPoint client)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    // With no such window, or one without a client widget, the point comes back unchanged, and the
    // caller gets no sign of it.
    if (record == nullptr || record->client == nullptr)
        return client;
    const QPoint p = record->client->mapToGlobal(QPoint(client.x, client.y));
    return WindowPoint{p.x(), p.y()};
}

WindowPoint screenToClient(WindowHandle window, WindowPoint screen)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr || record->client == nullptr)
        return screen;
    const QPoint p = record->client->mapFromGlobal(QPoint(screen.x, screen.y));
    return WindowPoint{p.x(), p.y()};
}

WindowHandle setCapture(WindowHandle window)
{
    // Only the holder is recorded here; no message is sent to the window that loses the capture.
    const WindowHandle previous = input().capture;
    input().capture = window;
    return previous;
}

void releaseCapture()
{
    input().capture = WindowHandle::none;
}

WindowHandle captureWindow()
{
    return input().capture;
}

void resetInputState()
{
    // The toggled states stay, as do cursor and capture: losing the keyboard does not switch Caps
    // Lock off.
    for (KeyTable* table : {&input().async, &input().queued}) {
        table->down.fill(false);
    }
}

namespace internal {

void inputArrived(const Message& message)
{
    // Only the newest-input table changes here; the queued one waits until inputTaken sees the
    // same message.
    apply(input().async, message);
    // A scripted mouse message moves the cursor as a real one would.
    if (isMouseMessage(message.message) && message.window != WindowHandle::none && findWindow(message.window) != nullptr)
        input().cursor = clientToScreen(message.window, WindowPoint{signedLoWord(message.lParam), signedHiWord(message.lParam)});
}

void inputTaken(const Message& message)
{
    apply(input().queued, message);
    // Mouse messages say which modifiers were held when they were made.
    if (isMouseMessage(message.message) || message.message == WM_MOUSEWHEEL) {
        // This corrects a modifier whose own key message never passed through the queue. The flags
        // sit in the low word, since a wheel message keeps its distance in the high one. Alt has
        // no such flag and is left alone.
        setKey(input().queued, VK_SHIFT, (loWord(message.wParam) & MK_SHIFT) != 0);
        setKey(input().queued, VK_CONTROL, (loWord(message.wParam) & MK_CONTROL) != 0);
    }
}

// Brings the newest-input table in line with modifier states reported from outside, except for
// skipKey, which keeps its present state. Only differences are written, and the queued table is
// not touched.
void syncModifiers(bool shift, bool control, bool alt, int skipKey)
{
    const struct {
        int vk;
        bool held;
    } modifiers[] = {{VK_SHIFT, shift}, {VK_CONTROL, control}, {VK_MENU, alt}};
    for (const auto& m : modifiers)
        if (m.vk != skipKey && input().async.down[static_cast<std::size_t>(m.vk)] != m.held)
            setKey(input().async, m.vk, m.held);
}

void trackCursor(WindowPoint screen)
{
    input().cursor = screen;
}

// Builds the flags from the newest input, in the same bit layout that inputTaken reads back into
// the queued table.
std::uint32_t mouseKeyFlags()
{
    const KeyTable& t = input().async;
    std::uint32_t flags = 0;
    if (t.down[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (t.down[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (t.down[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (t.down[VK_XBUTTON1]) flags |= MK_XBUTTON1;
    if (t.down[VK_XBUTTON2]) flags |= MK_XBUTTON2;
    if (t.down[VK_SHIFT]) flags |= MK_SHIFT;
    if (t.down[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

}  // namespace internal

}  // namespace platform
