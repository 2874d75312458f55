// Tests of the toolkit's events turned into messages: keys and characters, clicks, wheel, close.
#include "platform/input_state.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "platform_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Sends made-up Qt events straight to a window's client widget and checks the Windows-style
// messages, key states and cursor position that result. The fixture owns one window with default
// handling, and its helpers build the key and mouse events; a test sends some, drains the queue
// and compares numbers and parameters. Draining also changes state, since keyState moves on as
// messages are taken while asyncKeyState follows the events themselves. The later tests turn to
// closing, painting and resizing, some with a window procedure of their own.
class WindowEventsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = makeWindow();
        client = clientWidget(window);
        // A fatal failure in SetUp makes gtest skip the test body, so no event is sent to a null
        // widget.
        ASSERT_NE(client, nullptr);
        drain();  // the creation's own messages
    }

    // The text is passed separately from the key because the two need not agree: a test can leave
    // it empty or give a control character.
    void key(QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods, const QString& text)
    {
        QKeyEvent event(type, qtKey, mods, text);
        QApplication::sendEvent(client, &event);
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // Qt wants the buttons held after the event: the pressed one on a press, none on a
        // release. The helper therefore models one button at a time.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The point is in client coordinates; the global position is derived from it so that both
        // agree wherever the window lies.
        QMouseEvent event(type, QPointF(at), QPointF(client->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(client, &event);
    }

    // The test clock does not move during a click, so two calls in a row at nearly the same point
    // count as a double click unless the test advances the clock between them.
    void click(Qt::MouseButton button, QPoint at)
    {
        mouse(QEvent::MouseButtonPress, button, at);
        mouse(QEvent::MouseButtonRelease, button, at);
    }

    WindowHandle window{};
    QWidget* client = nullptr;
};

TEST_F(WindowEventsTest, KeyPressGivesKeyDownThenCharThenKeyUp)
{
    // One key press and release with the expected result. A vk of 0 means that no message may come
    // at all, while a character of 0 still expects the key down and key up.
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers mods;
        QString text;
        int vk;
        std::uint32_t character;  // 0: no WM_CHAR
    };
    // The character is not always a copy of Qt's text: Return without text still gives 13, Ctrl+c
    // gives 3, and Delete gives none although its text is 0x7f. A shifted sign keeps the code of
    // its key on a US keyboard, so the question mark shares VK_OEM_2 with the slash, and the caret
    // comes from '6'.
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), VK_RETURN, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), VK_RETURN, 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), VK_ESCAPE, 27},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), VK_BACK, 8},
        {"Enter without text", Qt::Key_Return, Qt::NoModifier, QString(), VK_RETURN, 13},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), VK_TAB, 9},
        {"a", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 'A', 'a'},
        {"Shift+z", Qt::Key_Z, Qt::ShiftModifier, QStringLiteral("Z"), 'Z', 'Z'},
        {"Ctrl+c", Qt::Key_C, Qt::ControlModifier, QString(), 'C', 3},
        {"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), VK_SPACE, ' '},
        {"slash", Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"), VK_OEM_2, '/'},
        {"question mark", Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"), VK_OEM_2, '?'},
        {"caret", Qt::Key_AsciiCircum, Qt::ShiftModifier, QStringLiteral("^"), '6', '^'},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), VK_NUMPAD0 + 5, '5'},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), VK_ADD, '+'},
        {"minus", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), VK_OEM_MINUS, '-'},
        {"umlaut", Qt::Key_Odiaeresis, Qt::NoModifier, QStringLiteral("\u00f6"), 0, 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString(), VK_LEFT, 0},
        {"F12", Qt::Key_F12, Qt::NoModifier, QString(), VK_F12, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), VK_DELETE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(QEvent::KeyPress, c.qtKey, c.mods, c.text);
        key(QEvent::KeyRelease, c.qtKey, c.mods, c.text);
        // Emptied for each row, so that messages of one case cannot be counted in the next.
        const std::vector<Message> got = drain();
        if (c.vk == 0) {
            // A key without a code of its own (a layout's extra letter) sends nothing.
            EXPECT_TRUE(got.empty());
            continue;
        }
        std::vector<std::uint32_t> expected{WM_KEYDOWN};
        if (c.character != 0)
            expected.push_back(WM_CHAR);
        expected.push_back(WM_KEYUP);
        // Fatal on purpose: the checks below index into the messages and rely on this exact
        // sequence. A mismatch ends the whole test, and the remaining rows are not run.
        ASSERT_EQ(numbersOf(got), expected);
        EXPECT_EQ(got.front().wParam, static_cast<std::uintptr_t>(c.vk));
        EXPECT_EQ(got.back().wParam, static_cast<std::uintptr_t>(c.vk));
        if (c.character != 0) {
            EXPECT_EQ(got[1].wParam, c.character);
        }
        EXPECT_EQ(got.back().lParam & 0xC0000000, 0xC0000000);  // released, was down
    }
}

