// Play by e-mail between two programs, each a process of its own started as the player starts it:
// side A starts the sample by e-mail, chooses a password and ends its turn into a turn file; side
// B's program opens that file (the file is all that passes between them), chooses its own
// password, plays and sends a turn back; A's program opens it with A's password. Hostile turn
// files (cut, a bit changed, a later version, counts out of range) are refused with a message
// while a game is in play, which stays as it was; a password field without its end is read
// within it. Hot-seat: two forces at one computer, no password and no file.
#include "real_startup_fixture.h"

#include "box_answers.h"

#include "support/own_process.h"

#include "app/program_states.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/information/start_dialog.h"
#include "files/game_file_layout.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files/turn_passwords.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "pbem/pbem_alert_dialog.h"
#include "platform/file_dialogs.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_services.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <optional>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)


namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;

std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// What the two programs share of the game in play: units, calendar, side to move.
std::uint64_t gameStateHash()
{
    std::uint64_t h = hashBytes(unitTable, sizeof unitTable);
    h = hashBytes(&scenarioCalendar, sizeof scenarioCalendar, h);
    return hashBytes(&currentSide, sizeof currentSide, h);
}

// Where every unit stands: what a turn start leaves as it was.
std::uint64_t unitPlacesHash()
{
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* u = unitAt(i);
        const std::int32_t place[2] = {u->column, u->row};
        h = hashBytes(place, sizeof place, h);
    }
    return h;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
}

// The decompressed stream of a game file, and a gzip file made of such a stream.
std::vector<std::uint8_t> gunzip(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr)
        return bytes;
    unsigned char buffer[65536];
    for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    gzclose(in);
    return bytes;
}
void gzip(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    gzFile out = gzopen(path.c_str(), "wb1");
    ASSERT_NE(out, nullptr);
    gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(out);
}

// Where a field of the game starts in the stream of a file of this version: every field before
// it is stored at its full width.
std::size_t streamOffsetOf(std::string_view name)
{
    const FileTarget target = targetForVersion(kCurrentFileVersion);
    std::size_t at = 0;
    for (const GameFileField& field : gameFileFields()) {
        if (field.name == name)
            return at;
        if (fieldPresent(field, target))
            at += fieldSize(field, target);
    }
    ADD_FAILURE() << "no field " << name;
    return 0;
}

template <typename T>
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at, const T& value)
{
    if (at + sizeof value <= bytes.size())
        std::memcpy(bytes.data() + at, &value, sizeof value);
    else
        ADD_FAILURE() << "offset " << at << " outside the stream";
    return bytes;
}

class PbemByEmailTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        answering_ = false;
        platform::setFileDialogScript(nullptr);
        RealStartupTest::TearDown();
    }

    // The program at its entry screen, the window active. Call through ASSERT_NO_FATAL_FAILURE.
    void startAtEntryScreen()
    {
        ASSERT_TRUE(startWithoutFile());
        for (int i = 0; i < 20 && dynamic_cast<StartDialog*>(topDialog().get()) == nullptr; ++i)
            handlePending();
        ASSERT_EQ(programState, kStateEntryScreen);
        if (platform::activeWindow() != mainWindow)
            platform::setActiveWindow(mainWindow);
    }

    // Every modal box is answered as the player would (BoxAnswers): a password prompt gets the
    // next of `passwords` typed, another question the next of `answers`. What each showed is kept.
    void answerBoxes()
    {
        answering_ = true;
        whenIdle([this] { answerTopBox(); });
    }
    void runAnswering(const std::function<void()>& action)
    {
        answerBoxes();
        action();
        answering_ = false;
        handlePending();
    }
    void command(int id)
    {
        runAnswering([id] { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); });
    }

    BoxAnswers boxes;
    std::deque<std::string>& passwords = boxes.typed;
    std::deque<int>& answers = boxes.keys;
    std::vector<std::string>& seen = boxes.seen;  // "prompt: <title> | <text> | <field>" or "alert: <title> | <text>"

    int promptsSeen() const { return boxes.promptsSeen(); }
    std::string seenText() const { return boxes.seenText(); }

    // The file dialog's answers in order: what the open and save dialogs are given.
    void fileAnswers(std::vector<std::string> paths)
    {
        files_ = std::move(paths);
        platform::setFileDialogScript([this](const platform::FileDialogRequest&) -> std::optional<std::string> {
            if (files_.empty())
                return std::nullopt;
            std::string next = files_.front();
            files_.erase(files_.begin());
            return next;
        });
    }

    // The e-mail game started from the entry screen as the browser starts it in mode 'y'.
    void startEmailGame()
    {
        // The start dialog closes as the player leaves it for a new game.
        closeAllDialogs();
        playMode = kPlayByEmail;
        runAnswering([] {
            goToGameWith([] { return loadScenarioFile(sampleScenario(), kLoadStartScenario) ? 1 : 0; });
        });
    }

    // The notice closing a side's turn, when it is the top dialog.
    static PBEMAlertDialog* notice() { return dynamic_cast<PBEMAlertDialog*>(topDialog().get()); }

    // One side's program as a process of its own: this test program run again for the side's
    // step. Its results come back as "key=value" lines.
    std::map<std::string, std::string> runSide(const std::string& step, const std::string& password,
                                               const fs::path& in, const fs::path& out)
    {
        const fs::path result = home_ / (step + ".result");
        return zarvonne::test::runTestInOwnProcess(
            "PbemByEmailTest.OneSide", "ZARVONNE_PBEM_",
            {"ZARVONNE_PBEM_STEP=" + step, "ZARVONNE_PBEM_PASSWORD=" + password, "ZARVONNE_PBEM_IN=" + in.string(),
             "ZARVONNE_PBEM_OUT=" + out.string(), "ZARVONNE_PBEM_RESULT=" + result.string()},
            result.string());
    }

    static void writeResult(const std::map<std::string, std::string>& values)
    {
        zarvonne::test::writeOwnProcessResult(environment("ZARVONNE_PBEM_RESULT"), values);
    }

private:
    void answerTopBox()
    {
        if (!answering_)
            return;
        boxes.answer(topDialog());
        whenIdle([this] { answerTopBox(); });
    }

    bool answering_ = false;
    std::vector<std::string> files_;
};

// One side's program, run by the e-mail driver below as a process of its own (skipped otherwise).
// Steps: "start" (A starts the game by e-mail and ends its turn into OUT), "reply" (B opens IN,
// plays its turn and ends it into OUT), "answer" (A opens IN with its password).
TEST_F(PbemByEmailTest, OneSide)
{
    const std::string step = environment("ZARVONNE_PBEM_STEP");
    if (step.empty())
        GTEST_SKIP() << "one side of the e-mail game: started by the two-program driver";
    const std::string password = environment("ZARVONNE_PBEM_PASSWORD");
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    std::map<std::string, std::string> result;
    if (step == "start") {
        passwords = {password, password};
        startEmailGame();
        ASSERT_EQ(programState, kStatePlay) << seenText();
        result["chosen"] = std::to_string(promptsSeen());
        result["side"] = std::to_string(currentSide);
    } else {
        passwords = {password, password};
        fileAnswers({environment("ZARVONNE_PBEM_IN")});
        closeAllDialogs();
        command(cmd::openPbemGame);
        result["opened"] = programState == kStatePlay ? "1" : "0";
        result["prompts"] = std::to_string(promptsSeen());
        result["side"] = std::to_string(currentSide);
        result["turn"] = std::to_string(scenarioCalendar.currentTurn);
        result["places"] = std::to_string(unitPlacesHash());
        if (step == "answer" || programState != kStatePlay) {
            result["seen"] = std::to_string(seen.size());
            writeResult(result);
            return;
        }
    }
    // Every prompt masked, no password in any text shown.
    EXPECT_EQ(seenText().find(password), std::string::npos) << seenText();
    EXPECT_EQ(seenText().find("clear"), std::string::npos) << seenText();
    // The side's turn ends into the turn file; the notice says what to do with it.
    fileAnswers({environment("ZARVONNE_PBEM_OUT")});
    const std::uint64_t before = unitPlacesHash();
    answers = {1, 1, 1};
    command(cmd::endTurn);
    result["saved"] = fs::exists(environment("ZARVONNE_PBEM_OUT")) ? "1" : "0";
    result["notice"] = notice() != nullptr ? notice()->noticeLines().back() : "";
    result["sentPlaces"] = std::to_string(before);
    result["seen"] = std::to_string(seen.size());
    writeResult(result);
}

