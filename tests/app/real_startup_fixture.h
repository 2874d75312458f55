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
#include "dialogs/information/start_dialog.h"
#include "files/program_folders.h"
#include "fonts/game_font.h"
#include "graphics/presentation.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "platform/file_dialogs.h"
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
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <optional>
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
        stopProgram();
        shellOptions = ShellOptions{};
        setDocumentsRoot(savedRoot_);
        std::filesystem::current_path(workingFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    // The program ended as main() ends it, its window gone, ready to be started again in the same
    // home (what a second start of the program finds).
    void stopProgram()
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
    }

    static std::string sampleScenario() { return std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce"; }

    // Started as a player starts `zarvonne --play "<sample>"`: the start-up, then the queue handled
    // until the game is in play. `beforeFirstAnswer` runs once the queue is idle, before the
    // first question is answered. Call through ASSERT_NO_FATAL_FAILURE.
    void startPlayingSample(std::function<void()> beforeFirstAnswer = {})
    {
        ASSERT_TRUE(std::filesystem::exists(sampleScenario()));
        ASSERT_TRUE(startProgram(ProgramRequest{ZARVONNE_PROGRAM_FILE, "--play \"" + sampleScenario() + "\""}));
        started_ = true;
        // A question the start asks would wait for the player: it is answered with Escape.
        whenIdle([this, look = std::move(beforeFirstAnswer)] {
            if (look)
                look();
            answerStartQuestions();
        });
        for (int i = 0; i < 20 && programState != kStatePlay; ++i)
            handlePending();
        platform::killTimer(mainWindow, kIdleStepTimer);
        handlePending();
        ASSERT_EQ(programState, kStatePlay);
        activateWindow();
    }

    // The dialogs answer keys and clicks only in the active window; the offscreen toolkit
    // activates the shown window as its events run.
    // Under an X server without a window manager nothing activates it: the test asks, as a click would.
    static void activateWindow()
    {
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

    // Started as a player starts the program and opens the sample for editing from the entry
    // screen: the map editor over the scenario, the file chosen in the file dialog and every
    // question on the way answered with Escape. Call through ASSERT_NO_FATAL_FAILURE.
    void startEditingSample()
    {
        ASSERT_TRUE(std::filesystem::exists(sampleScenario()));
        ASSERT_TRUE(startWithoutFile());
        whenIdle([this] { answerStartQuestions(); });
        for (int i = 0; i < 20 && programState != kStateEntryScreen; ++i)
            handlePending();
        handlePending();
        ASSERT_EQ(programState, kStateEntryScreen);
        activateWindow();
        const std::string path = sampleScenario();
        platform::setFileDialogScript([path](const platform::FileDialogRequest&) { return std::optional(path); });
        send(platform::WM_COMMAND, kOpenScenarioCommand);
        platform::setFileDialogScript(nullptr);
        stopIdleSteps();
        handlePending();
        ASSERT_EQ(programState, kStateMapEditor);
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

    // A client point inside the hex, found through the screen's own hit test.
    static std::optional<platform::WindowPoint> screenPointOf(int column, int row)
    {
        for (int y = mapAreaRect.y; y < mapAreaRect.y + mapAreaRect.height; y += 2)
            for (int x = mapAreaRect.x; x < mapAreaRect.x + mapAreaRect.width; x += 2)
                if (hexUnderScreenPoint(x, y) == MapHex{column, row})
                    return platform::WindowPoint{x, y};
        return std::nullopt;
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
        // Row by row: the window is a few million pixels and most display tests take several pictures.
        for (int y = 0; y < w.height; ++y)
            std::memcpy(picture.row(y),
                        reinterpret_cast<const char*>(w.pixels) + static_cast<std::ptrdiff_t>(y) * w.strideBytes,
                        static_cast<std::size_t>(w.width) * sizeof(platform::Pixel));
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            platform::savePng(picture, (std::filesystem::path(folder) / (name + ".png")).string());
        }
        return picture;
    }

    // The visible components of type T in `dialog`, in drawing order; only those inside `under` when given.
    template <typename T>
    static std::vector<T*> visibleComponentsOf(const BaseDialog& dialog, const BaseComponent* under = nullptr)
    {
        std::vector<T*> found;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            auto* t = dynamic_cast<T*>(c.get());
            if (t == nullptr || !c->visible)
                return nullptr;
            for (const BaseComponent* p = c.get(); p != nullptr; p = p->parent)
                if (under == nullptr || p == under) {
                    found.push_back(t);
                    break;
                }
            return nullptr;
        });
        return found;
    }

    // A left click on the middle of a component of `dialog`, as the window gets it.
    static void clickOn(const BaseDialog& dialog, const BaseComponent& c)
    {
        const platform::Rect r = screenRectOf(dialog, c);
        const int x = r.left + r.width() / 2;
        const int y = r.top + r.height() / 2;
        moveMouseTo(x, y);
        send(platform::WM_LBUTTONDOWN, 1, platform::makeLParam(x, y));
        send(platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
    }

    // The screen presented and copied to the window, then its pixels (kept as `name`).
    static platform::Surface shown(const std::string& name)
    {
        presentScreen(true, false);
        copyScreenToWindow(true, true);
        handlePending();
        return windowPicture(name);
    }

    // The number of different colours in the rectangle: a picture has many, a plain panel few.
    static int coloursIn(const platform::Surface& picture, const platform::Rect& area)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        std::set<std::uint32_t> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(picture.colorAt(x, y));
        return static_cast<int>(colours.size());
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

    // Every text shows its letters when the dialog fits the window. Some dialogs (the editors' unit
    // dialog, the planner, the planned combats list) are wider than the offscreen window (about 800
    // pixels): there only the steps are checked, their letters on the wider Xvfb display.
    static void expectTextsShownWhereItFits(const platform::Surface& picture, const BaseDialog& dialog,
                                            const std::string& when)
    {
        const platform::Rect box = boxOf(dialog);
        if (box.left >= 0 && box.top >= 0 && box.right <= picture.width() && box.bottom <= picture.height())
            expectTextsShown(picture, dialog, when);
        else
            EXPECT_LT(picture.width(), 1024) << when << ": cut off by the window's edge";
    }

    // The dialog drawn in the window (kept as a picture): its texts show, it lies inside the
    // window, and it holds more than a plain fill.
    static platform::Surface expectDrawn(const BaseDialog& dialog, const std::string& name)
    {
        platform::Surface picture = shown(name);
        EXPECT_FALSE(expectTextsShown(picture, dialog, name).empty()) << name;
        // A dialog that fits the window is placed wholly inside it. The font editor is wider than
        // the 800-pixel offscreen screen's window; the display run's 1280 by 1024 holds it.
        const platform::Rect box = boxOf(dialog);
        if (box.width() <= picture.width() && box.height() <= picture.height()) {
            EXPECT_EQ(box.intersected(picture.bounds()), box) << name << " is cut off by the window edge";
        }
        EXPECT_GT(coloursIn(picture, box), 8) << name;
        return picture;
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

    // Nothing of the dialog lies beyond the window's client area: its box and every component.
    static void expectInsideTheWindow(const BaseDialog& dialog, const std::string& what)
    {
        const platform::Rect box = boxOf(dialog);
        const platform::WindowSize client = platform::clientSize(mainWindow);
        EXPECT_GE(box.left, 0) << what;
        EXPECT_GE(box.top, 0) << what;
        EXPECT_LE(box.right, client.width) << what << " is cut off at the right";
        EXPECT_LE(box.bottom, client.height) << what << " is cut off at the bottom";
        int outside = 0;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            const platform::Rect r = screenRectOf(dialog, *c);
            if (c->visible && (r.left < 0 || r.top < 0 || r.right > client.width || r.bottom > client.height))
                ++outside;
            return nullptr;
        });
        EXPECT_EQ(outside, 0) << what << ": components beyond the window's edge";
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
    // Started with no file and shown at its entry screen, the start dialog up and the window
    // active, as a player first sees it. Call through ASSERT_NO_FATAL_FAILURE.
    void startAtEntryScreen()
    {
        ASSERT_TRUE(startWithoutFile());
        for (int i = 0; i < 20 && dynamic_cast<StartDialog*>(topDialog().get()) == nullptr; ++i)
            handlePending();
        ASSERT_EQ(programState, kStateEntryScreen);
        ASSERT_NE(dynamic_cast<StartDialog*>(topDialog().get()), nullptr);
        if (platform::activeWindow() != mainWindow)
            platform::setActiveWindow(mainWindow);
    }

private:
    static constexpr std::uint32_t kIdleStepTimer = 0x5E7;
    static constexpr std::uintptr_t kOpenScenarioCommand = 40011;

    bool started_ = false;
    std::function<void()> idleStep_;
    std::filesystem::path workingFolder_;
    std::string savedRoot_;
};

#endif
