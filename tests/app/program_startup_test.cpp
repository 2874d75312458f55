// The real start-up and shutdown in a temporary document folder: their order, the Start lines of
// the log, the exit codes, and the final steps after a failed start.
#include "app/program_startup.h"

#include "app/log_streams.h"
#include "app/main_window_proc.h"
#include "app/shell_settings.h"
#include "dialogs/information/start_dialog.h"
#include "model/program_state.h"
#include "files/program_folders.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "model/stand_in_calls.h"
#include "platform/crash_guard.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kReferenceFiles[] = {"ZRVNEquipment.eqp", "ZRVNEquipment.nqp", "zrvnWeapons.txt"};

class ProgramStartupDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureToolkit();
        platform::clearMessageQueue();
        workingFolder_ = fs::current_path();
        // Named after the test and the test process, so a death test's child process (started by the
        // test process) finds the same folder and two test runs on one machine never share it.
        const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
        const long owner = deathTestChild ? static_cast<long>(::getppid()) : static_cast<long>(::getpid());
        root_ = fs::temp_directory_path() /
                (std::string("zarvonne-startup-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                 "-" + std::to_string(owner));
        fs::remove_all(root_);
        fs::create_directories(root_ / "install");
        fs::create_directories(root_ / "home");
        savedRoot_ = documentsRoot();
        setDocumentsRoot((root_ / "home").string());
        shellOptions = ShellOptions{};
        programState = kStateEntryScreen;
        // The entry screen is up once its start dialog shows: the user closes the window.
        setDialogShownObserver([this](const std::shared_ptr<BaseDialog>& dialog) {
            if (dialog->dialogId() != kStartDialogId)
                return;
            calls.emplace_back("startDialog");
            if (const auto action = actions.find("startDialog"); action != actions.end())
                action->second();
            platform::postMessage(mainWindow, platform::WM_CLOSE);
        });
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            if (const auto action = actions.find(std::string(name)); action != actions.end())
                action->second();
            if (const auto answer = answers.find(std::string(name)); answer != answers.end())
                return answer->second;
            return std::nullopt;
        });
    }

    void TearDown() override
    {
        setStandInObserver(nullptr);
        setDialogShownObserver(nullptr);
        setGameHost(nullptr);
        if (platform::isWindow(mainWindow))
            platform::destroyWindow(mainWindow);
        mainWindow = platform::WindowHandle::none;
        releaseScreenBuffers();
        if (textLogStream().is_open())
            textLogStream().close();
        platform::clearMessageQueue();
        shellOptions = ShellOptions{};
        programState = kStateEntryScreen;
        startingUp = true;
        setDocumentsRoot(savedRoot_);
        fs::current_path(workingFolder_);
        fs::remove_all(root_);
    }

    // Runs the program in a child process, so the fonts, folders and other globals it sets stay
    // the child's; the calls it made are read back from a file. Expects `exitCode`.
    void runInChild(const std::string& commandLine, int exitCode, const char* stderrPattern = "")
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const fs::path callsFile = root_ / "calls.txt";
        // The run's objects (and after a crash whatever it left) are the child's: it ends without
        // the leak check.
        EXPECT_EXIT(
            {
                const int code = runGuardedProgram(
                    ProgramRequest{(root_ / "install" / "zarvonne").string(), commandLine});
                std::ofstream out(callsFile);
                for (const std::string& c : calls)
                    out << c << '\n';
                out.close();
                std::_Exit(code);
            },
            ::testing::ExitedWithCode(exitCode), stderrPattern);
        calls.clear();
        std::ifstream in(callsFile);
        for (std::string line; std::getline(in, line);)
            calls.push_back(line);
    }

    fs::path logPath() const { return root_ / "home" / "Documents" / "My Games" / "Zarvonne IV" / "zrvnlog.txt"; }
    fs::path documentsLogPath() const { return root_ / "home" / "My Games" / "Zarvonne IV" / "zrvnlog.txt"; }

    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (const fs::path& p : {logPath(), documentsLogPath()}) {
            std::ifstream in(p);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        return lines;
    }

    // Whether `wanted` appear in `seen` in this order (others may come between).
    static bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted,
                        std::string* missing = nullptr)
    {
        auto at = seen.begin();
        for (const std::string& w : wanted) {
            at = std::find_if(at, seen.end(), [&](const std::string& s) { return s.rfind(w, 0) == 0; });
            if (at == seen.end()) {
                if (missing != nullptr)
                    *missing = w;
                return false;
            }
            ++at;
        }
        return true;
    }

    std::vector<std::string> calls;
    std::map<std::string, int> answers;
    std::map<std::string, std::function<void()>> actions;
    fs::path root_;
    fs::path workingFolder_;
    std::string savedRoot_;
};

