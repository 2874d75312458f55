// The game, challenge and summary records read from the service's JSON.
#include "pbem/online_records.h"

#include "pbem/online_lists.h"
#include "pbem/online_reply.h"

#include <json/reader.h>
#include <json/writer.h>

#include <charconv>
#include <cstdio>
#include <time.h>

namespace {

// Turns the service's JSON into game and challenge records and writes the settings object back as
// JSON. Each reader resets its record except for the owner, fetches the members by name and hands
// the nested MiscData text to `parseMiscData`, which percent-decodes and parses it separately. The
// owner matters afterwards: the `Game` methods reach the account through it to tell the player's
// slot from the opponent's. Dates travel as broken-down times, with `serverDateKey` giving the
// number that the lists sort by.
std::int32_t intMember(const Json::Value& object, const char* key)
{
    return toIntOrZero(jsonText(jsonMember(object, key)));
}

std::uint32_t unsignedMember(const Json::Value& object, const char* key)
{
    return toUnsignedOrZero(jsonText(jsonMember(object, key)));
}

std::string textMember(const Json::Value& object, const char* key)
{
    return jsonText(jsonMember(object, key));
}

std::tm dateMember(const Json::Value& object, const char* key)
{
    return parseServerDate(textMember(object, key));
}

// The array check comes first because indexing a JSON object by number is an error in JsonCpp. The
// null value returned otherwise is a static object, so callers may keep its address.
const Json::Value& element(const Json::Value& array, Json::ArrayIndex index)
{
    return array.isArray() && index < array.size() ? array[index] : Json::Value::nullSingleton();
}

// The keys must match those read in `parseMiscData`. JsonCpp keeps members sorted by key, so the
// order of these assignments does not show in the text.
Json::Value miscDataObject(const MiscData& m, std::string_view pouch)
{
    Json::Value o(Json::objectValue);
    o["StartYear"] = m.startYear;
    o["Rounds"] = m.rounds;
    o["Units"] = m.units;
    o["MapSize"] = m.mapSize;
    o["Expertise"] = m.expertise;
    o["TurnsPerWeek"] = m.turnsPerWeek;
    o["GMTOffset"] = m.gmtOffset;
    o["Player1Side"] = m.player1Side;
    o["Player2Side"] = m.player2Side;
    o["Language"] = m.language;
    o["DiplomaticPouch"] = std::string(pouch);
    o["PlayerPassword"] = m.playerPassword;
    return o;
}

std::string compactJson(const Json::Value& value)
{
    // `FastWriter` writes everything on one line and would end it with a line feed, which is
    // switched off here.
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    return writer.write(value);
}

}  // namespace

std::string MiscData::toJsonText() const
{
    return toJsonText(diplomaticPouch);
}

std::string MiscData::toJsonText(std::string_view pouch) const
{
    return compactJson(miscDataObject(*this, pouch));
}

namespace {

// Undoes `escapePouchText`; with `oldBreaks`, backslash, backslash, n is also a line break: the
// form of messages written before the escapes.
std::string unescapeText(std::string_view text, bool oldBreaks)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // This test must precede the next one, which would otherwise take the two backslashes and
        // leave the n as a letter. Two backslashes and an n give a line break with `oldBreaks`,
        // and one backslash and an n without it.
        if (oldBreaks && text.compare(i, 3, "\\\\n") == 0) {
            out += "\r\n";
            i += 2;
        } else if (text.compare(i, 2, "\\\\") == 0) {
            // Pairs are consumed before the backslash-n test, so the second backslash of a pair is
            // never joined to a following n.
            out += '\\';
            ++i;
        } else if (text.compare(i, 2, "\\n") == 0) {
            out += "\r\n";
            ++i;
        } else
            out += text[i];
    }
    return out;
}

}  // namespace

std::string MiscData::pouchTextForDisplay() const
{
    return unescapeText(diplomaticPouch, true);
}

std::string escapePouchText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Doubling the backslash keeps a typed backslash and n apart from a real line break, which
        // becomes a single backslash and n. CR LF and a lone LF are written alike, so both come
        // back as CR LF.
        if (text[i] == '\\')
            out += "\\\\";
        else if (text.compare(i, 2, "\r\n") == 0) {
            out += "\\n";
            ++i;
        } else if (text[i] == '\n')
            out += "\\n";
        else
            out += text[i];
    }
    return out;
}