TEST_F(WindowEventsTest, AltCombinationsAreSystemKeys)
{
    // Alt is given only as a modifier, without a key event of its own, so just the three messages
    // for X come out, each in its system form.
    key(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    key(QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    EXPECT_EQ(numbersOf(drain()), (std::vector<std::uint32_t>{WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}));
}

TEST_F(WindowEventsTest, KeyStateFollowsTheQueueAndAsyncStateTheNewestEvent)
{
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    EXPECT_TRUE(isKeyDown(asyncKeyState(VK_SHIFT)));
    EXPECT_FALSE(isKeyDown(keyState(VK_SHIFT)));  // its message is not taken yet
    Message m;
    ASSERT_TRUE(peekMessage(m, window, 0, 0, PM_REMOVE));
    EXPECT_TRUE(isKeyDown(keyState(VK_SHIFT)));
    // The event does not say which Shift key was pressed; it counts as the left one as well as the
    // general code.
    EXPECT_TRUE(isKeyDown(keyState(VK_LSHIFT)));
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, QString());
    EXPECT_FALSE(isKeyDown(asyncKeyState(VK_SHIFT)));
    drain();
    EXPECT_FALSE(isKeyDown(keyState(VK_SHIFT)));
}

TEST_F(WindowEventsTest, CapsLockTogglesOnEachPress)
{
    // An odd number of presses leaves the toggle on: on, off, on.
    for (int i = 0; i < 3; ++i) {
        key(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, QString());
        key(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier, QString());
    }
    // keyState changes only as messages are taken, so the queue has to be emptied before the
    // toggle is read.
    drain();
    // The low bit is the toggle and is separate from the down state, which the last release has
    // cleared.
    EXPECT_EQ(keyState(VK_CAPITAL) & 1, 1);
    EXPECT_FALSE(isKeyDown(keyState(VK_CAPITAL)));
}

TEST_F(WindowEventsTest, DoubleClickComesInWindowsOrder)
{
    click(Qt::LeftButton, QPoint(40, 30));
    // One pixel away and at the same clock time, this is near enough to pair. Its press arrives as
    // WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, not in addition to it.
    click(Qt::LeftButton, QPoint(41, 30));
    click(Qt::LeftButton, QPoint(41, 30));  // a third click starts a new pair
    const std::vector<Message> got = drain();
    EXPECT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                          WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(signedLoWord(got[0].lParam), 40);
    EXPECT_EQ(signedHiWord(got[0].lParam), 30);
    EXPECT_EQ(loWord(got[0].wParam) & MK_LBUTTON, MK_LBUTTON);
    // wParam gives the buttons held after the event, so the release no longer carries its own
    // button.
    EXPECT_EQ(loWord(got[1].wParam) & MK_LBUTTON, 0u);
}

TEST_F(WindowEventsTest, SlowSecondClickOrOtherButtonIsNoDoubleClick)
{
    click(Qt::RightButton, QPoint(10, 10));
    // One millisecond past Qt's limit, so the second right press is a plain one. The left click
    // after it comes at once and at the same point, but a different button starts afresh.
    advanceTestClock(static_cast<std::uint64_t>(QApplication::doubleClickInterval()) + 1);
    click(Qt::RightButton, QPoint(10, 10));
    click(Qt::LeftButton, QPoint(10, 10));
    EXPECT_EQ(numbersOf(drain()), (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN,
                                                              WM_RBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowEventsTest, ShiftHeldSinceBeforeTheWindowHadTheKeyboardCountsForAClick)
{
    // No key event for Shift is sent here; the modifiers of the mouse press are the only sign that
    // it is held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, 8), QPointF(client->mapToGlobal(QPoint(8, 8))),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(client, &press);
    EXPECT_TRUE(isKeyDown(asyncKeyState(VK_SHIFT)));
    Message m;
    // The click is the first message in the queue: correcting the Shift state must not put a key
    // message before it.
    ASSERT_TRUE(peekMessage(m, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_LBUTTONDOWN);
    EXPECT_EQ(loWord(m.wParam) & (MK_SHIFT | MK_LBUTTON), MK_SHIFT | MK_LBUTTON);
    EXPECT_TRUE(isKeyDown(keyState(VK_SHIFT)));
    // The release reports no modifiers, which has to clear Shift again although no key release
    // ever came.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(8, 8), QPointF(client->mapToGlobal(QPoint(8, 8))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &release);
    drain();
    EXPECT_FALSE(isKeyDown(keyState(VK_SHIFT)));
}

TEST_F(WindowEventsTest, ButtonStateIsSeenByPollsBeforeItsMessageIsTaken)
{
    mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
    EXPECT_TRUE(isKeyDown(asyncKeyState(VK_RBUTTON)));
    // The press message is still in the queue, yet the release must already show in the polled
    // state.
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(isKeyDown(asyncKeyState(VK_RBUTTON)));
}

TEST_F(WindowEventsTest, WheelAndExtraButtons)
{
    // One wheel notch is 120. The 240 has to stay a single message with the larger delta, not be
    // split into two.
    for (int delta : {120, -120, 240}) {
        QWheelEvent event(QPointF(20, 20), QPointF(client->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &event);
    }
    mouse(QEvent::MouseButtonPress, Qt::BackButton, QPoint(1, 1));
    mouse(QEvent::MouseButtonRelease, Qt::BackButton, QPoint(1, 1));
    mouse(QEvent::MouseButtonPress, Qt::ForwardButton, QPoint(1, 1));
    const std::vector<Message> got = drain();
    ASSERT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_XBUTTONDOWN,
                                                          WM_XBUTTONUP, WM_XBUTTONDOWN}));
    // The high word is unsigned, so the cast is needed for downward turns: -120 is stored as
    // 0xFF88.
    EXPECT_EQ(static_cast<std::int16_t>(hiWord(got[0].wParam)), 120);
    EXPECT_EQ(static_cast<std::int16_t>(hiWord(got[1].wParam)), -120);
    EXPECT_EQ(static_cast<std::int16_t>(hiWord(got[2].wParam)), 240);
    // Both extra buttons share the same message numbers, and the high word tells them apart: index
    // 3 is the back press, index 5 the forward press.
    EXPECT_EQ(hiWord(got[3].wParam), XBUTTON1);
    EXPECT_EQ(loWord(got[3].wParam) & MK_XBUTTON1, MK_XBUTTON1);
    EXPECT_EQ(hiWord(got[5].wParam), XBUTTON2);
}

TEST_F(WindowEventsTest, CursorPositionIsVirtualAndConverts)
{
    setCursorPos(WindowPoint{300, 200});
    EXPECT_EQ(cursorPos(), (WindowPoint{300, 200}));
    // Converted there and back, so the check does not depend on where the window lies on the
    // screen.
    const WindowPoint screen = clientToScreen(window, WindowPoint{10, 20});
    EXPECT_EQ(screenToClient(window, screen), (WindowPoint{10, 20}));
    QMouseEvent move(QEvent::MouseMove, QPointF(33, 44), QPointF(client->mapToGlobal(QPoint(33, 44))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    EXPECT_EQ(screenToClient(window, cursorPos()), (WindowPoint{33, 44}));
    const std::vector<Message> got = drain();
    // Just one message: the move event queues it, while the earlier setCursorPos adds none.
    ASSERT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_MOUSEMOVE}));
    EXPECT_EQ(got[0].lParam, makeLParam(33, 44));
}

TEST_F(WindowEventsTest, CloseBoxAsksTheProgramAndDefaultHandlingDestroys)
{
    // Closing the frame only queues WM_CLOSE. The window goes when that message is dispatched and
    // default handling destroys it, which leaves a program room to refuse.
    internal::findWindow(window)->frame->close();
    const std::vector<Message> got = drain();
    ASSERT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_CLOSE}));
    EXPECT_TRUE(isWindow(window));  // the close box itself changed nothing
    dispatchMessage(got[0]);
    EXPECT_FALSE(isWindow(window));
}

