// Program folders and the lookup of data files through the graphics folders.
#include "files/program_folders.h"

#include <gtest/gtest.h>

#include "files/data_file_lookup.h"
#include "files_test_support.h"
#include "model/scenario_state.h"

namespace {

using files_test::TempFolder;
using files_test::writeWholeFile;
namespace fs = std::filesystem;

// Checks how the program finds its folders and its data files. The first group goes from the
// program's path to the install, data and document folders and the folder a scenario dialog opens
// in; the DataFiles group then looks up graphics in the folders so chosen, by graphics set, prefix
// and start year. Temporary folders stand in for the installation and the user's documents.
// Folders, selected graphics set, start year and the process's current folder are global, so tests
// that change them put them back at their end.
TEST(ProgramFolders, InstallFolder_StopsAboveBuildFolders)
{
    EXPECT_EQ(programFolderFromPath("/opt/zrv/Release/zarvonne"), "/opt/zrv");
    // More than one build folder can be climbed: both bin and VDebug are dropped here. A path
    // without any, as in the next line, loses only the program's file name.
    EXPECT_EQ(programFolderFromPath("/opt/zrv/VDebug/bin/zarvonne"), "/opt/zrv");
    EXPECT_EQ(programFolderFromPath("/opt/zrv/zarvonne"), "/opt/zrv");
}

// An installed program (PREFIX/bin) reads PREFIX/share/zarvonne; one in a build tree, or with no
// share folder beside it, reads its own folder.
TEST(ProgramFolders, DataFolder_InstalledLayoutFirstThenBesideTheProgram)
{
    TempFolder root;
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/zarvonne/Graphics");
    fs::create_directories(root / "build/source/Graphics");
    fs::create_directories(root / "lonely/bin");
    // A share folder alone is not enough. This one holds no zarvonne folder, so lonely/bin must
    // remain its own data folder.
    fs::create_directories(root / "lonely/share/other");
    struct Case {
        std::string programFolder;
        std::string expected;
    };
    // The second row shows that a slash at the end of the program folder makes no difference to
    // the result. An empty program folder gives an empty data folder rather than some path
    // relative to the current one.
    const Case cases[] = {
        {(root / "prefix/bin").string(), (root / "prefix/share/zarvonne").string()},
        {(root / "prefix/bin/").string(), (root / "prefix/share/zarvonne").string()},
        {(root / "build/source").string(), (root / "build/source").string()},
        {(root / "lonely/bin").string(), (root / "lonely/bin").string()},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFolder);
        EXPECT_EQ(dataFolderFor(c.programFolder), c.expected);
    }
}

// The start-up changes the current folder to the data folder: every folder it hands out must hold
// whatever the folder the program was started from was.
TEST(ProgramFolders, Setup_FromAnInstalledProgramUsesTheShareFolderAfterTheChangeOfFolder)
{
    TempFolder root;
    TempFolder documents;
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/zarvonne/Graphics");
    writeWholeFile(root / "prefix/share/zarvonne/Graphics/ZRVN2_ICON.png", std::string("icon"));
    // setupFolders changes the current folder of the whole process, so the old one is kept here
    // and restored at the end for the tests that follow.
    const fs::path savedCurrent = fs::current_path();
    setDocumentsRoot(documents.path().string());
    std::string error;
    ASSERT_TRUE(setupFolders((root / "prefix/bin/zarvonne").string(), error)) << error;
    EXPECT_EQ(installFolder(), (root / "prefix/share/zarvonne").string());
    // Moves away from the folder that setup chose. A graphics path that was relative would now
    // lead into the documents folder and the icon would not be found.
    fs::current_path(documents.path());
    EXPECT_TRUE(fs::is_regular_file(installGraphicsFolderPath() + "ZRVN2_ICON.png"));
    setDocumentsRoot({});
    fs::current_path(savedCurrent);
}

