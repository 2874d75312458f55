// The online play-by-e-mail client's state that lives for the whole run: the account and login
// fields, the texts that describe the last exchange with the service, and the request log.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

struct OnlineClientState {
    std::int32_t loginState = 0;  // 0 until the online service is first opened
    std::string loginName;        // options key "login"
    std::string email;            // entered for a registration
    std::string password;         // never written to the options file in the clear
    std::uint8_t passwordStored = 0;
    std::string accountName;      // the logged-in player as the service knows him

    // The last exchange.
    std::string lastUrl;
    std::string rawReply;
    std::string resultLine;
    std::string jsonText;
    std::string errorCode;
    std::string errorComment;

    // The service's path for this game, set once at start-up.
    std::string pathSegment1;
    std::string pathSegment2;
    std::string identity;
};

// Made on first use, already set up with the game's path on the service.
OnlineClientState& onlineClient();
// The request log "json.log"; closed until the online service is opened.
std::ofstream& onlineRequestLog();
