// The quickest form of the path searches' open list: entries in buckets by priority and step key,
// with the list order of the sorted array kept exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"

// While every entry has one tier, a priority other than 0 and a step key from -1 to 62, the list
// that the insertion rule builds has a shape buckets can keep: an entry never stands behind one
// whose priority is two or more below it, so a new entry of priority q stops at the first entry
// of priority q + 1 with a larger step key, or at the first of priority q + 2 or more, and it
// always comes after every entry of its own priority and step key. The queue therefore keeps
// each (priority, step key) pair as a first-in first-out chain, the whole list as one chain with
// order labels, and finds where an entry goes from the heads of a few chains.
//
// Entries of priority 16384 and above (the hexes entered through an impassable or blocked step)
// all stand behind the others and are never passed by them; they are kept apart in a tree of
// FastOpenQueue. Any other entry the buckets cannot hold (another tier, a priority of 0 or below,
// a step key outside -1..62, priorities spread wider than the window) moves the whole list into
// that tree, in the same order, for the rest of the search.
class BucketOpenQueue {
public:
    explicit BucketOpenQueue(int room = kOpenListRoom);

    void reset();
    bool insert(const OpenEntry& entry);
    void remove(int column, int row);
    bool pop(OpenEntry& entry);
    bool empty() const { return size_ == 0 && tree_.empty(); }
    // The sentinel counted once, as in the sorted array.
    int count() const { return size_ + tree_.count(); }
    void setRoom(int room);
    // The entries in list order, the sentinel left out (for tests).
    std::vector<OpenEntry> entries() const;
    // The list has moved into the tree during this search (for tests).
    bool usingTree() const { return usingTree_; }

private:
    static constexpr int kWindow = 2048;  // priorities kept apart at once
    static constexpr int kKeys = 64;      // step keys -1..62
    static constexpr int kFirstKey = -1;
    static constexpr int kFarPriority = 16384;

    enum class Place { Buckets, Far, Tree };

    // 32 bytes, two to a cache line: the tier is the queue's (tier_) and the hex one index.
    struct alignas(32) Node {
        std::uint64_t label;  // rises along the list
        std::int32_t hex;
        std::int16_t priority;
        std::int16_t stepKey;
        std::int32_t prev;
        std::int32_t next;
        std::int32_t chainNext;  // within its (priority, step key) chain
        std::int32_t chainPrev;
    };
    // One (priority, step key) chain. The head's label is kept here as well, so that finding the
    // earliest head of a bucket reads one small block instead of a node per chain.
    struct Chain {
        std::uint64_t headLabel;
        std::int32_t head;
        std::int32_t tail;
    };
    struct Earliest {
        int node;
        std::uint64_t label;
    };

    static int bucketOf(int priority) { return priority & (kWindow - 1); }
    Place placeFor(const OpenEntry& entry) const;
    static std::size_t chainOf(int priority, int stepKey)
    {
        return static_cast<std::size_t>(bucketOf(priority)) * kKeys + static_cast<std::size_t>(stepKey - kFirstKey);
    }
    OpenEntry entryOf(const Node& node) const;
    Earliest earliestOf(int bucket, std::uint64_t keys) const;
    int firstEntryAhead(const OpenEntry& entry) const;
    void linkBefore(int node, int ahead);
    void relabel();
    void unlink(int node);
    void moveToTree();

    std::vector<Node> nodes_;
    std::vector<std::int32_t> freeNodes_;
    std::vector<std::int32_t> hexNode_;
    std::vector<std::uint64_t> keyMask_;  // per bucket: the step keys with a chain
    std::vector<Chain> chains_;
    std::vector<std::int32_t> bucketSize_;
    std::int32_t head_ = -1;
    std::int32_t tail_ = -1;
    int size_ = 0;
    int lowest_ = 0;  // lowest and highest priority queued while size_ > 0
    int highest_ = 0;
    int tier_ = 0;
    int room_;
    bool usingTree_ = false;
    // The far entries; the whole list once usingTree_ is set.
    FastOpenQueue tree_;
};

// The one bucket queue shared by all path objects.
BucketOpenQueue& sharedBucketOpenQueue();
