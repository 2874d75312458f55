// The bucket form of the path searches' open list.
#include "engine/path_open_buckets.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "model/hex_map.h"

namespace {

// Labels start in the middle of the range with wide gaps; an insertion between two entries takes
// a small step from the one in front, so that a run of insertions at one place lasts long before
// the labels are spread out again.
constexpr std::uint64_t kFirstLabel = std::uint64_t{1} << 61;
constexpr std::uint64_t kLabelGap = std::uint64_t{1} << 40;
constexpr std::uint64_t kInsertStep = std::uint64_t{1} << 20;

}  // namespace

BucketOpenQueue::BucketOpenQueue(int room) : room_(std::max(1, room)), tree_(room) {}

void BucketOpenQueue::setRoom(int room)
{
    room_ = std::max(1, room);
    tree_.setRoom(room);
}

void BucketOpenQueue::reset()
{
    for (int node = head_; node >= 0; node = nodes_[node].next) {
        const Node& n = nodes_[node];
        hexNode_[n.hex] = -1;
        keyMask_[bucketOf(n.priority)] = 0;
        bucketSize_[bucketOf(n.priority)] = 0;
    }
    nodes_.clear();
    freeNodes_.clear();
    head_ = -1;
    tail_ = -1;
    size_ = 0;
    usingTree_ = false;
    tree_.reset();
}

BucketOpenQueue::Place BucketOpenQueue::placeFor(const OpenEntry& entry) const
{
    if (!empty() && entry.tier != tier_)
        return Place::Tree;
    if (entry.priority >= kFarPriority)
        return Place::Far;
    const int key = entry.stepKey - kFirstKey;
    if (entry.priority <= 0 || entry.priority > kFarPriority - 2 || key < 0 || key >= kKeys)
        return Place::Tree;
    if (size_ == 0)
        return Place::Buckets;
    // Room above the highest: the search looks one and two priorities past a new entry, and
    // those buckets must not wrap onto a queued priority.
    const int low = std::min(lowest_, static_cast<int>(entry.priority));
    const int high = std::max(highest_, static_cast<int>(entry.priority));
    return high - low < kWindow - 4 ? Place::Buckets : Place::Tree;
}

OpenEntry BucketOpenQueue::entryOf(const Node& node) const
{
    return {static_cast<std::int16_t>(node.hex / kMapSize), static_cast<std::int16_t>(node.hex % kMapSize),
            static_cast<std::int16_t>(tier_), node.priority, node.stepKey};
}

// The earliest in the list of the chain heads of the bucket's step keys in `keys`; node -1 for none.
BucketOpenQueue::Earliest BucketOpenQueue::earliestOf(int bucket, std::uint64_t keys) const
{
    Earliest best{-1, 0};
    const Chain* chains = &chains_[static_cast<std::size_t>(bucket) * kKeys];
    while (keys != 0) {
        const Chain& chain = chains[std::countr_zero(keys)];
        keys &= keys - 1;
        if (best.node < 0 || chain.headLabel < best.label)
            best = {chain.head, chain.headLabel};
    }
    return best;
}

int BucketOpenQueue::firstEntryAhead(const OpenEntry& entry) const
{
    if (size_ == 0)
        return -1;
    const int priority = entry.priority;
    Earliest ahead{-1, 0};
    // One priority above: the first entry with a larger step key.
    if (priority + 1 >= lowest_ && priority + 1 <= highest_) {
        const int key = entry.stepKey - kFirstKey;
        const std::uint64_t larger = key + 1 >= kKeys ? 0 : ~((std::uint64_t{1} << (key + 1)) - 1);
        ahead = earliestOf(bucketOf(priority + 1), keyMask_[bucketOf(priority + 1)] & larger);
    }
    // Two or more above: the first of the lowest such priority or the one after it; every entry
    // of higher priorities stands behind all of the lowest.
    for (int p = std::max(priority + 2, lowest_); p <= highest_; ++p) {
        if (bucketSize_[bucketOf(p)] == 0)
            continue;
        Earliest first = earliestOf(bucketOf(p), keyMask_[bucketOf(p)]);
        if (p + 1 <= highest_ && bucketSize_[bucketOf(p + 1)] != 0) {
            const Earliest next = earliestOf(bucketOf(p + 1), keyMask_[bucketOf(p + 1)]);
            if (next.label < first.label)
                first = next;
        }
        if (ahead.node < 0 || first.label < ahead.label)
            ahead = first;
        break;
    }
    return ahead.node;
}

void BucketOpenQueue::relabel()
{
    std::uint64_t label = kFirstLabel;
    for (int node = head_; node >= 0; node = nodes_[node].next) {
        Node& n = nodes_[node];
        n.label = label;
        // A node not yet linked into its chain may share an empty chain's stale head: harmless,
        // the head label is written again when the chain gets its first node.
        Chain& chain = chains_[chainOf(n.priority, n.stepKey)];
        if (chain.head == node)
            chain.headLabel = label;
        label += kLabelGap;
    }
}

// Puts the node into the list in front of `ahead` (last when -1) with a label between its
// neighbours.
void BucketOpenQueue::linkBefore(int node, int ahead)
{
    const int before = ahead >= 0 ? nodes_[ahead].prev : tail_;
    Node& n = nodes_[node];
    n.prev = before;
    n.next = ahead;
    if (before >= 0)
        nodes_[before].next = node;
    else
        head_ = node;
    if (ahead >= 0)
        nodes_[ahead].prev = node;
    else
        tail_ = node;
    const std::uint64_t low = before >= 0 ? nodes_[before].label : 0;
    if (before < 0 && ahead < 0) {
        n.label = kFirstLabel;
        return;
    }
    if (ahead < 0) {
        if (low <= std::numeric_limits<std::uint64_t>::max() - kLabelGap) {
            n.label = low + kLabelGap;
            return;
        }
    } else {
        const std::uint64_t high = nodes_[ahead].label;
        if (high - low >= 2) {
            n.label = before >= 0 ? low + std::min((high - low) / 2, kInsertStep) : high - std::min(high / 2, kInsertStep);
            return;
        }
    }
    // No room between the neighbours: spread the whole list out again, the new node with it.
    relabel();
}

