// The online service's requests: one builder per endpoint, writing the endpoint and its query in
// the service's order and handing it to the sender. Numbers go out as they are; texts a player
// types or that name players are escaped. Passwords never travel in a URL: login and registration
// send them in a form body, the challenge password in a header.
#pragma once

#include <cstdint>
#include <string>

bool requestServerInfo();
bool requestMarkGameViewed(std::int32_t gameId);
bool requestCancelChallenge(std::int32_t challengeId);
bool requestUploadInstance(std::int32_t gameId, std::int32_t turnNum, std::int32_t sideNext, std::int32_t gameOver,
                           std::int32_t winningSide, std::int32_t resigned, const std::string& filePath,
                           const std::string& miscData, const std::string& playerNext);
bool requestDownloadInstance(std::int32_t gameId, const std::string& filePath);
bool requestGamesList();
// An empty file path sends an empty game file (size and checksum 0).
bool requestAcceptChallenge(std::int32_t challengeId, std::int32_t playerSide, const std::string& challengePassword,
                            const std::string& playerNext, const std::string& filePath, const std::string& miscData,
                            std::uint32_t previousMiscDataCrc);
// The text argument is not sent: the service lists every open challenge.
bool requestListChallenges(const std::string& unused);
bool requestIssueChallenge(bool paired, std::int32_t playersNum, const std::string& gameName,
                           const std::string& filePath, const std::string& miscData, std::int32_t initialTurnNum,
                           std::int32_t sidesNum, std::int32_t productId, std::int32_t challengerSide,
                           const std::string& challengePassword, const std::string& invitedPlayers);
bool requestRegisterAccount(const std::string& login, const std::string& password, const std::string& email);
bool requestLogin(const std::string& login, const std::string& password);
