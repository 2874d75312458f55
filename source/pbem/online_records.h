// One online game, one open challenge and the game summary that travels with both, as the service
// describes them in its list replies; the readers that fill them from any JSON shape, the summary's
// JSON text, and the questions a game answers about the logged-in player.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct GameList;
struct ChallengeList;

// The game summary; the service keeps it as a percent-encoded JSON text.
struct MiscData {
    std::int32_t startYear = 0;
    std::int32_t rounds = 0;
    std::int32_t units = 0;
    std::string mapSize;
    std::int32_t expertise = 0;
    std::int32_t turnsPerWeek = 0;
    std::int32_t gmtOffset = 0;
    std::string player1Side;  // force of side 1
    std::string player2Side;  // force of side 2
    std::string language;
    std::string diplomaticPouch;
    std::string playerPassword;

    // One line of JSON, members in byte order of their keys, no final line feed.
    std::string toJsonText() const;
    // The same with `pouch` in place of the record's own diplomatic pouch.
    std::string toJsonText(std::string_view pouch) const;
    // The pouch as the other player reads it: the escapes of `escapePouchText` undone, and
    // "\\n" (backslash, backslash, n) also a CR LF line break.
    std::string pouchTextForDisplay() const;
};

// A typed message as one line for the service: each backslash doubled, each CR LF (or lone LF)
// as backslash and "n". `unescapePouchText` gives back exactly what was typed.
std::string escapePouchText(std::string_view text);
std::string unescapePouchText(std::string_view text);

// "%" and two hexadecimal digits become that byte; a "%" without two digits after it stays "%".
std::string percentDecode(std::string_view text);
// The summary from a percent-encoded JSON text; empty fields when it is empty or no JSON object.
MiscData parseMiscData(std::string_view text);

// Dates travel as "%Y-%m-%d %H:%M:%S"; a text that does not match gives all-zero fields.
std::tm parseServerDate(std::string_view text);
std::string formatServerDate(const std::tm& date);
// A key that orders dates as their calendar fields read in local time.
std::int64_t serverDateKey(const std::tm& date);

namespace VostrelCPP {

struct Player {
    std::string name;
    std::int32_t side = 0;
    bool viewed = false;
};

struct Game {
    const GameList* owner = nullptr;
    std::int32_t instanceId = 0;
    std::int32_t challengeId = 0;
    std::uint32_t crc = 0;
    std::string gameName;
    bool gameOver = false;
    std::tm gameOverDate{};
    std::tm lastChangeDate{};
    std::tm lastDownloadDate{};
    std::string lastMovePlayer;
    std::tm lastTurnDate{};
    std::int32_t lastTurnSide = 0;
    std::tm lastUploadDate{};
    std::uint32_t miscDataCrc = 0;
    Player players[2];
    std::tm startDate{};
    std::string status;
    std::int32_t turnNum = 0;
    std::string turnPlayer;
    std::int32_t turnSide = 0;
    std::int32_t winningSide = 0;
    MiscData miscData;

    // Each compares the owner's account name with the players' names exactly.
    std::string myPlayerName() const;
    std::string otherPlayerName() const;
    std::int32_t otherPlayerSide() const;
    std::int32_t myPlayerSide() const;
    bool viewedByMe() const;
    std::string myForceName() const;

private:
    const std::string& accountName() const;
};

struct Challenge {
    const ChallengeList* owner = nullptr;
    std::int32_t challengeId = 0;
    std::string challengerName;
    std::string gameName;
    std::tm issueDate{};
    std::uint32_t miscDataCrc = 0;
    bool paired = false;
    std::int32_t side = 0;  // the challenger's side
    bool isPrivate = false;
    std::int32_t productId = 0;
    MiscData miscData;
};

}  // namespace VostrelCPP

// Fill every field but the owner from one element of a list reply; an element that is not an
// object leaves the fields empty.
void readGameFromJson(VostrelCPP::Game& game, const Json::Value& element);
void readChallengeFromJson(VostrelCPP::Challenge& challenge, const Json::Value& element);
