// Desktop services: documents opened only as existing files, and waits that paint but take no input.
#include "platform/desktop_services.h"

#include "platform_fixture.h"

#include <filesystem>

namespace platform::testing {
namespace {

using DesktopServicesTest = PlatformTest;

// Checks that opening a document is refused unless the path names an existing file, and that
// waiting or painting at once leaves the message queue alone. The window tests record what reaches
// the window procedure, post a message, and then expect that record to stay empty.
TEST_F(DesktopServicesTest, OpenWithDesktop_RefusesWhatIsNoExistingFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The refused texts are an empty path, a missing file, a folder that does exist, and a file
    // name with shell syntax behind it.
    for (const std::string& path : {std::string(), std::string("/nonexistent/manual.pdf"), folder.string(),
                                    std::string("manual.pdf; rm -rf ~")})
        EXPECT_FALSE(openWithDesktop(path)) << path;
}

TEST_F(DesktopServicesTest, SleepWhilePainting_AdvancesTheClockAndDispatchesNothing)
{
    std::vector<std::uint32_t> seen;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
        seen.push_back(m);
        return std::intptr_t{0};
    });
    // Messages that arrived while the window was being made are dropped, so whatever is seen later
    // comes from the wait.
    seen.clear();
    postMessage(w, WM_USER + 5);
    const std::uint32_t start = tickCount();
    sleepWhilePainting(40);
    EXPECT_EQ(tickCount(), start + 40);
    EXPECT_TRUE(seen.empty());
    // The posted message is neither delivered nor lost: it still waits in the queue.
    EXPECT_EQ(pendingMessageCount(), 1);
}

TEST_F(DesktopServicesTest, ShowWindowPixelsNow_PaintsWithoutDispatching)
{
    std::vector<std::uint32_t> seen;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
        seen.push_back(m);
        return std::intptr_t{0};
    });
    showWindow(w, ShowMode::normal);
    seen.clear();
    postMessage(w, WM_USER + 6);
    const WindowPixels pixels = windowPixels(w);
    ASSERT_NE(pixels.pixels, nullptr);
    pixels.pixels[0] = 0xFF123456u;
    showWindowPixelsNow(w, WindowRect{0, 0, 4, 4});
    // A handle that names no window made here must be passed over quietly.
    showWindowPixelsNow(WindowHandle{9999}, WindowRect{0, 0, 4, 4});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(windowPixels(w).pixels[0], 0xFF123456u);
}

}  // namespace
}  // namespace platform::testing
