// Program entry: the command line, the toolkit, and the guarded run whose result is the exit code.
#include "app/program_startup.h"
#include "files/program_folders.h"
#include "platform/folders.h"
#include "platform/platform_app.h"

#include <filesystem>
#include <string>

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
    platform::ensureToolkit(argc, argv);
    setDocumentsRoot(platform::documentsFolder());
    const int exitCode = runGuardedProgram(ProgramRequest{argv[0], commandLineOf(argc, argv)});
    // After a crash the toolkit is left to the end of the process.
    if (exitCode == 0)
        platform::shutdownToolkit();
    return exitCode;
}
