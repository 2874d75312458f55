// Game files that claim to be something they are not: relabelled to another version or magic, cut
// short, doubled or with bytes after their end. Each is refused and the open game stays as it was;
// a load that succeeds finishes with the state a new game needs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

#ifdef ZARVONNE_SCENARIOS_DIR

using namespace loader_test;
using files_test::TempFolder;

namespace {

// Feeds the loader damaged or mislabelled variants of a real scenario and of games written by the
// test support, and expects each to be refused. The fixture holds the sample's uncompressed bytes;
// a test copies them, alters the copy, writes it to a temporary folder and passes it to
// expectRefused with a load mode. Unaltered files are loaded as well, so that a refusal can be put
// down to the alteration. The last tests look at state beside the file: undo, night air flags and
// the centring of the map.
const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";

// The twenty magics but the current one.
const char* const kOlderMagics[] = {
    "ZRV huge scenario", "ZRV scenario",   "ZRV huge scenario T", "ZRV scenario T",   "ZRV huge scenario K",
    "ZRV scenario K",    "ZRVP H scenario", "ZRVP scenario",      "ZRVP H scenario T", "ZRVP scenario T",
    "ZRVP H scenario K", "ZRVP scenario K", "ZRVC M scenario",    "ZRVC H scenario",  "ZRVC scenario",
    "ZRVC H scenario T", "ZRVC scenario T", "ZRVC H scenario K",  "ZRVC scenario K",
};

// Every version where an item changes its size or form, and the ends of the readable range.
const int kOlderVersions[] = {46,  47,  56,  57,  60,  62,  63,  64,  67,  68,  69,  70,  99,  100, 101, 102, 103,
                              104, 106, 107, 108, 110, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 123, 124,
                              125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 138, 139, 141, 142, 143,
                              144, 145, 146, 147, 148, 149, 150};

class RefusedGameFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample_ = game_file_test::gunzipFile(kSample);
        // Later code writes at offset 284 and cuts bytes off the end. A sample that could not be
        // read stops the test here, since a fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_GT(sample_.size(), 65868u);
    }
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
    }

    void expectRefused(const std::filesystem::path& path, int mode, const std::string& what)
    {
        // The qualified name is required: inside the class the plain name finds this member and
        // hides the one in loader_test.
        loader_test::expectRefused(path, mode, what, std::nullopt, true);
    }

    std::vector<std::uint8_t> sample_;  // the sample's logical bytes
    TempFolder folder_;
};

// The control for the tests below: the same bytes, compressed again but not altered, load in all
// three scenario modes. The modes for saved games and turn files must refuse them, since a
// scenario is neither.
TEST_F(RefusedGameFiles, Sample_LoadsInEveryScenarioMode)
{
    const auto path = folder_ / "same.sce";
    ASSERT_TRUE(writeGzip(path, sample_));
    for (const int mode : {kLoadOpenScenario, kLoadStartScenario, kLoadStartPbemGame}) {
        buildGame();
        EXPECT_TRUE(loadScenarioFile(path.string(), mode)) << mode;
        EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Verrin Crossing");
    }
    for (const int mode : {kLoadOpenSavedGame, kLoadOpenTurnFile}) {
        expectRefused(path, mode, "scenario in mode " + std::to_string(mode));
    }
}

TEST_F(RefusedGameFiles, RelabelledToAnotherVersion_IsRefused)
{
    const auto path = folder_ / "relabelled.sce";
    for (const int version : kOlderVersions) {
        std::vector<std::uint8_t> bytes = sample_;
        // The version is a four-byte number at offset 284. Nothing else changes, so the file keeps
        // the layout of its real version while claiming an older one.
        std::memcpy(bytes.data() + 284, &version, 4);
        ASSERT_TRUE(writeGzip(path, bytes));
        expectRefused(path, kLoadOpenScenario, "version " + std::to_string(version));
    }
}

TEST_F(RefusedGameFiles, RelabelledToAnotherMagic_IsRefused)
{
    const auto path = folder_ / "relabelled.sce";
    for (const char* magic : kOlderMagics) {
        for (const int version : {151, 110}) {
            std::vector<std::uint8_t> bytes = sample_;
            // The 20-byte magic field is cleared first, so no end of the longer old text is left
            // behind a shorter one. The longest magic in the list has 19 characters, which leaves
            // a zero after it, as the copy below brings none of its own.
            std::memset(bytes.data(), 0, 20);
            std::memcpy(bytes.data(), magic, std::strlen(magic));
            std::memcpy(bytes.data() + 284, &version, 4);
            ASSERT_TRUE(writeGzip(path, bytes));
            expectRefused(path, kLoadOpenScenario, std::string(magic) + " " + std::to_string(version));
        }
    }
}

