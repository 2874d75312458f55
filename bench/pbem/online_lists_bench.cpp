// The games list's reply handling for 10,000 games held in memory (parse, records with their
// summaries, sort by last upload and the four log groups) beside a bare parse of the same text
// with the JSON reader (the floor; goal at most 3x).
#include "pbem/online_lists.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Reads one generated reply text in two ways: a bare JSON parse as the floor, and the account's
// game list taking in the same text with its request log attached. Both fetch the text before
// their timed loops, so building it is not measured, and equal byte counts per pass make the two
// rates directly comparable.
constexpr int kGames = 10000;

const std::string& gamesReply()
{
    // Built on the first call and kept, so the returned reference stays valid and later calls get
    // the same bytes.
    static const std::string text = [] {
        std::string t = "\n[";
        char game[1024];
        for (int i = 0; i < kGames; ++i) {
            const bool mine = i % 3 != 0;
            // The upload dates are out of order, which gives the sort real work: record 9 falls in
            // 2019, record 10 in 2010, and record 13 reads 2013-02-14 13:13:31. Days stop at 28,
            // so every month is valid. Both CRC values exceed the signed 32-bit range. A record
            // over 1023 characters would be cut by snprintf and break the JSON.
            std::snprintf(game, sizeof game,
                          "%s{\"InstanceID\":%d,\"ChallengeID\":\"%d\",\"CRC32\":%u,\"GameName\":\"Game %d\","
                          "\"GameOver\":%s,\"GameOverDate\":\"\",\"LastChangeDate\":\"2020-01-01 10:00:00\","
                          "\"LastDownloadDate\":\"2020-01-01 10:00:00\",\"LastMovePlayer\":\"anna\","
                          "\"LastTurnDate\":\"2020-01-01 10:00:00\",\"LastTurnSide\":1,"
                          "\"LastUploadDate\":\"20%02d-%02d-%02d %02d:%02d:%02d\",\"MiscDataCRC32\":3000000000,"
                          "\"Players\":[{\"Name\":\"%s\",\"Side\":2,\"Viewed\":%s},{\"Name\":\"anna\",\"Side\":1,"
                          "\"Viewed\":false}],\"StartDate\":\"2019-12-01 09:00:00\",\"Status\":\"Running\","
                          "\"TurnNum\":%d,\"TurnPlayer\":\"anna\",\"TurnSide\":1,\"WinningSide\":0,"
                          "\"MiscData\":\"%%7B%%22DiplomaticPouch%%22%%3A%%22Greetings%%22%%2C%%22StartYear%%22%%3A1941"
                          "%%2C%%22Units%%22%%3A120%%2C%%22MapSize%%22%%3A%%22100x100%%22%%2C%%22Player1Side%%22%%3A"
                          "%%22Red%%22%%2C%%22Player2Side%%22%%3A%%22Blue%%22%%7D\"}",
                          i == 0 ? "" : ",", i, i / 2, 4000000000u - static_cast<unsigned>(i), i,
                          i % 5 == 0 ? "true" : "false", 10 + i % 10, 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                          (i * 7) % 60, mine ? "bob" : "carl", i % 2 == 0 ? "true" : "false", 1 + i % 40);
            t += game;
        }
        t += "]";
        return t;
    }();
    return text;
}

void BM_BareJsonReaderFloor(benchmark::State& state)
{
    const std::string& text = gamesReply();
    for (auto _ : state) {
        // A fresh root each pass puts building and freeing the value tree inside the floor's time.
        Json::Value root;
        Json::Reader reader;
        benchmark::DoNotOptimize(reader.parse(text.data(), text.data() + text.size(), root, true));
        benchmark::DoNotOptimize(root.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareJsonReaderFloor)->Unit(benchmark::kMillisecond);

void BM_GamesReplyWithLogGroups(benchmark::State& state)
{
    const std::string& text = gamesReply();
    OnlineAccount account;
    account.setAccountNames("anna");
    GameList list{&account, {}, {}, {}};
    std::ostringstream log;
    account.requestLog = &log;
    for (auto _ : state) {
        // Emptied each pass so the log does not grow with the iteration count; logBytes below is
        // then the size of one pass's log.
        log.str({});
        if (!list.readGamesReply(text, true))
            state.SkipWithError("the reply did not read");
        benchmark::DoNotOptimize(list.games.data());
    }
    state.counters["games"] = static_cast<double>(list.games.size());
    state.counters["logBytes"] = static_cast<double>(log.str().size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GamesReplyWithLogGroups)->Unit(benchmark::kMillisecond);

}  // namespace
