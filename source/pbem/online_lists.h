// The player's games at the online service and the open challenges, each list rebuilt from scratch
// by one request, with the list-level actions (mark viewed, issue, cancel, accept) and the lines a
// refresh writes to the request log.
#pragma once

#include "pbem/online_account.h"
#include "pbem/online_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameList {
    OnlineAccount* account = nullptr;
    std::vector<VostrelCPP::Game> games;
    // A copy of the game being played, not a pointer: every refresh replaces `games`.
    std::optional<VostrelCPP::Game> currentOnlineGame;
    std::string currentTurnFile;  // the turn file last downloaded for it

    // Clears the current game, asks the service and rebuilds the list; with `logGroups` the games
    // go to the request log sorted by last upload and grouped. False (and an empty list) when the
    // request fails or the reply holds no list.
    bool refreshGameList(bool logGroups);
    // A refresh's work on the reply's JSON text, without the request.
    bool readGamesReply(std::string_view jsonText, bool logGroups);
    bool markGameViewed(VostrelCPP::Game& game);
    void logGameLine(const VostrelCPP::Game& game) const;
};

// What the challenge-creation dialog fills in to issue a challenge.
struct ChallengeOffer {
    std::string gameName;
    std::string filePath;  // the scenario that starts the game
    bool paired = false;
    std::int32_t playersNum = 2;
    std::int32_t initialTurnNum = 1;
    std::int32_t sidesNum = 2;
    std::int32_t productId = 0;
    std::int32_t challengerSide = 1;
    std::string challengePassword;
    std::string invitedPlayers;
    MiscData miscData;
};

struct ChallengeList {
    OnlineAccount* account = nullptr;
    GameList* gameList = nullptr;  // refreshed after an accepted challenge
    std::vector<VostrelCPP::Challenge> challenges;

    bool refreshChallengeList(bool logGroups);
    bool readChallengesReply(std::string_view jsonText, bool logGroups);
    bool issueChallenge(const ChallengeOffer& offer);
    bool cancelChallenge(const VostrelCPP::Challenge& challenge);
    bool acceptChallenge(const VostrelCPP::Challenge& challenge, const std::string& challengePassword,
                         const std::string& filePath, const std::string& pouch);
    // The dialogs' accept: no password, no game file; both lists refreshed on success.
    // The typed challenge password goes to the service, which checks it.
    bool acceptChallengeStep(const VostrelCPP::Challenge& challenge, const std::string& pouch,
                             const std::string& challengePassword = {});
    void logChallengeLine(const VostrelCPP::Challenge& challenge) const;
};
