// The online game's transfers and the login steps against the local service: file names, the
// queries of each upload, the file kept when the service refuses it, a damaged download, and the
// turn message as the other player reads it.
#include "pbem/online_turn_transfer.h"

#include "files/scenario_file.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "pbem/online_lists.h"
#include "pbem/online_requests.h"
#include "pbem/pbem_alert_dialog.h"
#include "pbem/pbem_hooks.h"
#include "pbem/turn_handover.h"
#include "platform/text_editor_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "support/scenario_builder.h"
#include "test_server_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace {

using zarvonne::test::OnlineServiceTest;
using zarvonne::test::ScenarioBuilder;

// Plays exchanges between two accounts through one client that talks to a local service. startGame
// registers both, lets Anna challenge and Bob accept, and returns the running game from which the
// transfer tests go on. The checks look at the upload queries the service recorded, at the turn
// files on disk, and at client state such as currentOnlineGame and lastTurnUpload. To look from
// the other side, a test must log in under that name first and then refresh the game list.
constexpr const char* kAnnaPassword = "Anna-pass-1";
// The space and the & have to be escaped in the form body, or the service would read a different
// password.
constexpr const char* kBobPassword = "Bob pass&2";

// Cuts the query at each & and each part at its first =. "A=1&B" gives A the value "1" and B an
// empty one. Values stay percent-encoded, so a test must compare them in that form, and of two
// equal names the last wins.
std::map<std::string, std::string> queryFields(const std::string& query)
{
    std::map<std::string, std::string> fields;
    std::size_t pos = 0;
    // With <= an empty query still runs once and gives a single entry with an empty name; end + 1
    // then lies past the size and ends the loop.
    while (pos <= query.size()) {
        std::size_t end = query.find('&', pos);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(pos, end - pos);
        const std::size_t eq = part.find('=');
        fields[part.substr(0, eq)] = eq == std::string::npos ? "" : part.substr(eq + 1);
        pos = end + 1;
    }
    return fields;
}

class OnlineTransfer : public OnlineServiceTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below already use its folder.
        OnlineServiceTest::SetUp();
        std::filesystem::create_directories(folder / "Saves");
        // The hooks are shared by the whole program, so they start from defaults here and only the
        // options writer is replaced, by one that counts its calls and reports success.
        pbemHooks() = PbemHooks{};
        pbemHooks().saveOptionsIni = [this] {
            ++iniWrites;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook set above holds a pointer to this fixture and must be gone before the fixture
        // is destroyed.
        pbemHooks() = PbemHooks{};
        OnlineServiceTest::TearDown();
    }

    // Both players share this one client; who is playing depends only on the last login.
    OnlineClient& client = onlineClient();

    // The name is set before the request because the game list compares players with it. It is not
    // taken back here when the login is refused.
    bool logIn(const std::string& name, const std::string& password)
    {
        client.account.setAccountNames(name);
        return client.account.logInAccount(name, password);
    }

    // Anna (side 1) challenges, Bob (side 2) accepts: one running game; Bob stays logged in.
    VostrelCPP::Game startGame()
    {
        // The download test expects exactly these bytes back, so the two texts must change
        // together.
        const std::string start = (folder / "start.sce").string();
        std::ofstream(start, std::ios::binary) << "START OF THE GAME";
        EXPECT_TRUE(client.account.registerAccount("anna", kAnnaPassword, "a@example.org"));
        EXPECT_TRUE(client.account.registerAccount("bob", kBobPassword, "b@example.org"));
        EXPECT_TRUE(logIn("anna", kAnnaPassword));
        ChallengeOffer offer;
        offer.gameName = "Kursk";
        offer.filePath = start;
        // The challenger takes side 1, which leaves side 2 to Bob; the turn, resignation and
        // interruption tests count on that.
        offer.challengerSide = 1;
        offer.initialTurnNum = 4;
        offer.miscData.diplomaticPouch = "own pouch";
        EXPECT_TRUE(client.challengeList.issueChallenge(offer));
        EXPECT_TRUE(logIn("bob", kBobPassword));
        EXPECT_TRUE(client.challengeList.refreshChallengeList(false));
        // ASSERT cannot be used in a function that returns a value, so a wrong count does not stop
        // the run; at(0) below then throws on an empty list instead of reading past its end.
        EXPECT_EQ(client.challengeList.challenges.size(), 1u);
        EXPECT_TRUE(client.challengeList.acceptChallengeStep(client.challengeList.challenges.at(0), "hello"));
        EXPECT_EQ(client.gameList.games.size(), 1u);
        // Returned by value, so a test can change the id or the checksum without touching the
        // client's own list.
        return client.gameList.games.at(0);
    }

    // The query of the last upload the service saw.
    std::map<std::string, std::string> lastUpload()
    {
        const Json::Value requests = server().requests();
        // Walks from the newest request back. The index is unsigned, so it is tested before it is
        // lowered: the body sees size - 1 down to 0, and an empty recording skips the loop.
        for (Json::ArrayIndex i = requests.size(); i-- > 0;) {
            if (requests[i]["path"].asString().find("upload_instance.php") != std::string::npos)
                return queryFields(requests[i]["query"].asString());
        }
        return {};
    }
    // Counts over the whole recording so far, setup included. To show that a step sent nothing,
    // take the count before it and compare afterwards.
    int requestsTo(const std::string& endpoint)
    {
        int count = 0;
        for (const Json::Value& r : server().requests())
            count += r["path"].asString().find(endpoint) != std::string::npos ? 1 : 0;
        return count;
    }

    int iniWrites = 0;
    ScenarioBuilder builder;
};

