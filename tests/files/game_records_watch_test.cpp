// The count of the game's used records that looks only at written pages equals a count of the
// whole tables after every kind of write: single bytes far past the count, at the ends of both
// forces, a record made blank again, loads that take a file, loads refused after the units.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/game_records_watch.h"
#include "files/scenario_file_stream.h"
#include "files_test_support.h"
#include "loader_test_support.h"

namespace {

// The last byte of a record changed, or changed back: a write that touches only the record's last
// page.
template <typename T>
void flipLastByte(T& record)
{
    // XOR with the same value is its own inverse, so a second call on a record puts its last byte
    // back. The steps below rely on that to undo what an earlier step did.
    reinterpret_cast<std::uint8_t*>(&record)[sizeof(T) - 1] ^= 0x5A;
}

// Puts all four counts into one line, so that two results can be compared as text in a single
// check and the failure message shows the numbers.
std::string describe(const UsedRecords& used)
{
    return "units " + std::to_string(used.units[0]) + "/" + std::to_string(used.units[1]) + ", formations " +
           std::to_string(used.formations[0]) + "/" + std::to_string(used.formations[1]);
}

// The steps run in order on one shared game, each starting from what the one before left. After
// each, the full count over gameRecordTables() is the reference for gameRecordsUsed(). Moving or
// dropping a step breaks those that blank its records again or read its file.
TEST(GameRecordsWatch, EqualsTheWholeCountAfterEachWrite)
{
    files_test::TempFolder folder;
    // far.sal is written once, by the step that builds the far game, and later steps load it.
    // cut.sal is written afresh by each step that uses it.
    const auto far = folder / "far.sal";
    const auto cut = folder / "cut.sal";
    // A game with a unit and a formation far out in the first force; cut, its stream ends early.
    std::vector<std::uint8_t> farGame;
    // ASSERT_TRUE leaves only this lambda, not the test: after a failed load the two counts are
    // still compared.
    const auto loadFarGame = [&] {
        newScenario();
        ASSERT_TRUE(loadScenarioFile(far.string(), kLoadOpenSavedGame));
    };
    // The fraction applies to the file's bytes as they lie on disk: 0.6 of a 1000-byte file keeps
    // the first 600. farGame must be filled before this runs, since an empty one would give an
    // empty file, refused before any unit is read.
    const auto refuseCutAt = [&](double part) {
        files_test::writeWholeFile(cut, std::vector<std::uint8_t>(farGame.begin(),
                                                                  farGame.begin() + static_cast<std::ptrdiff_t>(
                                                                                        farGame.size() * part)));
        EXPECT_FALSE(loadScenarioFile(cut.string(), kLoadOpenSavedGame)) << "cut at " << part;
    };

    struct Step {
        const char* what;
        std::function<void()> write;
    };
    // Lambdas that capture do so by reference, so the paths, farGame and the two helpers must
    // outlive the loop below.
    const Step steps[] = {
        {"a new scenario", [] { newScenario(); }},
        {"a unit far past the count in the first force", [] { unitTable[6000].name[0] ^= 0x21; }},
        {"the last byte of the last unit of the second force", [] { flipLastByte(unitTable[kUnitCount - 1]); }},
        {"the last formation of each force", [] {
             formationTable[0][kFormationsPerForce - 1].name[0] ^= 0x21;
             flipLastByte(formationTable[1][kFormationsPerForce - 1]);
         }},
        {"nothing", [] {}},
        {"the last unit and formation of the second force blank again", [] {
             flipLastByte(unitTable[kUnitCount - 1]);
             flipLastByte(formationTable[1][kFormationsPerForce - 1]);
         }},
        {"the far unit and the first force's last formation blank again", [] {
             unitTable[6000].name[0] ^= 0x21;
             formationTable[0][kFormationsPerForce - 1].name[0] ^= 0x21;
         }},
        // A page holds the last records of the first force and the first of the second.
        {"the first unit and formation of the second force", [] {
             // Units of both forces lie in one flat table, the second force starting at
             // kUnitsPerForce, while formations are indexed by force first.
             unitTable[kUnitsPerForce].name[0] ^= 0x21;
             formationTable[1][0].name[0] ^= 0x21;
         }},
        {"those blank again, and two units of the first force far apart", [] {
             unitTable[kUnitsPerForce].name[0] ^= 0x21;
             formationTable[1][0].name[0] ^= 0x21;
             // Two changes in one force, undone farther one first: the count then has to fall back
             // to unit 3000, and only after that to what it was before both.
             unitTable[3000].name[0] ^= 0x21;
             unitTable[8000].name[0] ^= 0x21;
         }},
        {"the farther one blank again", [] { unitTable[8000].name[0] ^= 0x21; }},
        {"the nearer one blank again", [] { unitTable[3000].name[0] ^= 0x21; }},
        {"a unit changed below one written back as it was", [] {
             unitTable[2500].name[0] ^= 0x21;
             // The two flips cancel out, so unit 7000 has been written to but holds its old bytes.
             // The count must follow the contents, with 2500 as the change that matters, and not
             // the mere fact of a write.
             flipLastByte(unitTable[7000]);
             flipLastByte(unitTable[7000]);
         }},
        {"that unit blank again", [] { unitTable[2500].name[0] ^= 0x21; }},
        {"a small game", [] { loader_test::buildGame(); }},
        {"a game with a unit and a formation far out, written", [&] {
             loader_test::buildGame();
             setUnitName(unitAt(4000), "Far Out");
             copyBoundedText(formationTable[0][1500].name, sizeof formationTable[0][1500].name, "Far Army");
             ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, far, GzipEffort::quickest));
             farGame = files_test::readWholeFile(far);
         }},
        {"that game loaded over a new scenario", loadFarGame},
        {"the same file cut after its units, refused over the far game", [&] { refuseCutAt(0.6); }},
        {"the file cut near its end, refused over the far game", [&] { refuseCutAt(0.95); }},
        {"the small game again", [] { loader_test::buildGame(); }},
        {"the cut file refused over the small game", [&] { refuseCutAt(0.6); }},
        {"the far game loaded over the small game", loadFarGame},
        {"the small game loaded over the far game, from a file", [&] {
             // Here cut.sal holds the whole small game, not a cut one. The far game is loaded in
             // between, so the last load has to bring the counts down again.
             loader_test::buildGame();
             ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, cut, GzipEffort::quickest));
             loadFarGame();
             ASSERT_TRUE(loadScenarioFile(cut.string(), kLoadOpenSavedGame));
         }},
        {"every record made blank", [] { resetUnitAndFormationTables(kAllRecords); }},
    };
    bool watched = false;
    for (const Step& step : steps) {
        step.write();
        // Nothing is written between the two counts, so they describe the same tables and any
        // difference is an error in the page-based one.
        const UsedRecords whole = usedRecordsOf(gameRecordTables());
        const UsedRecords counted = gameRecordsUsed();
        // Stays true once any step has found the watch active.
        watched |= gameRecordWatchActive();
        for (int force = 0; force < 2; ++force) {
            EXPECT_EQ(counted.units[force], whole.units[force]) << "after " << step.what << ", force " << force;
            EXPECT_EQ(counted.formations[force], whole.formations[force]) << "after " << step.what << ", force " << force;
        }
        // If the reference itself gave the full size of the tables, two equal counts would prove
        // little.
        EXPECT_NE(describe(whole), describe(kAllRecords)) << "after " << step.what << ": no blank records to count against";
    }
    headlessHost().clear();
    // The skip comes after all comparisons, so a wrong count still fails the test on a system
    // without the watch.
    if (!watched) {
        GTEST_SKIP() << "the system does not report written pages here: every count read the whole tables";
    }
}

}  // namespace
