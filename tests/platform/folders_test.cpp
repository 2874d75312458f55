// Tests of the folder services: documents folder, folder trees, wildcard search, copy, delete.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A temporary HOME with no XDG settings of its own, removed afterwards.
class FoldersTest : public ::testing::Test {
protected:
    // Points HOME at a fresh folder and keeps the earlier environment, so the tests can build a
    // documents folder without touching the user's own.
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/zarvonne-folders-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        const char* home = std::getenv("HOME");
        savedHome = home != nullptr ? home : "";
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig = config != nullptr ? config : "";
        setenv("HOME", root.c_str(), 1);
        // With the variable gone, the user's folder settings are looked up in .config below the
        // temporary HOME, where one test writes them.
        unsetenv("XDG_CONFIG_HOME");
    }

    void TearDown() override
    {
        setenv("HOME", savedHome.c_str(), 1);
        // An empty saved text means the variable was not set, so it is left unset rather than set
        // to nothing.
        if (!savedConfig.empty())
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // write() returns.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root;
    std::string savedHome;
    std::string savedConfig;
};

TEST_F(FoldersTest, DocumentTreeIsCreatedUnderTheUsersDocuments)
{
    const std::string docs = documentsFolder();
    EXPECT_EQ(docs, root + "/Documents");
    const std::string tree = docs + "/My Games/Zarvonne IV";
    for (const char* sub : {"Saves", "Graphics Override", "My Fonts", "Sound"})
        ASSERT_TRUE(createFolders(tree + "/" + sub)) << sub;
    EXPECT_TRUE(folderExists(tree + "/Graphics Override"));
    EXPECT_TRUE(createFolders(tree + "/Saves"));  // already there: still true
    write(root + "/plain", "x");
    // A plain file stands where a parent folder would be needed, so creation has to fail.
    EXPECT_FALSE(createFolders(root + "/plain/below"));
}

