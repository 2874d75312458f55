// The game, challenge and summary records read from every shape of JSON, and the game's questions
// about the logged-in player.
#include "pbem/online_records.h"

#include "pbem/online_lists.h"
#include "pbem/online_reply.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {

// Builds records from JSON literals and compares the fields that come out. parsed turns a text
// into a JSON value and marks the test failed when the text itself does not parse; gameFrom then
// fills a fresh Game, so nothing carries over between cases. MiscData, dates and percent decoding
// are checked on their own functions, and the last test changes only the account name to see the
// answers change.
Json::Value parsed(const std::string& text)
{
    Json::Value v;
    EXPECT_TRUE(parseJsonText(text, v)) << text;
    return v;
}

// The game keeps the bare owner pointer, so a list passed here must outlive the returned game.
VostrelCPP::Game gameFrom(const std::string& json, const GameList* owner = nullptr)
{
    VostrelCPP::Game g;
    g.owner = owner;
    readGameFromJson(g, parsed(json));
    return g;
}

TEST(OnlineRecords, Integers_ReadFromNumbersAndTexts_ZeroWhenNoneOrOutOfRange)
{
    struct Case {
        const char* value;
        std::int32_t id;
    };
    // Leading digits count and the rest is dropped, so "42abc" and 42.9 both give 42. A number
    // past the 32-bit range gives 0 and is not clamped: 2147483648 reads as 0, while -2147483648
    // still fits.
    const Case cases[] = {
        {"\"42\"", 42}, {"42", 42}, {"\"42abc\"", 42}, {"\"abc\"", 0}, {"12345678901", 0}, {"\" -17\"", -17},
        {"\"+5\"", 5}, {"-2147483648", -2147483648}, {"2147483648", 0}, {"42.9", 42}, {"true", 0},
        {"null", 0}, {"[42]", 0}, {"{\"a\":42}", 0}, {"\"\"", 0}, {"\"-\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gameFrom(std::string("{\"InstanceID\":") + c.value + "}").instanceId, c.id);
    }
}

TEST(OnlineRecords, Checksums_ReadUnsigned)
{
    struct Case {
        const char* value;
        std::uint32_t crc;
    };
    // -1 must give 0 and not wrap round to 4294967295, and 3000000000 must pass although it
    // exceeds a signed 32-bit integer.
    const Case cases[] = {
        {"4294967295", 4294967295u}, {"\"4294967295\"", 4294967295u}, {"4294967296", 0}, {"-1", 0},
        {"\"3000000000x\"", 3000000000u}, {"\"x\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const VostrelCPP::Game g = gameFrom(std::string("{\"CRC32\":") + c.value + ",\"MiscDataCRC32\":" + c.value + "}");
        EXPECT_EQ(g.crc, c.crc);
        EXPECT_EQ(g.miscDataCrc, c.crc);
    }
}