// Runs setup twice on the same program. Without a redirect the document folder is made below the
// documents root with its subfolders; once DefaultFolder.txt lies beside the program, the folder
// named there is used directly, with no game folder added below it.
TEST(ProgramFolders, Setup_CreatesTheDocumentTreeOrFollowsTheRedirect)
{
    TempFolder install;
    TempFolder documents;
    const fs::path program = install / "zarvonne";
    const fs::path savedCurrent = fs::current_path();
    setDocumentsRoot(documents.path().string());
    std::string error;
    ASSERT_TRUE(setupFolders(program.string(), error)) << error;
    EXPECT_EQ(documentFolder(), (documents / "My Games/Zarvonne IV").string());
    for (const char* sub : {"Graphics Override", "Saves", "My Fonts", "Sound"}) {
        EXPECT_TRUE(fs::is_directory(documents / "My Games/Zarvonne IV" / sub)) << sub;
    }
    // The redirect begins with a UTF-8 byte order mark and ends with a carriage return and line
    // feed. Both must be stripped, or the folder name would not equal the expected path.
    writeWholeFile(install / "DefaultFolder.txt", "\xEF\xBB\xBF" + (documents / "Elsewhere").string() + "\r\n");
    ASSERT_TRUE(setupFolders(program.string(), error)) << error;
    EXPECT_EQ(documentFolder(), (documents / "Elsewhere").string());
    EXPECT_TRUE(fs::is_directory(documents / "Elsewhere/Saves"));
    // A redirected folder does not get the full set of subfolders: Saves is made, Sound is not.
    EXPECT_FALSE(fs::exists(documents / "Elsewhere/Sound"));
    EXPECT_EQ(userDataFilePath("a.txt"), (documents / "Elsewhere/a.txt").string());
    setDocumentsRoot({});
    fs::current_path(savedCurrent);
}

// The scenario dialogs never start in the working folder: without a usable active scenario
// folder (a first start, or a folder since removed) they open the program's own scenarios.
TEST(ProgramFolders, ScenarioDialogFolder_FallsBackToTheScenariosBesideTheProgram)
{
    struct Case {
        const char* what;
        const char* active;  // under the temporary folder; nullptr for none
        bool installScenarios;
        bool userScenarios;
        const char* expected;  // under the temporary folder
    };
    // The rows walk down the order of choice: the active folder if it exists, then the program's
    // scenarios, then the user's, and at last the document folder itself. The slash at the end of
    // the two Scenarios results is part of the expected text.
    const Case cases[] = {
        {"an active folder that exists", "mine", true, true, "mine"},
        {"no active folder", nullptr, true, true, "install/Scenarios/"},
        {"an active folder since removed", "gone", true, true, "install/Scenarios/"},
        {"only the user's scenarios", nullptr, false, true, "documents/Scenarios/"},
        {"no scenarios at all", nullptr, false, false, "documents"},
    };
    for (const Case& c : cases) {
        // A new root for each row, so that Scenarios folders made for one row do not exist in the
        // next. The folder "mine" is always made and "gone" never is.
        TempFolder root;
        fs::create_directories(root / "install");
        fs::create_directories(root / "documents");
        fs::create_directories(root / "mine");
        if (c.installScenarios)
            fs::create_directories(root / "install/Scenarios");
        if (c.userScenarios)
            fs::create_directories(root / "documents/Scenarios");
        setProgramFolders((root / "install").string(), (root / "documents").string());
        setActiveScenarioFolder(c.active != nullptr ? (root / c.active).string() : std::string());
        EXPECT_EQ(scenarioDialogFolder(), (root / c.expected).string()) << c.what;
    }
    setActiveScenarioFolder("");
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolders(install_.path().string(), documents_.path().string());
        // Two sets whose names share a beginning: the lookup test selects "Battle v.2" and expects
        // files of "Battle" to be found as well.
        fs::create_directories(install_ / "Graphics/Battle v.2");
        fs::create_directories(install_ / "Graphics/Battle");
        fs::create_directories(documents_ / "Graphics Override");
        selectGraphicsFolder("zzzz", "");
    }
    void TearDown() override
    {
        // The selected set and the start year outlive the fixture, so both are put back to values
        // that match nothing a later test sets up.
        selectGraphicsFolder("zzzz", "");
        scenarioCalendar.startYear = 0;
    }
    TempFolder install_;
    TempFolder documents_;
};

