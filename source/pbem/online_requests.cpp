// The service's endpoints and their queries, and the account operations built on them.
#include "pbem/online_requests.h"

#include "pbem/online_account.h"
#include "pbem/online_http.h"
#include "pbem/online_reply.h"

#include <json/value.h>

namespace {

// Carries the challenge password beside the endpoint, so it stays out of the query text. The flag
// for an empty game file is off unless the caller asks for it, as requestAcceptChallenge does when
// it has no file.
RequestExtras withChallengePassword(const std::string& password, bool emptyGameFile = false)
{
    RequestExtras extras;
    extras.challengePassword = password;
    extras.emptyGameFile = emptyGameFile;
    return extras;
}

// The form must come in already escaped: it is moved into the extras unchanged, and a raw "&"
// inside a value would start a new field.
RequestExtras withForm(std::string form)
{
    RequestExtras extras;
    extras.formBody = std::move(form);
    return extras;
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

bool requestServerInfo()
{
    return sendServerRequest(false, false, "info.php", "GET", "", "");
}

// Viewed is fixed at 1, so this can set the mark but not take it back; game 42 gives
// "mark_game_viewed.php?InstanceID=42&Viewed=1".
bool requestMarkGameViewed(std::int32_t gameId)
{
    return sendServerRequest(false, false, "mark_game_viewed.php?InstanceID=" + std::to_string(gameId) + "&Viewed=1",
                             "GET", "", "");
}

bool requestCancelChallenge(std::int32_t challengeId)
{
    return sendServerRequest(false, false, "cancel_challenge.php?ChallengeID=" + std::to_string(challengeId), "GET",
                             "", "");
}

// sideNext and playerNext must describe the same player: the turn transfers pass the opponent's
// pair to hand a turn over and the player's own pair to keep it. The summary and the file go to
// the sender as separate arguments, not in the query.
bool requestUploadInstance(std::int32_t gameId, std::int32_t turnNum, std::int32_t sideNext, std::int32_t gameOver,
                           std::int32_t winningSide, std::int32_t resigned, const std::string& filePath,
                           const std::string& miscData, const std::string& playerNext)
{
    // The name is free text and needs escaping: "Ann & Bo" goes out as "Ann%20%26%20Bo", while a
    // raw "&" would cut it short and begin another parameter.
    const std::string endpoint = "upload_instance.php?InstanceID=" + std::to_string(gameId) +
                                 "&PlayerNext=" + escapeUrlText(playerNext) + "&TurnNum=" + std::to_string(turnNum) +
                                 "&SideNext=" + std::to_string(sideNext) + "&GameOver=" + std::to_string(gameOver) +
                                 "&WinningSide=" + std::to_string(winningSide) +
                                 "&Resigned=" + std::to_string(resigned);
    return sendServerRequest(false, false, endpoint, "POST", miscData, filePath);
}

// After a success the turn file is expected at filePath, where downloadGameTurn checks its
// checksum. The sender's first flag is true for this request alone.
bool requestDownloadInstance(std::int32_t gameId, const std::string& filePath)
{
    return sendServerRequest(true, false, "download_instance.php?InstanceID=" + std::to_string(gameId), "POST", "",
                             filePath);
}

bool requestGamesList()
{
    return sendServerRequest(false, false, "games_list.php", "GET", "", "");
}

bool requestAcceptChallenge(std::int32_t challengeId, std::int32_t playerSide, const std::string& challengePassword,
                            const std::string& playerNext, const std::string& filePath, const std::string& miscData,
                            std::uint32_t previousMiscDataCrc)
{
    // The checksum is unsigned, so 0xFFFFFFFF is written as 4294967295 and not as -1.
    const std::string endpoint = "accept_challenge.php?ChallengeID=" + std::to_string(challengeId) +
                                 "&PlayerSide=" + std::to_string(playerSide) +
                                 "&PlayerNext=" + escapeUrlText(playerNext) +
                                 "&PreviousMiscDataCRC32=" + std::to_string(previousMiscDataCrc);
    // Without a game file the file's part still goes out, empty, with size and checksum 0.
    return sendServerRequest(false, false, endpoint, "POST", miscData, filePath,
                             withChallengePassword(challengePassword, filePath.empty()));
}

bool requestListChallenges(const std::string&)
{
    return sendServerRequest(false, false, "list_challenges.php", "GET", "", "");
}

// An empty filePath gets no special treatment here, unlike in requestAcceptChallenge: the extras
// keep their default for the empty game file.
bool requestIssueChallenge(bool paired, std::int32_t playersNum, const std::string& gameName,
                           const std::string& filePath, const std::string& miscData, std::int32_t initialTurnNum,
                           std::int32_t sidesNum, std::int32_t productId, std::int32_t challengerSide,
                           const std::string& challengePassword, const std::string& invitedPlayers)
{
    const std::string endpoint = "issue_challenge.php?GameName=" + escapeUrlText(gameName) + "&Paired=" + flag(paired) +
                                 "&PlayersNum=" + std::to_string(playersNum) +
                                 "&InitialTurnNum=" + std::to_string(initialTurnNum) +
                                 "&SidesNum=" + std::to_string(sidesNum) + "&ProductID=" + std::to_string(productId) +
                                 "&ChallengerSide=" + std::to_string(challengerSide) +
                                 "&InvitedPlayers=" + escapeUrlText(invitedPlayers);
    return sendServerRequest(false, false, endpoint, "POST", miscData, filePath, withChallengePassword(challengePassword));
}

bool requestRegisterAccount(const std::string& login, const std::string& password, const std::string& email)
{
    // Escaping each value before joining keeps the fields apart: the password "a&b=c" becomes
    // "a%26b%3Dc".
    const std::string form =
        "login=" + escapeUrlText(login) + "&password=" + escapeUrlText(password) + "&email=" + escapeUrlText(email);
    return sendServerRequest(false, false, "register_steam.php", "POST", "", "", withForm(form));
}

bool requestLogin(const std::string& login, const std::string& password)
{
    const std::string form = "login=" + escapeUrlText(login) + "&password=" + escapeUrlText(password);
    // The second flag is true for the login alone.
    return sendServerRequest(false, true, "auth_steam.php", "POST", "", "", withForm(form));
}

// A reply without JSON, or with text that does not parse, counts as running, since the request
// itself went through. Once the JSON parses, its status decides: {"Status":"Down"} and {} both
// give false.
bool OnlineAccount::checkServerRunning()
{
    const bool sent = requestServerInfo();
    // Written before the early return, so a failed attempt is reported too.
    writeRequestReport(requestLog);
    if (!sent)
        return false;
    const std::string json = lastJsonText();
    Json::Value root;
    if (json.empty() || !parseJsonText(json, root))
        return true;
    const Json::Value& status = jsonMember(root, "Status");
    // The type is tested first because asString throws on an array or object; the comparison is
    // exact, so "running" would not pass.
    return status.isString() && status.asString() == "Running";
}

// Stores no account name; registerStep does that once this returns true.
bool OnlineAccount::registerAccount(const std::string& login, const std::string& password, const std::string& email)
{
    const bool ok = requestRegisterAccount(login, password, email);
    writeRequestReport(requestLog);
    return ok;
}

// Leaves the login state alone: loginStep picks it from the value returned here.
bool OnlineAccount::logInAccount(const std::string& login, const std::string& password)
{
    requestLogin(login, password);
    writeRequestReport(requestLog);
    const bool ok = requestLogin(login, password);
    writeRequestReport(requestLog);
    return ok;
}
