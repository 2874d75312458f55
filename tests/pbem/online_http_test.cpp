// The sender against the local service: every shape of reply, every transport fault, TLS, the
// address rules and the download's file.
#include "pbem/online_http.h"

#include "pbem/online_requests.h"
#include "test_server_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>

namespace {

using zarvonne::test::OnlineServiceTest;
using zarvonne::test::PbemTestServer;

// Each byte becomes two lower-case digits, high half first, so "0\r" turns into "300d". In this
// form a reply can hold NUL, line breaks and &, which separates the settings in a mode string.
std::string hex(const std::string& bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Taken as unsigned, since a negative char would shift to a negative index: 0xff must give 15
    // and 15, hence "ff".
    for (const unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

bool sendInfo()
{
    return sendServerRequest(false, false, "info.php", "GET", "", "");
}

using OnlineHttp = OnlineServiceTest;

// The table fixes how a reply is split. The result line ends at the first CR or LF, and of a
// two-character break only the second character stays at the head of the JSON text: "0\r\n{}"
// gives "0" and "\n{}", "2\n\r{}" gives "2" and "\r{}". Only a line of exactly "0" is a success,
// and broken JSON after it does not change that.
TEST_F(OnlineHttp, ReplyShapes_GiveTheResultAndTextsWithoutThrowing)
{
    const std::string malformed = "The service sent a malformed reply.";
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        std::string resultLine;
        std::string jsonText;
        std::string code;
        std::string comment;
    };
    const std::string deep = std::string(20000, '[');
    const std::vector<Case> cases = {
        {"0 alone", "0", true, "0", "", "", ""},
        {"0 LF object", "0\n{\"ErrorCode\":\"\"}", true, "0", "\n{\"ErrorCode\":\"\"}", "", ""},
        {"0 CR LF object", "0\r\n{}", true, "0", "\n{}", "", ""},
        {"error in an array", "3\r\n[{\"ErrorCode\":7,\"ErrorComment\":\"bad\"}]", false, "3",
         "\n[{\"ErrorCode\":7,\"ErrorComment\":\"bad\"}]", "7", "bad"},
        {"error in an object", "4\r\n{\"ErrorCode\":\"4\",\"ErrorComment\":\"no\"}", false, "4",
         "\n{\"ErrorCode\":\"4\",\"ErrorComment\":\"no\"}", "4", "no"},
        {"00", "00", false, "00", "", "", malformed},
        {"blank before 0", " 0", false, " 0", "", "", malformed},
        {"empty", "", false, "", "", "", malformed},
        {"CR only", "0\r{}", true, "0", "\r{}", "", ""},
        {"line break inside the JSON", "0\n{\r\n}", true, "0", "\n{\r\n}", "", ""},
        {"LF before CR", "2\n\r{}", false, "2", "\r{}", "", "The service refused the request (code 2)."},
        {"truncated JSON", "0\r\n{\"ErrorCode\":", true, "0", "\n{\"ErrorCode\":", "", ""},
        {"truncated JSON on failure", "5\r\n{\"ErrorComment\":\"x", false, "5", "\n{\"ErrorComment\":\"x", "",
         "The service refused the request (code 5)."},
        {"number root", "1\r\n42", false, "1", "\n42", "", "The service refused the request (code 1)."},
        {"string root", "1\r\n\"text\"", false, "1", "\n\"text\"", "", "The service refused the request (code 1)."},
        {"array of numbers", "1\r\n[1,2]", false, "1", "\n[1,2]", "", "The service refused the request (code 1)."},
        {"null root", "1\r\nnull", false, "1", "\nnull", "", "The service refused the request (code 1)."},
        {"empty array", "1\r\n[]", false, "1", "\n[]", "", "The service refused the request (code 1)."},
        {"members of the wrong kind", "2\r\n{\"ErrorCode\":[1],\"ErrorComment\":{\"a\":1}}", false, "2",
         "\n{\"ErrorCode\":[1],\"ErrorComment\":{\"a\":1}}", "", "The service refused the request (code 2)."},
        {"boolean and control characters", "6\r\n{\"ErrorCode\":true,\"ErrorComment\":\"x\\u0007y\\nz\"}", false, "6",
         "\n{\"ErrorCode\":true,\"ErrorComment\":\"x\\u0007y\\nz\"}", "true", "xyz"},
        {"nesting past the reader's limit", "0\r\n" + deep, true, "0", "\n" + deep, "", ""},
        {"bytes of every kind", std::string("0\r\n\0\xff\x01", 6), true, "0", std::string("\n\0\xff\x01", 4), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().mode("canned=" + hex(c.reply));
        // Every text is checked in every round, so a leftover shows: "00" expects no code although
        // the case before it set "4".
        EXPECT_EQ(sendInfo(), c.ok);
        EXPECT_EQ(lastResultLine(), c.resultLine);
        // Compared as a bool so that a mismatch prints at most 200 characters and not 20,000
        // brackets.
        EXPECT_TRUE(lastJsonText() == c.jsonText) << lastJsonText().substr(0, 200);
        EXPECT_EQ(lastErrorCode(), c.code);
        EXPECT_EQ(lastErrorComment(), c.comment);
    }
}

TEST_F(OnlineHttp, HttpErrorStatus_FailsWhateverTheBodySays)
{
    server().mode("status=500");
    EXPECT_FALSE(sendInfo());
    // The line is still read from the body; the HTTP status alone makes this a failure.
    EXPECT_EQ(lastResultLine(), "0");
    EXPECT_EQ(lastErrorComment(), "The service answered with HTTP status 500.");
    // The report shows the failure although the line is "0".
    writeRequestReport(onlineClient().account.requestLog);
    EXPECT_NE(jsonLog().find("Line:0\nError:\nComment:The service answered with HTTP status 500.\nResults:\n"),
              std::string::npos);
}

TEST_F(OnlineHttp, TransportFaults_FailWithinTheTimeLimits)
{
    OnlineSettings& s = onlineClient().settings;
    struct Case {
        const char* name;
        std::string mode;
        void (*settings)(OnlineSettings&);
        bool ok;
        std::string commentStart;
        std::size_t replySize;
    };
    // 5242880 bytes are 5 * 1024 * 1024 and pass under the default limit; 2097152 bytes are 2 MB
    // and exceed the 1 MB set for that case.
    const std::vector<Case> cases = {
        {"headers held past the time limit", "hold=3", [](OnlineSettings& o) { o.transferTimeoutMs = 500; }, false,
         "The online service could not be reached: ", 0},
        {"body trickled below one byte a second", "trickle=3", [](OnlineSettings& o) { o.lowSpeedTimeSeconds = 1; },
         false, "The online service could not be reached: ", 0},
        {"connection dropped", "drop=1", [](OnlineSettings&) {}, false, "The online service could not be reached: ", 0},
        {"5 MB reply", "big=5242880", [](OnlineSettings&) {}, true, "", 5242880},
        {"reply above the limit", "big=2097152", [](OnlineSettings& o) { o.maxReplyMB = 1; }, false,
         "The service's reply is larger than 1 MB.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = s.serviceUrl;
        // Back to the defaults, so that one case's limits, such as the 500 ms, do not reach the
        // next. The address is saved first because this assignment wipes it.
        s = OnlineSettings{};
        s.serviceUrl = url;
        c.settings(s);
        server().mode("clear=hold,trickle,drop,big&" + c.mode);
        EXPECT_EQ(sendInfo(), c.ok);
        EXPECT_EQ(lastErrorComment().substr(0, c.commentStart.size()), c.commentStart);
        // A failed transfer must leave no partial body: the trickled and the oversized reply both
        // end with size 0.
        EXPECT_EQ(onlineExchange().rawReply.size(), c.replySize);
        if (!c.ok) {
            EXPECT_EQ(lastResultLine(), "");
        }
    }
}

TEST_F(OnlineHttp, ConnectionRefused_Fails)
{
    // A port that was free a moment ago: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed structure leaves the port at 0, which asks the system to pick a free one;
    // getsockname then tells which. The socket never listens and is closed before the request.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    onlineClient().settings.serviceUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    EXPECT_FALSE(sendInfo());
    EXPECT_EQ(lastErrorComment().rfind("The online service could not be reached: ", 0), 0u) << lastErrorComment();
}

TEST_F(OnlineHttp, Addresses_OnlyHttpsOrThisMachine_RefusedBeforeConnecting)
{
    const std::string https = "The online service address must begin with https:// (http:// only reaches this machine).";
    struct Case {
        std::string url;
        std::string comment;
        std::string lastUrl;
    };
    // The whole host counts, not its beginning: a name that merely starts with the loopback
    // address is refused, and so is a user name in front of the host. A missing closing slash is
    // added before the path, and an empty address leaves the bare path.
    const std::vector<Case> cases = {
        {"", "No online service is configured.", "DADI2/zarvonne_iv_pc/info.php"},
        {"http://192.0.2.1/", https, "http://192.0.2.1/DADI2/zarvonne_iv_pc/info.php"},
        {"http://example.org", https, "http://example.org/DADI2/zarvonne_iv_pc/info.php"},
        {"http://127.0.0.1.example.org/", https, "http://127.0.0.1.example.org/DADI2/zarvonne_iv_pc/info.php"},
        {"ftp://127.0.0.1/", "The online service address must begin with https://.", "ftp://127.0.0.1/DADI2/zarvonne_iv_pc/info.php"},
        {"http://user@127.0.0.1/", "The online service address is not a plain web address.",
         "http://user@127.0.0.1/DADI2/zarvonne_iv_pc/info.php"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        onlineClient().settings.serviceUrl = c.url;
        EXPECT_FALSE(sendInfo());
        EXPECT_EQ(lastErrorComment(), c.comment);
        // The full address is put together even for a refused request, so it can still be read
        // afterwards.
        EXPECT_EQ(lastRequestUrl(), c.lastUrl);
    }
    EXPECT_EQ(server().requests().size(), 0u);
    onlineClient().settings.serviceUrl = "http://localhost:" + std::to_string(server().port());
    EXPECT_TRUE(onlineClient().account.checkServerRunning());
}

TEST_F(OnlineHttp, SelfSignedCertificate_RefusedUnlessTheTestAuthorityIsSet)
{
    PbemTestServer tls(true);
    ASSERT_TRUE(tls.running());
    onlineClient().settings.serviceUrl = tls.baseUrl();
    // A certificate that cannot be verified ends the exchange before a reply, so it is reported
    // like an unreachable service.
    EXPECT_FALSE(sendInfo());
    EXPECT_EQ(lastErrorComment().rfind("The online service could not be reached: ", 0), 0u);
    onlineClient().settings.testCaFile = zarvonne::test::testCertificate();
    EXPECT_TRUE(sendInfo());
    EXPECT_EQ(lastJsonText(), "\n{\"Status\": \"Running\"}");
}

TEST_F(OnlineHttp, Download_WritesTheFileOnlyWhenTheServiceSentIt)
{
    const std::string path = (folder / "turn.pbl").string();
    // The length 12 keeps the NUL and what follows it. This body has no result line of its own,
    // yet the finished download reports "0".
    server().mode("canned=" + hex(std::string("TURN\0\r\nBYTES", 12)));
    EXPECT_TRUE(requestDownloadInstance(3, path));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("TURN\0\r\nBYTES", 12));
    EXPECT_EQ(lastResultLine(), "0");
    // Neither a success nor a dropped connection may leave the .part name behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    const std::string missing = (folder / "refused.pbl").string();
    server().mode("status=404&canned=" + hex("15\r\n{\"ErrorComment\":\"No such game.\"}"));
    EXPECT_FALSE(requestDownloadInstance(4, missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The 404 and its body are cleared, so that the dropped connection is the only cause of the
    // next failure.
    server().mode("clear=status,canned&drop=1");
    EXPECT_FALSE(requestDownloadInstance(4, missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
}

TEST_F(OnlineHttp, NoHandle_SendsNothing)
{
    // Without a handle a request fails with its own comment; the last request then proves that a
    // restart gives a working client.
    stopHttpClient();
    EXPECT_FALSE(sendInfo());
    EXPECT_EQ(lastErrorComment(), "The online client is not started.");
    startHttpClient();
    EXPECT_TRUE(sendInfo());
}

}  // namespace

namespace {

TEST_F(OnlineHttp, OpenService_EmptiesTheLog_SetsTheClientUp_AndReportsEachRequest)
{
    EXPECT_EQ(onlineClient().loginState, 1);
    EXPECT_EQ(onlineExchange().identity, "zarvonne_iv");
    server().mode("canned=" + hex("7\r\n[{\"ErrorCode\":\"7\",\"ErrorComment\":\"Bad \\u001b[2Jthing\"}]"));
    EXPECT_FALSE(sendInfo());
    writeRequestReport(onlineClient().account.requestLog);
    const std::string url = "http://127.0.0.1:" + std::to_string(server().port()) + "/DADI2/zarvonne_iv_pc/info.php";
    EXPECT_EQ(jsonLog(), "Request:" + url + "\nLine:7\nError:7\nComment:Bad [2Jthing\nResults:\n"
                         "[{\"ErrorCode\":\"7\",\"ErrorComment\":\"Bad \\u001b[2Jthing\"}]\n");
    // Opened again: a fresh log, and the client stays as it was set up.
    onlineClient().loginState = 3;
    // Opening again empties the log but must not repeat the first setup, which would put
    // loginState back from 3 to 1.
    openOnlineService();
    EXPECT_EQ(jsonLog(), "");
    EXPECT_EQ(onlineClient().loginState, 3);
    closeRequestLog();
    writeRequestReport(onlineClient().account.requestLog);  // no log: nothing, and no crash
    EXPECT_EQ(jsonLog(), "");
}

}  // namespace