TEST_F(WindowEventsTest, ClosingAWindowWhoseDestroyQuitsEndsTheLoop)
{
    const WindowHandle main = makeWindow([](WindowHandle w, std::uint32_t msg, std::uintptr_t wp, std::intptr_t lp) {
        if (msg == WM_DESTROY) {
            postMessage(WindowHandle::none, WM_USER);  // wakes nested loops, as the shell does
            // Makes getMessage return false once the quit is reached, which ends the loop below;
            // the exit code 0 then arrives in wParam.
            postQuitMessage(0);
            return std::intptr_t{0};
        }
        // WM_CLOSE has to reach the default handling, or the window would not be destroyed and
        // WM_DESTROY would never come.
        return defWindowProc(w, msg, wp, lp);
    });
    showWindow(main, ShowMode::normal);
    internal::findWindow(main)->frame->close();
    Message m;
    int dispatched = 0;
    while (getMessage(m)) {
        translateMessage(m);
        dispatchMessage(m);
        ++dispatched;
    }
    EXPECT_FALSE(isWindow(main));
    EXPECT_EQ(m.wParam, 0u);
    // A loose upper limit, not an expected count: it catches a loop that goes on finding messages
    // after the window has closed.
    EXPECT_LT(dispatched, 20);
}

TEST_F(WindowEventsTest, ExposedAreaAsksForPaintButOwnFlushesDoNot)
{
    std::vector<WindowRect> painted;
    const WindowHandle w = makeWindow([&](WindowHandle window, std::uint32_t msg, std::uintptr_t, std::intptr_t) {
        if (msg == WM_PAINT)
            painted.push_back(beginPaint(window));
        return std::intptr_t{0};
    });
    showWindow(w, ShowMode::normal);
    // Lets Qt deliver the events of showing the window, so that the exposed area is known before
    // the queue is read.
    QApplication::processEvents();
    Message m;
    while (peekMessage(m, w, 0, 0, PM_REMOVE))
        dispatchMessage(m);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], clientRect(w));
    EXPECT_FALSE(hasInvalidArea(w));

    const WindowPixels pixels = windowPixels(w);
    ASSERT_NE(pixels.pixels, nullptr);
    pixels.pixels[0] = 0xFFFF0000u;
    // Showing pixels makes Qt repaint the widget. If that counted as exposure, each flush would
    // ask for another paint, and painting would never come to rest.
    showWindowPixels(w, WindowRect{0, 0, 1, 1});
    QApplication::processEvents();
    EXPECT_FALSE(hasInvalidArea(w));

    invalidateRect(w, WindowRect{5, 6, 15, 26});
    updateWindow(w);  // at once, not through the queue
    ASSERT_EQ(painted.size(), 2u);
    // Only the invalidated part is handed over, 10 wide and 20 high, not the whole client area.
    EXPECT_EQ(painted[1], (WindowRect{5, 6, 15, 26}));
}

TEST_F(WindowEventsTest, ResizeReportsTheNewClientSize)
{
    showWindow(window, ShowMode::normal);
    // Removes the messages of showing the window, so that an earlier WM_SIZE with the old size
    // cannot fail the check below.
    drain();
    ASSERT_TRUE(setClientSize(window, WindowSize{400, 300}));
    QApplication::processEvents();
    EXPECT_EQ(clientSize(window), (WindowSize{400, 300}));
    bool sawSize = false;
    // The number of WM_SIZE messages is left open, but there must be at least one, and each has to
    // carry the new size, width in the low word and height in the high word.
    for (const Message& m : drain())
        if (m.message == WM_SIZE) {
            sawSize = true;
            EXPECT_EQ(m.lParam, makeLParam(400, 300));
        }
    EXPECT_TRUE(sawSize);
}

}  // namespace
}  // namespace platform::testing
