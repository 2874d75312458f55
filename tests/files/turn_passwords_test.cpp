// Turn passwords: the derived form in the game record's field, matching, and what saved games,
// turn files, older files, exchange files and dumps hold of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "base/game_host.h"
#include "files/game_saves.h"
#include "files/scenario_dump.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files/turn_password_setting.h"
#include "files/turn_passwords.h"
#include "files/xml_game_writer.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"

using namespace game_file_test;
using files_test::TempFolder;

namespace {

constexpr std::size_t kRecordPasswords = 148;  // within the game record

class TurnPasswordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDefaultTurnPassword("kelvadro");
        loader_test::buildGame();
    }
    void TearDown() override { setDefaultTurnPassword("kelvadro"); }

    // Where the game record starts in the decompressed stream of a saved game or turn file.
    static std::size_t gameRecordAt()
    {
        std::vector<ItemSize> items = kScenario151;
        items.insert(items.end(), kGameTailHead.begin(), kGameTailHead.end());
        return itemOffsets(items)[39];
    }

    static std::string fieldOf(const std::vector<std::uint8_t>& stream, int force)
    {
        const std::size_t at = gameRecordAt() + kRecordPasswords + force * kTurnPasswordFieldSize;
        return std::string(stream.begin() + static_cast<long>(at),
                           stream.begin() + static_cast<long>(at + kTurnPasswordFieldSize));
    }

    static bool holds(const std::vector<std::uint8_t>& bytes, std::string_view text)
    {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }

    TempFolder folder_;
};

TEST_F(TurnPasswordsTest, Field_HoldsMarkerSaltAndThePbkdf2KeyOfTheText)
{
    ASSERT_TRUE(setTurnPassword(1, "Vorkuta-44"));
    const auto* field = reinterpret_cast<const unsigned char*>(scenarioFile.game.pbemPasswords[1]);
    EXPECT_EQ(field[0], 0x01);
    // The key computed apart from the program, from the salt the field names.
    std::array<unsigned char, 12> key{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC("Vorkuta-44", 10, field + 1, 4, 200000, EVP_sha256(), 12, key.data()), 1);
    EXPECT_EQ(std::memcmp(key.data(), field + 5, 12), 0);
    // The other force keeps its own.
    EXPECT_TRUE(turnPasswordMatches(0, "kelvadro"));
    EXPECT_FALSE(setTurnPassword(2, "x"));
    EXPECT_FALSE(setTurnPassword(-1, "x"));
}

