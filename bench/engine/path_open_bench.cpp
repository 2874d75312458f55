// The open lists alone: a route search over a 300 x 300 block of random step costs (a twentieth
// of the hexes impassable, so that far entries join in) is written down once as the inserts,
// removals and pops the path search makes, and replayed on the sorted array, the tree and the
// buckets. Counters: the operations of one search, time per operation, and pops that gave another
// hex than the recorded search (must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/path_open_buckets.h"
#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"
#include "model/hex_geometry.h"

namespace {

constexpr int kSide = 300;
constexpr int kImpassable = 19999;
constexpr int kStartColumn = 10;
constexpr int kStartRow = 20;
constexpr int kGoalColumn = 290;
constexpr int kGoalRow = 270;

// Entry cost of each hex: the costs of open ground, woods, hills, towns and marsh, or impassable.
std::vector<int> entryCosts()
{
    std::mt19937 random(300300);
    const int costs[] = {2, 2, 2, 3, 3, 4, 6, 9};
    std::vector<int> out(static_cast<std::size_t>(kSide) * kSide);
    for (int& cost : out)
        cost = random() % 20 == 0 ? kImpassable : costs[random() % 8];
    return out;
}

const std::vector<int>& costGrid()
{
    static const std::vector<int> grid = entryCosts();
    return grid;
}

// One operation on the list; for a pop, the entry it gave.
struct Operation {
    enum Kind : std::uint8_t { Reset, Insert, Remove, Pop } kind;
    OpenEntry entry;
};

// Passes the search's calls to the buckets and writes them down.
struct Recorder {
    BucketOpenQueue queue;
    std::vector<Operation> operations;
    void reset()
    {
        queue.reset();
        operations.push_back({Operation::Reset, {}});
    }
    bool insert(const OpenEntry& e)
    {
        operations.push_back({Operation::Insert, e});
        return queue.insert(e);
    }
    // The entry as it was queued: the buckets find it by its priority and step key.
    void remove(const OpenEntry& queued)
    {
        operations.push_back({Operation::Remove, queued});
        queue.removeQueued(queued.column, queued.row, queued.priority, queued.stepKey);
    }
    bool pop(OpenEntry& e)
    {
        const bool popped = queue.pop(e);
        operations.push_back({Operation::Pop, popped ? e : OpenEntry{-1, -1, 0, 0, 0}});
        return popped;
    }
};

// One search from the start to the goal in the way of the path search: the neighbours of the
// 3 x 3 box in its order, a reached hex queued again when a cheaper route enters it, impassable
// steps queued but never expanded.
void search(Recorder& queue)
{
    const std::vector<int>& cost = costGrid();
    std::vector<int> total(cost.size(), 0);
    std::vector<std::uint8_t> state(cost.size(), 0);  // 0 new, 1 reached, 2 closed
    queue.reset();
    int column = kStartColumn;
    int row = kStartRow;
    for (;;) {
        const int here = column * kSide + row;
        state[static_cast<std::size_t>(here)] = 2;
        const int cornerRow = (column & 1) != 0 ? row + 1 : row - 1;
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kSide - 1); ++c) {
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kSide - 1); ++r) {
                const int index = c * kSide + r;
                if (index == here || (c != column && r == cornerRow) || state[static_cast<std::size_t>(index)] == 2)
                    continue;
                const int step = cost[static_cast<std::size_t>(index)];
                const int reach = total[static_cast<std::size_t>(here)] + step;
                const int distance = hexDistance(c, r, kGoalColumn, kGoalRow);
                const auto entryOf = [&](int reached) {
                    return OpenEntry{static_cast<std::int16_t>(c), static_cast<std::int16_t>(r),
                                     static_cast<std::int16_t>(kDefaultTier),
                                     static_cast<std::int16_t>(std::min(reached + distance, 32767)),
                                     static_cast<std::int16_t>(step)};
                };
                if (state[static_cast<std::size_t>(index)] == 1) {
                    if (reach >= total[static_cast<std::size_t>(index)])
                        continue;
                    queue.remove(entryOf(total[static_cast<std::size_t>(index)]));
                }
                state[static_cast<std::size_t>(index)] = 1;
                total[static_cast<std::size_t>(index)] = reach;
                queue.insert(entryOf(reach));
            }
        }
        if (column == kGoalColumn && row == kGoalRow)
            return;
        OpenEntry next{};
        if (!queue.pop(next) || total[static_cast<std::size_t>(next.column * kSide + next.row)] >= kImpassable)
            return;
        column = next.column;
        row = next.row;
    }
}

const std::vector<Operation>& recordedOperations()
{
    static const std::vector<Operation> operations = [] {
        Recorder recorder;
        search(recorder);
        return recorder.operations;
    }();
    return operations;
}

// The sorted array behind the queue interface.
struct SortedArray {
    OpenList list;
    void reset() { list.reset(); }
    bool insert(const OpenEntry& e) { return list.insert(e); }
    void remove(int column, int row) { list.remove(column, row); }
    bool pop(OpenEntry& e) { return list.pop(e); }
};

// Replays the search's operations; pops that give another hex than the recorded one are counted.
template <typename Queue>
void replay(benchmark::State& state, Queue& queue)
{
    const std::vector<Operation>& operations = recordedOperations();
    long wrong = 0;
    for (auto _ : state) {
        for (const Operation& op : operations) {
            switch (op.kind) {
            case Operation::Reset:
                queue.reset();
                break;
            case Operation::Insert:
                queue.insert(op.entry);
                break;
            case Operation::Remove:
                if constexpr (requires { queue.removeQueued(0, 0, 0, 0); })
                    queue.removeQueued(op.entry.column, op.entry.row, op.entry.priority, op.entry.stepKey);
                else
                    queue.remove(op.entry.column, op.entry.row);
                break;
            case Operation::Pop: {
                OpenEntry e{-1, -1, 0, 0, 0};
                queue.pop(e);
                wrong += e.column != op.entry.column || e.row != op.entry.row;
                break;
            }
            }
        }
    }
    const double total = static_cast<double>(operations.size()) * static_cast<double>(state.iterations());
    state.counters["operations"] = static_cast<double>(operations.size());
    state.counters["time_per_operation"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["wrong_pops"] = static_cast<double>(wrong);
}

void BM_OpenListSortedArray(benchmark::State& state)
{
    static SortedArray queue;
    replay(state, queue);
}
BENCHMARK(BM_OpenListSortedArray)->Unit(benchmark::kMillisecond);

void BM_OpenListTree(benchmark::State& state)
{
    static FastOpenQueue queue;
    replay(state, queue);
}
BENCHMARK(BM_OpenListTree)->Unit(benchmark::kMillisecond);

void BM_OpenListBuckets(benchmark::State& state)
{
    static BucketOpenQueue queue;
    replay(state, queue);
    state.counters["fell_back_to_tree"] = queue.usingTree() ? 1 : 0;
}
BENCHMARK(BM_OpenListBuckets)->Unit(benchmark::kMillisecond);

}  // namespace
