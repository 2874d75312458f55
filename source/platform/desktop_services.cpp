// Opening documents through the desktop, and waits that keep the windows painted.
#include "platform/desktop_services.h"

#include "platform/platform_app.h"
#include "platform/timers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace platform {

// Hands existing regular files to the desktop's associated program, which is refused in headless
// mode, and provides a timed wait that keeps processing toolkit events.
bool openWithDesktop(const std::string& utf8Path)
{
    ensureToolkit();
    const QString path = QString::fromStdString(utf8Path);
    if (utf8Path.empty() || !QFileInfo(path).isFile())
        return false;
    if (isHeadless())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void sleepWhilePainting(std::uint32_t ms)
{
    if (testClockOn()) {
        advanceTestClock(ms);
        return;
    }
    const std::uint64_t end = tickCount64() + ms;
    for (;;) {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const std::uint64_t now = tickCount64();
        if (now >= end)
            return;
        // Naps of at most 10 ms let events be processed often, and the time left caps the last
        // one: with 3 ms to go it sleeps 3. The return above keeps the subtraction from wrapping.
        QThread::msleep(static_cast<unsigned long>(std::min<std::uint64_t>(end - now, 10)));
    }
}

}  // namespace platform