TEST_F(TurnPasswordsTest, Matching_TakesOnlyThePasswordOfThatForce)
{
    ASSERT_TRUE(setTurnPassword(0, "Vorkuta-44"));
    ASSERT_TRUE(setTurnPassword(1, "a-much-longer-password-than-fits"));
    struct Case {
        int force;
        std::string_view text;
        bool matches;
    };
    const Case cases[] = {
        {0, "Vorkuta-44", true},
        {0, "vorkuta-44", false},
        {0, "Vorkuta-4", false},
        {0, "Vorkuta-444", false},
        {0, "", false},
        {1, "Vorkuta-44", false},
        {2, "Vorkuta-44", false},
        // A stored password holds 16 bytes of what was typed.
        {1, "a-much-longer-pa", true},
        {1, "a-much-longer-password-that-differs", true},
        {1, "a-much-longer-p", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(turnPasswordMatches(c.force, c.text), c.matches) << c.force << " " << c.text;
    }
    ASSERT_TRUE(setTurnPassword(0, ""));
    EXPECT_TRUE(turnPasswordMatches(0, ""));
    EXPECT_FALSE(turnPasswordMatches(0, "Vorkuta-44"));
}

TEST_F(TurnPasswordsTest, SamePasswordTwice_StoredWithDifferentSalts)
{
    ASSERT_TRUE(setTurnPassword(0, "same"));
    ASSERT_TRUE(setTurnPassword(1, "same"));
    const auto& fields = scenarioFile.game.pbemPasswords;
    EXPECT_NE(std::memcmp(fields[0] + 1, fields[1] + 1, 4), 0) << "salt";
    EXPECT_NE(std::memcmp(fields[0] + 5, fields[1] + 5, 12), 0) << "key";
    EXPECT_TRUE(turnPasswordMatches(0, "same"));
    EXPECT_TRUE(turnPasswordMatches(1, "same"));
}

TEST_F(TurnPasswordsTest, DefaultSetting_DropsControlCharactersSoItNeverReadsAsAMarker)
{
    setDefaultTurnPassword("\x01\x05pass\x7Fword\n");
    EXPECT_EQ(defaultTurnPassword(), "password");
    scenarioFile.resetGameRecord();
    EXPECT_TRUE(turnPasswordMatches(0, "password"));
    EXPECT_TRUE(turnPasswordMatches(1, "password"));
}

// Saved games and turn files, two saves of the same password, exchange files and dumps: no
// password is written as text anywhere, and the game in memory still knows both.
TEST_F(TurnPasswordsTest, Saves_HoldNoPasswordText)
{
    setDefaultTurnPassword("Zq-default-word");
    scenarioFile.resetGameRecord();
    ASSERT_TRUE(setTurnPassword(0, "Zq-chosen-word"));

    const std::string xml = (folder_ / "game.gam").string();
    ASSERT_TRUE(writeGameExchangeFile(xml));
    const std::vector<std::uint8_t> exchange = files_test::readWholeFile(xml);
    const std::string dump = scenarioDumpText();
    for (const std::string_view word : {"Zq-default", "Zq-chosen"}) {
        EXPECT_FALSE(holds(exchange, word)) << word;
        EXPECT_EQ(dump.find(word), std::string::npos) << word;
    }

    std::vector<std::uint8_t> streams[2];
    for (const int type : {kFileTurn, kFileSavedGame}) {
        const auto path = folder_ / (type == kFileTurn ? "game.pbl" : "game.sal");
        ASSERT_TRUE(writeGameFile(type, path));
        auto& stream = streams[type == kFileTurn ? 0 : 1];
        stream = gunzipFile(path);
        ASSERT_GT(stream.size(), gameRecordAt());
        for (const std::string_view word : {"Zq-default", "Zq-chosen"}) {
            EXPECT_FALSE(holds(stream, word)) << word;
        }
        EXPECT_EQ(fieldOf(stream, 0)[0], '\x01');
        EXPECT_EQ(fieldOf(stream, 1)[0], '\x01');
    }
    EXPECT_TRUE(turnPasswordMatches(0, "Zq-chosen-word"));
    EXPECT_TRUE(turnPasswordMatches(1, "Zq-default-word"));
    // The game keeps each derived form: a later save of the same game copies it, derives nothing.
    for (const int force : {0, 1}) {
        EXPECT_EQ(fieldOf(streams[1], force), fieldOf(streams[0], force)) << force;
    }

    // A new game saved again in the same run: the password chosen again gets another salt and key;
    // the default keeps the one derived form of this run.
    scenarioFile.resetGameRecord();
    ASSERT_TRUE(setTurnPassword(0, "Zq-chosen-word"));
    const auto again = folder_ / "again.pbl";
    ASSERT_TRUE(writeGameFile(kFileTurn, again));
    const auto stream = gunzipFile(again);
    EXPECT_NE(fieldOf(stream, 0), fieldOf(streams[0], 0));
    EXPECT_EQ(fieldOf(stream, 1), fieldOf(streams[0], 1));
    for (const std::string_view word : {"Zq-default", "Zq-chosen"}) {
        EXPECT_FALSE(holds(stream, word)) << word;
    }
}

// The default password every load gives both forces is derived once in a run: both forces' stored
// forms are that one derivation and verify the default, in every later game too; a password set by
// the player, even the default's text, gets a salt of its own; another default text is derived anew.
TEST_F(TurnPasswordsTest, DefaultPassword_DerivedOnceSharedByBothForcesAndLaterGames)
{
    // Texts within the 16 bytes a password counts.
    setDefaultTurnPassword("Zq-shared-dflt");
    scenarioFile.resetGameRecord();
    ASSERT_TRUE(deriveClearTurnPasswords(scenarioFile.game));
    const auto& fields = scenarioFile.game.pbemPasswords;
    const std::string shared(fields[0], kTurnPasswordFieldSize);
    EXPECT_EQ(shared[0], '\x01');
    EXPECT_EQ(std::string(fields[1], kTurnPasswordFieldSize), shared);
    for (const int force : {0, 1}) {
        EXPECT_TRUE(turnPasswordMatches(force, "Zq-shared-dflt")) << force;
    }
    EXPECT_FALSE(turnPasswordMatches(1, "Zq-shared-dfLt"));

    struct Case {
        const char* step;
        std::function<void()> change;
        std::string_view text[2];  // what each force's password is then
        bool sharedForm[2];        // whether each force's field is still the shared derivation
    };
    const Case cases[] = {
        {"a new game", [] { scenarioFile.resetGameRecord(); }, {"Zq-shared-dflt", "Zq-shared-dflt"}, {true, true}},
        {"force 1 sets the default's text", [] { ASSERT_TRUE(setTurnPassword(0, "Zq-shared-dflt")); },
         {"Zq-shared-dflt", "Zq-shared-dflt"}, {false, true}},
        {"force 2 changes it", [] { ASSERT_TRUE(setTurnPassword(1, "Zq-changed")); },
         {"Zq-shared-dflt", "Zq-changed"}, {false, false}},
        {"another new game", [] { scenarioFile.resetGameRecord(); }, {"Zq-shared-dflt", "Zq-shared-dflt"}, {true, true}},
    };
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(deriveClearTurnPasswords(scenarioFile.game)) << c.step;
        for (const int force : {0, 1}) {
            const std::string field(fields[force], kTurnPasswordFieldSize);
            EXPECT_EQ(field[0], '\x01') << c.step << " " << force;
            EXPECT_EQ(field == shared, c.sharedForm[force]) << c.step << " " << force;
            // A form of its own: its own salt, and it verifies its own text (the shared one was
            // verified above).
            if (!c.sharedForm[force]) {
                EXPECT_NE(field.substr(1, kTurnPasswordSaltSize), shared.substr(1, kTurnPasswordSaltSize))
                    << c.step << " " << force;
                EXPECT_TRUE(turnPasswordMatches(force, c.text[force])) << c.step << " " << force;
            }
        }
    }

    // Another default: derived anew, again once for both.
    setDefaultTurnPassword("Zq-next-dflt");
    scenarioFile.resetGameRecord();
    ASSERT_TRUE(deriveClearTurnPasswords(scenarioFile.game));
    EXPECT_NE(std::string(fields[0], kTurnPasswordFieldSize), shared);
    EXPECT_EQ(std::string(fields[1], kTurnPasswordFieldSize), std::string(fields[0], kTurnPasswordFieldSize));
    EXPECT_TRUE(turnPasswordMatches(1, "Zq-next-dflt"));
    EXPECT_FALSE(turnPasswordMatches(1, "Zq-shared-dflt"));
}