TEST_F(FoldersTest, XdgDocumentsSettingIsHonoured)
{
    createFolders(root + "/.config");
    // The setting holds the literal text $HOME, which documentsFolder must replace with the
    // current HOME.
    write(root + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(documentsFolder(), root + "/Dokumente");
}

TEST_F(FoldersTest, FindFilesMatchesWildcardsIgnoringCase)
{
    for (const char* name : {"Arial.TTF", "courier.ttf", "notes.txt", "EnglishGameText.xml", "gametext.xml.bak"})
        write(root + "/" + name, "x");
    createFolders(root + "/folder.ttf");  // folders are not files
    // Case is ignored when matching, but names come back as they are on disk; folder.ttf fits the
    // pattern and is left out as a folder.
    EXPECT_EQ(findFiles(root, "*.ttf"), (std::vector<std::string>{"Arial.TTF", "courier.ttf"}));
    EXPECT_EQ(findFiles(root, "*.ttf", false), (std::vector<std::string>{"courier.ttf"}));
    EXPECT_EQ(findFiles(root, "*gametext.xml"), (std::vector<std::string>{"EnglishGameText.xml"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(findFiles(root + "/missing", "*").empty());
}

TEST_F(FoldersTest, ListFolderGivesNamesKindsAndTimesMatchingIgnoringCase)
{
    write(root + "/B.SCE", "x");
    write(root + "/a.sce", "x");
    write(root + "/notes.txt", "x");
    createFolders(root + "/Tutorials.sce");
    // Moving one file 48 hours back, or 172800 seconds, lets the difference between two entries be
    // checked without knowing the absolute times.
    fs::last_write_time(root + "/a.sce", fs::file_time_type::clock::now() - std::chrono::hours(48));
    const std::vector<FolderEntry> entries = listFolder(root, "*.sce");
    ASSERT_EQ(entries.size(), 3u);
    // Names are ordered with capitals before small letters, so a.sce comes last even though
    // matching ignores case. Unlike findFiles, folders are listed too.
    EXPECT_EQ(entries[0].name, "B.SCE");
    EXPECT_EQ(entries[1].name, "Tutorials.sce");
    EXPECT_TRUE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "a.sce");
    EXPECT_FALSE(entries[2].isFolder);
    // Two days apart, within a minute.
    EXPECT_NEAR(static_cast<double>(entries[0].lastWriteTime - entries[2].lastWriteTime), 48.0 * 3600.0, 60.0);
    // Without a pattern, notes.txt joins the three names that matched before.
    EXPECT_EQ(listFolder(root).size(), 4u);
    EXPECT_TRUE(listFolder(root + "/missing").empty());
    EXPECT_TRUE(listFolder(root + "/notes.txt").empty());
}

TEST(WildcardTest, Patterns)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool insensitive;
        bool match;
    };
    // A star may match nothing, as the empty name shows, but a question mark takes exactly one
    // character: in mp.sce it uses up the p, and none is left for the p in the pattern. Characters
    // count, not bytes, so the two-byte é fits a single question mark, and case folding reaches
    // beyond ASCII to Ä.
    const Case cases[] = {
        {"map.sce", "*.sce", true, true},   {"map.SCE", "*.sce", false, false}, {"map.sce", "m?p.*", true, true},
        {"mp.sce", "m?p.*", true, false},   {"abc", "*", true, true},           {"", "*", true, true},
        {"a.b.c", "*.c", true, true},       {"ÄRGER.txt", "ärger.*", true, true}, {"é", "?", true, true},
        {"aXbXc", "a*b*c", true, true},     {"abd", "a*c", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(c.name, c.pattern, c.insensitive), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(FoldersTest, CopyKeepsExistingTargetWhenAskedAndDeleteRemoves)
{
    const std::string a = root + "/Überblick.sal";
    const std::string b = root + "/copy.sal";
    write(a, "new");
    write(b, "old");
    // The third argument asks for an existing target to be kept; the copy then reports false and
    // the old text stays.
    EXPECT_FALSE(copyFile(a, b, true));
    EXPECT_EQ(read(b), "old");
    EXPECT_TRUE(copyFile(a, b, false));
    EXPECT_EQ(read(b), "new");
    // No file with the .partial ending may be left beside the target after a finished copy.
    EXPECT_FALSE(fileExists(b + ".partial"));
    EXPECT_FALSE(copyFile(root + "/missing", b, false));
    // A copy whose source is missing must fail without emptying or removing the existing target.
    EXPECT_EQ(read(b), "new");
    EXPECT_TRUE(deleteFile(b));
    EXPECT_FALSE(fileExists(b));
    // Deleting a file that is already gone reports false, so true means that a file was really
    // removed.
    EXPECT_FALSE(deleteFile(b));
    EXPECT_FALSE(deleteFile(root));  // not a file
}

TEST_F(FoldersTest, PathsResolveIgnoringCase)
{
    createFolders(root + "/Data/Maps");
    write(root + "/Data/Maps/Terrain.PNG", "x");
    // Folder names are corrected as well as the file name, and the result carries the spelling
    // found on disk.
    EXPECT_EQ(findPathIgnoringCase(root + "/data/maps/terrain.png"), root + "/Data/Maps/Terrain.PNG");
    EXPECT_EQ(findPathIgnoringCase(root + "/Data/Maps/Terrain.PNG"), root + "/Data/Maps/Terrain.PNG");
    // The folder data can be matched, but one missing part makes the whole result empty rather
    // than a partly corrected path.
    EXPECT_EQ(findPathIgnoringCase(root + "/data/none.png"), "");
}

TEST(ExecutableFolderTest, IsTheTestProgramsFolder)
{
    const std::string folder = executableFolder();
    EXPECT_TRUE(fileExists(folder + "/platform_tests"));
}

// The program's file is its own whatever argv[0] says and wherever the current folder is: a
// relative argv[0] read after a change of folder would point elsewhere.
TEST_F(FoldersTest, ExecutablePath_IgnoresARelativeArgv0AfterTheFolderChanged)
{
    const fs::path saved = fs::current_path();
    // On Linux this link leads to the running program whatever the current folder is, which makes
    // it an independent value to compare with.
    const std::string expected = fs::canonical("/proc/self/exe").string();
    fs::create_directories(root + "/elsewhere");
    fs::current_path(root + "/elsewhere");
    // Whether argv[0] is a relative path, a bare name, empty or null, the result has to be the
    // same absolute path.
    const char* const given[] = {"./build-release/source/zarvonne", "zarvonne", "../x/../platform_tests", "", nullptr};
    for (const char* argv0 : given) {
        SCOPED_TRACE(argv0 != nullptr ? argv0 : "(null)");
        const std::string path = executablePath(argv0);
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(fs::path(path).is_absolute());
    }
    // The old folder is restored before TearDown removes the temporary tree; otherwise later tests
    // would run in a deleted current folder.
    fs::current_path(saved);
}

}  // namespace
}  // namespace platform
