// "--help" and "--version": answered on the standard output before the toolkit starts.
#include "app/command_line_help.h"

#include "app/options_ini.h"
#include "text/game_text.h"

namespace {

constexpr const char* kProgramName = "Zarvonne IV";

void writeOptionWords(std::ostream& out)
{
    // Each line starts with one blank; erasing back to it keeps the buffer (and keeps GCC's
    // -Wrestrict at -O3 quiet about an assignment it cannot follow).
    std::string line(1, ' ');
    // The extra 1 is the blank put before each word, so lines end at 78 characters at most. With
    // 70 in the line, a word of 7 makes exactly 78 and fits, while one of 8 starts a new line. A
    // word longer than 76 is never split and overruns the limit.
    for (const std::string& name : commandLineOptionNames()) {
        if (line.size() + name.size() + 1 > 78) {
            out << line << '\n';
            line.erase(1);
        }
        line += ' ';
        line += name;
    }
    // The loop writes a line only when the next word does not fit, so the last one is always still
    // pending here.
    out << line << '\n';
}

void writeHelp(const std::string& dataFolder, std::ostream& out)
{
    out << "Usage: zarvonne [FILE] [OPTION...]\n"
           "       zarvonne --play SCENARIO [OPTION...]\n"
           "\n"
           "Starts " << kProgramName << ". A FILE named is opened as a double-click opens it: a scenario (.sce) in\n"
           "the map editor, a saved game (.sal) or a turn file (.pbl) in play. Without one the entry screen shows.\n"
           "\n"
           "  --play SCENARIO  plays the scenario at once, as \"Go To Game\" does\n"
           "  --help           shows this text and ends\n"
           "  --version        shows the version and ends\n"
           "\n"
           "An option word (also written -word or --word) switches that option of \"Zarvo 4.ini\" on for\n"
           "this run:\n";
    writeOptionWords(out);
    out << "\n"
           "Game data: " << dataFolder << "\n"
           "Saves, options and logs: the documents folder's \"My Games/Zarvonne IV\".\n"
           "Ctrl+C or SIGTERM ends the program; a game in play is saved to \"Saves/Interrupted Save.sal\" first.\n";
}

}  // namespace

std::optional<int> answerInformationRequest(const std::vector<std::string>& arguments, const std::string& dataFolder,
                                            std::ostream& out)
{
    // Needed before front(), which is undefined on an empty vector.
    if (arguments.empty())
        return std::nullopt;
    // Only the first argument is examined: "--help" after a file name is no request, and the
    // program starts. A caller must test whether a value is present, not whether it is nonzero,
    // because the exit code of an answered request is 0.
    const std::string& first = arguments.front();
    if (first == "--version") {
        out << kProgramName << ' ' << builtInText(0) << '\n';
        return 0;
    }
    if (first == "--help" || first == "-h") {
        writeHelp(dataFolder, out);
        return 0;
    }
    return std::nullopt;
}
