// The online play-by-e-mail client's one state for the whole run: the account with its request log,
// the game and challenge lists, the login fields and the connection settings.
#pragma once

#include "pbem/online_account.h"
#include "pbem/online_lists.h"

#include <cstdint>
#include <fstream>
#include <string>

// How the client reaches the service; the options file holds all but the transfer limit.
struct OnlineSettings {
    // "OnlineServiceURL": the service's base address. No default: without one nothing is sent.
    // https:// is verified against the system's certificates; http:// only reaches this machine.
    std::string serviceUrl;
    int connectTimeoutSeconds = 10;  // "OnlineConnectTimeout"
    int lowSpeedTimeSeconds = 60;    // "OnlineLowSpeedTime": below 1 byte/s for this long aborts
    int maxReplyMB = 64;             // "OnlineMaxReplyMB": a larger reply is a failure
    bool debugTrace = false;         // "OnlineDebugTrace": libcurl's trace, secrets left out
    std::string testCaFile;          // "OnlineTestCAFile": a certificate authority for the tests
    long transferTimeoutMs = 0;      // the whole exchange; 0 for none (tests shorten it)
};

struct OnlineClient {
    OnlineAccount account;
    ChallengeList challengeList{&account, &gameList, {}};
    GameList gameList{&account, {}, {}, {}};
    std::int32_t loginState = 0;  // 0 until the online service is first opened
    std::string onlineLoginName;  // options key "login"
    std::string onlineEmail;      // entered for a registration
    std::string onlinePassword;   // options key "password", stored scrambled
    std::uint8_t passwordStored = 0;
    OnlineSettings settings;

    // The login steps: is the service running (state 2 or 3), log in or register (6 or 7).
    bool checkServiceStep();
    bool loginStep();
    bool registerStep();

    OnlineClient() = default;
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;
    ~OnlineClient();
};

// The one client, made on first use.
OnlineClient& onlineClient();
// The request log "json.log"; closed until the online service is opened.
std::ofstream& onlineRequestLog();
