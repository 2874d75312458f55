// The message queue of the program's thread: posted and input messages, quit, paint and timers.
#include "platform/message_queue.h"

#include "platform/layer_internals.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>

namespace platform {

namespace {

struct QueueState {
    std::deque<Message> posted;
    std::deque<Message> input;
    std::deque<Message> scripted;
    bool quitPending = false;
    int quitCode = 0;
};

// Never destroyed: objects torn down at exit (panels, dialogs) still post their redraws, and a
// queue made after them would otherwise be gone first.
QueueState& queue()
{
    static auto* state = new QueueState();
    return *state;
}

bool matches(const Message& m, WindowHandle window, std::uint32_t first, std::uint32_t last)
{
    return (window == WindowHandle::none || m.window == window)
        && internal::messageInRange(m.message, first, last);
}

bool takeFrom(std::deque<Message>& from, WindowHandle window, std::uint32_t first, std::uint32_t last,
              bool remove, Message& out)
{
    const auto it = std::find_if(from.begin(), from.end(),
                                 [&](const Message& m) { return matches(m, window, first, last); });
    if (it == from.end())
        return false;
    out = *it;
    if (remove)
        from.erase(it);
    return true;
}

// One look at everything that can give a message, in the order the loops rely on.
bool takeNext(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last, bool remove)
{
    QueueState& q = queue();
    if (takeFrom(q.posted, window, first, last, remove, out))
        return true;
    if (q.quitPending && internal::messageInRange(WM_QUIT, first, last)) {
        out = Message{WindowHandle::none, WM_QUIT, static_cast<std::uintptr_t>(q.quitCode), 0, tickCount(), 0};
        if (remove)
            q.quitPending = false;
        return true;
    }
    if (takeFrom(q.input, window, first, last, remove, out)) {
        if (remove)
            internal::inputTaken(out);
        return true;
    }
    if (internal::messageInRange(WM_PAINT, first, last) && internal::paintMessage(window, out))
        return true;
    return internal::timerMessage(window, first, last, remove, out);
}

// Hands the next scripted message to the input queue, as if it had just arrived.
bool feedScript()
{
    QueueState& q = queue();
    if (q.scripted.empty())
        return false;
    Message m = q.scripted.front();
    q.scripted.pop_front();
    internal::queueInput(m);
    return true;
}

// Processes the toolkit's pending events; our own handlers only queue messages from them.
void pumpToolkit()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Blocks in the toolkit until an event arrives or the next timer is due.
void waitForToolkit(std::optional<std::uint64_t> due)
{
    ensureToolkit();
    // Guarded: the timer goes with the application object when the toolkit is shut down.
    static QPointer<QTimer> wake;
    if (wake.isNull()) {
        wake = new QTimer(QCoreApplication::instance());
        wake->setSingleShot(true);
    }
    if (due) {
        const std::uint64_t now = tickCount64();
        const std::uint64_t wait = *due > now ? *due - now : 0;
        wake->start(static_cast<int>(std::min<std::uint64_t>(wait, 60000)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake->stop();
}

}  // namespace

namespace internal {

bool messageInRange(std::uint32_t message, std::uint32_t first, std::uint32_t last)
{
    if (first == 0 && last == 0)
        return true;
    return message >= first && message <= last;
}

void queueInput(const Message& message)
{
    Message m = message;
    if (m.time == 0)
        m.time = tickCount();
    inputArrived(m);
    auto& input = queue().input;
    // The newest mouse position replaces an unread move, so a slow handler is not flooded.
    if (m.message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE
        && input.back().window == m.window) {
        input.back() = m;
        return;
    }
    input.push_back(m);
}

}  // namespace internal

namespace {
std::function<void()>& testIdleHook()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setTestIdleHook(std::function<void()> hook)
{
    testIdleHook() = std::move(hook);
}

bool getMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last)
{
    for (;;) {
        if (takeNext(out, window, first, last, true))
            return out.message != WM_QUIT;
        pumpToolkit();
        if (takeNext(out, window, first, last, true))
            return out.message != WM_QUIT;
        if (feedScript())
            continue;
        internal::beforeWait();
        const auto due = internal::nextTimerDue();
        if (testClockOn() && !due && testIdleHook()) {
            testIdleHook()();
            if (takeNext(out, window, first, last, true))
                return out.message != WM_QUIT;
            out = Message{};
            out.message = WM_QUIT;
            return false;
        }
        if (testClockOn() && due) {
            // Under the test clock nothing would ever become due by waiting: move time on.
            if (*due > tickCount64())
                advanceTestClock(*due - tickCount64());
            continue;
        }
        waitForToolkit(testClockOn() ? std::nullopt : due);
    }
}

bool peekMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 std::uint32_t removeFlags)
{
    pumpToolkit();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (takeNext(out, window, first, last, remove))
        return true;
    if (feedScript())
        return takeNext(out, window, first, last, remove);
    return false;
}

bool postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (window != WindowHandle::none && !internal::windowExists(window))
        return false;
    queue().posted.push_back(Message{window, message, wParam, lParam, tickCount(), 0});
    return true;
}

std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    bool found = false;
    return internal::callWindowProc(window, message, wParam, lParam, found);
}

std::intptr_t dispatchMessage(const Message& message)
{
    if (message.message == WM_TIMER) {
        // A copy: the callback may kill or replace its own timer.
        const TimerCallback callback =
            internal::timerCallback(message.window, static_cast<std::uint32_t>(message.wParam));
        if (callback) {
            callback(message.window, static_cast<std::uint32_t>(message.wParam), message.time);
            return 0;
        }
    }
    if (message.window == WindowHandle::none)
        return 0;
    bool found = false;
    const std::intptr_t result =
        internal::callWindowProc(message.window, message.message, message.wParam, message.lParam, found);
    // A WM_PAINT handler that forgot to validate would otherwise be handed WM_PAINT forever.
    if (message.message == WM_PAINT && found)
        defWindowProc(message.window, WM_PAINT, 0, 0);
    return result;
}

bool translateMessage(const Message& message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || message.character == 0)
        return false;
    const std::uint32_t charMessage = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    queue().posted.push_back(
        Message{message.window, charMessage, message.character, message.lParam, tickCount(), 0});
    return true;
}

void postQuitMessage(int exitCode)
{
    queue().quitPending = true;
    queue().quitCode = exitCode;
}

LoopEnd runNestedLoop(const std::function<bool(const Message&)>& done)
{
    Message m;
    for (;;) {
        if (!getMessage(m)) {
            // The outer loop must see the quit as well, or the program would not end.
            postQuitMessage(static_cast<int>(m.wParam));
            return LoopEnd::quit;
        }
        translateMessage(m);
        dispatchMessage(m);
        if (done && done(m))
            return LoopEnd::condition;
    }
}

int pendingMessageCount()
{
    return static_cast<int>(queue().posted.size() + queue().input.size());
}

void appendScriptedInput(const Message& message)
{
    queue().scripted.push_back(message);
}

void clearMessageQueue()
{
    QueueState& q = queue();
    q.posted.clear();
    q.input.clear();
    q.scripted.clear();
    q.quitPending = false;
    q.quitCode = 0;
}

}  // namespace platform
