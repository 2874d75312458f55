// The games and challenges lists: refresh, log groups and the list-level actions.
#include "pbem/online_lists.h"

#include "pbem/online_http.h"
#include "pbem/online_log_text.h"
#include "pbem/online_reply.h"
#include "pbem/online_requests.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps the client's copies of the service's games and challenges. A refresh empties its list,
// sends one request, writes the request's report and rebuilds the records from the JSON reply,
// optionally sorting them by date and logging them in groups. Successful actions lead back into
// the same refresh, with `acceptChallenge` leaving that to `acceptChallengeStep`. Because a
// refresh clears the vector, a reference into a list does not survive it. The shared account
// supplies the log stream and the player's name.
constexpr const char* kMalformed = "The service sent a malformed reply.";

// The reply's list, or false (with the reason for the dialogs) when it is no JSON array.
bool listRoot(std::string_view jsonText, Json::Value& root)
{
    // Valid JSON is not enough: a reply that is an object, such as {}, is refused here too.
    if (parseJsonText(jsonText, root) && root.isArray())
        return true;
    // A reason that is already set is kept; the general text only fills the gap.
    if (lastErrorComment().empty())
        setLastErrorComment(kMalformed);
    return false;
}

// Rebuilds `records` from a list reply, one record per element whatever its shape, each owned by
// `owner`; with `sorted` ordered by `dateOf`, earliest first (equal dates keep no particular order).
template <typename Record, typename Owner, typename Read, typename DateOf>
bool readListReply(std::string_view jsonText, const Owner* owner, std::vector<Record>& records, Read read,
                   DateOf dateOf, bool sorted)
{
    // Clearing before the parse means that a reply without a list leaves no records from the
    // previous one.
    records.clear();
    Json::Value root;
    if (!listRoot(jsonText, root))
        return false;
    records.reserve(root.size());
    for (const Json::Value& element : root) {
        Record record;
        // The owner goes in before `read`, which resets the record's other fields but carries the
        // owner over.
        record.owner = owner;
        read(record, element);
        records.push_back(std::move(record));
    }
    if (!sorted)
        return true;
    // Each key is computed once and sorted together with its index, so the sort moves small pairs
    // instead of whole records. Keys 30, 10, 20 become the pairs (10,1), (20,2), (30,0), and the
    // records are then moved out in the order 1, 2, 0.
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        keys.emplace_back(serverDateKey(dateOf(records[i])), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Record> inOrder;
    inOrder.reserve(records.size());
    // Each index occurs once among the keys, so no record is read again after it was moved from.
    for (const auto& key : keys)
        inOrder.push_back(std::move(records[key.second]));
    records = std::move(inOrder);
    return true;
}

std::ostream* logOf(const OnlineAccount* account)
{
    return account != nullptr ? account->requestLog : nullptr;
}

// A list request's report, then its reply read when the request went through.
template <typename Read>
bool reportedReply(const OnlineAccount* account, bool sent, Read read)
{
    // Written for a failed request as well, and before `read`, so the report stands ahead of the
    // groups that `read` may log.
    writeRequestReport(logOf(account));
    return sent && read(lastJsonText());
}

// Applied to the texts that come from the service: a line break inside a name or a pouch would
// split the log line it is written on.
std::string clean(std::string_view text)
{
    return withoutControlChars(text);
}

}  // namespace

bool GameList::refreshGameList(bool logGroups)
{
    // The current game goes before the request is sent, so a refresh that fails also leaves no
    // game selected.
    currentOnlineGame.reset();
    currentTurnFile.clear();
    games.clear();
    const bool sent = requestGamesList();
    return reportedReply(account, sent, [&](std::string_view reply) { return readGamesReply(reply, logGroups); });
}