TEST_F(RefusedGameFiles, GzipFilesThatGoOnOrStopShort_AreRefused)
{
    const auto whole = folder_ / "whole.sce";
    ASSERT_TRUE(writeGzip(whole, sample_));
    const std::vector<std::uint8_t> compressed = files_test::readWholeFile(whole);
    const auto emptyMember = folder_ / "empty.gz";
    // A complete gzip member that holds no data. Appended to the sample it adds nothing to the
    // uncompressed stream, so only a check of the compressed file itself can notice it.
    ASSERT_TRUE(writeGzip(emptyMember, {}));
    const std::vector<std::uint8_t> empty = files_test::readWholeFile(emptyMember);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;  // as stored
    };
    std::vector<Case> cases;
    // Copies the intact compressed file each time, so the cases do not build on one another.
    auto withTail = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> file = compressed;
        file.insert(file.end(), tail.begin(), tail.end());
        return file;
    };
    cases.push_back({"two copies", withTail(compressed)});
    cases.push_back({"an empty second member", withTail(empty)});
    cases.push_back({"one byte after the member", withTail({0x41})});
    cases.push_back({"a kilobyte of zeros after the member", withTail(std::vector<std::uint8_t>(1024, 0))});
    // A gzip member ends with eight bytes, the CRC and the length of its data. Repeating them
    // leaves the first member intact; the next case removes three of them, so that five remain.
    cases.push_back({"its own trailer twice", withTail({compressed.end() - 8, compressed.end()})});
    cases.push_back({"cut inside the trailer", {compressed.begin(), compressed.end() - 3}});
    const auto path = folder_ / "damaged.sce";
    for (const Case& c : cases) {
        files_test::writeWholeFile(path, c.file);
        for (const int mode : {kLoadOpenScenario, kLoadStartScenario}) {
            expectRefused(path, mode, std::string(c.name) + " mode " + std::to_string(mode));
        }
    }
    // The logical stream one byte longer or shorter.
    for (const long delta : {-1L, 1L, 4L}) {
        std::vector<std::uint8_t> bytes = sample_;
        bytes.resize(static_cast<std::size_t>(static_cast<long>(bytes.size()) + delta), 0);
        // Compressing after the change gives a valid gzip file with correct trailer, so the
        // refusal has to come from the length of the stream inside.
        ASSERT_TRUE(writeGzip(path, bytes));
        expectRefused(path, kLoadOpenScenario, "stream " + std::to_string(delta));
    }
}

TEST_F(RefusedGameFiles, PlainFilesThatGoOn_AreRefused)
{
    for (const int type : {kFileScenario, kFileSavedGame}) {
        const auto whole = folder_ / "plain.sal";
        const std::vector<std::uint8_t> bytes = writtenGame(whole, type, true);
        // Each file type has to be loaded in a mode that accepts it, otherwise the refusals below
        // would prove nothing about the extra bytes.
        const int mode = type == kFileScenario ? kLoadStartScenario : kLoadOpenSavedGame;
        scrambleGame();
        ASSERT_TRUE(loadScenarioFile(whole.string(), mode)) << type;
        // The last amount is the whole file, which gives two copies in a row. The bytes added are
        // the file's own beginning, so the tail looks like the start of a valid game.
        for (const std::size_t extra : {std::size_t{1}, std::size_t{4}, bytes.size()}) {
            std::vector<std::uint8_t> longer = bytes;
            longer.insert(longer.end(), bytes.begin(), bytes.begin() + static_cast<long>(extra));
            const auto path = folder_ / "longer.sal";
            files_test::writeWholeFile(path, longer);
            expectRefused(path, mode, "plain type " + std::to_string(type) + " +" + std::to_string(extra));
            if (type == kFileScenario) {
                expectRefused(path, kLoadOpenScenario, "plain scenario opened +" + std::to_string(extra));
            }
        }
    }
}

// The host's view of the map after a load.
class CentringHost : public HeadlessHost {
public:
    void centreMapOn(int column, int row) override
    {
        centre[0] = column;
        centre[1] = row;
    }
    // Starts at -1, which half of a map's largest column or row cannot be, so a call that never
    // came shows in the comparison.
    int centre[2] = {-1, -1};
};

// Loads over a game that has an undo snapshot and night air flags set, and checks that nothing of
// the previous game survives in either.
TEST_F(RefusedGameFiles, FinishedLoad_ClearsUndoAndAirFlagsAndCentresTheMap)
{
    buildGame();
    saveUndoSnapshot();
    ASSERT_EQ(undoAvailable, 1);
    forceHasNightAir[0] = forceHasNightAir[1] = 1;
    CentringHost host;
    setGameHost(&host);
    const bool loaded = loadScenarioFile(kSample, kLoadOpenScenario);
    // The host is a local variable, so it is taken out before the first assertion that could leave
    // the function.
    setGameHost(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_EQ(host.centre[0], mapMaxColumn / 2);
    EXPECT_EQ(host.centre[1], mapMaxRow / 2);
    updateNightAirFlags();  // the flags of the sample's own units
    const std::uint8_t expected[2] = {forceHasNightAir[0], forceHasNightAir[1]};
    // Both flags are set to the opposite of force 1's expected value: if that is 0, both become 1.
    // The second load must therefore work the flags out again from the units to pass.
    forceHasNightAir[0] = forceHasNightAir[1] = 1 - expected[0];
    ASSERT_TRUE(loadScenarioFile(kSample, kLoadOpenScenario));
    EXPECT_EQ(forceHasNightAir[0], expected[0]);
    EXPECT_EQ(forceHasNightAir[1], expected[1]);
    // Undo after the load keeps the loaded game: the snapshot was the previous one's.
    const std::string loadedFirst(unitName(unitAt(0)));
    undoLastAction(true);
    EXPECT_EQ(unitName(unitAt(0)), loadedFirst);
    EXPECT_NE(loadedFirst, "First");
    EXPECT_EQ(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), "Verrin Crossing");
}

// The counterpart of the finished load: undo may be dropped only once a load succeeds. After half
// of the stream is refused, the snapshot still belongs to the open game and must stay available.
TEST_F(RefusedGameFiles, FailedLoad_KeepsTheOpenGamesUndo)
{
    buildGame();
    saveUndoSnapshot();
    const auto path = folder_ / "short.sce";
    ASSERT_TRUE(writeGzip(path, sample_, sample_.size() / 2));
    EXPECT_FALSE(loadScenarioFile(path.string(), kLoadOpenScenario));
    EXPECT_EQ(undoAvailable, 1);
}

}  // namespace

#endif
