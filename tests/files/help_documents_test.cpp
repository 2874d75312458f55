// Help documents beside a scenario: lookup order, enumeration, unsafe titles and opening.
#include "files/help_documents.h"
#include "base/file_names.h"
#include "files_test_support.h"
#include "base/game_host.h"
#include "model/scenario_state.h"

#include <gtest/gtest.h>

using files_test::TempFolder;
using files_test::writeWholeFile;

namespace {

// Collects the position of each document found. A search starts at -1, each call goes on after the
// position it is handed, and the call that finds nothing sets it back to -1.
std::vector<int> positions(const TempFolder& folder, std::string_view title)
{
    std::vector<int> found;
    std::string path;
    int position = -1;
    while (findHelpDocument(folder.path(), title, path, position)) {
        found.push_back(position);
        // Ends a search that never finishes. The position is then not -1, so the check after the
        // loop fails instead of the test hanging.
        if (found.size() > 20) break;
    }
    EXPECT_EQ(position, -1);
    return found;
}

}  // namespace

// Without a suffix the full and the short title are the same, so a second pass over the short
// title would report the same file twice.
TEST(HelpDocuments, TitleWithoutVersionSuffixFindsItsDocumentOnce)
{
    TempFolder folder;
    writeWholeFile(folder / "Kursk.htm", std::string("x"));
    std::string path;
    int position = -1;
    ASSERT_TRUE(findHelpDocument(folder.path(), "Kursk", path, position));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(path, (folder / "Kursk.htm").string());
    EXPECT_FALSE(findHelpDocument(folder.path(), "Kursk", path, position));  // position 10 is skipped
    EXPECT_EQ(position, -1);
}

TEST(HelpDocuments, EnumeratesFullTitleThenShortTitleInExtensionOrder)
{
    TempFolder folder;
    for (const char* name : {"Kursk v.1.2.txt", "Kursk v.1.2.pdf", "Kursk.htm", "Kursk.ppt", "Kursk v.1.2.xls.bak"}) {
        writeWholeFile(folder / name, std::string("x"));
    }
    // Positions 0 to 9 belong to the full title and those from 10 to the short one, each plus the
    // extension's place. With pdf at 1, txt at 4, htm at 0 and ppt at 6 this gives 1, 4, 10 + 0
    // and 10 + 6. The .bak file matches no extension.
    EXPECT_EQ(positions(folder, "Kursk v.1.2"), (std::vector<int>{1, 4, 10, 16}));
}

TEST(HelpDocuments, ShortTitleDocumentAloneIsFoundAtPositionTenOrAbove)
{
    TempFolder folder;
    writeWholeFile(folder / "Kursk.rtf", std::string("x"));
    EXPECT_EQ(positions(folder, "Kursk v.2"), (std::vector<int>{12}));
    EXPECT_EQ(titleWithoutVersion("Kursk v.2"), "Kursk");
    // Cutting here would leave an empty title, so the text comes back whole.
    EXPECT_EQ(titleWithoutVersion(" v.2"), " v.2");  // not at the first character
}

TEST(HelpDocuments, OnlyRegularFilesCount)
{
    TempFolder folder;
    // A folder may carry a document's exact name and must still be passed over.
    std::filesystem::create_directories(folder / "Kursk.htm");
    EXPECT_TRUE(positions(folder, "Kursk").empty());
}

TEST(HelpDocuments, TitlesFromFilesNeverReachOutsideTheFolder)
{
    TempFolder outer;
    const auto folder = outer / "Scenarios";
    std::filesystem::create_directories(folder);
    // This file really exists one level up, so "../secret" would find it if the title were joined
    // to the folder unchecked.
    writeWholeFile(outer / "secret.txt", std::string("x"));
    writeWholeFile(outer / "..htm", std::string("x"));
    std::string path;
    for (const char* title : {"../secret", "..\\secret", "..", "", "sub/secret", "bad\x01name"}) {
        // Set anew for each title, so that every search begins at the first position.
        int position = -1;
        EXPECT_FALSE(findHelpDocument(folder, title, path, position)) << title;
    }
    // Longer than the 255 bytes that common file systems allow for one name: the search must
    // answer false, not throw.
    const std::string longTitle(300, 'k');
    int position = -1;
    EXPECT_FALSE(findHelpDocument(folder, longTitle, path, position));
}

TEST(HelpDocuments, OpenOpensEachDocumentOnceThroughTheDesktopService)
{
    TempFolder folder;
    writeWholeFile(folder / "Kursk.htm", std::string("x"));
    writeWholeFile(folder / "Kursk.pdf", std::string("x"));
    headlessHost().clear();
    EXPECT_TRUE(openHelpDocument(folder.path(), "Kursk"));
    EXPECT_EQ(headlessHost().openedDocuments,
              (std::vector<std::string>{(folder / "Kursk.htm").string(), (folder / "Kursk.pdf").string()}));
    headlessHost().clear();
    // Finding no document still returns true, so the result does not tell whether anything was
    // opened.
    EXPECT_TRUE(openHelpDocument(folder.path(), "Nothing here"));
    EXPECT_TRUE(headlessHost().openedDocuments.empty());
}

TEST(HelpDocuments, ActiveScenarioFolderIsTheDefault)
{
    TempFolder folder;
    writeWholeFile(folder / "Kursk.txt", std::string("x"));
    // The active folder is global. The checks below are EXPECT, which do not leave the test, so
    // the last line puts the folder back even when one fails.
    const std::string saved = getActiveScenarioFolder();
    setActiveScenarioFolder(folder.path().string());
    std::string path;
    int position = -1;
    EXPECT_TRUE(findHelpDocument("Kursk", path, position));
    EXPECT_EQ(position, 4);
    setActiveScenarioFolder(saved);
}
