// SIGINT and SIGTERM: an async-signal-safe flag and a self-pipe that wakes the message loop.
#include "platform/interrupt_signals.h"

#include "platform/message_queue.h"
#include "platform/messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;
int wakePipe[2] = {-1, -1};
WindowHandle interruptWindow = WindowHandle::none;
bool delivered = false;
QSocketNotifier* notifier = nullptr;

extern "C" void onInterruptSignal(int signal)
{
    if (caughtSignal != 0) {
        // The program is already ending (perhaps saving): a second request ends it now. Saves
        // replace the old file only when complete, so the old files stay whole.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caughtSignal = signal;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = saved;
}

void deliver()
{
    if (delivered || caughtSignal == 0 || interruptWindow == WindowHandle::none)
        return;
    if (postMessage(interruptWindow, WM_ENDSESSION, static_cast<std::uintptr_t>(caughtSignal)))
        delivered = true;
}

// A toolkit box (a file dialog, a question, an open menu) runs a loop of its own that never reads
// the program's queue: each is cancelled, so the program's loop gets the message and ends. The
// next box may open at once (a question after a cancelled file dialog), so this goes on from a
// timer while the program ends.
void closeToolkitBoxes()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    for (int i = 0; i < 16; ++i) {
        QWidget* box = QApplication::activePopupWidget();
        if (box == nullptr)
            box = QApplication::activeModalWidget();
        if (box == nullptr)
            break;
        box->close();
    }
}

// The pipe's reading end is watched from the toolkit's event loop, which the message loop waits in.
void watchWakePipe()
{
    if (notifier != nullptr || wakePipe[0] < 0 || QCoreApplication::instance() == nullptr)
        return;
    notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        deliver();
        closeToolkitBoxes();
        auto* again = new QTimer(QCoreApplication::instance());
        QObject::connect(again, &QTimer::timeout, [again] {
            if (interruptWindow == WindowHandle::none)
                again->deleteLater();
            else
                closeToolkitBoxes();
        });
        again->start(100);
    });
    QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
}

}  // namespace

void catchInterruptSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = onInterruptSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void setInterruptWindow(WindowHandle window)
{
    interruptWindow = window;
    watchWakePipe();
    deliver();
}

int caughtInterruptSignal()
{
    return caughtSignal;
}

}  // namespace platform
