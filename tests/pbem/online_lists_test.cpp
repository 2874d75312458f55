// The lists and the whole road against the local service: accounts, login with its cookie,
// challenges issued, listed, refused and accepted, games listed in their groups and marked viewed;
// and afterwards no secret in the request log or on the standard streams.
#include "pbem/online_lists.h"

#include "pbem/online_client_services.h"
#include "pbem/online_log_text.h"
#include "pbem/online_reply.h"
#include "pbem/online_requests.h"
#include "test_server_fixture.h"

#include <sys/stat.h>

#include <fstream>
#include <regex>

namespace {

using zarvonne::test::OnlineServiceTest;

// Two of these hold a space with & or ?, which URL encoding changes, so their plain and encoded
// forms differ when the output is searched for them.
constexpr const char* kAnnaPassword = "Anna-pass-1";
constexpr const char* kBobPassword = "Bob pass&2";
constexpr const char* kChallengePassword = "Chal pass?3";
constexpr const char* kPlayerPassword = "Player-pass-4";

// The standard streams captured for one test; given back even when the test stops early.
class CapturedStreams {
public:
    CapturedStreams()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~CapturedStreams() { take(); }
    // Ends the capture and keeps the texts. The flag lets a test call this early: the destructor
    // calls it again, and a capture can be fetched only once.
    void take()
    {
        if (taken_)
            return;
        taken_ = true;
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
    std::string out;
    std::string err;

private:
    bool taken_ = false;
};

class OnlineFlows : public OnlineServiceTest {
protected:
    OnlineClient& client = onlineClient();
    OnlineAccount& account = onlineClient().account;
    GameList& games = onlineClient().gameList;
    ChallengeList& challenges = onlineClient().challengeList;

    bool logIn(const std::string& name, const std::string& password)
    {
        account.setAccountNames(name);
        return account.logInAccount(name, password);
    }

    std::string scenario()
    {
        const std::string path = (folder / "start.sce").string();
        // The bytes hold a NUL, a line break and one above 127, so any text handling on the way
        // would change them; the length 12 keeps what follows the NUL. The temporary stream closes
        // at the end of the statement, so the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary) << std::string("SCENARIO\0\r\n\x80", 12);
        return path;
    }

    // An empty password makes an open challenge, any other a private one. In memory the pouch
    // holds two backslashes and an n, the form in which a line break travels.
    ChallengeOffer offer(const std::string& name, const std::string& password, int side)
    {
        ChallengeOffer o;
        o.gameName = name;
        o.filePath = scenario();
        o.challengerSide = side;
        o.challengePassword = password;
        o.productId = 4;
        o.miscData.startYear = 1941;
        o.miscData.rounds = 12;
        o.miscData.units = 120;
        o.miscData.mapSize = "100x100";
        o.miscData.player1Side = "Red";
        o.miscData.player2Side = "Blue";
        o.miscData.language = "English";
        o.miscData.diplomaticPouch = "Hello\\\\nthere";
        o.miscData.playerPassword = kPlayerPassword;
        return o;
    }

    // Gives a pointer into the list, or null when no name matches. It is good only until the list
    // changes, so callers copy what they need or look it up again.
    const VostrelCPP::Challenge* findChallenge(const std::string& name)
    {
        for (const VostrelCPP::Challenge& c : challenges.challenges)
            if (c.gameName == name)
                return &c;
        return nullptr;
    }

