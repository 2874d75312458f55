// The debug option at start-up: the command line, the options file and its default.
#include "app/debug_option.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch folder that lives as long as the object; the random number in its name keeps runs at
// the same time apart.
class DebugOptionFolder {
public:
    DebugOptionFolder()
    {
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("zarvonne-debug-option-" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~DebugOptionFolder()
    {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

TEST(DebugOption, CommandLineThenOptionsFileThenOff)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;  // "Zarvo 4.ini"; none for no file
        std::vector<const char*> arguments;
        bool on;
    };
    // In the file, an empty value and N mean off, and other values such as 1 mean on. An argument
    // counts only as the exact word -marrowby and then wins over a stored N.
    const Case cases[] = {
        {"no file", std::nullopt, {}, false},
        {"key missing", "[Options]\r\n zrvnlog=Y\r\n", {}, false},
        {"empty value", "[Options]\r\n marrowby=\r\n", {}, false},
        {"stored N", "[Options]\r\n marrowby=N\r\n", {}, false},
        {"stored Y", "[Options]\r\n marrowby=Y\r\n", {}, true},
        {"any other value", "[Options]\r\n marrowby=1\r\n", {}, true},
        {"other section", "[Other]\r\n marrowby=Y\r\n", {}, false},
        {"on the command line", "[Options]\r\n marrowby=N\r\n", {"-marrowby"}, true},
        {"command line is case-sensitive", std::nullopt, {"MARROWBY"}, false},
        {"program name does not count", std::nullopt, {}, false},
        {"a quoted path holding the word", std::nullopt, {"\"/home/u/marrowby/a.sce\""}, false},
        {"a word holding the key", std::nullopt, {"nomarrowby"}, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a "no file" case cannot find an earlier case's file.
        DebugOptionFolder folder;
        if (c.file) {
            // Binary mode keeps the \r\n line ends exactly as the table gives them.
            std::ofstream out(fs::path(folder.path()) / "Zarvo 4.ini", std::ios::binary);
            out << *c.file;
        }
        // The program's path holds the word in every case, so each case that expects off also
        // shows that argument 0 is skipped.
        std::vector<const char*> argv = {"/opt/marrowby/zarvonne"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(readDebugOption(folder.path(), static_cast<int>(argv.size()), argv.data()), c.on) << c.name;
    }
}

}  // namespace