TEST_F(OnlineTransfer, LocalTurnFileName_ServiceNamesStayInsideSaves)
{
    struct Case {
        std::string gameName;
        std::string expected;
    };
    std::string twoByte;
    for (int i = 0; i < 60; ++i)
        twoByte += "\xC3\xA9";
    // The name is followed by the instance id, the turn and the side, here 17, 4 and 2. An empty
    // name becomes "game", and a long one is cut to at most 100 bytes before the numbers are
    // added, so these are never lost.
    const Case cases[] = {
        {"Kursk", "Kursk17_4_2.pbl"},
        {"../x", "__x17_4_2.pbl"},
        {"a/b", "a_b17_4_2.pbl"},
        {"C:", "C_17_4_2.pbl"},
        {"back\\slash", "back_slash17_4_2.pbl"},
        {std::string("a\x01\tb\x7f", 5), "a__b_17_4_2.pbl"},
        {".hidden", "hidden17_4_2.pbl"},
        {"", "game17_4_2.pbl"},
        {"..", "_17_4_2.pbl"},
        {std::string(300, 'n'), std::string(100, 'n') + "17_4_2.pbl"},
        // 121 bytes of which the 100th is the first half of a character: cut before it.
        {"a" + twoByte, "a" + twoByte.substr(0, 98) + "17_4_2.pbl"},
    };
    VostrelCPP::Game game;
    game.instanceId = 17;
    game.turnNum = 4;
    game.turnSide = 2;
    const std::filesystem::path saves = folder / "Saves";
    for (const Case& c : cases) {
        game.gameName = c.gameName;
        const std::filesystem::path path = localTurnFileName(game, ".pbl");
        EXPECT_EQ(path.filename().string(), c.expected) << c.gameName;
        // The file name alone would not show a path that left the folder: an unchanged "a/b" would
        // still end in a plausible name.
        EXPECT_EQ(path.parent_path(), saves) << c.gameName;
    }
    game.gameName = "Kursk";
    EXPECT_EQ(std::filesystem::path(localTurnFileName(game, ".sal")).filename(), "Kursk17_4_2.sal");
}

TEST_F(OnlineTransfer, LoginSteps_MoveTheLoginStateAndWriteTheOptionsOnSuccess)
{
    // The loginState values are fixed numbers that this test pins: 2 after a failed service check,
    // 3 after a good one, 6 after a refused login and 7 after a successful one.
    server().mode("info=Maintenance");
    EXPECT_FALSE(client.checkServiceStep());
    EXPECT_EQ(client.loginState, 2);
    server().mode("clear=info");
    EXPECT_TRUE(client.checkServiceStep());
    EXPECT_EQ(client.loginState, 3);

    ASSERT_TRUE(client.account.registerAccount("anna", kAnnaPassword, "a@example.org"));
    client.onlineLoginName = "anna";
    client.onlinePassword = "wrong";
    EXPECT_FALSE(client.loginStep());
    EXPECT_EQ(client.loginState, 6);
    // A refused login must not write the options; only the successful one below raises the count
    // to 1.
    EXPECT_EQ(iniWrites, 0);
    client.onlinePassword = kAnnaPassword;
    EXPECT_TRUE(client.loginStep());
    EXPECT_EQ(client.loginState, 7);
    EXPECT_EQ(iniWrites, 1);
}