TEST_F(ProgramStartupDeathTest, StartsAndShutsDownInOrder_WithTheStartLines_AndEndsWithCodeZero)
{
    runInChild("zrvnlog nointro", 0);
    std::string missing;
    EXPECT_TRUE(inOrder(calls,
                        {"startDialog"},
                        &missing))
        << "missing or out of order: " << missing;
    EXPECT_FALSE(std::count(calls.begin(), calls.end(), "playIntroMovie"));

    const std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(inOrder(lines,
                        {"Start    :Steam not Installed", "Start    :Document Directory : '",
                         "Start    :X, Y, XVirtual, YVirtual : ", "Start    :X, Y, XVirtual, YVirtual : ",
                         "Start    :Before InitGraphics", "Start    :Startup 1", "Start    :Before setAffinity",
                         "Start    :After setAffinity", "Start    :Startup 2", "Start    :Startup 3",
                         "Start    :Startup 4", "Start    :Resized:", "Start    :After InitGraphics",
                         "Start    :Version ", "Start    :Closing Sound", "Start    :Closing Graphics",
                         "Start    :Program ends normally: exit code 0"},
                        &missing))
        << "missing or out of order: " << missing;

    // Leaving wrote the options and the preferences back.
    const fs::path folder = fs::exists(logPath()) ? logPath().parent_path() : documentsLogPath().parent_path();
    std::ifstream ini(folder / "Zarvo 4.ini");
    const std::string options((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(options.find(" combatReportingNumber=1"), std::string::npos);
    std::error_code error;
    EXPECT_EQ(fs::file_size(folder / "zrv.cfg", error), 597u);
    // The equipment reference files are written only with the debug option.
    for (const char* file : kReferenceFiles)
        EXPECT_FALSE(fs::exists(folder / file)) << file;
}

TEST_F(ProgramStartupDeathTest, WithoutNoIntro_EachMovieThereIsTried_AndSkippedWithALogLine)
{
    // Two of the five are there, neither a movie: each is named in the log with why it was
    // skipped, and a missing one leaves no trace.
    std::ofstream(root_ / "install" / "Brisantel.avi") << "RIFF";
    std::ofstream(root_ / "install" / "ZRVN3 Intro.wmv") << "not a movie";
    runInChild("zrvnlog", 0);
    const std::vector<std::string> lines = logLines();
    const auto skipped = [&](const std::string& name) {
        const std::string wanted = "Start    :Intro movie \"" + name + "\" skipped: ";
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(wanted, 0) == 0; });
    };
    EXPECT_EQ(skipped("Brisantel.avi"), 1);
    EXPECT_EQ(skipped("ZRVN3 Intro.wmv"), 1);
    EXPECT_EQ(skipped("ZRVD.wmv"), 0);
}

TEST_F(ProgramStartupDeathTest, WithLoggingOff_NoLogFileAppears)
{
    // The log is on by default: the options file turns it off.
    for (const fs::path& log : {logPath(), documentsLogPath()}) {
        fs::create_directories(log.parent_path());
        std::ofstream(log.parent_path() / "Zarvo 4.ini", std::ios::binary) << "[Options]\r\n zrvnlog=N\r\n";
    }
    runInChild("nointro", 0);
    EXPECT_FALSE(fs::exists(logPath()));
    EXPECT_FALSE(fs::exists(documentsLogPath()));
}

TEST_F(ProgramStartupDeathTest, TheDebugOption_WritesTheEquipmentReferenceFiles)
{
    // Without the option no such file appears (the first test's run); with it all three do.
    runInChild("zrvnlog nointro marrowby", 0);
    const fs::path folder = fs::exists(logPath()) ? logPath().parent_path() : documentsLogPath().parent_path();
    for (const char* file : kReferenceFiles)
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
}

TEST_F(ProgramStartupDeathTest, AFailedGraphicsStart_StillRunsTheFinalSteps)
{
    // The screen cannot be drawn without its outer plaque: a damaged one stops the start.
    fs::create_directories(root_ / "install" / "Graphics");
    std::ofstream(root_ / "install" / "Graphics" / "outerPlaque.bmp") << "BM not a picture";
    runInChild("zrvnlog nointro", 0);
    const std::vector<std::string> lines = logLines();
    EXPECT_FALSE(std::count_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("Start    :Closing Sound", 0) == 0; }));
    EXPECT_TRUE(inOrder(lines, {"Start    :Before InitGraphics", "General  :UberBitmap : unreadable picture",
                                     "Start    :graphicsInit failed",
                                     "Start    :Program ends normally: exit code 0", "Start    :Close ZRVN log."}));
}

TEST_F(ProgramStartupDeathTest, ACrashInTheRun_EndsWithCodeOne_AndTheLogSaysSo)
{
    actions["startDialog"] = [] { platform::fatal(3, "entry screen failed"); };
    runInChild("zrvnlog nointro", 1, "stopped after a fatal error: fatal: entry screen failed");
    const std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Start    :Program stopped after a crash: exit code 1");
    EXPECT_EQ(lines[lines.size() - 2], "Start    :Close ZRVN log.");
    EXPECT_EQ(lines.back(), "Close ZRVN log.");
}

}  // namespace