bool GameList::readGamesReply(std::string_view jsonText, bool logGroups)
{
    // With the log groups the list itself keeps the sorted order too.
    if (!readListReply(jsonText, this, games, readGameFromJson,
                       [](const VostrelCPP::Game& g) -> const std::tm& { return g.lastUploadDate; }, logGroups))
        return false;
    // Without the groups the games stay in the order of the reply.
    if (!logGroups)
        return true;
    std::ostream* log = logOf(account);
    if (log == nullptr)
        return true;
    // A log that is not null proves that the account is not null either, because `logOf` takes the
    // one from the other.
    const std::string& me = account->accountName;
    const auto isMine = [&me](const VostrelCPP::Game& g) { return g.players[0].name == me || g.players[1].name == me; };
    // The four tests exclude each other, so a game is logged once: a running game is split by
    // whether the player takes part, a finished one by whether it was viewed. The lambdas capture
    // nothing, which lets them convert to plain function pointers; that is why `mine` is passed
    // in.
    const std::pair<const char*, bool (*)(const VostrelCPP::Game&, bool)> groups[] = {
        {"My games", [](const VostrelCPP::Game& g, bool mine) { return !g.gameOver && mine; }},
        {"Other games", [](const VostrelCPP::Game& g, bool mine) { return !g.gameOver && !mine; }},
        {"Completed games", [](const VostrelCPP::Game& g, bool) { return g.gameOver && !g.viewedByMe(); }},
        {"Completed and Viewed games", [](const VostrelCPP::Game& g, bool) { return g.gameOver && g.viewedByMe(); }},
    };
    for (const auto& [header, belongs] : groups) {
        *log << header << '\n';
        for (const VostrelCPP::Game& g : games)
            if (belongs(g, isMine(g)))
                logGameLine(g);
        *log << '\n';
    }
    log->flush();
    return true;
}

void GameList::logGameLine(const VostrelCPP::Game& g) const
{
    std::ostream* log = logOf(account);
    if (log == nullptr)
        return;
    std::ostream& out = *log;
    out << g.instanceId << '/' << g.challengeId << '/' << g.crc << '/' << clean(g.gameName) << '/';
    out << "GameOver " << (g.gameOver ? 1 : 0) << '/';
    out << "LastMovePlayer " << clean(g.lastMovePlayer) << '/' << "LastTurnSide " << g.lastTurnSide << '/';
    out << clean(g.status) << '/';
    out << "TurnNum " << g.turnNum << '/' << "TurnPlayer " << clean(g.turnPlayer) << '/' << "TurnSide " << g.turnSide
        << '/';
    for (const VostrelCPP::Player& p : g.players)
        out << clean(p.name) << '/' << p.side << '/' << (p.viewed ? 1 : 0) << '/';
    // The pouch gets a line of its own between two @ signs. Its line breaks are stored as a
    // backslash and an n, both printable, so they stay visible after `clean`.
    out << '\n' << '@' << clean(g.miscData.diplomaticPouch) << '@' << '\n';
}

bool GameList::markGameViewed(VostrelCPP::Game& game)
{
    if (!requestMarkGameViewed(game.instanceId))
        return false;
    // Relies on `readGameFromJson` putting the lower side in slot 0: side 1 is slot 0, any other
    // side slot 1. It must come before the refresh, since `game` may be an element of the list
    // that is about to be cleared.
    game.players[game.myPlayerSide() == 1 ? 0 : 1].viewed = true;
    writeRequestReport(logOf(account));
    // The result is not passed on: true means that the service took the mark, even if this refresh
    // then fails.
    refreshGameList(false);
    return true;
}

bool ChallengeList::refreshChallengeList(bool logGroups)
{
    challenges.clear();
    const bool sent = requestListChallenges("");
    return reportedReply(account, sent, [&](std::string_view reply) { return readChallengesReply(reply, logGroups); });
}