TEST(OnlineRecords, Players_LowerSideFirst_EqualSidesSecondElementFirst)
{
    struct Case {
        const char* players;
        const char* first;
        const char* second;
    };
    // A lone player lands in the second slot and the first stays empty, so code that looks at
    // players[0] alone would miss it.
    const Case cases[] = {
        {"[{\"Name\":\"a\",\"Side\":2},{\"Name\":\"b\",\"Side\":1,\"Viewed\":true}]", "b", "a"},
        {"[{\"Name\":\"a\",\"Side\":1},{\"Name\":\"b\",\"Side\":2}]", "a", "b"},
        {"[{\"Name\":\"a\",\"Side\":1},{\"Name\":\"b\",\"Side\":1}]", "b", "a"},
        {"[{\"Name\":\"a\",\"Side\":1}]", "", "a"},
        {"[]", "", ""},
        {"{\"Name\":\"a\"}", "", ""},
        {"[1,\"x\"]", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        const VostrelCPP::Game g = gameFrom(std::string("{\"Players\":") + c.players + "}");
        EXPECT_EQ(g.players[0].name, c.first);
        EXPECT_EQ(g.players[1].name, c.second);
    }
    // Sorting must move the whole record: b's side and viewed mark arrive in slot 0 together, and
    // a, which has no Viewed, reads false. The number 1 counts as true here.
    const VostrelCPP::Game g = gameFrom("{\"Players\":[{\"Name\":\"a\",\"Side\":2},{\"Name\":\"b\",\"Side\":1,\"Viewed\":1}]}");
    EXPECT_EQ(g.players[0].side, 1);
    EXPECT_TRUE(g.players[0].viewed);
    EXPECT_EQ(g.players[1].side, 2);
    EXPECT_FALSE(g.players[1].viewed);
}

TEST(OnlineRecords, ElementsOfTheWrongKind_GiveEmptyFields)
{
    for (const char* json : {"42", "\"text\"", "null", "[1,2]", "true",
                             "{\"GameName\":[1],\"GameOver\":\"yes\",\"Players\":7,\"MiscData\":{}}"}) {
        SCOPED_TRACE(json);
        const VostrelCPP::Game g = gameFrom(json);
        EXPECT_EQ(g.instanceId, 0);
        EXPECT_EQ(g.gameName, "");
        EXPECT_FALSE(g.gameOver);
        EXPECT_EQ(g.miscData.startYear, 0);
        VostrelCPP::Challenge c;
        readChallengeFromJson(c, parsed(json));
        EXPECT_EQ(c.challengeId, 0);
        EXPECT_EQ(c.side, 0);
    }
}

TEST(OnlineRecords, Challenge_ReadsEveryField)
{
    VostrelCPP::Challenge c;
    // ChallengeID comes as text and Private as a number, so the loose reading is checked for
    // challenges too. The side comes from the only Players entry, and MiscData is percent-encoded
    // JSON inside a string.
    readChallengeFromJson(c, parsed(R"({"ChallengeID":"8","ChallengerName":"anna","GameName":"G 1",
        "IssueDate":"2017-03-05 14:07:09","MiscDataCRC32":4294967295,"Paired":true,"Private":1,"ProductID":3,
        "Players":[{"Name":"anna","Side":2}],"MiscData":"%7B%22StartYear%22%3A1941%7D"})"));
    EXPECT_EQ(c.challengeId, 8);
    EXPECT_EQ(c.challengerName, "anna");
    EXPECT_EQ(c.gameName, "G 1");
    EXPECT_EQ(formatServerDate(c.issueDate), "2017-03-05 14:07:09");
    EXPECT_EQ(c.miscDataCrc, 4294967295u);
    EXPECT_TRUE(c.paired);
    EXPECT_TRUE(c.isPrivate);
    EXPECT_EQ(c.productId, 3);
    EXPECT_EQ(c.side, 2);
    EXPECT_EQ(c.miscData.startYear, 1941);
}

TEST(OnlineRecords, MiscData_DecodesPercentTexts)
{
    struct Case {
        const char* text;
        std::int32_t startYear;
        const char* pouch;
    };
    // Percent signs not followed by two hex digits stay as typed, as in %4x%zz%. A plus stays a
    // plus, unlike in form decoding. %7B alone decodes to an unclosed brace, so the record stays
    // empty.
    const Case cases[] = {
        {"%7B%22StartYear%22%3A1941%2C%22DiplomaticPouch%22%3A%22a+b%22%7D", 1941, "a+b"},
        {"{\"StartYear\":\"1942\",\"DiplomaticPouch\":\"100%\"}%", 1942, "100%"},
        {"{\"StartYear\":1943,\"DiplomaticPouch\":\"%4x%zz%\"}", 1943, "%4x%zz%"},
        {"%7b%22StartYear%22:1944}", 1944, ""},
        {"", 0, ""},
        {"not json", 0, ""},
        {"[1944]", 0, ""},
        {"%7B", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MiscData m = parseMiscData(c.text);
        EXPECT_EQ(m.startYear, c.startYear);
        EXPECT_EQ(m.diplomaticPouch, c.pouch);
    }
    EXPECT_EQ(percentDecode("%41%"), "A%");
    EXPECT_EQ(percentDecode("%4"), "%4");
    EXPECT_EQ(percentDecode("%00x"), std::string("\0x", 2));
}

TEST(OnlineRecords, MiscData_JsonTextIsOneLineInKeyOrder_AndRoundTrips)
{
    MiscData m;
    m.startYear = 1941;
    m.units = 120;
    m.mapSize = "100x100";
    EXPECT_EQ(m.toJsonText(),
              "{\"DiplomaticPouch\":\"\",\"Expertise\":0,\"GMTOffset\":0,\"Language\":\"\",\"MapSize\":\"100x100\","
              "\"Player1Side\":\"\",\"Player2Side\":\"\",\"PlayerPassword\":\"\",\"Rounds\":0,\"StartYear\":1941,"
              "\"TurnsPerWeek\":0,\"Units\":120}");
    m.rounds = -3;
    m.expertise = 2;
    m.turnsPerWeek = 7;
    m.gmtOffset = -5;
    m.player1Side = "Red \"Army\"";
    m.player2Side = "Blue\\Force";
    // Split into two literals because a hex escape takes in the hex digits that follow: the a of
    // "ais" would join \xA7.
    m.language = "Fran\xC3\xA7" "ais";
    m.diplomaticPouch = "Line one\\\\nLine two & more%";
    m.playerPassword = "pw";
    // Both the plain and the percent-encoded text must read back; comparing the JSON of the two
    // records compares the written fields at once.
    for (const std::string& text : {m.toJsonText(), escapeUrlText(m.toJsonText())}) {
        const MiscData back = parseMiscData(text);
        EXPECT_EQ(back.toJsonText(), m.toJsonText());
    }
    EXPECT_NE(m.toJsonText("other pouch").find("\"DiplomaticPouch\":\"other pouch\""), std::string::npos);
    EXPECT_EQ(m.pouchTextForDisplay(), "Line one\r\nLine two & more%");
}

TEST(OnlineRecords, Dates_FormatAndParse_BadTextsGiveZeroFields)
{
    std::tm date{};
    // tm_year counts from 1900 and tm_mon from 0, so 117 and 2 mean March 2017.
    date.tm_year = 117;
    date.tm_mon = 2;
    date.tm_mday = 5;
    date.tm_hour = 14;
    date.tm_min = 7;
    date.tm_sec = 9;
    EXPECT_EQ(formatServerDate(date), "2017-03-05 14:07:09");
    EXPECT_EQ(formatServerDate(parseServerDate("2017-03-05 14:07:09")), "2017-03-05 14:07:09");
    for (const char* bad : {"", "garbage", "2017-03-05", "2017-13-05 10:00:00", "2017/03/05 10:00:00",
                            "9999999999999999999999999999999999999999999999999999999999999999999999"}) {
        SCOPED_TRACE(bad);
        // A zeroed tm prints as year 1900, month 0 + 1 and day 0, so a failed parse cannot pass
        // for a real day.
        EXPECT_EQ(formatServerDate(parseServerDate(bad)), "1900-01-00 00:00:00");
    }
    // The later date has the smaller month, day and time, so the year must weigh most in the key;
    // the next pair does the same for the month over day and hour.
    EXPECT_LT(serverDateKey(parseServerDate("2016-12-31 23:59:59")), serverDateKey(parseServerDate("2017-01-01 00:00:00")));
    EXPECT_LT(serverDateKey(parseServerDate("2017-02-28 10:00:00")), serverDateKey(parseServerDate("2017-03-01 09:00:00")));
}

TEST(OnlineRecords, GameQuestions_CompareTheAccountNameExactly)
{
    OnlineAccount account;
    GameList list{&account, {}, {}, {}};
    // The game reaches the account through the list's pointer, so renaming the account changes the
    // answers without reading the game again.
    const VostrelCPP::Game g = gameFrom(R"({"TurnPlayer":"Anna","Players":[{"Name":"Anna","Side":1,"Viewed":true},
        {"Name":"Bob","Side":2}],"MiscData":"{\"Player1Side\":\"Red\",\"Player2Side\":\"Blue\"}"})", &list);
    struct Case {
        const char* account;
        const char* other;
        std::int32_t otherSide;
        std::int32_t mySide;
        bool viewed;
        const char* force;
    };
    // A name that matches neither player gets Anna as opponent and side 2 as its own, yet the
    // force name Red, so the side and the force do not fall back alike.
    const Case cases[] = {
        {"Anna", "Bob", 2, 1, true, "Red"},
        {"Bob", "Anna", 1, 2, false, "Blue"},
        {"anna", "Anna", 1, 2, false, "Red"},  // case matters: "anna" is not Anna
        {"", "Anna", 1, 2, false, "Red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        account.setAccountNames(c.account);
        EXPECT_EQ(g.myPlayerName(), c.account);
        EXPECT_EQ(g.otherPlayerName(), c.other);
        EXPECT_EQ(g.otherPlayerSide(), c.otherSide);
        EXPECT_EQ(g.myPlayerSide(), c.mySide);
        EXPECT_EQ(g.viewedByMe(), c.viewed);
        EXPECT_EQ(g.myForceName(), c.force);
    }
}

}  // namespace
