// The start to the first map frame, beside its floor measured in the same run: the bare main window
// with a menu bar, shown and handled until it is on screen. In process: the real start-up as main()
// runs it ("--play <scenario>", offscreen, a temporary home), its queue handled until the game is in
// play with a map frame copied to the window, then the real shutdown. Out of process: the built
// program itself with ZARVONNE_EXIT_AT_FIRST_FRAME, for its wall time, processor time and peak memory
// (of the child) with each bundled scenario.
#include "app/main_window_proc.h"
#include "app/program_startup.h"
#include "app/shell_settings.h"
#include "files/program_folders.h"
#include "graphics/screen_buffers.h"
#include "model/program_state.h"
#include "platform/main_window.h"
#include "platform/menu_model.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "platform/window_menus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

const char* const kScenarios[] = {"Verrin Crossing", "Harrow Front"};

std::string scenarioPath(int index)
{
    return std::string(ZARVONNE_SCENARIOS_DIR) + "/" + kScenarios[index] + ".sce";
}

// A home of the run's own, so the player's options and logs stay untouched.
std::filesystem::path benchHome()
{
    static const std::filesystem::path home = [] {
        const std::filesystem::path h =
            std::filesystem::temp_directory_path() / ("zarvonne-startup-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(h / "Documents");
        return h;
    }();
    return home;
}

void handlePending()
{
    platform::Message m;
    for (int i = 0; i < 2000 && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE); ++i) {
        platform::translateMessage(m);
        platform::dispatchMessage(m);
    }
}

