// The open list of the supply floods as buckets of equal keys: the same order as one sorted list
// with equal keys in arrival order, at a constant cost per entry.
#include "engine/supply_open_buckets.h"

#include <algorithm>

#include "model/hex_map.h"

void SupplyOpenBuckets::reset(Order order)
{
    // Only the hexes still queued have their lane_ mark cleared, by walking each bucket's chain,
    // so the per-hex arrays never need a full wipe. The dense vectors keep their size for the next
    // flood.
    order_ = order;
    for (Lane& lane : lanes_) {
        for (Bucket& bucket : lane.dense) {
            for (int hex = bucket.head; hex != -1; hex = next_[static_cast<std::size_t>(hex)])
                lane_[static_cast<std::size_t>(hex)] = -1;
            bucket = Bucket{};
        }
        for (auto& [key, bucket] : lane.sparse)
            for (int hex = bucket.head; hex != -1; hex = next_[static_cast<std::size_t>(hex)])
                lane_[static_cast<std::size_t>(hex)] = -1;
        lane.sparse.clear();
        lane.cursor = order == Order::KeyFalling ? lane.dense.size() : 0;
        lane.count = 0;
    }
    count_ = 0;
}

void SupplyOpenBuckets::growFor(int hex)
{
    const std::size_t h = static_cast<std::size_t>(hex);
    if (h < lane_.size())
        return;
    // Whole columns up to the hex's: a small map's floods never touch the rest of the grid.
    const std::size_t size = (h / kMapSize + 1) * kMapSize;
    // Hex 1500 lies in column 2, so the arrays grow to 3 * 700 = 2100 entries.
    next_.resize(size, -1);
    previous_.resize(size, -1);
    key_.resize(size, 0);
    lane_.resize(size, -1);
    tier_.resize(size, 0);
}

int SupplyOpenBuckets::laneOf(int tier) const
{
    if (order_ == Order::KeyFalling)
        return 0;
    // Tiers outside 0 to 7 share the end lanes; tier_ still keeps the number as given, and pop
    // hands that one back.
    return std::clamp(tier, 0, kTiers - 1);
}

bool SupplyOpenBuckets::contains(int hex) const
{
    return hex >= 0 && hex < static_cast<int>(lane_.size()) && lane_[static_cast<std::size_t>(hex)] != -1;
}

SupplyOpenBuckets::Bucket& SupplyOpenBuckets::bucketFor(Lane& lane, std::int64_t key)
{
    if (key < 0 || key >= kDenseKeys)
        return lane.sparse[key];
    const std::size_t at = static_cast<std::size_t>(key);
    if (at >= lane.dense.size()) {
        const std::size_t old = lane.dense.size();
        // At least doubling keeps slowly rising keys from forcing a resize each time. A resize can
        // move the buckets, so a reference taken earlier from this vector must not be used
        // afterwards.
        lane.dense.resize(std::max<std::size_t>(at + 1, old * 2));
        if (order_ == Order::KeyFalling && lane.cursor == old)
            lane.cursor = lane.dense.size();  // "past the top": nothing above it yet
    }
    return lane.dense[at];
}

void SupplyOpenBuckets::insert(int hex, int tier, std::int64_t key)
{
    if (hex < 0 || hex >= kHexCount)
        return;
    growFor(hex);
    // A hex has one set of links, so its old entry goes first. Removing it after the bucket lookup
    // could erase the very sparse bucket that the reference points to.
    if (contains(hex))
        remove(hex);
    const int laneIndex = laneOf(tier);
    Lane& lane = lanes_[laneIndex];
    Bucket& bucket = bucketFor(lane, key);
    const std::size_t h = static_cast<std::size_t>(hex);
    next_[h] = -1;
    previous_[h] = bucket.tail;
    if (bucket.tail != -1)
        next_[static_cast<std::size_t>(bucket.tail)] = hex;
    else
        bucket.head = hex;
    bucket.tail = hex;
    key_[h] = key;
    tier_[h] = tier;
    lane_[h] = static_cast<std::int8_t>(laneIndex);
    ++lane.count;
    ++count_;
    // Moves the cursor back to a key that lies ahead of it in the lane's order; otherwise pop
    // would pass that key by. Sparse keys need no cursor because the map is sorted.
    if (key >= 0 && key < kDenseKeys) {
        const std::size_t at = static_cast<std::size_t>(key);
        if (order_ == Order::TierThenKeyRising)
            lane.cursor = std::min(lane.cursor, at);
        else if (lane.cursor == lane.dense.size() || at > lane.cursor)
            lane.cursor = at;
    }
}

