// The scenario browser's list over real folders (user and installation "Scenarios" with their
// "Tutorials"), its order and de-duplication, and the description's wrapping.
#include "dialogs/information/scenario_list.h"

#include "dialogs/information/scenario_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

namespace fs = std::filesystem;

// These tests check the pure helpers for display names, ordering and description wrapping on
// literal input, and buildScenarioList on real files. ScenarioTree points the program folders at a
// temporary tree, so each list test writes files with chosen ages first and then scans them.
// Expected lists are compared as display names in order through namesOf, which shows missing,
// extra and misplaced entries in one message.
std::vector<std::string> namesOf(const std::vector<ScenarioEntry>& entries)
{
    std::vector<std::string> names;
    for (const ScenarioEntry& e : entries)
        names.push_back(e.displayName);
    return names;
}

TEST(ScenarioDisplayName, CutsTheExtensionThenTheVersion)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // The extension goes first, so "A v.1.SCE" becomes "A v.1" and then "A". A version with
    // nothing before it stays, or " v.3.sce" would get an empty name. Just the last extension is
    // cut from "Long.name.sce".
    const Case cases[] = {
        {"A v.1.SCE", "A"},     {"Kursk v.2.sce", "Kursk"}, {"B", "B"},
        {" v.3.sce", " v.3"},   {"Long.name.sce", "Long.name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenarioDisplayName(c.name), c.shown) << c.name;
}

TEST(CompareScenarioEntries, NameIgnoringCaseThenOlderFirstThenPath)
{
    // Sets just the three fields that take part in the order; the rest keep their defaults.
    auto entry = [](const char* file, std::int64_t time, const char* path) {
        ScenarioEntry e;
        e.fileName = file;
        e.lastWriteTime = time;
        e.path = path;
        return e;
    };
    EXPECT_TRUE(compareScenarioEntries(entry("alpha", 9, "/z"), entry("Beta", 1, "/a")));
    EXPECT_FALSE(compareScenarioEntries(entry("Beta", 1, "/a"), entry("alpha", 9, "/z")));
    // Names equal but for case fall through to the time: 1 comes before 2, although "/z" sorts
    // after "/a".
    EXPECT_TRUE(compareScenarioEntries(entry("A", 1, "/z"), entry("a", 2, "/a")));
    EXPECT_TRUE(compareScenarioEntries(entry("A", 1, "/a"), entry("a", 1, "/b")));
    // Equal entries must compare false in both directions, or the comparison could not be used
    // with std::sort.
    EXPECT_FALSE(compareScenarioEntries(entry("A", 1, "/a"), entry("a", 1, "/a")));
    // The file name with its version is compared, not the display name. "A" is a prefix of "A v.2"
    // and comes first even with the later time.
    EXPECT_TRUE(compareScenarioEntries(entry("A", 1, "/a"), entry("A v.2", 0, "/a")));
}

class ScenarioListTest : public ::testing::Test {
protected:
    // Built anew for each test; its destructor puts the earlier program folders back.
    ScenarioTree tree;
};

TEST_F(ScenarioListTest, ListsFilesAndScenarioFoldersOncePerNameTheNewestWins)
{
    // Both files are shown as "A", so one entry remains: the file dated 200 beats the one dated
    // 100.
    tree.scenario(tree.installTutorials() / "A v.1.SCE", "A", 100);
    tree.scenario(tree.installTutorials() / "A v.2.SCE", "A", 200);
    // A folder counts as a scenario when it holds a file of its own name.
    tree.scenario(tree.installTutorials() / "B" / "B.SCE", "B", 100);
    tree.scenario(tree.installTutorials() / "x.sce", "x", 100);
    tree.garbage(tree.installTutorials() / "Broken.SCE");
    tree.scenario(tree.installTutorials() / "Both.sce", "Both", 100);
    // The same name in both places: the user's copy, dated 300, wins over the installed one, dated
    // 100.
    tree.scenario(tree.userTutorials() / "Both.sce", "Both", 300);
    tree.scenario(tree.installTutorials() / "Empty" / "Other.sce", "Other", 100);  // not its own name
    // Folder and file names agree here, unlike "Empty", so the leading dot is what keeps it out.
    tree.scenario(tree.installTutorials() / ".hidden" / ".hidden.sce", "H", 100);
    tree.scenario(tree.installScenarios() / "Top.sce", "Top", 100);  // never the scenario folder itself

    const std::vector<ScenarioEntry> entries = buildScenarioList("Tutorials", {});
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"A", "B", "Both", "x"}));
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(fs::path(entries[0].path).filename(), "A v.2.SCE");
    EXPECT_EQ(entries[1].fileName, "B");
    EXPECT_EQ(entries[1].folder, (tree.installTutorials() / "B").string());  // no final separator
    EXPECT_EQ(fs::path(entries[2].path), tree.userTutorials() / "Both.sce");
    EXPECT_EQ(entries[0].fileClass, 2);
    EXPECT_EQ(entries[0].currentFormat, 1);
}

TEST_F(ScenarioListTest, AFileChangedSinceTheLastScanIsProbedAgain)
{
    // The probe answers are remembered; one kept for a file that changed would list a broken file
    // or hide a repaired one.
    tree.scenario(tree.installTutorials() / "A.SCE", "A", 100);
    tree.garbage(tree.installTutorials() / "B.SCE");
    EXPECT_EQ(namesOf(buildScenarioList("Tutorials", {})), std::vector<std::string>{"A"});
    // A keeps its path but changes its content, size and date, so the remembered good answer must
    // be dropped.
    tree.garbage(tree.installTutorials() / "A.SCE");
    // The repaired B is dated about 1000 hours before the garbage it replaces. A check for a later
    // date alone would miss the change.
    tree.scenario(tree.installTutorials() / "B.SCE", "B", 200);
    EXPECT_EQ(namesOf(buildScenarioList("Tutorials", {})), std::vector<std::string>{"B"});
}