bool BucketOpenQueue::insert(const OpenEntry& entry)
{
    if (count() >= room_)
        return false;
    if (usingTree_)
        return tree_.insert(entry);
    const Place place = placeFor(entry);
    if (empty())
        tier_ = entry.tier;
    if (place == Place::Tree) {
        moveToTree();
        return tree_.insert(entry);
    }
    // No bucket entry is ever behind a far one, and none is ahead of a new far entry.
    if (place == Place::Far)
        return tree_.insert(entry);
    if (hexNode_.empty()) {
        hexNode_.assign(kHexCount, -1);
        keyMask_.assign(kWindow, 0);
        bucketSize_.assign(kWindow, 0);
        chains_.assign(static_cast<std::size_t>(kWindow) * kKeys, Chain{0, -1, -1});
    }
    const int ahead = firstEntryAhead(entry);
    int node;
    if (!freeNodes_.empty()) {
        node = freeNodes_.back();
        freeNodes_.pop_back();
    } else {
        node = static_cast<int>(nodes_.size());
        nodes_.push_back({});
    }
    const int hex = hexIndex(entry.column, entry.row);
    nodes_[node] = Node{0, hex, entry.priority, entry.stepKey, -1, -1, -1, -1};
    linkBefore(node, ahead);
    // Last of its chain: nothing of its priority and step key ever stands behind where it lands.
    const int bucket = bucketOf(entry.priority);
    const int key = entry.stepKey - kFirstKey;
    Chain& chain = chains_[chainOf(entry.priority, entry.stepKey)];
    if ((keyMask_[bucket] >> key & 1) == 0) {
        keyMask_[bucket] |= std::uint64_t{1} << key;
        chain.head = node;
        chain.headLabel = nodes_[node].label;
    } else {
        nodes_[chain.tail].chainNext = node;
        nodes_[node].chainPrev = chain.tail;
    }
    chain.tail = node;
    ++bucketSize_[bucket];
    if (size_ == 0) {
        lowest_ = highest_ = entry.priority;
    } else {
        lowest_ = std::min(lowest_, static_cast<int>(entry.priority));
        highest_ = std::max(highest_, static_cast<int>(entry.priority));
    }
    ++size_;
    hexNode_[hex] = node;
    return true;
}

void BucketOpenQueue::unlink(int node)
{
    Node& n = nodes_[node];
    if (n.prev >= 0)
        nodes_[n.prev].next = n.next;
    else
        head_ = n.next;
    if (n.next >= 0)
        nodes_[n.next].prev = n.prev;
    else
        tail_ = n.prev;
    const int bucket = bucketOf(n.priority);
    const int key = n.stepKey - kFirstKey;
    Chain& chain = chains_[chainOf(n.priority, n.stepKey)];
    if (n.chainPrev >= 0) {
        nodes_[n.chainPrev].chainNext = n.chainNext;
    } else {
        chain.head = n.chainNext;
        if (n.chainNext >= 0)
            chain.headLabel = nodes_[n.chainNext].label;
    }
    if (n.chainNext >= 0)
        nodes_[n.chainNext].chainPrev = n.chainPrev;
    else
        chain.tail = n.chainPrev;
    if (chain.head < 0)
        keyMask_[bucket] &= ~(std::uint64_t{1} << key);
    --bucketSize_[bucket];
    hexNode_[n.hex] = -1;
    freeNodes_.push_back(node);
    --size_;
    // Keep the lowest and highest queued priorities exact.
    if (size_ > 0) {
        while (bucketSize_[bucketOf(lowest_)] == 0)
            ++lowest_;
        while (bucketSize_[bucketOf(highest_)] == 0)
            --highest_;
    }
}

void BucketOpenQueue::remove(int column, int row)
{
    if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return;
    const int node = hexNode_.empty() ? -1 : hexNode_[hexIndex(column, row)];
    if (node >= 0)
        unlink(node);
    else
        tree_.remove(column, row);
}

bool BucketOpenQueue::pop(OpenEntry& entry)
{
    if (head_ < 0)
        return tree_.pop(entry);
    const int node = head_;
    entry = entryOf(nodes_[node]);
    unlink(node);
    return true;
}

void BucketOpenQueue::moveToTree()
{
    const std::vector<OpenEntry> order = entries();
    // Empty the buckets and the far tree, then hand the list over in its order.
    while (head_ >= 0)
        unlink(head_);
    nodes_.clear();
    freeNodes_.clear();
    tree_.reset();
    for (const OpenEntry& e : order)
        tree_.append(e);
    usingTree_ = true;
}

std::vector<OpenEntry> BucketOpenQueue::entries() const
{
    std::vector<OpenEntry> out;
    for (int node = head_; node >= 0; node = nodes_[node].next)
        out.push_back(entryOf(nodes_[node]));
    const std::vector<OpenEntry> far = tree_.entries();
    out.insert(out.end(), far.begin(), far.end());
    return out;
}

BucketOpenQueue& sharedBucketOpenQueue()
{
    static BucketOpenQueue queue;
    return queue;
}
