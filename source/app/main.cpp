// Program entry: the crash guard around the start-up, the message loop and the shutdown, and the
// exit code that says how the run ended.
#include "app/log_streams.h"
#include "app/program_startup.h"
#include "app/shell_settings.h"
#include "files/program_folders.h"
#include "graphics/screen_buffers.h"
#include "platform/crash_guard.h"
#include "platform/folders.h"
#include "platform/main_window.h"
#include "platform/platform_app.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Incomplete: the crash log file arrives with the shell's diagnostics; until then the report goes
// to the standard error stream.
void reportCrash(const platform::CrashInfo& info)
{
    const char* head = "zarvonne: the program stopped after a fatal error: ";
    ::write(STDERR_FILENO, head, std::char_traits<char>::length(head));
    ::write(STDERR_FILENO, info.signalName, std::char_traits<char>::length(info.signalName));
    ::write(STDERR_FILENO, "\n", 1);
    platform::writeBacktrace(STDERR_FILENO);
}

// The arguments as one command line: option words as they stand, a file in double quotes. The
// start-up changes the working folder, so a file is made absolute first.
std::string commandLineOf(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::error_code error;
        if (std::filesystem::exists(word, error))
            word = '"' + std::filesystem::absolute(word, error).string() + '"';
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::ensureToolkit(argc, argv);
    setDocumentsRoot(platform::documentsFolder());
    const ProgramRequest request{argv[0], commandLineOf(argc, argv)};
    const bool clean = platform::runGuarded(
        [&] {
            runProgram(request);
            if (platform::isWindow(mainWindow))
                platform::destroyWindow(mainWindow);
        },
        reportCrash);
    if (!clean) {
        writeTextLogLine("Start    :", "Program stopped after a crash: exit code 1");
        closeLog();
        return 1;
    }
    platform::shutdownToolkit();
    return 0;
}
