// The fast form of the path searches' open list: the same list order, kept in a balanced tree
// instead of one array, so that an insertion costs a walk down the tree instead of a scan and a
// block move over every open hex ahead of it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/path_open_list.h"

// The insertion rule of the open list is not an order that buckets or a heap could keep: an
// entry one priority below another can stay behind it, so where a new entry lands depends on
// the entries already there. The tree therefore keeps the list itself, in list order (a treap
// over positions), and each subtree knows enough of its entries (the largest tier, the largest
// priority at that tier, the largest step key at that priority, whether a priority is 0) to
// answer whether it holds an entry the new one goes in front of. The first such entry is found
// in one walk from the root.
class FastOpenQueue {
public:
    explicit FastOpenQueue(int room = kOpenListRoom);

    void reset();
    // False, unchanged, when full (the count with the sentinel has reached the room).
    bool insert(const OpenEntry& entry);
    // Puts the entry last whatever the rule says: a list already in order moves in this way.
    bool append(const OpenEntry& entry);
    // Takes out the hex's entry; nothing when it has none.
    void remove(int column, int row);
    bool pop(OpenEntry& entry);
    bool empty() const { return size_ == 0; }
    // Entries, the sentinel counted as in the sorted array.
    int count() const { return size_ + 1; }
    void setRoom(int room);
    // The entries in list order, the sentinel left out (for tests).
    std::vector<OpenEntry> entries() const;

private:
    // Two maxima, so that joining summaries is two comparisons: the largest (tier, priority,
    // step key) packed into one number, and the largest tier of an entry with priority 0.
    struct Summary {
        std::int64_t top;
        std::int32_t zeroTier;  // tier + 32768; -1 for none
        bool operator==(const Summary&) const = default;
    };
    struct Node {
        OpenEntry entry;
        std::uint32_t weight;
        std::int32_t left;
        std::int32_t right;
        std::int32_t parent;
        Summary summary;
    };

    static Summary combine(const Summary& a, const Summary& b);
    static bool holdsEntryAhead(const Summary& summary, const OpenEntry& entry);
    // Recomputes the node's summary; false when it did not change.
    bool update(int node);
    void updateUpward(int node);
    void rotateUp(int node);
    int firstEntryAhead(const OpenEntry& entry) const;
    bool insertBefore(const OpenEntry& entry, int ahead);
    void unlink(int node);
    int allocate(const OpenEntry& entry);

    std::vector<Node> nodes_;
    std::vector<std::int32_t> freeNodes_;
    std::vector<std::int32_t> hexNode_;  // node of each hex while it is queued, else -1
    std::int32_t root_ = -1;
    int size_ = 0;
    int room_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

// The one queue shared by all path objects.
FastOpenQueue& sharedFastOpenQueue();
