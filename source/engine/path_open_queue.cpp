// The fast form of the path searches' open list: the list order kept in a treap over positions.
#include "engine/path_open_queue.h"

#include <algorithm>

#include "model/hex_map.h"

// Keeps the open list as a treap whose in-order walk is the list order, with heap order on random
// weights keeping the walks short. An insertion descends by subtree summaries to the first entry
// it must precede, hangs a new leaf there and rotates it up; a pop takes the leftmost node. Nodes
// are indices into one array, reused through a free list, and a grid maps each queued hex to its
// node so that a removal needs no search. Every change of shape must leave the parent links and
// summaries right, because the next descent trusts them.
FastOpenQueue::FastOpenQueue(int room) : room_(std::max(1, room)) {}

// Lowering the room drops nothing already queued; it only makes later insertions fail. The count
// includes the sentinel, so a room of 4 admits 3 entries and a room of 1 admits none.
void FastOpenQueue::setRoom(int room)
{
    room_ = std::max(1, room);
}

void FastOpenQueue::reset()
{
    // Only the queued hexes hold a node: clear those, not the whole grid.
    std::vector<std::int32_t> pending;
    if (root_ >= 0)
        pending.push_back(root_);
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        const OpenEntry& e = nodes_[node].entry;
        // Must happen before the nodes are cleared, since the entry is what tells which hex to
        // unmark.
        hexNode_[hexIndex(e.column, e.row)] = -1;
        if (nodes_[node].left >= 0)
            pending.push_back(nodes_[node].left);
        if (nodes_[node].right >= 0)
            pending.push_back(nodes_[node].right);
    }
    nodes_.clear();
    // The freed indices point into the array just cleared, so they have to go with it.
    freeNodes_.clear();
    root_ = -1;
    size_ = 0;
}

namespace {

// Compares as (tier, priority, step key) in one number. The offset makes 16-bit values
// non-negative, so that a negative priority cannot spill its sign into the tier bits.
std::int64_t packTop(const OpenEntry& e)
{
    return (static_cast<std::int64_t>(e.tier + 32768) << 32) | (static_cast<std::int64_t>(e.priority + 32768) << 16) |
           static_cast<std::int64_t>(e.stepKey + 32768);
}

}  // namespace

FastOpenQueue::Summary FastOpenQueue::combine(const Summary& a, const Summary& b)
{
    return {std::max(a.top, b.top), std::max(a.zeroTier, b.zeroTier)};
}

// Some entry of the subtree is one the new entry goes in front of (openEntryGoesBefore): one of
// a higher tier, or of the same tier with priority 0, a priority more than one above, or one
// above with a larger step key.
bool FastOpenQueue::holdsEntryAhead(const Summary& summary, const OpenEntry& entry)
{
    const std::int64_t tier = entry.tier + 32768;
    const std::int64_t topTier = summary.top >> 32;
    if (topTier != tier)
        return topTier > tier;
    // The tiers are equal here, so a zero-priority entry of this tier shows up as the largest zero
    // tier.
    if (summary.zeroTier == tier)
        return true;
    const int priority = static_cast<int>((summary.top >> 16) & 0xFFFF) - 32768;
    const int stepKey = static_cast<int>(summary.top & 0xFFFF) - 32768;
    // For a new entry of priority 10 and step key 3, a top priority of 12 is ahead, 11 is ahead
    // only with a step key of 4 or more, and 10 is not. Testing the largest is enough: if it
    // fails, smaller ones fail too.
    const int next = entry.priority + 1;
    return next < priority || (next == priority && entry.stepKey + 1 <= stepKey);
}

bool FastOpenQueue::update(int node)
{
    Node& n = nodes_[node];
    Summary s{packTop(n.entry), n.entry.priority == 0 ? n.entry.tier + 32768 : -1};
    if (n.left >= 0)
        s = combine(nodes_[n.left].summary, s);
    if (n.right >= 0)
        s = combine(s, nodes_[n.right].summary);
    if (s == n.summary)
        return false;
    n.summary = s;
    return true;
}

// Every summary but those on the way up from the node is right: stop where one stays the same.
void FastOpenQueue::updateUpward(int node)
{
    while (node >= 0 && update(node))
        node = nodes_[node].parent;
}

// Turns the node into its parent's parent, keeping the list order.
void FastOpenQueue::rotateUp(int node)
{
    Node& x = nodes_[node];
    const int up = x.parent;
    Node& p = nodes_[up];
    const int grand = p.parent;
    if (p.left == node) {
        p.left = x.right;
        if (x.right >= 0)
            nodes_[x.right].parent = up;
        x.right = up;
    } else {
        p.right = x.left;
        if (x.left >= 0)
            nodes_[x.left].parent = up;
        x.left = up;
    }
    p.parent = node;
    x.parent = grand;
    if (grand < 0)
        root_ = node;
    else if (nodes_[grand].left == up)
        nodes_[grand].left = node;
    else
        nodes_[grand].right = node;
    // The old parent is now the child, so its summary has to be ready before the node's is built
    // from it.
    update(up);
    update(node);
}