std::string unescapePouchText(std::string_view text)
{
    return unescapeText(text, false);
}

std::string percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        // Exactly two hexadecimal digits make a byte; anything else keeps the "%" as it is.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            // Decoding makes one pass: %2541 becomes %41 and is not decoded again. A plus sign
            // stays a plus sign.
            out += static_cast<char>(byte);
            i += 2;
        } else
            out += text[i];
    }
    return out;
}

MiscData parseMiscData(std::string_view text)
{
    MiscData m;
    if (text.empty())
        return m;
    Json::Value root;
    // Decoding has to come first, as the JSON's own quotation marks may arrive as %22. Empty or
    // unreadable text gives a default `MiscData`, not an error.
    if (!parseJsonText(percentDecode(text), root))
        return m;
    m.startYear = intMember(root, "StartYear");
    m.rounds = intMember(root, "Rounds");
    m.units = intMember(root, "Units");
    m.mapSize = textMember(root, "MapSize");
    m.expertise = intMember(root, "Expertise");
    m.turnsPerWeek = intMember(root, "TurnsPerWeek");
    m.gmtOffset = intMember(root, "GMTOffset");
    m.player1Side = textMember(root, "Player1Side");
    m.player2Side = textMember(root, "Player2Side");
    m.language = textMember(root, "Language");
    m.diplomaticPouch = textMember(root, "DiplomaticPouch");
    m.playerPassword = textMember(root, "PlayerPassword");
    return m;
}

std::tm parseServerDate(std::string_view text)
{
    std::tm date{};
    // strptime needs a terminated text; a date is short, anything longer is no date.
    if (text.size() > 64)
        return date;
    const std::string copy(text);
    // A failed `strptime` may already have filled some fields, so it works on its own variable and
    // the zeroed `date` is returned instead. Text after the seconds is ignored. A zeroed date is
    // recognisable by its day 0, which %d does not accept.
    std::tm read{};
    if (::strptime(copy.c_str(), "%Y-%m-%d %H:%M:%S", &read) == nullptr)
        return date;
    return read;
}

std::string formatServerDate(const std::tm& date)
{
    char text[96];
    // The year is widened before 1900 is added, so the sum cannot overflow an int. A zeroed date
    // prints as 1900-01-00 00:00:00; the fixed text below is only for a failed or cut-off print.
    const int n = std::snprintf(text, sizeof text, "%02lld-%02d-%02d %02d:%02d:%02d",
                                static_cast<long long>(date.tm_year) + 1900, date.tm_mon + 1, date.tm_mday,
                                date.tm_hour, date.tm_min, date.tm_sec);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
        return "1900-01-01 00:00:00";
    return text;
}

std::int64_t serverDateKey(const std::tm& date)
{
    // Days from the civil date (proleptic Gregorian), then the clock: the order local time gives
    // these fields, without asking the time zone once per comparison.
    std::int64_t y = std::int64_t{date.tm_year} + 1900;
    const std::int64_t m = std::int64_t{date.tm_mon} + 1;
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years as well: -1 gives era -1 and year 399 of that era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The days before the month, with March as month 0: July is month 4, and (153 * 4 + 2) / 5 =
    // 122, the days from March to June.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.tm_mday - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe;
    // The key is for comparing only, not a Unix time: 1970-01-01 is day 719468. A zeroed date
    // counts as the day before 1900-01-01 and so sorts ahead of dates from 1900 on.
    return days * 86400 + std::int64_t{date.tm_hour} * 3600 + std::int64_t{date.tm_min} * 60 + date.tm_sec;
}