TEST_F(ScenarioListTest, WorkshopItemsOfTheFolderAreMarked_HostileNamesNeverLeaveTheirFolder)
{
    tree.scenario(tree.installTutorials() / "Raid.sce", "Raid", 100);
    // Lies outside both "Scenarios" folders, so these files can enter the list through the items
    // alone.
    const fs::path workshop = tree.root() / "workshop" / "123";
    tree.scenario(workshop / "Raid.sce", "Raid", 100);
    // This file exists, so its absence from the list comes from the ".." in the item's name and
    // not from a missing file.
    tree.scenario(tree.root() / "workshop" / "Outside.sce", "Outside", 100);
    // Just the first item is listed, its tag matching "Tutorials" whatever the case. The others
    // leave their folder by "..", name an absolute path, belong to another sub-folder, or have no
    // file.
    const std::vector<WorkshopScenario> items = {
        {workshop.string(), "Raid.sce", "tutorials"},
        {workshop.string(), "../Outside.sce", "Tutorials"},
        {workshop.string(), "/etc/passwd", "Tutorials"},
        {workshop.string(), "Raid.sce", "Campaigns"},
        {workshop.string(), "Missing.sce", "Tutorials"},
    };
    const std::vector<ScenarioEntry> entries = buildScenarioList("Tutorials", items);
    // Same file name: the item, dated 0, sorts before the local file.
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"Raid *S*", "Raid"}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].lastWriteTime, 0);
    EXPECT_EQ(fs::path(entries[0].path), workshop / "Raid.sce");
}

TEST_F(ScenarioListTest, SubFolderNameThatLeavesTheScenarioFoldersListsNothing)
{
    tree.scenario(tree.root() / "Elsewhere" / "E.sce", "E", 100);
    // An empty name and "Tutorials/.." both lead back to the scenario folder itself, and an
    // absolute path would replace the base folder when joined to it.
    for (const char* sub : {"..", "../..", "", "Tutorials/..", "/tmp"})
        EXPECT_TRUE(buildScenarioList(sub, {}).empty()) << sub;
}

TEST(WrapDescription, Cases)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<DescriptionLine> first;  // the leading lines
        std::size_t count;
    };
    const std::string a60(60, 'a');
    const std::string words = "one two  three";
    // Starts are offsets into the original text, so skipped characters show as gaps: in
    // "one\r\ntwo" the second line starts at 5. Just one blank is dropped at a break: with blanks
    // at 49 and 50, the first line is {0, 49} and the next starts at 50, on the second blank.
    const Case cases[] = {
        {"no blanks: lines of 52", std::string(110, 'x'), {{0, 52}, {52, 52}, {104, 6}}, 24},
        {"three lines, padded to 24", "one\r\ntwo\r\nthree", {{0, 3}, {5, 3}, {10, 5}, {0, 0}}, 24},
        {"a return first", "\r\nafter", {{0, 0}, {2, 5}}, 24},
        {"a final lone return", "end\r", {{0, 3}, {4, 0}}, 24},
        {"a bar breaks the line and is not shown", "river.|A small|", {{0, 6}, {7, 7}, {15, 0}}, 24},
        {"the last blank after a word wins", std::string(40, 'w') + " " + std::string(8, 'v') + "  " + a60,
         {{0, 49}, {50, 52}}, 24},
        {"short text", words, {{0, 14}}, 24},
        {"a bar past the first line's reach breaks the second", a60 + "|b\r\nc",
         {{0, 52}, {52, 8}, {61, 1}, {64, 1}}, 24},
        {"a return right after a bar", "x|\r\ny|z", {{0, 1}, {2, 0}, {4, 1}, {6, 1}}, 24},
        {"breaks on lines far apart", std::string(120, 'q') + "\r\n" + std::string(70, 'r') + "|s",
         {{0, 52}, {52, 52}, {104, 16}, {122, 52}, {174, 18}, {193, 1}}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DescriptionLine> lines = wrapDescription(c.text);
        EXPECT_EQ(lines.size(), c.count);
        // The size checks do not stop the test, so the loop is bounded by both lists.
        for (std::size_t i = 0; i < c.first.size() && i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].start, c.first[i].start) << i;
            EXPECT_EQ(lines[i].length, c.first[i].length) << i;
        }
    }
}

TEST(WrapDescription, UnterminatedFieldIsReadToItsLimitOnly)
{
    // A header field of 16,384 bytes without a terminator, followed by more memory.
    std::string field(20000, 'z');
    // The view ends at 16384 while the string goes on to 20000, so reading past the field would
    // show up as extra lines.
    const std::vector<DescriptionLine> lines = wrapDescription(std::string_view(field.data(), 16384));
    int covered = 0;
    for (const DescriptionLine& line : lines) {
        EXPECT_LE(line.start + line.length, 16383);
        covered += line.length;
    }
    // Without blanks or breaks nothing is skipped, so the lengths add up to the characters read:
    // 315 lines of 52 and one of 3. The field's last byte is left out.
    EXPECT_EQ(covered, 16383);
}

}  // namespace
}  // namespace zarvonne::test