    // From "My games" on: the log groups the last refresh wrote.
    std::string groupsFrom(const std::string& header)
    {
        const std::string log = jsonLog();
        // The log grows with each refresh, so the last occurrence belongs to the newest one. An
        // empty result means that the header was not written.
        const std::size_t at = log.rfind(header);
        return at == std::string::npos ? std::string() : log.substr(at);
    }
};

TEST_F(OnlineFlows, RegisterLoginChallengeAcceptAndList_ByteForByte)
{
    // The capture starts before the trace is turned on, so that the trace lands in the strings
    // searched at the end.
    CapturedStreams streams;
    client.settings.debugTrace = true;

    EXPECT_TRUE(account.checkServerRunning());
    EXPECT_TRUE(account.registerAccount("anna", kAnnaPassword, "anna@example.org"));
    EXPECT_FALSE(account.registerAccount("anna", "other", "x@example.org"));
    EXPECT_EQ(lastErrorComment(), "That login is taken.");
    EXPECT_TRUE(account.registerAccount("bob", kBobPassword, "bob@example.org"));
    EXPECT_FALSE(logIn("anna", "wrong"));
    EXPECT_FALSE(refreshGameList(false));
    EXPECT_EQ(lastErrorComment(), "Not logged in.");

    // Anna: logged in, the cookie carries her through every later (reset) request.
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    ASSERT_TRUE(issueChallengeRequest(offer("Open game", "", 1)));
    // The first offer goes out as a bare request, this one through the list. The list then holds
    // both, so issuing this way also brings it up to date.
    ASSERT_TRUE(challenges.issueChallenge(offer("Private game", kChallengePassword, 2)));
    ASSERT_EQ(challenges.challenges.size(), 2u);

    // Bob sees both, cannot cancel Anna's, needs the password for the private one.
    ASSERT_TRUE(logIn("bob", kBobPassword));
    ASSERT_TRUE(challenges.refreshChallengeList(true));
    const VostrelCPP::Challenge* open = findChallenge("Open game");
    const VostrelCPP::Challenge* closed = findChallenge("Private game");
    ASSERT_TRUE(open != nullptr && closed != nullptr);
    const std::string openDate = formatServerDate(open->issueDate);
    const std::string closedDate = formatServerDate(closed->issueDate);
    EXPECT_EQ(groupsFrom("My challenges\n"),
              "My challenges\n\nOther challenges\n" + std::to_string(open->challengeId) + "/anna/Open game/" +
                  openDate +
                  "/Pair 0/Side 1/Pvt 0/4/1941/Rds 12/120/100x100/0/0/0/P0Side Red/P1Side Blue/English\n"
                  "@Hello\\\\nthere@\n" +
                  std::to_string(closed->challengeId) + "/anna/Private game/" + closedDate +
                  "/Pair 0/Side 2/Pvt 1/4/1941/Rds 12/120/100x100/0/0/0/P0Side Red/P1Side Blue/English\n"
                  "@Hello\\\\nthere@\n\n");
    EXPECT_FALSE(challenges.cancelChallenge(*open));
    EXPECT_EQ(lastErrorComment(), "Only the challenger may cancel a challenge.");
    EXPECT_FALSE(challenges.acceptChallenge(*closed, "wrong", "", "Hi"));
    EXPECT_EQ(lastErrorComment(), "Wrong challenge password.");
    // Copied, because a successful accept changes the list that closed points into; the open
    // challenge is looked up afresh for the same reason. Both then appear as games without a
    // separate refresh.
    const VostrelCPP::Challenge privateOne = *closed;
    ASSERT_TRUE(challenges.acceptChallenge(privateOne, kChallengePassword, "", "Greetings"));
    ASSERT_TRUE(challenges.acceptChallengeStep(*findChallenge("Open game"), "Good luck"));
    EXPECT_TRUE(challenges.challenges.empty());
    ASSERT_EQ(games.games.size(), 2u);

    // The games as Bob sees them: both his and running.
    ASSERT_TRUE(games.refreshGameList(true));
    // These references hold only until the next refresh; openId and privateLine are copies that
    // serve after it.
    const VostrelCPP::Game& first = games.games[0];
    const VostrelCPP::Game& second = games.games[1];
    // Builds one game's expected text from the ids, crc and player received, and from fixed words
    // for a game nobody has moved in yet: turn 1, side 1 and no last player.
    auto line = [](const VostrelCPP::Game& g, const std::string& players, const std::string& pouch) {
        return std::to_string(g.instanceId) + "/" + std::to_string(g.challengeId) + "/" + std::to_string(g.crc) + "/" +
               g.gameName + "/GameOver 0/LastMovePlayer /LastTurnSide 0/Running/TurnNum 1/TurnPlayer " +
               g.turnPlayer + "/TurnSide 1/" + players + "\n@" + pouch + "@\n";
    };
    const VostrelCPP::Game& privateGame = first.gameName == "Private game" ? first : second;
    const VostrelCPP::Game& openGame = first.gameName == "Private game" ? second : first;
    // Anna took side 2 of the private game, so Bob (side 1) moves first there.
    EXPECT_EQ(privateGame.turnPlayer, "bob");
    EXPECT_EQ(openGame.turnPlayer, "anna");
    // Equal sums show that all 12 bytes arrived unchanged, the NUL and 0x80 included.
    EXPECT_EQ(privateGame.crc, crc32OfString(std::string("SCENARIO\0\r\n\x80", 12)));
    // Side 1 plays player1Side and side 2 player2Side. Bob gets the side the challenger left: 1 in
    // the private game, 2 in the open one.
    EXPECT_EQ(privateGame.myForceName(), "Red");
    EXPECT_EQ(openGame.myForceName(), "Blue");
    const std::string privateLine = line(privateGame, "bob/1/0/anna/2/0/", "Greetings");
    const std::string openLine = line(openGame, "anna/1/0/bob/2/0/", "Good luck");
    const std::string groups = groupsFrom("My games\n");
    // Both were uploaded in the same second: equal dates keep no order.
    const std::string inOrder = &first == &privateGame ? privateLine + openLine : openLine + privateLine;
    EXPECT_EQ(groups, "My games\n" + inOrder + "\nOther games\n\nCompleted games\n\nCompleted and Viewed games\n\n");

    // Anna ends the open game; Bob sees it completed, then viewed.
    const int openId = openGame.instanceId;
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    // The last check on this game reads back what this upload set: over, turn 2, bob to move on
    // side 2, last move by anna on side 1.
    ASSERT_TRUE(requestUploadInstance(openId, 2, 2, 1, 1, 0, scenario(), "", "bob"));
    ASSERT_TRUE(logIn("bob", kBobPassword));
    ASSERT_TRUE(games.refreshGameList(true));
    std::string after = groupsFrom("My games\n");
    EXPECT_NE(after.find("Completed games\n" + std::to_string(openId) + "/"), std::string::npos) << after;
    VostrelCPP::Game over = *std::find_if(games.games.begin(), games.games.end(),
                                          [&](const VostrelCPP::Game& g) { return g.instanceId == openId; });
    games.currentOnlineGame = over;
    ASSERT_TRUE(games.markGameViewed(over));
    EXPECT_FALSE(games.currentOnlineGame);  // the refresh let go of it
    ASSERT_TRUE(games.refreshGameList(true));
    after = groupsFrom("My games\n");
    EXPECT_NE(after.find("Completed and Viewed games\n" + std::to_string(openId) + "/"), std::string::npos) << after;
    EXPECT_NE(after.find("/LastMovePlayer anna/LastTurnSide 1/Over/TurnNum 2/TurnPlayer bob/TurnSide 2/"),
              std::string::npos)
        << after;

    // A game between two others is "Other games" for a third player.
    ASSERT_TRUE(account.registerAccount("carl", "Carl-pass", "c@example.org"));
    ASSERT_TRUE(logIn("carl", "Carl-pass"));
    ASSERT_TRUE(games.refreshGameList(true));
    EXPECT_NE(groupsFrom("My games\n").find("My games\n\nOther games\n" + privateLine), std::string::npos)
        << groupsFrom("My games\n");

    // The capture ends here because out and err are filled only now, and so that failures reported
    // below reach the real output.
    streams.take();
    const std::string& out = streams.out;
    const std::string& err = streams.err;
    client.settings.debugTrace = false;

    // Nothing secret anywhere: passwords in any encoding, nor the session cookies.
    std::vector<std::string> secrets;
    for (const char* s : {kAnnaPassword, kBobPassword, kChallengePassword, kPlayerPassword, "Carl-pass"}) {
        secrets.push_back(s);
        secrets.push_back(escapeUrlText(s));
    }
    const Json::Value recorded = server().requests();
    for (const Json::Value& r : recorded) {
        // Only the value after the = is secret; the cookie's name may appear, as it does in the
        // printed cookie list.
        const std::string cookie = r["headers"].get("Cookie", "").asString();
        if (!cookie.empty())
            secrets.push_back(cookie.substr(cookie.find('=') + 1));
    }
    // Five passwords in two forms make ten, so more than ten proves that at least one cookie was
    // recorded and is searched for.
    ASSERT_GT(secrets.size(), 10u);
    const std::string log = jsonLog();
    // Finding no secret would prove nothing on empty output, so these checks first show that both
    // streams caught text.
    EXPECT_NE(out.find("Request: "), std::string::npos);
    EXPECT_NE(err.find("> POST /DADI2/zarvonne_iv_pc/auth_steam.php"), std::string::npos);  // the trace ran
    EXPECT_NE(out.find("Cookies, curl knows:\n[1]: session\n"), std::string::npos) << out;
    for (const std::string& secret : secrets) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(err.find(secret), std::string::npos) << secret;
    }
    // The password field is still logged, inside URL-encoded JSON, but with stars for its value.
    EXPECT_NE(log.find("PlayerPassword%22%3A%22***%22"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "json.log").c_str(), &info), 0);
    // The mask strips the file type bits; 0600 lets only the owner read and write the log.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(OnlineFlows, LoginCookie_KeptAfterResets_PlainOrHttpOnly)
{
    ASSERT_TRUE(account.registerAccount("anna", kAnnaPassword, "a@example.org"));
    for (const char* mode : {"plain", "httponly"}) {
        SCOPED_TRACE(mode);
        server().mode(std::string("cookie=") + mode);
        CapturedStreams streams;
        ASSERT_TRUE(logIn("anna", kAnnaPassword));
        streams.take();
        // The cookie handed back replaces the session cookie instead of joining it (an HttpOnly
        // mark left on its domain would make a second one).
        EXPECT_NE(streams.out.find("Cookies After\nCookies, curl knows:\n[1]: session\n"), std::string::npos)
            << streams.out;
        EXPECT_EQ(streams.out.find("[2]:"), std::string::npos) << streams.out;
        // Sent twice, as the service expects.
        int logins = 0;
        // Parity is checked and not an exact 2, so the second round passes whether or not the
        // service's record still holds the logins of the first.
        for (const Json::Value& r : server().requests())
            logins += r["path"].asString().ends_with("auth_steam.php") ? 1 : 0;
        EXPECT_EQ(logins % 2, 0);
        // A cookie lost when the handle is reset between requests would make one of these fail as
        // not logged in.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(refreshGameList(false)) << lastErrorComment();
        EXPECT_TRUE(refreshChallengeList(false));
    }
}

TEST_F(OnlineFlows, GameNames_ArriveAsTyped)
{
    ASSERT_TRUE(account.registerAccount("anna", kAnnaPassword, "a@example.org"));
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    // These names hold characters or lengths that encoding, path handling or a size limit could
    // alter. "\xA7" is split from "ais" because a hex escape takes in every hex digit after it and
    // would swallow the a.
    const std::string names[] = {"two words", "a&b", "why?", "a/b", "..", "back\\slash", "Fran\xC3\xA7" "ais \xE6\x97\xA5",
                                 std::string(300, 'n'), "100% = +1"};
    for (const std::string& name : names)
        ASSERT_TRUE(challenges.issueChallenge(offer(name, "", 1))) << name << ": " << lastErrorComment();
    ASSERT_TRUE(challenges.refreshChallengeList(false));
    ASSERT_EQ(challenges.challenges.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The list comes back in the order of issue, so names can be compared by index. The player
        // password returns intact in the record, although the log masks it.
        EXPECT_EQ(challenges.challenges[i].gameName, names[i]);
        EXPECT_EQ(challenges.challenges[i].miscData.playerPassword, kPlayerPassword);
        EXPECT_EQ(challenges.challenges[i].miscData.diplomaticPouch, "Hello\\\\nthere");
    }
}

TEST_F(OnlineFlows, FailedRefresh_LeavesAnEmptyList)
{
    ASSERT_TRUE(account.registerAccount("anna", kAnnaPassword, "a@example.org"));
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    ASSERT_TRUE(challenges.issueChallenge(offer("G", "", 1)));
    ASSERT_FALSE(challenges.challenges.empty());
    struct Case {
        const char* reply;
        const char* comment;
    };
    // A bare "0" or an object after it is a success for the sender, but a list needs an array, so
    // the first four replies count as malformed here. A refusal keeps the service's own comment.
    const Case cases[] = {
        {"0", "The service sent a malformed reply."},
        {"0\r\n{\"a\":1}", "The service sent a malformed reply."},
        {"0\r\nnull", "The service sent a malformed reply."},
        {"0\r\n[1,", "The service sent a malformed reply."},
        {"9\r\n{\"ErrorComment\":\"Down for repairs\"}", "Down for repairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        std::string hex;
        for (const unsigned char b : std::string(c.reply)) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        // The round before left the lists empty, so an old entry is put in each time; without it
        // the empty checks would hold even if a failed refresh cleared nothing.
        games.games.resize(1);
        games.currentOnlineGame = VostrelCPP::Game{};
        challenges.challenges.resize(1);
        server().mode("canned=" + hex);
        EXPECT_FALSE(games.refreshGameList(true));
        EXPECT_EQ(lastErrorComment(), c.comment);
        EXPECT_TRUE(games.games.empty());
        EXPECT_FALSE(games.currentOnlineGame);
        EXPECT_FALSE(challenges.refreshChallengeList(true));
        EXPECT_TRUE(challenges.challenges.empty());
    }
    // Elements that are no objects still become (empty) records.
    server().mode("canned=" + std::string("300d0a5b312c20227820222c6e756c6c2c7b7d5d"));  // 0\r\n[1, "x" ,null,{}]
    EXPECT_TRUE(games.refreshGameList(true));
    // The elements 1, "x", null and {} give four records, so the count follows the array and an
    // odd element does not stop the rest.
    EXPECT_EQ(games.games.size(), 4u);
}

TEST_F(OnlineFlows, EmptyList_WritesTheFourHeaders)
{
    ASSERT_TRUE(account.registerAccount("anna", kAnnaPassword, "a@example.org"));
    ASSERT_TRUE(logIn("anna", kAnnaPassword));
    ASSERT_TRUE(games.refreshGameList(true));
    EXPECT_EQ(groupsFrom("My games\n"), "My games\n\nOther games\n\nCompleted games\n\nCompleted and Viewed games\n\n");
    // After a success the report goes straight from the address to Results, without the Line,
    // Error and Comment parts that a failure adds.
    EXPECT_NE(jsonLog().find("Request:http://127.0.0.1:" + std::to_string(server().port()) +
                             "/DADI2/zarvonne_iv_pc/games_list.php\nResults:\n[]\n"),
              std::string::npos)
        << jsonLog();
}

TEST_F(OnlineFlows, CurrentGame_IsACopy_AndItsPouchIsTheDiplomacyText)
{
    EXPECT_FALSE(isOnlineGame());
    VostrelCPP::Game g;
    g.miscData.diplomaticPouch = "One\\\\nTwo";
    games.games.push_back(g);
    games.currentOnlineGame = games.games[0];
    // A pointer or reference into the list would dangle from here on; the copy keeps the game and
    // its pouch.
    games.games.clear();
    EXPECT_TRUE(isOnlineGame());
    // The two backslashes and the n become one CR LF, so the nine characters stored give eight.
    EXPECT_EQ(onlineDiplomacyText(), "One\r\nTwo");
    games.currentOnlineGame.reset();
    // With no current game the text is empty, not the pouch of the last one.
    EXPECT_EQ(onlineDiplomacyText(), "");
}

}  // namespace