// The hex must be in the list, because its lane_ value is used as an index unchecked; remove and
// pop make sure of it.
void SupplyOpenBuckets::unlink(int hex)
{
    const std::size_t h = static_cast<std::size_t>(hex);
    Lane& lane = lanes_[lane_[h]];
    const std::int64_t key = key_[h];
    Bucket& bucket = (key < 0 || key >= kDenseKeys) ? lane.sparse[key] : lane.dense[static_cast<std::size_t>(key)];
    if (previous_[h] != -1)
        next_[static_cast<std::size_t>(previous_[h])] = next_[h];
    else
        bucket.head = next_[h];
    if (next_[h] != -1)
        previous_[static_cast<std::size_t>(next_[h])] = previous_[h];
    else
        bucket.tail = previous_[h];
    // Sparse buckets are erased as soon as they empty, so pop can count on the first and last map
    // entries holding a hex. Empty dense buckets stay and the cursor skips them.
    if (bucket.head == -1 && (key < 0 || key >= kDenseKeys))
        lane.sparse.erase(key);
    lane_[h] = -1;
    --lane.count;
    --count_;
}

void SupplyOpenBuckets::remove(int hex)
{
    if (contains(hex))
        unlink(hex);
}

// Only reads the front hex and leaves it linked. With an empty bucket the output keeps its old
// value, which is why pop can test found for -1.
bool SupplyOpenBuckets::takeFrom(Bucket& bucket, int& hex)
{
    if (bucket.head == -1)
        return false;
    hex = bucket.head;
    return true;
}

bool SupplyOpenBuckets::pop(int& hex, int& tier, std::int64_t& key)
{
    if (count_ == 0)
        return false;
    for (Lane& lane : lanes_) {
        if (lane.count == 0)
            continue;
        int found = -1;
        if (order_ == Order::TierThenKeyRising) {
            // Negative keys sort before the dense range, so they are served first.
            if (!lane.sparse.empty() && lane.sparse.begin()->first < 0) {
                takeFrom(lane.sparse.begin()->second, found);
            } else {
                // The cursor stays on the bucket it found, since more hexes with the same key may
                // be waiting there.
                while (lane.cursor < lane.dense.size() && !takeFrom(lane.dense[lane.cursor], found))
                    ++lane.cursor;
                // With no negative key and the dense range used up, what remains is keys of
                // kDenseKeys and above.
                if (found == -1 && !lane.sparse.empty())
                    takeFrom(lane.sparse.begin()->second, found);
            }
        } else {
            if (!lane.sparse.empty() && lane.sparse.rbegin()->first >= kDenseKeys) {
                takeFrom(lane.sparse.rbegin()->second, found);
            } else {
                // A cursor past the top has no bucket to look at, so the search starts at the
                // highest one and walks down to 0.
                if (lane.cursor >= lane.dense.size() && !lane.dense.empty())
                    lane.cursor = lane.dense.size() - 1;
                while (!lane.dense.empty() && !takeFrom(lane.dense[lane.cursor], found) && lane.cursor > 0)
                    --lane.cursor;
                // Only negative keys are left here; the last map entry is the highest of them.
                if (found == -1 && !lane.sparse.empty())
                    takeFrom(lane.sparse.rbegin()->second, found);
            }
        }
        if (found == -1)
            continue;
        hex = found;
        tier = tier_[static_cast<std::size_t>(found)];
        key = key_[static_cast<std::size_t>(found)];
        unlink(found);
        return true;
    }
    return false;
}
