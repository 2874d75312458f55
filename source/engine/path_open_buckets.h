// The quickest form of the path searches' open list: entries in buckets by priority and step key,
// with the list order of the sorted array kept exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"

// While every entry has one tier, a priority other than 0 and step keys within a span of 64, the
// list that the insertion rule builds has a shape buckets can keep: an entry never stands behind
// one whose priority is two or more below it, so a new entry of priority q stops at the first
// entry of priority q + 1 with a larger step key, or at the first of priority q + 2 or more, and
// it always comes after every entry of its own priority and step key. A lane of buckets
// therefore keeps each (priority, step key) pair as a first-in first-out chain, its whole list
// as one chain with order labels, and finds where an entry goes from the heads of a few chains.
//
// Entries of priority 16384 and above (the hexes entered through an impassable or blocked step)
// all stand behind the others and are never passed by them; they have a lane of their own,
// behind the first. An entry the first lane cannot hold (another tier, a priority of 0 or below,
// a step key outside -1..62, priorities spread wider than the window) moves the whole list into
// a tree of FastOpenQueue, in the same order, for the rest of the search; a far entry the second
// lane cannot hold moves only the far entries there.
class BucketOpenQueue {
public:
    explicit BucketOpenQueue(int room = kOpenListRoom);

    void reset();
    bool insert(const OpenEntry& entry);
    // Takes out the hex's entry, found by a walk along the list: for tests and rare callers.
    void remove(int column, int row);
    // Takes out the hex's entry queued with this priority and step key (what the search wrote
    // beside the hex when it queued it); nothing when the hex has no entry. The entry is found
    // through its (priority, step key) chain, so the queue keeps no table from hexes to nodes.
    void removeQueued(int column, int row, int priority, int stepKey);
    bool pop(OpenEntry& entry);
    bool empty() const { return near_.size() == 0 && far_.size() == 0 && tree_.empty(); }
    // The sentinel counted once, as in the sorted array.
    int count() const { return near_.size() + far_.size() + tree_.count(); }
    void setRoom(int room);
    // The entries in list order, the sentinel left out (for tests).
    std::vector<OpenEntry> entries() const;
    // The list has moved into the tree during this search (for tests).
    bool usingTree() const { return usingTree_; }
    // The far entries have moved into the tree during this search (for tests).
    bool farInTree() const { return farInTree_; }

private:
    static constexpr int kFarPriority = 16384;

    // 32 bytes, two to a cache line: the tier is the queue's (tier_).
    struct alignas(32) Node {
        std::uint64_t label;  // rises along the list
        std::int16_t column;
        std::int16_t row;
        std::int16_t priority;
        std::int16_t stepKey;
        std::int32_t prev;
        std::int32_t next;       // also chains the free nodes
        std::int32_t chainNext;  // within its (priority, step key) chain
        std::int32_t chainPrev;
    };

    // One list of buckets.
    class Lane {
    public:
        // firstKey -1 keeps step keys -1..62; kAnyKeys takes the span from the first entry.
        static constexpr int kAnyKeys = -32768;
        explicit Lane(int firstKey) : fixedFirstKey_(firstKey) {}

        int size() const { return size_; }
        int head() const { return head_; }
        const Node& at(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
        // The node queued for the hex with this priority and step key; -1 for none.
        int find(int column, int row, int priority, int stepKey) const;
        // The node queued for the hex, by a walk along the list; -1 for none.
        int findHex(int column, int row) const;
        // Whether the entry can join: its priority and step key within the windows.
        bool fits(const OpenEntry& entry) const;
        // Links the entry in where the insertion rule puts it; its node.
        int insert(const OpenEntry& entry);
        void unlink(int node);
        // Takes out the list's first node, which is also the first of its chain; the node.
        int unlinkHead();
        void clear();
        void appendEntries(std::vector<OpenEntry>& out, int tier) const;

    private:
        static constexpr int kWindow = 2048;  // priorities kept apart at once
        static constexpr int kKeys = 64;      // step keys in a span
        static constexpr int kFreeNode = -2;  // prev of a node not queued

        // One (priority, step key) chain. The head's label is kept here as well, so that
        // finding the earliest head of a bucket reads one small block instead of a node per
        // chain.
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
        Chain& chainOf(int bucket, int key)
        {
            return chains_[static_cast<std::size_t>(bucket) * kKeys + static_cast<std::size_t>(key)];
        }
        Earliest earliestOf(int bucket, std::uint64_t keys) const;
        int firstEntryAhead(int priority, int key) const;
        void linkBefore(int node, int ahead);
        void relabel();

        std::vector<Node> nodes_;
        std::int32_t freeNode_ = -1;
        std::vector<std::uint64_t> keyMask_;  // per bucket: the step keys with a chain
        std::vector<Chain> chains_;
        std::int32_t head_ = -1;
        std::int32_t tail_ = -1;
        int size_ = 0;
        int lowest_ = 0;  // lowest and highest priority queued while size_ > 0
        int highest_ = 0;
        int fixedFirstKey_;
        int firstKey_ = 0;  // the step key of chain 0
    };

    OpenEntry entryOf(const Lane& lane, int node) const;
    void moveToTree();
    void moveFarToTree();

    Lane near_{-1};
    Lane far_{Lane::kAnyKeys};
    int tier_ = 0;
    int room_;
    bool usingTree_ = false;
    bool farInTree_ = false;
    // The far entries once farInTree_ is set; the whole list once usingTree_ is set.
    FastOpenQueue tree_;
};

// The one bucket queue shared by all path objects.
BucketOpenQueue& sharedBucketOpenQueue();