void readGameFromJson(VostrelCPP::Game& game, const Json::Value& e)
{
    // Saved across the reset, which clears whatever an earlier read left in the record.
    const GameList* owner = game.owner;
    game = VostrelCPP::Game{};
    game.owner = owner;
    game.instanceId = intMember(e, "InstanceID");
    game.challengeId = intMember(e, "ChallengeID");
    game.crc = unsignedMember(e, "CRC32");
    game.gameName = textMember(e, "GameName");
    game.gameOver = jsonFlag(jsonMember(e, "GameOver"));
    game.gameOverDate = dateMember(e, "GameOverDate");
    game.lastChangeDate = dateMember(e, "LastChangeDate");
    game.lastDownloadDate = dateMember(e, "LastDownloadDate");
    game.lastMovePlayer = textMember(e, "LastMovePlayer");
    game.lastTurnDate = dateMember(e, "LastTurnDate");
    game.lastTurnSide = intMember(e, "LastTurnSide");
    game.lastUploadDate = dateMember(e, "LastUploadDate");
    game.miscDataCrc = unsignedMember(e, "MiscDataCRC32");
    // The player with the lower side goes first; on equal sides the second element does.
    const Json::Value& players = jsonMember(e, "Players");
    const Json::Value& first = element(players, 0);
    const Json::Value& second = element(players, 1);
    const bool inOrder = jsonMember(first, "Side") < jsonMember(second, "Side");
    // Sides 2 and 1 in the reply put the second element in slot 0. `markGameViewed` depends on
    // this order when it picks a slot by side.
    const Json::Value* slots[2] = {inOrder ? &first : &second, inOrder ? &second : &first};
    for (int i = 0; i < 2; ++i) {
        game.players[i].name = textMember(*slots[i], "Name");
        game.players[i].side = intMember(*slots[i], "Side");
        game.players[i].viewed = jsonFlag(jsonMember(*slots[i], "Viewed"));
    }
    game.startDate = dateMember(e, "StartDate");
    game.status = textMember(e, "Status");
    game.turnNum = intMember(e, "TurnNum");
    game.turnPlayer = textMember(e, "TurnPlayer");
    game.turnSide = intMember(e, "TurnSide");
    game.winningSide = intMember(e, "WinningSide");
    game.miscData = parseMiscData(textMember(e, "MiscData"));
}

void readChallengeFromJson(VostrelCPP::Challenge& challenge, const Json::Value& e)
{
    const ChallengeList* owner = challenge.owner;
    challenge = VostrelCPP::Challenge{};
    challenge.owner = owner;
    challenge.challengeId = intMember(e, "ChallengeID");
    challenge.challengerName = textMember(e, "ChallengerName");
    challenge.gameName = textMember(e, "GameName");
    challenge.issueDate = dateMember(e, "IssueDate");
    challenge.miscDataCrc = unsignedMember(e, "MiscDataCRC32");
    challenge.paired = jsonFlag(jsonMember(e, "Paired"));
    // The first player's side; `acceptChallenge` uses it to decide who moves first.
    challenge.side = intMember(element(jsonMember(e, "Players"), 0), "Side");
    challenge.isPrivate = jsonFlag(jsonMember(e, "Private"));
    challenge.productId = intMember(e, "ProductID");
    challenge.miscData = parseMiscData(textMember(e, "MiscData"));
}

namespace VostrelCPP {

const std::string& Game::accountName() const
{
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return owner != nullptr && owner->account != nullptr ? owner->account->accountName : none;
}

std::string Game::myPlayerName() const
{
    return accountName();
}

std::string Game::otherPlayerName() const
{
    // Only slot 0 is compared with the account. With players A and B and account B, slot 0 is the
    // other player; with account A it is slot 1.
    return players[0].name != accountName() ? players[0].name : players[1].name;
}

std::int32_t Game::otherPlayerSide() const
{
    return players[0].name != accountName() ? players[0].side : players[1].side;
}

std::int32_t Game::myPlayerSide() const
{
    // The mirror of `otherPlayerSide`: slot 1 counts as the player's whenever slot 0 has another
    // name, even if the account plays in neither.
    return players[0].name != accountName() ? players[1].side : players[0].side;
}

bool Game::viewedByMe() const
{
    return players[0].name != accountName() ? players[1].viewed : players[0].viewed;
}

std::string Game::myForceName() const
{
    // For a player found in exactly one slot both branches give the same answer, that slot's side
    // text. They differ when the name matches neither slot: the first falls back to `player1Side`,
    // the second to `player2Side`.
    const std::string& me = accountName();
    if (me != turnPlayer)
        return me == players[1].name ? miscData.player2Side : miscData.player1Side;
    return me == players[0].name ? miscData.player1Side : miscData.player2Side;
}

}  // namespace VostrelCPP
