// Program entry: the command line, the toolkit, and the guarded run whose result is the exit code.
#include "app/command_line_help.h"
#include "app/program_startup.h"
#include "files/program_folders.h"
#include "platform/folders.h"
#include "platform/interrupt_signals.h"
#include "platform/platform_app.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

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
    // Found once, from the program's own file: argv[0] may be relative to a folder the start-up
    // leaves.
    const std::string programPath = platform::executablePath(argc > 0 ? argv[0] : nullptr);
    if (const std::optional<int> answered =
            answerInformationRequest(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                     dataFolderFor(programFolderFromPath(programPath)), std::cout))
        return *answered;
    platform::catchInterruptSignals();
    platform::ensureToolkit(argc, argv);
    setDocumentsRoot(platform::documentsFolder());
    const int exitCode = runGuardedProgram(ProgramRequest{programPath, commandLineOf(argc, argv)});
    // After a crash the toolkit is left to the end of the process.
    if (exitCode == 0)
        platform::shutdownToolkit();
    return exitCode;
}