TEST_F(PbemByEmailTest, TwoProgramsPlayByEmail_HostileTurnFilesRefused)
{
    const fs::path first = home_ / "mail" / "Verrin_A1.pbl";
    const fs::path second = home_ / "mail" / "Verrin_B1.pbl";
    fs::create_directories(first.parent_path());

    const auto a = runSide("start", "Amber7", {}, first);
    EXPECT_EQ(a.at("chosen"), "2") << "the password is chosen twice, masked";
    EXPECT_EQ(a.at("saved"), "1");
    EXPECT_EQ(a.at("notice"), "just saved to your opponent.");
    ASSERT_TRUE(fs::exists(first));
    // The password is in the file only in its stored form.
    const std::vector<std::uint8_t> sent = gunzip(first);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::string(sent.begin(), sent.end()).find("Amber7"), std::string::npos);

    const auto b = runSide("reply", "birch-22", first, second);
    EXPECT_EQ(b.at("opened"), "1");
    EXPECT_EQ(b.at("prompts"), "2") << "the receiving force chooses its own password";
    EXPECT_EQ(b.at("side"), std::to_string(1 - std::stoi(a.at("side"))));
    EXPECT_EQ(b.at("saved"), "1");
    ASSERT_TRUE(fs::exists(second));

    // A's program opens B's turn with A's password; B's password is refused there.
    const auto back = runSide("answer", "Amber7", second, {});
    EXPECT_EQ(back.at("opened"), "1");
    EXPECT_EQ(back.at("prompts"), "1") << "A's password asked once";
    EXPECT_EQ(back.at("side"), a.at("side"));
    EXPECT_EQ(back.at("places"), b.at("sentPlaces")) << "A sees the units where B left them";

    // This program now: a game in play at one computer, when hostile turn files arrive. Each is
    // refused with a message and the game in play stays as it was.
    const fs::path mail = first.parent_path();
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    stopIdleSteps();
    const std::uint64_t inPlay = gameStateHash();
    const char modeInPlay = playMode;
    const std::vector<std::uint8_t> packed = fileBytes(second);
    const std::vector<std::uint8_t> stream = gunzip(second);
    ASSERT_GT(stream.size(), sizeof(ScenarioHeader));

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::int32_t columns = mapMaxColumn;
    const std::size_t calendar = streamOffsetOf("scenarioCalendar");
    const std::size_t reportCounts = streamOffsetOf("turnReportCounts");
    // What no password opens: refused before any is asked.
    const Case cases[] = {
        {"cut.pbl", [&](const fs::path& p) { writeBytes(p, packed, packed.size() / 2); }},
        {"cut-stream.pbl",
         [&](const fs::path& p) {
             gzip(p, std::vector<std::uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() * 3 / 5)));
         }},
        // One bit of the packed data changed on its way: the check sum of the packing catches it.
        {"flipped.pbl",
         [&](const fs::path& p) {
             std::vector<std::uint8_t> bytes = packed;
             bytes[bytes.size() / 2] ^= 0x10;
             writeBytes(p, bytes, bytes.size());
         }},
        {"future.pbl",
         [&](const fs::path& p) { gzip(p, patched(stream, offsetof(ScenarioHeader, version), kCurrentFileVersion + 1)); }},
        // Counts no game has: a turn report list of a million, a turn past the last one.
        {"report-count.pbl", [&](const fs::path& p) { gzip(p, patched(stream, reportCounts, std::int32_t{1000000})); }},
        {"report-count-negative.pbl",
         [&](const fs::path& p) { gzip(p, patched(stream, reportCounts + 8, std::int32_t{-1})); }},
        {"turn.pbl",
         [&](const fs::path& p) {
             gzip(p, patched(stream, calendar + offsetof(ScenarioCalendar, currentTurn), std::int32_t{-40}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = mail / c.name;
        c.make(path);
        seen.clear();
        fileAnswers({path.string()});
        command(cmd::openPbemGame);
        EXPECT_EQ(promptsSeen(), 0) << seenText();
        // Refused with a message; the game in play is the one before.
        EXPECT_NE(seenText().find("alert: "), std::string::npos) << "no message: " << seenText();
        EXPECT_EQ(programState, kStatePlay);
        EXPECT_EQ(gameStateHash(), inPlay);
        EXPECT_EQ(playMode, modeInPlay);
        EXPECT_EQ(mapMaxColumn, columns);
    }
    // B's turn opened at A's side with the wrong passwords (B's own among them, one differing
    // only in case, one with a space more): after four the player is told, the game in play is
    // as it was, and the program closes as the player was told.
    seen.clear();
    passwords = {"birch-22", "amber7", "Amber7 ", ""};
    fileAnswers({second.string()});
    answerBoxes();
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(cmd::openPbemGame));
    stopIdleSteps();
    EXPECT_EQ(promptsSeen(), 4) << seenText();
    EXPECT_NE(seenText().find("The password was wrong four times."), std::string::npos) << seenText();
    EXPECT_EQ(seenText().find("birch-22"), std::string::npos);
    EXPECT_EQ(gameStateHash(), inPlay);
    EXPECT_EQ(playMode, modeInPlay);
    platform::Message m;
    EXPECT_TRUE(platform::peekMessage(m, mainWindow, platform::WM_CLOSE, platform::WM_CLOSE, platform::PM_REMOVE));

    // A's password field filled to its last byte, no end: read within the field as its first 16
    // bytes, nothing beyond it; those open the turn.
    const int aSide = std::stoi(a.at("side"));
    std::vector<std::uint8_t> unterminated = stream;
    const std::size_t field = streamOffsetOf("scenarioFile.game") + offsetof(GameRecord, pbemPasswords) +
                              static_cast<std::size_t>(aSide) * kTurnPasswordFieldSize;
    ASSERT_LE(field + kTurnPasswordFieldSize, unterminated.size());
    std::memset(unterminated.data() + field, 'k', kTurnPasswordFieldSize);
    const fs::path endless = mail / "endless.pbl";
    gzip(endless, unterminated);
    seen.clear();
    passwords = {std::string(kTurnPasswordTextSize, 'k')};
    fileAnswers({endless.string()});
    command(cmd::openPbemGame);
    EXPECT_EQ(promptsSeen(), 1) << seenText();
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(currentSide, aSide);
    EXPECT_EQ(unitPlacesHash(), std::stoull(b.at("sentPlaces"))) << "B's turn is open";
}

TEST_F(PbemByEmailTest, HotSeat_TwoTurnsAtOneComputer_NoPasswordNoFile)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    stopIdleSteps();
    ASSERT_EQ(playMode, kHotseat);
    ASSERT_EQ(computerSides, 2) << "nobody's side is the computer's";
    const int first = currentSide;
    const int turn = scenarioCalendar.currentTurn;
    answers = {1, 1, 1, 1};
    command(cmd::endTurn);
    // The other force's turn, on this computer: its screen shows, nobody is asked a password.
    EXPECT_EQ(currentSide, 1 - first);
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    EXPECT_EQ(notice(), nullptr);
    answers = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(currentSide, first);
    EXPECT_EQ(scenarioCalendar.currentTurn, turn + 1);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    EXPECT_EQ(notice(), nullptr);
    // No turn file was written.
    for (const auto& entry : fs::recursive_directory_iterator(home_))
        EXPECT_NE(entry.path().extension(), ".pbl") << entry.path();
}

}  // namespace

#endif
