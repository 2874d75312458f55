// The online home dialog opened on "Waiting turns" with 10,000 games in the client's list (the
// filter pass, the first page of 16 rows, layout, drawing, presentation) beside a memcpy of the
// dialog's picture (the floor; goal at most 20x); and one scroll step of the list with 100 and
// with 10,000 games, which must cost the same: a step builds one page, whatever the list holds.
#include "graphics/presentation.h"
#include "pbem/online_client.h"
#include "pbem/online_home_dialog.h"
#include "pbem/online_list_panels.h"
#include "ui/dialog_stack.h"

#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kWaitingTurnsTab = 3;

void openScreenOnce()
{
    static const bool opened = [] {
        openDialogBenchScreen(kWidth, kHeight);
        return true;
    }();
    (void)opened;
}

// `count` running games in which Bob is to move, seen from Anna's account.
void fillGames(int count)
{
    OnlineClient& client = onlineClient();
    client.account.accountName = "anna";
    client.gameList.games.clear();
    client.gameList.games.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        VostrelCPP::Game g;
        g.owner = &client.gameList;
        g.instanceId = i;
        g.gameName = "Game " + std::to_string(i);
        g.turnPlayer = "bob";
        g.turnNum = 1 + i % 40;
        g.lastChangeDate = parseServerDate("2024-03-05 10:00:00");
        g.players[0] = {"anna", 1, false};
        g.players[1] = {"bob", 2, false};
        client.gameList.games.push_back(std::move(g));
    }
}

void BM_MemcpyOfTheDialogPictureFloor(benchmark::State& state)
{
    openScreenOnce();
    fillGames(16);
    auto home = std::make_shared<InitDialogNew>(kWaitingTurnsTab);
    pushDialog(home);
    const BaseDialog::Box box = home->rootBox();
    closeAllDialogs();
    const std::size_t bytes = static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height) * 4;
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MemcpyOfTheDialogPictureFloor);

void BM_OpenHomeOnWaitingTurns(benchmark::State& state)
{
    openScreenOnce();
    fillGames(static_cast<int>(state.range(0)));
    // 1: the screen's presentation redraws the dialogs again, as a full repaint does.
    const bool refreshAgain = state.range(1) != 0;
    int listed = 0;
    for (auto _ : state) {
        auto home = std::make_shared<InitDialogNew>(kWaitingTurnsTab);
        // Built, laid out, drawn and its rectangle shown; then the whole screen composed once
        // more, without drawing the dialog a second time.
        pushDialog(home);
        presentScreen(refreshAgain, false);
        listed = home->list != nullptr ? home->list->rowCount() : -1;
        state.PauseTiming();
        closeAllDialogs();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}
BENCHMARK(BM_OpenHomeOnWaitingTurns)->Args({100, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void BM_ScrollOneStep(benchmark::State& state)
{
    openScreenOnce();
    fillGames(static_cast<int>(state.range(0)));
    auto home = std::make_shared<InitDialogNew>(kWaitingTurnsTab);
    pushDialog(home);
    auto* list = dynamic_cast<PBEMGameListStackPanelBase*>(home->list);
    if (list == nullptr) {
        state.SkipWithError("no games list");
        return;
    }
    int direction = 1;
    for (auto _ : state) {
        // Down one row, and back at the list's ends: every step builds the page anew.
        if (list->firstRow + kOnlineListRows >= list->rowCount() && direction > 0)
            direction = -1;
        else if (list->firstRow == 0 && direction < 0)
            direction = 1;
        list->scrollBy(direction);
        home->RefreshDialog(true);
        presentScreen(true, false);
    }
    state.counters["listed"] = list->rowCount();
    closeAllDialogs();
}
BENCHMARK(BM_ScrollOneStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
