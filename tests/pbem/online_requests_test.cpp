// The requests on the wire, as the local service recorded them: method, path, query in order, body
// bytes and the challenge password's header; and the service check's reading of "Status".
#include "pbem/online_requests.h"

#include "pbem/online_reply.h"
#include "test_server_fixture.h"

#include <zlib.h>

#include <fstream>
#include <functional>

namespace {

using zarvonne::test::fromHex;
using zarvonne::test::OnlineServiceTest;

// Calls the request builders against a local service and compares what it recorded, so the checks
// hold for the bytes that arrived and not for some inner string. A canned reply, given as hex,
// keeps the result independent of accounts and games on the service. crcText takes the expected
// checksum from zlib instead of the client's own function, so a mistake there cannot cancel itself
// out. The second test turns the direction round: it varies the reply and looks at what the client
// concludes.
std::string crcText(const std::string& bytes)
{
    return std::to_string(::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

using OnlineRequests = OnlineServiceTest;

TEST_F(OnlineRequests, EachBuilder_SendsItsMethodQueryBodyAndHeader)
{
    // The length 12 keeps the zero byte in; that byte and the line breaks show whether the body
    // travels by count, unchanged.
    const std::string file("GAME\0\r\nFILE\n", 12);
    const std::string filePath = (folder / "turn file.pbl").string();
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // builder reads it. Binary mode keeps the line breaks as they are.
    std::ofstream(filePath, std::ios::binary) << file;
    const std::string misc = "{\"DiplomaticPouch\":\"hi\",\"PlayerPassword\":\"x\"}";
    const std::string sizes = "&FileSize=12&CRC32=" + crcText(file);
    const std::string miscSizes = "&MiscDataLen=" + std::to_string(misc.size()) + "&MiscDataCRC32=" + crcText(misc);
    // This two-part body goes with a summary. Without one, the cases expect the bare file, with no
    // GAMEFILE= in front and no MiscData fields in the query.
    const std::string both = "GAMEFILE=" + file + "{PBEM_SEPARATOR}MISCDATA=" + misc;
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string method;
        std::string path;
        // Compared as raw text, so the order and the escaping of the fields both count.
        std::string query;
        std::string body;
        std::string challengePassword;  // the header's value, empty when there is none
        std::string contentType;        // checked when not empty
    };
    // A missing file still goes up, as FileSize=0&CRC32=0 with an empty file part. Checksums above
    // 2147483647 must not turn negative in the query. Challenge passwords go in a header and
    // account passwords in the form body.
    const std::vector<Case> cases = {
        {"server info", [] { requestServerInfo(); }, "GET", "info.php", "", "", "", ""},
        {"mark viewed", [] { requestMarkGameViewed(-7); }, "GET", "mark_game_viewed.php", "InstanceID=-7&Viewed=1", "",
         "", ""},
        {"cancel", [] { requestCancelChallenge(12); }, "GET", "cancel_challenge.php", "ChallengeID=12", "", "", ""},
        {"upload", [&] { requestUploadInstance(5, 3, 2, 1, 2, 0, filePath, misc, "Anna B&C?"); }, "POST",
         "upload_instance.php",
         "InstanceID=5&PlayerNext=Anna%20B%26C%3F&TurnNum=3&SideNext=2&GameOver=1&WinningSide=2&Resigned=0" + sizes +
             miscSizes,
         both, "", ""},
        {"upload without summary", [&] { requestUploadInstance(5, -1, -2, 0, 0, 1, filePath, "", "Bo"); }, "POST",
         "upload_instance.php",
         "InstanceID=5&PlayerNext=Bo&TurnNum=-1&SideNext=-2&GameOver=0&WinningSide=0&Resigned=1" + sizes, file, "", ""},
        {"upload of a missing file", [&] { requestUploadInstance(5, 1, 1, 0, 0, 0, filePath + "x", misc, "Bo"); },
         "POST", "upload_instance.php",
         "InstanceID=5&PlayerNext=Bo&TurnNum=1&SideNext=1&GameOver=0&WinningSide=0&Resigned=0&FileSize=0&CRC32=0" +
             miscSizes,
         "GAMEFILE={PBEM_SEPARATOR}MISCDATA=" + misc, "", ""},
        {"download", [&] { requestDownloadInstance(9, (folder / "down.pbl").string()); }, "POST",
         "download_instance.php", "InstanceID=9", "", "", ""},
        {"games list", [] { requestGamesList(); }, "GET", "games_list.php", "", "", "", ""},
        {"accept", [&] { requestAcceptChallenge(4, 2, "pw d&", "Bob", filePath, misc, 4294967295u); }, "POST",
         "accept_challenge.php",
         "ChallengeID=4&PlayerSide=2&PlayerNext=Bob&PreviousMiscDataCRC32=4294967295" + sizes + miscSizes, both,
         "pw%20d%26", ""},
        {"accept without a file", [&] { requestAcceptChallenge(4, 1, "", "Bob", "", misc, 2147483648u); }, "POST",
         "accept_challenge.php",
         "ChallengeID=4&PlayerSide=1&PlayerNext=Bob&PreviousMiscDataCRC32=2147483648&FileSize=0&CRC32=0" + miscSizes,
         "GAMEFILE={PBEM_SEPARATOR}MISCDATA=" + misc, "", ""},
        {"list challenges", [] { requestListChallenges("not sent"); }, "GET", "list_challenges.php", "", "", "", ""},
        {"issue", [&] {
             // The two UTF-8 bytes at the end of the name are escaped one by one, as %C3%A9, and
             // the backslash as %5C, while the dots stay.
             requestIssueChallenge(true, 2, "A b&c?/..\\\xC3\xA9", filePath, misc, -1, 2, 77, 1, "secret", "x y");
         },
         "POST", "issue_challenge.php",
         "GameName=A%20b%26c%3F%2F..%5C%C3%A9&Paired=1&PlayersNum=2&InitialTurnNum=-1&SidesNum=2&ProductID=77"
         "&ChallengerSide=1&InvitedPlayers=x%20y" +
             sizes + miscSizes,
         both, "secret", ""},
        {"issue unpaired", [&] { requestIssueChallenge(false, 2, "G", filePath, "", 1, 2, 0, 2, "", ""); }, "POST",
         "issue_challenge.php",
         "GameName=G&Paired=0&PlayersNum=2&InitialTurnNum=1&SidesNum=2&ProductID=0&ChallengerSide=2&InvitedPlayers=" +
             sizes,
         file, "", ""},
        {"register", [] { requestRegisterAccount("anna", "p&ss w", "a@b.c"); }, "POST", "register_steam.php", "",
         "login=anna&password=p%26ss%20w&email=a%40b.c", "", form},
        {"login", [] { requestLogin("anna", "p&ss w"); }, "POST", "auth_steam.php", "",
         "login=anna&password=p%26ss%20w", "", form},
    };
    server().mode("canned=30");  // "0" for every request: only the wire matters here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().reset();
        // Set again after the reset, so that the case does not depend on what the reset leaves in
        // place.
        server().mode("canned=30");
        c.send();
        const Json::Value requests = server().requests();
        // Stops before the index below when nothing arrived, and also fails a builder that sends
        // twice.
        ASSERT_EQ(requests.size(), 1u);
        const Json::Value& r = requests[0];
        EXPECT_EQ(r["method"].asString(), c.method);
        EXPECT_EQ(r["path"].asString(), "/DADI2/zarvonne_iv_pc/" + c.path);
        EXPECT_EQ(r["query"].asString(), c.query);
        // The body is recorded as hex, which lets the file's zero byte pass through the JSON
        // recording.
        EXPECT_EQ(fromHex(r["body"].asString()), c.body);
        EXPECT_EQ(r["headers"].get("X-Challenge-Password", "").asString(), c.challengePassword);
        if (!c.contentType.empty()) {
            EXPECT_EQ(r["headers"]["Content-Type"].asString(), c.contentType);
        }
        // No password in any URL.
        EXPECT_EQ(lastRequestUrl().find("assword"), std::string::npos);
    }
}

TEST_F(OnlineRequests, ServiceCheck_ReadsStatus)
{
    struct Case {
        std::string reply;
        bool running;
    };
    // Only a result line of 0 can count as running. Given that, readable JSON must be an object
    // whose Status is the text Running, but a reply with no JSON or broken JSON still counts as
    // running.
    const std::vector<Case> cases = {
        {"0\r\n{\"Status\":\"Running\"}", true},
        {"0\r\n{\"Status\":\"Closed\"}", false},
        {"0\r\n{\"Status\":1}", false},
        {"0\r\n{}", false},
        {"0\r\n[{\"Status\":\"Running\"}]", false},
        {"0", true},
        {"0\r\n{not json", true},
        {"1\r\n{\"Status\":\"Running\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        std::string hex;
        // unsigned char matters: a byte such as 0xC3 held in a signed char would print as ffffffc3
        // and be cut to ff.
        for (const unsigned char b : c.reply) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        server().mode("canned=" + hex);
        EXPECT_EQ(onlineClient().account.checkServerRunning(), c.running);
    }
    server().mode("clear=canned");
    EXPECT_TRUE(onlineClient().account.checkServerRunning());
    // Comes last because the checks above need the address.
    onlineClient().settings.serviceUrl.clear();
    EXPECT_FALSE(onlineClient().account.checkServerRunning());
    EXPECT_EQ(lastErrorComment(), "No online service is configured.");
}

}  // namespace
