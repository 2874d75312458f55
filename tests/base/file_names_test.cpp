// File-name operations: extensions, path limits and names from outside input.
#include "base/file_names.h"
#include "files/files_test_support.h"

#include <gtest/gtest.h>

// Pins down the pure name and path rules: which extension is stripped, which titles may become
// file names, how long a path may be, and what is taken from a scenario's path. Most checks are
// tables of input and expected result. Only the short-path test needs a real folder, since its
// answer depends on what exists on disk.
TEST(FileNames, StripFileExtensionDropsOnlyAThreeLetterExtension)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Kursk.sce", "Kursk"},  {"a.b", "a.b"},           {".sce", ""},
        {"Kursk.jpeg", "Kursk.jpeg"}, {"Kursk", "Kursk"}, {"", ""},
        {"v1.2.sal", "v1.2"},    {"name.ab", "name.ab"},
    };
    // The extension must be a dot and exactly three characters at the end: .jpeg and .ab stay, and
    // v1.2.sal loses only .sal.
    for (const Case& c : cases) {
        EXPECT_EQ(stripFileExtension(c.in), c.out) << c.in;
    }
    const std::string longName = std::string(200, 'x') + ".sce";
    EXPECT_EQ(stripFileExtension(longName), std::string(200, 'x'));  // no 131-character cut
}

TEST(FileNames, TitlesThatWouldLeaveTheFolderAreRefusedOrReplaced)
{
    struct Case {
        std::string name;
        bool safe;
        std::string replaced;
    } cases[] = {
        {"Kursk 1943 v1.2", true, "Kursk 1943 v1.2"},
        {"Caf\xC3\xA9", true, "Caf\xC3\xA9"},
        {"..", false, "_"},
        {".", false, "_"},
        {"", false, "_"},
        {"../../etc/passwd", false, ".._.._etc_passwd"},
        {"..\\..\\boot", false, ".._.._boot"},
        {"/absolute", false, "_absolute"},
        {"line\nbreak", false, "line_break"},
        {"tab\tand\x7F", false, "tab_and_"},
        {"bad \xE9 byte", false, "bad _ byte"},
        {"..hidden..", true, "..hidden.."},
        {std::string(256, 'a'), false, std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSafeFileName(c.name), c.safe) << c.name;
        EXPECT_EQ(safeFileName(c.name), c.replaced) << c.name;
        // The replacement must itself pass the check, so a caller can use it without testing
        // again.
        EXPECT_TRUE(isSafeFileName(safeFileName(c.name))) << c.name;
    }
    // the cut never splits a character
    const std::string accents = std::string(254, 'a') + "\xC3\xA9";
    // 254 letters and the two bytes of é make 256. Cutting at the 255-byte limit would leave half
    // of é, so the whole letter goes.
    EXPECT_EQ(safeFileName(accents), std::string(254, 'a'));
}

TEST(FileNames, PathLengthLimitRefusesRatherThanCuts)
{
    EXPECT_TRUE(isSupportedPathLength(std::string(259, 'p')));
    EXPECT_FALSE(isSupportedPathLength(std::string(260, 'p')));
}

TEST(FileNames, ShortPathIsThePathWhenItsFolderExists)
{
    files_test::TempFolder folder;
    const auto path = folder / "music.ogg";
    // music.ogg is not created here: the folder has to exist, the file does not. Below the absent
    // folder the answer is empty.
    EXPECT_EQ(shortPathOf(path), path.string());
    EXPECT_EQ(shortPathOf(folder / "missing" / "music.ogg"), "");
}

TEST(FileNames, ScenarioPathFromIsTheHoldingFolderOrTheAutoSave)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/games/Scenarios/Tutorials/Verrin Crossing.sce", "Tutorials"},
        {"C:\\Games\\Scenarios\\Campaign\\Kursk.sce", "Campaign"},
        {"/games/Saves/auto.sce", "auto.sce"},
        {"/games/Saves/AUTO.SCE", "AUTO.SCE"},
        {"relative/x.sce", "relative"},
        {"/x.sce", ""},
        {"x.sce", ""},
        {"", ""},
    };
    // Both slash kinds separate folders. auto.sce is recognised in any case but returned as
    // spelled, and a file with no named folder above it gives an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(scenarioPathFrom(c.path), c.expected) << c.path;
}