TEST_F(OnlineTransfer, RegisterStep_LogsInAsTheNewLoginWithoutALoginRequest)
{
    // Starts under another name, so the check further down proves that registerStep itself changed
    // it.
    client.account.setAccountNames("someone else");
    client.onlineLoginName = "carl";
    client.onlinePassword = "Carl-pass";
    client.onlineEmail = "c@example.org";
    // Taken before the step: the same count afterwards shows that registering was enough and no
    // login request followed.
    const int logins = requestsTo("auth_steam.php");
    EXPECT_TRUE(client.registerStep());
    EXPECT_EQ(client.loginState, 7);
    EXPECT_EQ(iniWrites, 1);
    // The lists judge "my" games by this name: it must be the new login.
    EXPECT_EQ(client.account.accountName, "carl");
    EXPECT_EQ(requestsTo("auth_steam.php"), logins);
    EXPECT_FALSE(client.registerStep());  // the login is taken now
    EXPECT_EQ(client.loginState, 6);
}

TEST_F(OnlineTransfer, Download_WritesTheTurnAndMakesTheGameCurrent)
{
    const VostrelCPP::Game game = startGame();
    const std::string path = downloadCurrentTurn(game);
    ASSERT_FALSE(path.empty()) << lastErrorComment();
    std::ifstream in(path, std::ios::binary);
    // Read in binary and compared whole, so a changed line break or a cut file would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "START OF THE GAME");
    ASSERT_TRUE(client.gameList.currentOnlineGame.has_value());
    EXPECT_EQ(client.gameList.currentOnlineGame->instanceId, game.instanceId);
    EXPECT_EQ(client.gameList.currentTurnFile, path);
    // The line break at the end keeps a longer id that starts with the same digits from matching.
    EXPECT_NE(jsonLog().find("Download:" + std::to_string(game.instanceId) + "\n"), std::string::npos);
}

TEST_F(OnlineTransfer, DamagedDownload_LeavesNoFileAndTheCurrentGameAsItWas)
{
    VostrelCPP::Game game = startGame();
    // XOR with a non-zero value is certain to change the checksum, so the intact bytes from the
    // service no longer match the record and count as damaged.
    game.crc ^= 0x1234u;
    // Cleared first, so the last check can tell whether the failed download set it.
    client.gameList.currentOnlineGame.reset();
    EXPECT_EQ(downloadCurrentTurn(game), "");
    EXPECT_EQ(lastErrorComment(), "The turn file arrived damaged.");
    EXPECT_FALSE(std::filesystem::exists(localTurnFileName(game, ".pbl")));
    EXPECT_FALSE(client.gameList.currentOnlineGame.has_value());
}

