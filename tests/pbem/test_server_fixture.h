// The local online service for the tests: tests/pbem/pbem_test_server.py started on 127.0.0.1 with a
// port of the system's choosing, read back through its test paths, and stopped by its process id.
#pragma once

#include "files/program_folders.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"
#include "support/temp_folder.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; the server process is given it and so inherits the
// tests' environment.
extern char** environ;

namespace zarvonne::test {

inline std::string testCertificate()
{
    return std::string(ZARVONNE_TEST_DATA_DIR) + "/pbem/test_server_cert.pem";
}

// Construction reports no error: a failed pipe, spawn or port line leaves pid_ or port_ unset, and
// running() is then false.
class PbemTestServer {
public:
    explicit PbemTestServer(bool tls = false) : tls_(tls)
    {
        const std::string script = std::string(ZARVONNE_SOURCE_DIR) + "/tests/pbem/pbem_test_server.py";
        const std::string key = std::string(ZARVONNE_TEST_DATA_DIR) + "/pbem/test_server_key.pem";
        const std::string cert = testCertificate();
        std::vector<std::string> args = {"python3", script};
        if (tls)
            args.insert(args.end(), {"--tls", cert, key});
        // These pointers lead into the strings of args, so args must not change between here and
        // the spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        // Returning here leaves pid_ at -1 and port_ at 0, so the destructor has nothing to stop.
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is how its port
        // line reaches this process.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The value of pid_ is unspecified after a failed spawn, so it is set back to -1.
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        // The parent's own write end must be closed before the reading below; while it stayed
        // open, a server that died early would give no end of file.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The port is the server's first line; a server that never says it counts as not started
        // (a loaded machine may take many seconds to start the interpreter).
        std::string line;
        pollfd p{fds[0], POLLIN, 0};
        // The line may arrive in pieces, so reading goes on until a newline. The 60000 ms limit
        // holds for one wait, not for the whole loop.
        while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 60000) > 0) {
            char buffer[64];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        // A line "8123" gives port 8123; an empty or non-numeric one gives 0, which running()
        // takes as not started.
        port_ = std::atoi(line.c_str());
    }
    ~PbemTestServer()
    {
        // The test matters because kill() with -1 would signal every process the user may signal.
        // Waiting afterwards leaves no zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PbemTestServer(const PbemTestServer&) = delete;
    PbemTestServer& operator=(const PbemTestServer&) = delete;

    bool running() const { return pid_ > 0 && port_ > 0; }
    int port() const { return port_; }
    std::string baseUrl() const
    {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
    }

    // A test path ("/__reset", "/__mode?...", "/__requests") through a handle of the test's own.
    std::string get(const std::string& path) const
    {
        std::string body;
        CURL* curl = curl_easy_init();
        // baseUrl() already ends in a slash, so the path's own first character is dropped; the
        // path must not be empty.
        const std::string url = baseUrl() + path.substr(1);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, testCertificate().c_str());
        // The plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. Returning fewer bytes than were given would abort the transfer.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
            static_cast<std::string*>(out)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return body;
    }
    void reset() const { get("/__reset"); }
    void mode(const std::string& query) const { get("/__mode?" + query); }
    Json::Value requests() const
    {
        Json::Value root;
        Json::Reader().parse(get("/__requests"), root);
        return root;
    }

private:
    bool tls_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
};

inline std::string fromHex(const std::string& hex)
{
    std::string out;
    // "48656c" becomes "Hel"; an odd last digit is ignored, and an empty text gives an empty
    // result.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// One server for a test suite; each test starts from an empty service and a fresh client whose
// document folder (and so "json.log") is a temporary folder.
class OnlineServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<PbemTestServer>();
        startHttpClient();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server_->running());
        server_->reset();
        setProgramFolders(folder.path().string(), folder.path().string());
        OnlineClient& c = onlineClient();
        // The client outlives a single test, so what an earlier one left in it is cleared by hand
        // before the service is opened.
        c.settings = OnlineSettings{};
        c.settings.serviceUrl = server_->baseUrl();
        c.loginState = 0;
        c.account.accountName.clear();
        c.gameList.games.clear();
        c.gameList.currentOnlineGame.reset();
        c.challengeList.challenges.clear();
        openOnlineService();
    }
    void TearDown() override { closeRequestLog(); }

    std::string jsonLog() const
    {
        // The file is read through a second stream, which would miss text still held in the log's
        // buffer.
        onlineRequestLog().flush();
        std::ifstream in(folder / "json.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static PbemTestServer& server() { return *server_; }

    TempFolder folder{"zarvonne-pbem"};

private:
    // Static, because the suite functions run without a test object, while the folder above is new
    // for each test.
    static inline std::unique_ptr<PbemTestServer> server_;
};

}  // namespace zarvonne::test