// The floor: a main window with a menu bar of the entry menu's width, shown, its events handled
// until the toolkit has put it up, then closed.
void BM_BareWindowWithMenu(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureToolkit();
    for (auto _ : state) {
        platform::MainWindowOptions options;
        options.title = "bench";
        options.clientSize = platform::WindowSize{1920, 1080};
        const platform::WindowHandle window = platform::createMainWindow(options);
        auto bar = platform::Menu::create();
        for (const char* title : {"&File", "&Game", "&Options", "&Help"}) {
            auto popup = platform::Menu::create();
            for (int id = 1; id <= 8; ++id)
                popup->appendItem(id, std::string(title + 1) + " item " + std::to_string(id));
            bar->appendSubmenu(title, popup);
        }
        platform::setWindowMenu(window, bar);
        platform::showWindow(window, platform::ShowMode::maximized);
        platform::Message m;
        for (int i = 0; i < 50 && platform::activeWindow() != window; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        platform::showWindowPixelsNow(window, platform::WindowRect{0, 0, 1920, 1080});
        platform::destroyWindow(window);
        handlePending();
    }
}
BENCHMARK(BM_BareWindowWithMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

// A timer id of the benchmark's own on the main window.
constexpr std::uint32_t kFirstFrameWatch = 0x5A31;

// The start-up as main() runs it, to the first map frame on screen, and the shutdown after it
// (not timed).
void BM_StartToFirstMapFrame(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::ensureToolkit();
    const std::string scenario = scenarioPath(static_cast<int>(state.range(0)));
    if (!std::filesystem::exists(scenario)) {
        state.SkipWithError("the bundled scenario is missing");
        return;
    }
    const std::filesystem::path working = std::filesystem::current_path();
    const std::string savedRoot = documentsRoot();
    setDocumentsRoot((benchHome() / "Documents").string());
    bool reached = true;
    for (auto _ : state) {
        const bool started =
            startProgram(ProgramRequest{ZARVONNE_PROGRAM_FILE, "--play \"" + scenario + "\""});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The side start's notice waits in a loop of its own, within the message that starts the
        // game, after the first frame: a timer ends that loop (and every loop outside it) as a
        // quit would, once the frame is shown or the run is out of time.
        if (started)
            platform::setTimer(mainWindow, kFirstFrameWatch, 10, [deadline](platform::WindowHandle, std::uint32_t, std::uint32_t) {
                if (firstMapFrameShown() || std::chrono::steady_clock::now() >= deadline)
                    platform::postQuitMessage(0);
            });
        platform::Message m;
        while (started && !firstMapFrameShown() && std::chrono::steady_clock::now() < deadline &&
               platform::getMessage(m)) {
            platform::translateMessage(m);
            platform::dispatchMessage(m);
        }
        reached = reached && started && firstMapFrameShown();
        state.PauseTiming();
        if (started)
            endProgram();
        if (platform::isWindow(mainWindow))
            platform::destroyWindow(mainWindow);
        mainWindow = platform::WindowHandle::none;
        releaseScreenBuffers();
        platform::clearMessageQueue();
        programState = kStateEntryScreen;
        startingUp = true;
        shellOptions = ShellOptions{};
        std::filesystem::current_path(working);
        state.ResumeTiming();
    }
    setDocumentsRoot(savedRoot);
    if (!reached)
        state.SkipWithError("the first map frame was not shown");
    state.SetLabel(kScenarios[state.range(0)]);
}

// The processor time up to the first map frame, as the program's log of the run reports it; 0 when
// the log holds no such line.
double firstFrameCpuMs()
{
    std::ifstream log(benchHome() / "Documents" / "My Games" / "Zarvonne IV" / "zrvnlog.txt");
    const std::string mark = "First map frame after ";
    double ms = 0;
    for (std::string line; std::getline(log, line);) {
        if (const std::size_t at = line.find(mark); at != std::string::npos)
            ms = std::strtod(line.c_str() + at + mark.size(), nullptr);
    }
    return ms;
}

// The built program started on the scenario, ending by itself at the first map frame: wall time per
// run, the child's peak resident memory in MiB, its processor time in all and up to the frame (what
// follows the frame, the turn start's autosave and the end, is in the first only).
void BM_ProgramToFirstMapFrame(benchmark::State& state)
{
    const std::string scenario = scenarioPath(static_cast<int>(state.range(0)));
    if (!std::filesystem::exists(scenario) || !std::filesystem::exists(ZARVONNE_PROGRAM_FILE)) {
        state.SkipWithError("the program or the bundled scenario is missing");
        return;
    }
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "ZARVONNE_EXIT_AT_FIRST_FRAME=1", "HOME=" + benchHome().string(),
                                         "XDG_RUNTIME_DIR=" + benchHome().string()};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key != "QT_QPA_PLATFORM" && key != "SDL_AUDIODRIVER" && key != "ZARVONNE_EXIT_AT_FIRST_FRAME" &&
            key != "HOME" && key != "XDG_RUNTIME_DIR" && key != "XDG_DOCUMENTS_DIR")
            environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZARVONNE_PROGRAM_FILE;
    std::string play = "--play";
    std::string file = scenario;
    char* argv[] = {program.data(), play.data(), file.data(), nullptr};
    long peakKiB = 0;
    double cpuSeconds = 0;
    double frameCpuMs = 0;
    bool clean = true;
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the program could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        // A run that never reaches its first map frame is stopped and reported, not waited for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (wait4(child, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                wait4(child, &status, 0, &usage);
                state.SkipWithError("the program did not reach its first map frame within 60 s");
                return;
            }
            usleep(2000);
        }
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        frameCpuMs += firstFrameCpuMs();
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    // The processor time of the program itself: on a loaded machine the wall time waits for others.
    state.counters["cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_cpu_ms"] = frameCpuMs / static_cast<double>(state.iterations());
    state.counters["clean_exit"] = clean ? 1 : 0;
    state.SetLabel(kScenarios[state.range(0)]);
}
BENCHMARK(BM_ProgramToFirstMapFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("scenario")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Registered after the spawned runs, so they run first: a child started from this process reports
// as its peak at least this process's own resident size when it was started (the peak is carried
// over the exec), and the in-process start-ups make this process as large as the program.
BENCHMARK(BM_StartToFirstMapFrame)->Arg(0)->Arg(1)->ArgName("scenario")->Unit(benchmark::kMillisecond)->Iterations(3);

#endif

}  // namespace
