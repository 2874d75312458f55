// Tests of the data-file lookup: folder order, remembered answers and names from outside.
#include "files/data_file_lookup.h"

#include <gtest/gtest.h>

#include "files_test_support.h"
#include "model/scenario_state.h"

namespace {

using files_test::TempFolder;
using files_test::writeWholeFile;

// The folder list and the remembered answers are shared by the whole process, so both are reset
// after each test. Otherwise a later test could get an answer that points into a temporary folder
// already deleted.
class DataFileLookup : public ::testing::Test {
protected:
    void TearDown() override {
        setDataFileFolders({});
        clearDataFileIndex();
    }
    TempFolder first_;
    TempFolder second_;
};

TEST_F(DataFileLookup, TakesTheFirstFolderThatHoldsTheFile) {
    writeWholeFile(first_ / "Equipment.eqp", std::string("a"));
    writeWholeFile(second_ / "Equipment.eqp", std::string("b"));
    writeWholeFile(second_ / "Only.nqp", std::string("c"));
    // The order of this list decides: Equipment.eqp exists in both folders and must come from the
    // first, while Only.nqp is found by going on to the second.
    setDataFileFolders({first_.path(), second_.path()});
    std::string path;
    ASSERT_TRUE(findDataFile("Equipment.eqp", path));
    EXPECT_EQ(path, (first_ / "Equipment.eqp").string());
    ASSERT_TRUE(findDataFile("Only.nqp", path));
    EXPECT_EQ(path, (second_ / "Only.nqp").string());
    // `path` still holds the last hit at this point. A miss must empty it, so that a caller never
    // opens the earlier file by mistake.
    EXPECT_FALSE(findDataFile("Missing.eqp", path));
    EXPECT_TRUE(path.empty());
}

TEST_F(DataFileLookup, RemembersAnswersUntilTheIndexIsEmptied) {
    setDataFileFolders({first_.path()});
    std::string path;
    EXPECT_FALSE(findDataFile("Late.eqp", path));
    writeWholeFile(first_ / "Late.eqp", std::string("x"));
    EXPECT_FALSE(findDataFile("Late.eqp", path)) << "a miss is remembered";
    // The file has existed since the write above, yet only emptying the index makes the lookup
    // search the disk again. Code that adds data files while running must do the same.
    clearDataFileIndex();
    EXPECT_TRUE(findDataFile("Late.eqp", path));
}

TEST_F(DataFileLookup, NeverLeavesTheFoldersForNamesFromFiles) {
    std::filesystem::create_directories(first_ / "inner");
    writeWholeFile(first_ / "inner" / "x.eqp", std::string("x"));
    writeWholeFile(second_ / "y.eqp", std::string("y"));
    setDataFileFolders({first_ / "inner"});
    std::string path;
    // Joined to the folder, "../inner/x.eqp" would lead to a real file, so the name itself must be
    // refused. An empty name and a trailing line break are refused as well.
    for (const char* name : {"../inner/x.eqp", "..", "", "inner/x.eqp", "x.eqp\n"}) {
        EXPECT_FALSE(findDataFile(name, path)) << name;
    }
    // From inner, two steps up leave the first temporary folder altogether; the rest of the name
    // then points at a file that does exist in the second.
    EXPECT_FALSE(findDataFile("../../" + second_.path().filename().string() + "/y.eqp", path));
    EXPECT_TRUE(findDataFile("x.eqp", path));
    EXPECT_FALSE(findDataFile("inner", path)) << "folders are not data files";
}

TEST_F(DataFileLookup, FindsFilesInSubfoldersWithTheirCaseIgnored) {
    std::filesystem::create_directories(second_ / "CURSORS");
    writeWholeFile(second_ / "CURSORS" / "Cursor1.cur", std::string("c"));
    setDataFileFolders({first_.path(), second_.path()});
    const DataFileResult found = findDataFile("Cursors/cursor1.cur");
    ASSERT_TRUE(found.found);
    // The result carries the spelling found on disk, not the one asked for. The folder index
    // counts from 0, so 1 is the second folder of the list.
    EXPECT_EQ(found.path, (second_ / "CURSORS" / "Cursor1.cur").string());
    EXPECT_EQ(found.folderIndex, 1);
    // A step up is refused even where the path would come back to the same folder and name an
    // existing file. A folder alone, with or without the slash, is no result either.
    for (const char* name : {"Cursors/", "Cursors/../CURSORS/Cursor1.cur", "../Cursors/cursor1.cur", "Cursors"}) {
        EXPECT_FALSE(findDataFile(name).found) << name;
    }
}

TEST_F(DataFileLookup, SearchesTheActiveScenarioFolderByDefault) {
    // The active scenario folder is global and the fixture does not reset it, so its old value is
    // kept and put back at the end.
    const std::string savedActive = getActiveScenarioFolder();
    writeWholeFile(first_ / "Scenario.col", std::string("x"));
    setActiveScenarioFolder(first_.path().string());
    // With an empty list the lookup falls back on the active scenario folder.
    setDataFileFolders({});
    std::string path;
    EXPECT_TRUE(findDataFile("Scenario.col", path));
    EXPECT_EQ(path, (first_ / "Scenario.col").string());
    setActiveScenarioFolder(savedActive);
}

}  // namespace