TEST_F(OnlineTransfer, TurnUpload_NextTurnOnlyWhenSideOneMovesNext)
{
    const VostrelCPP::Game game = startGame();
    // Bob has side 2: Anna (side 1) opens the next game turn.
    ASSERT_TRUE(uploadTurnAtTurnEnd(game, "to anna")) << lastErrorComment();
    auto q = lastUpload();
    // Side 1 opens a game turn, so handing over to it raises the number: a turn played by side 2
    // in turn 4 goes up as turn 5. Side 1 handing over to side 2, further down, keeps the number.
    EXPECT_EQ(q["TurnNum"], std::to_string(game.turnNum + 1));
    EXPECT_EQ(q["SideNext"], "1");
    EXPECT_EQ(q["GameOver"], "0");
    EXPECT_EQ(q["WinningSide"], "0");
    EXPECT_EQ(q["Resigned"], "0");
    EXPECT_EQ(q["PlayerNext"], "anna");
    EXPECT_TRUE(lastTurnUpload().sent);
    // Once the service has taken the turn, the local file and the current game are both gone; a
    // refused upload keeps the file instead.
    EXPECT_FALSE(std::filesystem::exists(localTurnFileName(game, ".pbl")));
    EXPECT_FALSE(client.gameList.currentOnlineGame.has_value());

    // Anna hands over to Bob's side 2: the same game turn.
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    // The list must be read again after the login: the turn number and the side to move changed
    // with Bob's upload.
    ASSERT_TRUE(client.gameList.refreshGameList(false));
    const VostrelCPP::Game again = client.gameList.games.at(0);
    ASSERT_TRUE(uploadTurnAtTurnEnd(again, "to bob"));
    q = lastUpload();
    EXPECT_EQ(q["TurnNum"], std::to_string(again.turnNum));
    EXPECT_EQ(q["SideNext"], "2");
    EXPECT_EQ(q["PlayerNext"], "bob");
}

TEST_F(OnlineTransfer, GameOver_SendsTheWinnerPlusOne)
{
    const VostrelCPP::Game game = startGame();
    // The winner is counted from 0 in the program and from 1 in the query, where an ordinary turn
    // sends 0. So winner 0 goes up as "1" and winner 2 as "3".
    for (const auto& [winner, sent] : {std::pair{0, "1"}, std::pair{2, "3"}}) {
        ASSERT_TRUE(uploadGameOver(game, winner, "gg")) << lastErrorComment();
        auto q = lastUpload();
        EXPECT_EQ(q["WinningSide"], sent);
        EXPECT_EQ(q["GameOver"], "1");
        EXPECT_EQ(q["Resigned"], "0");
        EXPECT_EQ(q["TurnNum"], std::to_string(game.turnNum));
        // The finished game goes up from a .sal file, not the .pbl of an ordinary turn, so this is
        // the name to look for.
        EXPECT_FALSE(std::filesystem::exists(localTurnFileName(game, ".sal")));
    }
}

TEST_F(OnlineTransfer, Resignation_CarriesThePouchTyped_AndNeedsTheDownload)
{
    const VostrelCPP::Game game = startGame();
    ASSERT_TRUE(resignGame(game, "I give up")) << lastErrorComment();
    auto q = lastUpload();
    EXPECT_EQ(q["Resigned"], "1");
    EXPECT_EQ(q["GameOver"], "1");
    EXPECT_EQ(q["WinningSide"], "1");  // Anna's side
    // The side and the player to move stay with the one who resigns; only the winner names the
    // opponent.
    EXPECT_EQ(q["SideNext"], std::to_string(game.turnSide));
    EXPECT_EQ(q["PlayerNext"], "bob");
    // Refreshed so that the pouch is read as the service stored it, not from the local copy.
    ASSERT_TRUE(client.gameList.refreshGameList(false));
    EXPECT_EQ(client.gameList.games.at(0).miscData.diplomaticPouch, "I give up");

    // A turn that cannot be downloaded is not resigned: nothing goes up.
    VostrelCPP::Game gone = game;
    // An id the service does not know makes the download fail, and with it the resignation.
    gone.instanceId = 999;
    gone.crc = 1;
    const int uploads = requestsTo("upload_instance.php");
    EXPECT_FALSE(resignGame(gone, "again"));
    EXPECT_EQ(requestsTo("upload_instance.php"), uploads);
}

TEST_F(OnlineTransfer, InterruptedTurn_StaysWithTheSamePlayer)
{
    const VostrelCPP::Game game = startGame();
    const std::string path = (folder / "Saves" / "Interrupted Turn.sal").string();
    std::ofstream(path, std::ios::binary) << "HALF A TURN";
    // Set by hand, so the last check shows that a successful upload clears it.
    client.gameList.currentOnlineGame = game;
    ASSERT_TRUE(uploadInterruptedTurn(game, path)) << lastErrorComment();
    auto q = lastUpload();
    // Turn, side and player go up unchanged, since the same player is to finish the turn later.
    EXPECT_EQ(q["TurnNum"], std::to_string(game.turnNum));
    EXPECT_EQ(q["SideNext"], std::to_string(game.turnSide));
    EXPECT_EQ(q["PlayerNext"], "bob");
    EXPECT_EQ(q["GameOver"], "0");
    EXPECT_FALSE(client.gameList.currentOnlineGame.has_value());
}