// A file written before the derived form: its clear passwords open it, the next save derives them.
TEST_F(TurnPasswordsTest, OlderFile_ClearTextVerifiesUntilTheNextSaveDerivesIt)
{
    const auto written = folder_ / "written.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, written));
    std::vector<std::uint8_t> stream = gunzipFile(written);
    ASSERT_GT(stream.size(), gameRecordAt());
    const std::size_t at = gameRecordAt() + kRecordPasswords;
    // Force 1 as an older program wrote it: Windows-1252, 16 bytes with no end after them.
    const std::string fields[2] = {std::string("old-pass") + std::string(9, '\0'), "Caf\xE9-au-lait-noir"};
    for (int force = 0; force < 2; ++force) {
        std::memcpy(stream.data() + at + force * kTurnPasswordFieldSize, fields[force].data(), kTurnPasswordFieldSize);
    }
    const auto old = folder_ / "old.sal";
    ASSERT_TRUE(loader_test::writeGzip(old, stream));

    struct Case {
        int force;
        std::string_view text;
        bool matches;
    };
    const Case cases[] = {
        {0, "old-pass", true},         {0, "old-pas", false},
        {0, "Old-pass", false},        {1, "Caf\xC3\xA9-au-lait-noi", true},
        {1, "Caf\xC3\xA9-au-lait", false}, {1, "old-pass", false},
    };
    ASSERT_TRUE(loadScenarioFile(old.string(), kLoadOpenSavedGame));
    for (const Case& c : cases) {
        EXPECT_EQ(turnPasswordMatches(c.force, c.text), c.matches) << "clear " << c.text;
    }

    const auto resaved = folder_ / "resaved.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, resaved));
    const auto derived = gunzipFile(resaved);
    EXPECT_FALSE(holds(derived, "old-pass"));
    EXPECT_FALSE(holds(derived, "-au-lait"));
    loader_test::buildGame();
    ASSERT_TRUE(loadScenarioFile(resaved.string(), kLoadOpenSavedGame));
    for (const Case& c : cases) {
        EXPECT_EQ(turnPasswordMatches(c.force, c.text), c.matches) << "derived " << c.text;
    }
}

TEST_F(TurnPasswordsTest, UnknownMarker_IsLoggedMatchesNothingAndIsKeptAsItIs)
{
    const auto written = folder_ / "written.sal";
    ASSERT_TRUE(setTurnPassword(0, "anything"));
    ASSERT_TRUE(writeGameFile(kFileSavedGame, written));
    std::vector<std::uint8_t> stream = gunzipFile(written);
    ASSERT_GT(stream.size(), gameRecordAt());
    // A later version's derivation: marker 2.
    std::uint8_t* field = stream.data() + gameRecordAt() + kRecordPasswords;
    field[0] = 0x02;
    const std::string form(reinterpret_cast<const char*>(field), kTurnPasswordFieldSize);
    const auto later = folder_ / "later.sal";
    ASSERT_TRUE(loader_test::writeGzip(later, stream));
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(later.string(), kLoadOpenSavedGame));
    bool logged = false;
    for (const auto& entry : headlessHost().log) {
        logged |= entry.line.find("Turn password of force 1") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_FALSE(turnPasswordMatches(0, "anything"));
    EXPECT_FALSE(turnPasswordMatches(0, ""));
    const auto resaved = folder_ / "resaved.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, resaved));
    EXPECT_EQ(fieldOf(gunzipFile(resaved), 0), form);
}

}  // namespace