bool ChallengeList::readChallengesReply(std::string_view jsonText, bool logGroups)
{
    if (!readListReply(jsonText, this, challenges, readChallengeFromJson,
                       [](const VostrelCPP::Challenge& c) -> const std::tm& { return c.issueDate; }, logGroups))
        return false;
    if (!logGroups)
        return true;
    std::ostream* log = logOf(account);
    if (log == nullptr)
        return true;
    // Two passes over the same list, the player's own challenges first. A group without entries
    // still writes its header and an empty line.
    for (const bool mine : {true, false}) {
        *log << (mine ? "My challenges" : "Other challenges") << '\n';
        for (const VostrelCPP::Challenge& c : challenges)
            if ((c.challengerName == account->accountName) == mine)
                logChallengeLine(c);
        *log << '\n';
    }
    log->flush();
    return true;
}

void ChallengeList::logChallengeLine(const VostrelCPP::Challenge& c) const
{
    std::ostream* log = logOf(account);
    if (log == nullptr)
        return;
    const MiscData& m = c.miscData;
    std::ostream& out = *log;
    out << c.challengeId << '/' << clean(c.challengerName) << '/' << clean(c.gameName) << '/'
        << formatServerDate(c.issueDate) << '/' << "Pair " << (c.paired ? 1 : 0) << '/' << "Side " << c.side << '/'
        << "Pvt " << (c.isPrivate ? 1 : 0) << '/' << c.productId << '/' << m.startYear << '/' << "Rds " << m.rounds
        << '/' << m.units << '/' << clean(m.mapSize) << '/' << m.expertise << '/' << m.turnsPerWeek << '/'
        << m.gmtOffset << '/' << "P0Side " << clean(m.player1Side) << '/' << "P1Side " << clean(m.player2Side) << '/'
        << clean(m.language) << '\n';
    out << '@' << clean(m.diplomaticPouch) << '@' << '\n';
}

bool ChallengeList::issueChallenge(const ChallengeOffer& offer)
{
    const bool ok = requestIssueChallenge(offer.paired, offer.playersNum, offer.gameName, offer.filePath,
                                          offer.miscData.toJsonText(), offer.initialTurnNum, offer.sidesNum,
                                          offer.productId, offer.challengerSide, offer.challengePassword,
                                          offer.invitedPlayers);
    // The report precedes the refresh, which sends a request and writes a report of its own.
    writeRequestReport(logOf(account));
    if (ok)
        refreshChallengeList(false);
    return ok;
}

bool ChallengeList::cancelChallenge(const VostrelCPP::Challenge& challenge)
{
    const bool ok = requestCancelChallenge(challenge.challengeId);
    writeRequestReport(logOf(account));
    // `challenge` may be an element of the list, so it must not be read once the refresh has
    // started.
    if (ok)
        refreshChallengeList(false);
    return ok;
}

bool ChallengeList::acceptChallenge(const VostrelCPP::Challenge& challenge, const std::string& challengePassword,
                                    const std::string& filePath, const std::string& pouch)
{
    // The challenger moves first unless he took side 2.
    const std::string next =
        challenge.side == 2 && account != nullptr ? account->accountName : challenge.challengerName;
    // `toJsonText(pouch)` sends the accepting player's pouch in place of the stored one and leaves
    // the record unchanged, while the checksum passed along is the one that came with the
    // challenge.
    const bool ok = requestAcceptChallenge(challenge.challengeId, challenge.side, challengePassword, next, filePath,
                                           challenge.miscData.toJsonText(pouch), challenge.miscDataCrc);
    writeRequestReport(logOf(account));
    return ok;
}

bool ChallengeList::acceptChallengeStep(const VostrelCPP::Challenge& challenge, const std::string& pouch,
                                        const std::string& challengePassword)
{
    // The refreshes below replace the record; work on a copy.
    const VostrelCPP::Challenge accepted = challenge;
    if (!acceptChallenge(accepted, challengePassword, "", pouch))
        return false;
    // The accepted challenge leads to changes in both lists. Neither refresh affects the return
    // value, which reports the acceptance alone.
    refreshChallengeList(false);
    if (gameList != nullptr)
        gameList->refreshGameList(false);
    return true;
}