TEST_F(OnlineTransfer, RefusedUpload_KeepsTheFileAndSaysWhy)
{
    VostrelCPP::Game game = startGame();
    game.instanceId = 999;  // the service knows no such game
    EXPECT_FALSE(uploadTurnAtTurnEnd(game, "lost?"));
    // Looked at before the second upload below, after which lastTurnUpload speaks of that one.
    const TurnUploadOutcome& outcome = lastTurnUpload();
    EXPECT_TRUE(outcome.attempted);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.keptFile, localTurnFileName(game, ".pbl"));
    EXPECT_TRUE(std::filesystem::exists(outcome.keptFile));
    EXPECT_EQ(outcome.error, "No such game.");

    EXPECT_FALSE(uploadGameOver(game, 1, "lost?"));
    EXPECT_TRUE(std::filesystem::exists(lastTurnUpload().keptFile));
}

// The end of an online turn the service refuses: the turn file stays where the notice says, and
// the notice says the turn was not sent and why.
TEST_F(OnlineTransfer, EndOfTurn_RefusedUpload_TheNoticeSaysNotSentAndWhereTheFileIs)
{
    VostrelCPP::Game game = startGame();
    game.instanceId = 999;  // the service knows no such game
    client.gameList.currentOnlineGame = game;
    ScenarioBuilder builder;
    builder.addUnit(0, 2, 2);
    programState = kStatePlay;
    playMode = 'y';
    currentSide = 0;
    // The script answers the message dialog that asks for the pouch text, so the test does not
    // wait for a user. It is removed right after the turn ends, or later dialogs would get the
    // same answer.
    platform::setLongTextScript([](const platform::LongTextRequest&) { return std::optional<std::string>("lost?"); });
    endPbemTurn(0);
    platform::setLongTextScript({});
    const std::string kept = localTurnFileName(game, ".pbl");
    EXPECT_TRUE(std::filesystem::exists(kept));
    // The notice is expected on top of the stack. The cast gives null for another kind of dialog,
    // and so does an empty stack, which the ASSERT stops before the lines are read.
    auto* notice = dialogCount() > 0 ? dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get()) : nullptr;
    ASSERT_NE(notice, nullptr);
    const std::vector<std::string> lines = notice->noticeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "was NOT sent to your opponent."), lines.end());
    // Both wordings are checked, since a notice that showed the two together would mislead the
    // player.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "has been sent to your opponent."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "The turn is kept in " + kept), lines.end());
    // The open notice, the current game and playMode outlive this test, so they are put back for
    // the next one.
    closeAllDialogs();
    client.gameList.currentOnlineGame.reset();
    playMode = 'n';
}

TEST_F(OnlineTransfer, TurnMessage_ReadsAsTypedAtTheOtherPlayer)
{
    const VostrelCPP::Game game = startGame();
    // The text is picked for its traps: a real line break, the \n inside \new, which must not
    // become a break, and two backslashes in a row, which must not shrink to one.
    const std::string typed = "Line one\r\nC:\\dir\\new and \\\\ two";
    ASSERT_TRUE(uploadTurnAtTurnEnd(game, escapePouchText(typed)));
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    ASSERT_TRUE(client.gameList.refreshGameList(false));
    const MiscData& received = client.gameList.games.at(0).miscData;
    EXPECT_EQ(unescapePouchText(received.diplomaticPouch), typed);
    // Shown, a break is a break and a backslash one backslash; the older form's break (backslash,
    // backslash, n) still shows as one.
    MiscData older;
    // In memory the field holds One, two backslashes, n and Two, because the literal doubles each
    // backslash.
    older.diplomaticPouch = "One\\\\nTwo";
    EXPECT_EQ(older.pouchTextForDisplay(), "One\r\nTwo");
    MiscData plain;
    plain.diplomaticPouch = escapePouchText("A\r\nB \\ C");
    EXPECT_EQ(plain.pouchTextForDisplay(), "A\r\nB \\ C");
}

}  // namespace
