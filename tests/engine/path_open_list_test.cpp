// Tests of the open lists: the insertion rule of the search list, the supply list's two orders,
// full lists, and the fast queue against the sorted array.
#include "engine/path_open_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/path_open_buckets.h"
#include "engine/path_open_queue.h"

namespace {

OpenEntry entry(int column, int tier, int priority, int stepKey)
{
    return {static_cast<std::int16_t>(column), 0, static_cast<std::int16_t>(tier), static_cast<std::int16_t>(priority),
            static_cast<std::int16_t>(stepKey)};
}

std::vector<int> columnsOf(const OpenList& list)
{
    std::vector<int> columns;
    for (int i = 0; i < list.count(); ++i)
        columns.push_back(list.at(i).column);
    return columns;
}

TEST(OpenList, InsertionRule)
{
    struct Case {
        const char* what;
        std::vector<OpenEntry> before;  // inserted in this order
        OpenEntry added;                // column 9
        std::vector<int> order;         // columns after the insertion, sentinel (-1) last
    };
    const Case cases[] = {
        {"equal priority goes behind", {entry(1, 6, 10, 3)}, entry(9, 6, 10, 1), {1, 9, -1}},
        {"one below with a smaller step key goes in front", {entry(1, 6, 10, 3)}, entry(9, 6, 9, 2), {9, 1, -1}},
        {"one below with the same step key goes behind", {entry(1, 6, 10, 3)}, entry(9, 6, 9, 3), {1, 9, -1}},
        {"two below goes in front", {entry(1, 6, 10, 0)}, entry(9, 6, 8, 50), {9, 1, -1}},
        {"above goes behind", {entry(1, 6, 10, 3)}, entry(9, 6, 11, 0), {1, 9, -1}},
        {"a smaller tier goes in front", {entry(1, 6, 10, 3)}, entry(9, 5, 500, 9), {9, 1, -1}},
        {"a larger tier goes behind", {entry(1, 6, 10, 3)}, entry(9, 7, 1, 0), {1, 9, -1}},
        {"in front of a priority 0", {entry(1, 6, 0, 0)}, entry(9, 6, 100, 0), {9, 1, -1}},
        {"a wrapped priority is small", {entry(1, 6, 10, 3)}, entry(9, 6, -30000, 0), {9, 1, -1}},
        // The list is only nearly sorted: 9 stays behind the 10 it may not pass and stops in
        // front of the 12.
        {"stops at the first entry it may pass",
         {entry(1, 6, 10, 1), entry(2, 6, 12, 1)},
         entry(9, 6, 9, 1),
         {1, 9, 2, -1}},
        {"an entry kept behind a higher one stays there",
         {entry(1, 6, 5, 3), entry(2, 6, 4, 3)},
         entry(9, 6, 4, 0),
         {9, 1, 2, -1}},
    };
    for (const Case& c : cases) {
        OpenList list;
        for (const OpenEntry& e : c.before)
            ASSERT_TRUE(list.insert(e));
        ASSERT_TRUE(list.insert(c.added));
        EXPECT_EQ(columnsOf(list), c.order) << c.what;
    }
}

TEST(OpenList, RemovePopAndTheSentinel)
{
    OpenList list;
    OpenEntry out{};
    EXPECT_FALSE(list.pop(out));
    EXPECT_EQ(list.count(), 1);
    list.remove(-1, -1);  // the sentinel is never taken out
    EXPECT_EQ(list.count(), 1);
    list.insert(entry(1, 6, 10, 1));
    list.insert(entry(2, 6, 10, 1));
    list.insert(entry(3, 6, 10, 1));
    list.remove(2, 0);
    list.remove(7, 0);  // not there: nothing
    EXPECT_EQ(columnsOf(list), (std::vector<int>{1, 3, -1}));
    ASSERT_TRUE(list.pop(out));
    EXPECT_EQ(out.column, 1);
    ASSERT_TRUE(list.pop(out));
    EXPECT_EQ(out.column, 3);
    EXPECT_FALSE(list.pop(out));
}

TEST(OpenList, FullListRefusesAndStaysUnchanged)
{
    OpenList list(3);
    FastOpenQueue tree(3);
    BucketOpenQueue buckets(3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(list.insert(entry(i, 6, 10 - 2 * i, 0)));
        EXPECT_TRUE(tree.insert(entry(i, 6, 10 - 2 * i, 0)));
        EXPECT_TRUE(buckets.insert(entry(i, 6, 10 - 2 * i, 0)));
    }
    EXPECT_FALSE(list.insert(entry(5, 6, 1, 0)));
    EXPECT_FALSE(tree.insert(entry(5, 6, 1, 0)));
    EXPECT_FALSE(buckets.insert(entry(5, 6, 1, 0)));
    EXPECT_EQ(columnsOf(list), (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(tree.count(), 3);
    EXPECT_EQ(buckets.count(), 3);
    EXPECT_FALSE(buckets.usingTree());
    EXPECT_EQ(OpenList().room(), kOpenListRoom);
}

TEST(SupplyOpenList, BothInsertionOrders)
{
    auto columns = [](const SupplyOpenList& list) {
        std::vector<int> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.at(i).column);
        return out;
    };
    SupplyOpenList byFirst;
    byFirst.insert({1, 0, 5, 3});
    byFirst.insert({2, 0, 5, 1});  // same first key, smaller second key: in front
    byFirst.insert({3, 0, 5, 2});  // behind second key 1, in front of 3
    byFirst.insert({4, 0, 4, 9});  // smaller first key: at the front
    byFirst.insert({5, 0, 5, 0});  // second key 0: in front of every positive one
    byFirst.insert({6, 0, 5, 7});  // in front of the first entry whose second key is 0
    EXPECT_EQ(columns(byFirst), (std::vector<int>{4, 6, 5, 2, 3, 1, -1}));

    SupplyOpenList bySecond;
    bySecond.insertBySecondKey({1, 0, 0, 5});
    bySecond.insertBySecondKey({2, 0, 0, 9});
    bySecond.insertBySecondKey({3, 0, 0, 5});  // equal keys in arrival order
    bySecond.insertBySecondKey({4, 0, 0, 1});
    EXPECT_EQ(columns(bySecond), (std::vector<int>{2, 1, 3, 4, -1}));

    bySecond.remove(1, 0);
    SupplyOpenEntry out{};
    ASSERT_TRUE(bySecond.pop(out));
    EXPECT_EQ(out.column, 2);
    EXPECT_EQ(bySecond.count(), 3);

    SupplyOpenList full(2);
    EXPECT_TRUE(full.insert({1, 0, 1, 1}));
    EXPECT_FALSE(full.insert({2, 0, 1, 1}));
    EXPECT_FALSE(full.insertBySecondKey({2, 0, 1, 1}));
}

// Random inserts, removals and pops over a few hexes: the tree and the buckets must hold the same
// list as the sorted array after every operation. The first mix makes the rule's odd cases
// common (tiers, zero, negative and extreme priorities); the second keeps to what the buckets
// hold, with a rare odd entry that moves them into the tree partway. The far mixes add entries
// entered through impassable steps: with two step keys they keep their own lane, with keys
// scattered wider than a lane holds they move into the tree while the others stay in buckets.
TEST(FastOpenQueues, KeepTheSortedArraysOrder)
{
    struct Mix {
        const char* what;
        int oddOneIn;  // an odd tier or priority once in so many entries
        int farOneIn;  // an entry entered through an impassable step once in so many
        int priorities;
        int stepKeys;
        int farStepKeys;
        bool farLeavesLane;  // some round must move the far entries alone into the tree
    };
    const Mix mixes[] = {{"odd entries common", 3, 1000000, 12, 4, 2, false},
                         {"bucket entries", 600, 1000000, 40, 9, 2, false},
                         {"bucket and far entries", 2000, 6, 30, 9, 2, false},
                         {"far entries with scattered step keys", 2000, 4, 30, 9, 200, true}};
    for (const Mix& mix : mixes) {
        std::mt19937 random(20261213);
        bool farLeftLane = false;
        for (int round = 0; round < 40; ++round) {
            OpenList list;
            FastOpenQueue tree;
            BucketOpenQueue buckets;
            std::vector<bool> queued(64, false);
            std::vector<OpenEntry> lastQueued(64, OpenEntry{0, 1, 6, 1, 0});
            for (int step = 0; step < 400; ++step) {
                const int hex = static_cast<int>(random() % 64);
                const int action = static_cast<int>(random() % 10);
                if (action < 6 && !queued[hex]) {
                    const bool odd = random() % mix.oddOneIn == 0;
                    const bool far = random() % mix.farOneIn == 0;
                    const int tiers[] = {5, 7, 6};
                    const int extremes[] = {0, -3, 32767, -32768, 16383, 16384, 20000};
                    const int tier = odd && random() % 2 == 0 ? tiers[random() % 3] : 6;
                    int priority = 1 + static_cast<int>(random() % mix.priorities);
                    int stepKey = static_cast<int>(random() % mix.stepKeys);
                    if (odd)
                        priority = extremes[random() % 7];
                    else if (far)
                        priority = 16384 + static_cast<int>(random() % 5),
                        stepKey = 19999 - static_cast<int>(random() % static_cast<unsigned>(mix.farStepKeys));
                    const OpenEntry e{static_cast<std::int16_t>(hex), 1, static_cast<std::int16_t>(tier),
                                      static_cast<std::int16_t>(priority), static_cast<std::int16_t>(stepKey)};
                    ASSERT_TRUE(list.insert(e));
                    ASSERT_TRUE(tree.insert(e));
                    ASSERT_TRUE(buckets.insert(e));
                    queued[hex] = true;
                    lastQueued[hex] = e;
                } else if (action < 8) {
                    list.remove(hex, 1);
                    tree.remove(hex, 1);
                    // As the search removes: by the entry the hex was last queued with, which
                    // may already be gone; now and then by the walk along the list.
                    const OpenEntry& last = lastQueued[hex];
                    if (step % 5 == 0)
                        buckets.remove(hex, 1);
                    else
                        buckets.removeQueued(hex, 1, last.priority, last.stepKey);
                    queued[hex] = false;
                } else {
                    OpenEntry a{}, b{}, c{};
                    const bool gotA = list.pop(a);
                    ASSERT_EQ(gotA, tree.pop(b));
                    ASSERT_EQ(gotA, buckets.pop(c));
                    if (gotA) {
                        ASSERT_EQ(a.column, b.column);
                        ASSERT_EQ(a.column, c.column);
                        queued[a.column] = false;
                    }
                }
                farLeftLane = farLeftLane || (buckets.farInTree() && !buckets.usingTree());
                for (const auto& fast : {tree.entries(), buckets.entries()}) {
                    ASSERT_EQ(static_cast<int>(fast.size()) + 1, list.count());
                    for (std::size_t i = 0; i < fast.size(); ++i)
                        ASSERT_EQ(fast[i].column, list.at(static_cast<int>(i)).column)
                            << mix.what << " round " << round << " step " << step;
                }
            }
        }
        if (mix.farLeavesLane) {
            EXPECT_TRUE(farLeftLane) << mix.what;
        }
    }
}

// Entries entered through impassable steps keep a bucket lane of their own behind the others
// while their step keys stay within a span of 64; a key outside it moves only them into the tree.
// Either way the list must stay the sorted array's.
TEST(FastOpenQueues, FarEntriesKeepTheirLaneWhileTheirKeysFit)
{
    struct Case {
        const char* what;
        std::vector<OpenEntry> inserted;  // column, tier 6, priority, step key
        bool farInTree;
    };
    const Case cases[] = {
        {"two far step keys",
         {entry(1, 6, 20, 3), entry(2, 6, 20010, 19999), entry(3, 6, 20009, 19998), entry(4, 6, 19, 2),
          entry(5, 6, 20011, 19998), entry(6, 6, 20008, 19999)},
         false},
        {"far entries first, near ones after",
         {entry(1, 6, 16384, 19999), entry(2, 6, 16386, 19998), entry(3, 6, 7, 1), entry(4, 6, 16385, 19999),
          entry(5, 6, 6, 4)},
         false},
        {"a far step key 64 below the first",
         {entry(1, 6, 20, 3), entry(2, 6, 20010, 19999), entry(3, 6, 20009, 19935), entry(4, 6, 20012, 19998),
          entry(5, 6, 21, 1)},
         true},
        {"a far step key 40 above the first",
         {entry(1, 6, 20010, 100), entry(2, 6, 20, 3), entry(3, 6, 20011, 140), entry(4, 6, 20009, 101)},
         true},
    };
    for (const Case& c : cases) {
        OpenList list;
        BucketOpenQueue buckets;
        for (const OpenEntry& e : c.inserted) {
            ASSERT_TRUE(list.insert(e));
            ASSERT_TRUE(buckets.insert(e));
        }
        EXPECT_EQ(buckets.farInTree(), c.farInTree) << c.what;
        EXPECT_FALSE(buckets.usingTree()) << c.what;
        for (OpenEntry a{}, b{}; list.pop(a);) {
            ASSERT_TRUE(buckets.pop(b)) << c.what;
            EXPECT_EQ(b.column, a.column) << c.what;
        }
        EXPECT_TRUE(buckets.empty()) << c.what;
        // The next search starts with the far lane again.
        buckets.reset();
        ASSERT_TRUE(buckets.insert(entry(1, 6, 20000, 19999)));
        EXPECT_FALSE(buckets.farInTree()) << c.what;
    }
}

// Once a hex's entry is taken out, its node may hold another hex of the same priority and step
// key, be free, or be gone with a new search. Removing the old hex must then touch nothing, in
// the near lane and in the far one, whether the entry is looked for by the walk along the list
// or through its (priority, step key) chain.
TEST(FastOpenQueues, RemovalAfterTheNodeWasTakenTouchesNothingElse)
{
    struct Case {
        const char* what;
        int priority;  // of every entry
        int stepKey;
        bool byQueuedEntry;
    };
    const Case cases[] = {{"near entries, by walk", 10, 2, false},
                          {"far entries, by walk", 20000, 19999, false},
                          {"near entries, by queued entry", 10, 2, true},
                          {"far entries, by queued entry", 20000, 19999, true}};
    for (const Case& c : cases) {
        BucketOpenQueue buckets;
        const auto removeHex = [&](int column) {
            if (c.byQueuedEntry)
                buckets.removeQueued(column, 0, c.priority, c.stepKey);
            else
                buckets.remove(column, 0);
        };
        OpenEntry out{};
        ASSERT_TRUE(buckets.insert(entry(1, 6, c.priority, c.stepKey)));
        ASSERT_TRUE(buckets.pop(out));
        removeHex(1);  // its node is free
        EXPECT_TRUE(buckets.empty()) << c.what;
        ASSERT_TRUE(buckets.insert(entry(2, 6, c.priority, c.stepKey)));  // takes the node again
        removeHex(1);
        EXPECT_EQ(buckets.count(), 2) << c.what;
        buckets.reset();
        removeHex(2);  // its node went with the search
        ASSERT_TRUE(buckets.insert(entry(3, 6, c.priority, c.stepKey)));
        removeHex(2);
        ASSERT_TRUE(buckets.insert(entry(2, 6, c.priority, c.stepKey)));
        removeHex(3);
        ASSERT_TRUE(buckets.pop(out));
        EXPECT_EQ(out.column, 2) << c.what;
        EXPECT_TRUE(buckets.empty()) << c.what;
    }
}

// A new search starts from an empty list whatever the last one left queued: a step key left
// marked in a bucket would make a later entry look for a chain that is gone. Left behind are
// either many entries over a few priorities or a few over a wide spread, in both lanes; the next
// search's list must be the sorted array's.
TEST(FastOpenQueues, ResetForgetsWhatTheLastSearchLeftQueued)
{
    struct Case {
        const char* what;
        int leftBehind;
        int prioritySpread;
    };
    const Case cases[] = {{"many entries over few priorities", 300, 5}, {"few entries over a wide spread", 6, 1500}};
    for (const Case& c : cases) {
        BucketOpenQueue buckets;
        std::mt19937 random(20261215);
        for (int i = 0; i < c.leftBehind; ++i) {
            const int priority = 1 + static_cast<int>(random() % static_cast<unsigned>(c.prioritySpread));
            ASSERT_TRUE(buckets.insert(entry(i, 6, priority, static_cast<int>(random() % 40))));
            ASSERT_TRUE(buckets.insert(entry(i, 6, 16384 + priority, 19999 - static_cast<int>(random() % 3))));
        }
        buckets.reset();
        OpenList list;
        for (int i = 0; i < 200; ++i) {
            const OpenEntry e = entry(i, 6, 1 + static_cast<int>(random() % 8), static_cast<int>(random() % 40));
            ASSERT_TRUE(list.insert(e));
            ASSERT_TRUE(buckets.insert(e));
        }
        EXPECT_FALSE(buckets.usingTree()) << c.what;
        for (OpenEntry a{}, b{}; list.pop(a);) {
            ASSERT_TRUE(buckets.pop(b)) << c.what;
            ASSERT_EQ(b.column, a.column) << c.what;
        }
        EXPECT_TRUE(buckets.empty()) << c.what;
    }
}

// Entries pushed again and again into one place of the list use up the room between their
// neighbours' order labels, and the whole list is labelled afresh. Entries placed after that
// must still land where the sorted array puts them, and every entry must come back whole.
TEST(FastOpenQueues, BucketsKeepTheOrderAfterTheListIsLabelledAgain)
{
    OpenList list;
    BucketOpenQueue buckets;
    int column = 0;
    const auto insertBoth = [&](int priority, int stepKey) {
        const OpenEntry e = entry(column++, 6, priority, stepKey);
        ASSERT_TRUE(list.insert(e));
        ASSERT_TRUE(buckets.insert(e));
    };
    const auto expectSameList = [&](const char* when) {
        const std::vector<OpenEntry> fast = buckets.entries();
        ASSERT_EQ(static_cast<int>(fast.size()) + 1, list.count()) << when;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            const OpenEntry& e = list.at(static_cast<int>(i));
            ASSERT_TRUE(fast[i].column == e.column && fast[i].row == e.row && fast[i].tier == e.tier &&
                        fast[i].priority == e.priority && fast[i].stepKey == e.stepKey)
                << when << ": entry " << i;
        }
    };

    // Every entry of priority 10 goes in just in front of the last one.
    insertBoth(11, 9);
    for (int i = 0; i < 120; ++i)
        insertBoth(10, (i * 7 + 8) % 9);
    expectSameList("after the pushes into one place");
    // These land among the entries above: their places are found from the first entries of each
    // priority and step key, compared by label.
    for (int i = 0; i < 40; ++i)
        insertBoth(9 + i % 2, i * 5 % 9);
    for (int i = 0; i < 20; ++i)
        insertBoth(8, i % 4);
    expectSameList("after the later insertions");
    for (OpenEntry a{}, b{}; list.pop(a);) {
        ASSERT_TRUE(buckets.pop(b));
        ASSERT_TRUE(a.column == b.column && a.priority == b.priority && a.stepKey == b.stepKey && a.tier == b.tier);
    }
    EXPECT_TRUE(buckets.empty());
}

}  // namespace