int FastOpenQueue::firstEntryAhead(const OpenEntry& entry) const
{
    int node = root_;
    if (node < 0 || !holdsEntryAhead(nodes_[node].summary, entry))
        return -1;
    // The current subtree is known to hold an entry ahead. If neither the left subtree nor the
    // node itself supplies it, the right one must, so that child needs no test.
    for (;;) {
        const Node& n = nodes_[node];
        if (n.left >= 0 && holdsEntryAhead(nodes_[n.left].summary, entry))
            node = n.left;
        else if (openEntryGoesBefore(entry, n.entry))
            return node;
        else
            node = n.right;
    }
}

int FastOpenQueue::allocate(const OpenEntry& entry)
{
    int node;
    if (!freeNodes_.empty()) {
        node = freeNodes_.back();
        freeNodes_.pop_back();
    } else {
        node = static_cast<int>(nodes_.size());
        nodes_.push_back({});
    }
    // A xorshift step: a zero seed would stay zero for good, but a nonzero one never becomes zero.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The placeholder summary matches no real one, so the update below is sure to store its
    // result.
    nodes_[node] = Node{entry, seed_, -1, -1, -1, {-1, -2}};
    update(node);
    return node;
}

bool FastOpenQueue::insert(const OpenEntry& entry)
{
    return insertBefore(entry, firstEntryAhead(entry));
}

bool FastOpenQueue::append(const OpenEntry& entry)
{
    return insertBefore(entry, -1);
}

// A hex has one slot in the grid, so its old entry must be removed before it is queued again.
bool FastOpenQueue::insertBefore(const OpenEntry& entry, int ahead)
{
    if (count() >= room_)
        return false;
    if (hexNode_.empty())
        hexNode_.assign(kHexCount, -1);
    const int node = allocate(entry);
    // Hang the new node just before `ahead` in list order (or last).
    if (root_ < 0) {
        root_ = node;
    } else {
        int at;
        bool asLeft;
        if (ahead < 0) {
            at = root_;
            while (nodes_[at].right >= 0)
                at = nodes_[at].right;
            asLeft = false;
        } else if (nodes_[ahead].left < 0) {
            at = ahead;
            asLeft = true;
        } else {
            // The rightmost node of the left subtree is the list predecessor of `ahead`, and its
            // right side is free.
            at = nodes_[ahead].left;
            while (nodes_[at].right >= 0)
                at = nodes_[at].right;
            asLeft = false;
        }
        (asLeft ? nodes_[at].left : nodes_[at].right) = node;
        nodes_[node].parent = at;
        // Comes before the rotations, which refresh only the two nodes they turn and rely on the
        // summaries above already counting the new entry.
        updateUpward(at);
        // Lighter nodes sit higher; equal weights stay as they are.
        while (nodes_[node].parent >= 0 && nodes_[nodes_[node].parent].weight > nodes_[node].weight)
            rotateUp(node);
    }
    hexNode_[hexIndex(entry.column, entry.row)] = node;
    ++size_;
    return true;
}

void FastOpenQueue::unlink(int node)
{
    // Turn the node down until it has one child at most, then splice it out.
    for (;;) {
        const Node& n = nodes_[node];
        if (n.left < 0 || n.right < 0)
            break;
        // The lighter child rises, so that it may stand over the other: with weights 3 and 8, the
        // 3 becomes parent of the 8's side.
        const int child = nodes_[n.left].weight < nodes_[n.right].weight ? n.left : n.right;
        rotateUp(child);
    }
    Node& n = nodes_[node];
    const int child = n.left >= 0 ? n.left : n.right;
    const int up = n.parent;
    if (child >= 0)
        nodes_[child].parent = up;
    if (up < 0)
        root_ = child;
    else if (nodes_[up].left == node)
        nodes_[up].left = child;
    else
        nodes_[up].right = child;
    // Up to here the ancestors' summaries still count the removed entry. With no parent this does
    // nothing.
    updateUpward(up);
    hexNode_[hexIndex(n.entry.column, n.entry.row)] = -1;
    freeNodes_.push_back(node);
    --size_;
}

void FastOpenQueue::remove(int column, int row)
{
    // The grid is first allocated by an insertion, so before that there is nothing to look up.
    if (hexNode_.empty() || column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return;
    const int node = hexNode_[hexIndex(column, row)];
    if (node >= 0)
        unlink(node);
}

bool FastOpenQueue::pop(OpenEntry& entry)
{
    if (root_ < 0)
        return false;
    int node = root_;
    while (nodes_[node].left >= 0)
        node = nodes_[node].left;
    // Copied out first, since unlinking hands the node back for reuse.
    entry = nodes_[node].entry;
    unlink(node);
    return true;
}

std::vector<OpenEntry> FastOpenQueue::entries() const
{
    std::vector<OpenEntry> out;
    std::vector<std::int32_t> pending;
    int node = root_;
    // An in-order walk with its own stack: go left as far as possible, take the node, then turn to
    // its right subtree.
    while (node >= 0 || !pending.empty()) {
        while (node >= 0) {
            pending.push_back(node);
            node = nodes_[node].left;
        }
        node = pending.back();
        pending.pop_back();
        out.push_back(nodes_[node].entry);
        node = nodes_[node].right;
    }
    return out;
}

FastOpenQueue& sharedFastOpenQueue()
{
    // Built on the first call and kept afterwards, so entries left by one user remain until a
    // reset.
    static FastOpenQueue queue;
    return queue;
}