// The same name in different letter case lies in two folders, and the one in Graphics Override
// wins with folder index 8. A file that only the shorter set "Battle" has is found at index 4, and
// a miss reports index 9.
TEST_F(DataFiles, Lookup_FollowsTheFolderOrderIgnoringCase)
{
    writeWholeFile(install_ / "Graphics/Tile.BMP", std::string("g"));
    writeWholeFile(documents_ / "Graphics Override/tile.bmp", std::string("o"));
    writeWholeFile(install_ / "Graphics/Battle/Only.png", std::string("s"));
    selectGraphicsFolder("Battle v.2", "Europe");
    DataFileResult tile = findDataFile("tile.bmp");
    EXPECT_EQ(tile.folderIndex, 8);
    EXPECT_EQ(tile.path, (documents_ / "Graphics Override/tile.bmp").string());
    DataFileResult shortSet = findDataFile("ONLY.png");
    EXPECT_EQ(shortSet.folderIndex, 4);
    DataFileResult none = findDataFile("none.bmp");
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.folderIndex, 9);
    // The file is written only after the failed lookup, so the second search misses it although it
    // is now on the disk.
    writeWholeFile(install_ / "Graphics/none.bmp", std::string("late"));
    EXPECT_FALSE(findDataFile("none.bmp").found) << "a miss is remembered per graphics set";
    EXPECT_TRUE(hasBitmapFile("tile", ""));
    // A name that climbs out of its folder is not found, even though the path would lead to the
    // Tile.BMP written above if case is ignored.
    EXPECT_FALSE(findDataFile("../Graphics/tile.bmp").found);
}

TEST_F(DataFiles, Prefixes_AndYearFolders)
{
    writeWholeFile(install_ / "Graphics/unit.bmp", std::string("plain"));
    writeWholeFile(install_ / "Graphics/d3_unit.bmp", std::string("3d"));
    selectGraphicsFolder("", "");
    // With both files present, the prefixed one is returned. A prefix for which no file exists is
    // reported through prefixMissing, as the next lookup shows.
    EXPECT_EQ(findDataFile("unit.bmp", "d3_").path, (install_ / "Graphics/d3_unit.bmp").string());
    DataFileResult missing = findDataFile("unit.bmp", "x_");
    EXPECT_TRUE(missing.prefixMissing);
    fs::create_directories(install_ / "Graphics/1940");
    fs::create_directories(install_ / "Graphics/1944");
    // The name reads as 1943 when taken as a number, which is the very year asked for, yet it must
    // not count as a year folder. The answer is 1944, one year off, rather than 1940, three years
    // off.
    fs::create_directories(install_ / "Graphics/01943");
    scenarioCalendar.startYear = 1943;
    clearDataFileIndex();  // folder listings are remembered with the answers
    EXPECT_EQ(yearFolder(installGraphicsFolderPath()), installGraphicsFolderPath() + "1944/");
    // A start year this far from every folder selects none of them, and the graphics folder itself
    // is returned.
    scenarioCalendar.startYear = -2000000000;
    clearDataFileIndex();
    EXPECT_EQ(yearFolder(installGraphicsFolderPath()), installGraphicsFolderPath());
}

TEST(SplitScenarioPath, GivesFileAndFolderName)
{
    EXPECT_EQ(splitScenarioPath("/a/Europe/Battle.sce"), (std::pair<std::string, std::string>{"Battle.sce", "Europe"}));
    // The autosave name auto.sce gives no folder name, unlike other files in the same folder. The
    // next line shows that backslashes separate folders too.
    EXPECT_EQ(splitScenarioPath("/a/Europe/auto.sce").second, "");
    EXPECT_EQ(splitScenarioPath("C:\\x\\b.sce").second, "x");
}

}  // namespace
