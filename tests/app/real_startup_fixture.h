// The program as main() starts it, inside the test process over the offscreen toolkit: the same
// start-up (folders found from the built program's path, the fonts, skins and generated art it
// finds there, the player's options and a document folder in a temporary home), the real window
// procedure and the program's own dialogs. Tests read the window's pixels as the player sees them;
// a fixture that set up fonts or pictures itself would prove the drawing code, not the program.
#pragma once

#include "app/main_window_proc.h"
#include "app/program_startup.h"
#include "app/program_states.h"
#include "app/shell_settings.h"
#include "files/program_folders.h"
#include "fonts/game_font.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "platform/images.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/surface.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

class RealStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureToolkit();
        platform::clearMessageQueue();
        workingFolder_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home_ = std::filesystem::temp_directory_path() /
                (std::string("zarvonne-real-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        savedRoot_ = documentsRoot();
        // What main() sets from the toolkit's documents folder, in a home of the test's own.
        setDocumentsRoot((home_ / "Documents").string());
    }

    void TearDown() override
    {
        platform::killTimer(mainWindow, kIdleStepTimer);
        if (started_)
            endProgram();
        started_ = false;
        if (platform::isWindow(mainWindow))
            platform::destroyWindow(mainWindow);
        mainWindow = platform::WindowHandle::none;
        releaseScreenBuffers();
        platform::clearMessageQueue();
        programState = kStateEntryScreen;
        startingUp = true;
        skipLeavePrompt = false;
        shellOptions = ShellOptions{};
        setDocumentsRoot(savedRoot_);
        std::filesystem::current_path(workingFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    static std::string sampleScenario() { return std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce"; }

    // Started as a player starts `zarvonne --play "<sample>"`: the start-up, then the queue handled
    // until the game is in play. Call through ASSERT_NO_FATAL_FAILURE.
    void startPlayingSample()
    {
        ASSERT_TRUE(std::filesystem::exists(sampleScenario()));
        ASSERT_TRUE(startProgram(ProgramRequest{ZARVONNE_PROGRAM_FILE, "--play \"" + sampleScenario() + "\""}));
        started_ = true;
        // A question the start asks would wait for the player: it is answered with Escape.
        whenIdle([this] { answerStartQuestions(); });
        for (int i = 0; i < 20 && programState != kStatePlay; ++i)
            handlePending();
        platform::killTimer(mainWindow, kIdleStepTimer);
        handlePending();
        ASSERT_EQ(programState, kStatePlay);
        // The dialogs answer keys and clicks only in the active window; the offscreen toolkit
        // activates the shown window as its events run.
        // Under an X server without a window manager nothing activates it: the test asks, as a click would.
        platform::Message m;
        for (int i = 0; i < 20 && platform::activeWindow() != mainWindow; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        if (platform::activeWindow() != mainWindow)
            platform::setActiveWindow(mainWindow);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (platform::activeWindow() != mainWindow && std::chrono::steady_clock::now() < deadline) {
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(platform::activeWindow(), mainWindow);
    }

    // What the queue holds, handled as the message loop handles it, without waiting.
    static void handlePending()
    {
        platform::Message m;
        for (int i = 0; i < 2000 && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE);
             ++i) {
            platform::translateMessage(m);
            platform::dispatchMessage(m);
        }
    }

    static std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
    {
        return platform::sendMessage(mainWindow, message, wParam, lParam);
    }
    // The mouse moved to a client point, as the window gets it.
    static void moveMouseTo(int x, int y)
    {
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        send(platform::WM_MOUSEMOVE, 0, platform::makeLParam(x, y));
    }

    // Runs `step` once the program waits for input with nothing queued: also inside the own loop
    // of a modal dialog, which is how a test sees and answers one.
    void whenIdle(std::function<void()> step)
    {
        idleStep_ = std::move(step);
        platform::setTimer(mainWindow, kIdleStepTimer, 10,
                           [this](platform::WindowHandle window, std::uint32_t id, std::uint32_t) {
                               platform::killTimer(window, id);
                               const std::function<void()> run = std::move(idleStep_);
                               idleStep_ = nullptr;
                               if (run)
                                   run();
                           });
    }

    static std::shared_ptr<BaseDialog> topDialog()
    {
        return dialogStack().empty() ? nullptr : dialogStack().back();
    }

    // The window's pixels as shown, kept as a PNG when the run asks for pictures.
    static platform::Surface windowPicture(const std::string& name)
    {
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        platform::Surface picture(w.width, w.height);
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
                picture.setPixelAt(x, y, reinterpret_cast<const std::uint32_t*>(
                                             reinterpret_cast<const char*>(w.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * w.strideBytes)[x]);
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            platform::savePng(picture, (std::filesystem::path(folder) / (name + ".png")).string());
        }
        return picture;
    }

    // Pixels of the rectangle within `tolerance` of a colour in each channel.
    static int pixelsNear(const platform::Surface& picture, const platform::Rect& area, platform::ColorRef colour,
                          int tolerance)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const platform::ColorRef c = picture.colorAt(x, y);
                if (std::abs(platform::getR(c) - platform::getR(colour)) <= tolerance &&
                    std::abs(platform::getG(c) - platform::getG(colour)) <= tolerance &&
                    std::abs(platform::getB(c) - platform::getB(colour)) <= tolerance)
                    ++count;
            }
        return count;
    }

    // The client rectangle of a dialog's component.
    static platform::Rect screenRectOf(const BaseDialog& dialog, const BaseComponent& c)
    {
        return platform::Rect::fromSize(dialog.root->originX + c.left(), dialog.root->originY + c.top(),
                                        c.effectiveWidth(), c.effectiveHeight());
    }

    // Every text a dialog holds shows in the picture: pixels of its font's colour inside its
    // rectangle. A picture without letters where a text belongs fails; returns the texts seen.
    static std::vector<std::string> expectTextsShown(const platform::Surface& picture, const BaseDialog& dialog,
                                                     const std::string& when)
    {
        std::vector<std::string> seen;
        if (dialog.root == nullptr) {
            ADD_FAILURE() << when << ": the dialog has no components";
            return seen;
        }
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            const auto* text = dynamic_cast<const TextComponent*>(c.get());
            if (text == nullptr || !text->visible || text->text.find_first_not_of(' ') == std::string::npos ||
                text->font == nullptr)
                return nullptr;
            // A text drawn in the font's alternate colour (a highlighted row) is looked for in it.
            const bool alternate = text->font->useAlternateTextColor;
            text->font->useAlternateTextColor = text->useAltColour;
            const platform::ColorRef colour = text->font->textColorFor(text->colourMode);
            text->font->useAlternateTextColor = alternate;
            const int pixels = pixelsNear(picture, screenRectOf(dialog, *text), colour, 40);
            EXPECT_GE(pixels, 4) << when << ": \"" << text->text << "\" shows no letters in its colour";
            seen.push_back(text->text);
            return nullptr;
        });
        return seen;
    }

    // How much of the rectangle equals the same place of another picture, 0 to 1.
    static double sameShare(const platform::Surface& a, const platform::Surface& b, const platform::Rect& area)
    {
        const platform::Rect r = area.intersected(a.bounds()).intersected(b.bounds());
        if (r.isEmpty())
            return 0;
        int same = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                same += a.colorAt(x, y) == b.colorAt(x, y) ? 1 : 0;
        return static_cast<double>(same) / (static_cast<double>(r.width()) * r.height());
    }

    static platform::Rect boxOf(const BaseDialog& dialog)
    {
        const BaseDialog::Box b = dialog.rootBox();
        return platform::Rect::fromSize(b.left, b.top, b.width, b.height);
    }

    std::filesystem::path home_;
    // Modal dialogs the start opened and the fixture closed, by id.
    std::vector<int> startQuestions;

    // Every modal dialog that comes to the top is answered with Escape until stopIdleSteps.
    void answerStartQuestions()
    {
        if (const auto top = topDialog(); top != nullptr && top->modal) {
            startQuestions.push_back(top->dialogId());
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
        }
        whenIdle([this] { answerStartQuestions(); });
    }
    void stopIdleSteps() { platform::killTimer(mainWindow, kIdleStepTimer); }
    // Started as a player starts the program with no file: ended again on tear-down.
    bool startWithoutFile()
    {
        started_ = startProgram(ProgramRequest{ZARVONNE_PROGRAM_FILE, ""});
        return started_;
    }

private:
    static constexpr std::uint32_t kIdleStepTimer = 0x5E7;

    bool started_ = false;
    std::function<void()> idleStep_;
    std::filesystem::path workingFolder_;
    std::string savedRoot_;
};

#endif
