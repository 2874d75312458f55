// The open list of the supply floods as buckets of equal keys: the same order as one sorted list
// with equal keys in arrival order, at a constant cost per entry.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

// Entries are hex indexes of the 700 x 700 grid; a hex is in the list at most once. Its per-hex
// arrays cover only the columns up to the furthest hex inserted.
class SupplyOpenBuckets {
public:
    enum class Order {
        TierThenKeyRising,  // lowest tier first, then the lowest key
        KeyFalling,         // highest key first; the tier is not looked at
    };

    void reset(Order order);
    // Puts the hex behind every entry with the same tier and key (taking it out first when it is
    // already in).
    void insert(int hex, int tier, std::int64_t key);
    // Takes the hex out; nothing when it is not in.
    void remove(int hex);
    // The front entry, taken out; false when the list is empty.
    bool pop(int& hex, int& tier, std::int64_t& key);
    bool empty() const { return count_ == 0; }
    bool contains(int hex) const;

private:
    struct Bucket {
        int head = -1;
        int tail = -1;
    };
    // One tier's buckets: dense for the usual small keys, a map for any others.
    struct Lane {
        std::vector<Bucket> dense;
        std::map<std::int64_t, Bucket> sparse;
        std::size_t cursor = 0;  // no dense bucket before it (in the lane's order) holds an entry
        std::int64_t count = 0;
    };
    static constexpr int kTiers = 8;
    static constexpr std::int64_t kDenseKeys = 1 << 20;

    // The per-hex arrays reach the hex (they grow as the floods reach further columns).
    void growFor(int hex);
    Bucket& bucketFor(Lane& lane, std::int64_t key);
    void unlink(int hex);
    bool takeFrom(Bucket& bucket, int& hex);
    int laneOf(int tier) const;

    Order order_ = Order::TierThenKeyRising;
    Lane lanes_[kTiers];
    std::vector<int> next_;
    std::vector<int> previous_;
    std::vector<std::int64_t> key_;
    std::vector<std::int8_t> lane_;  // -1 while the hex is not in the list
    std::vector<int> tier_;
    std::int64_t count_ = 0;
};
