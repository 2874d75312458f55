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

bool BucketOpenQueue::Lane::fits(const OpenEntry& entry) const
{
    if (size_ == 0 && fixedFirstKey_ == kAnyKeys)
        return true;
    const int key = entry.stepKey - (size_ == 0 ? fixedFirstKey_ : firstKey_);
    if (key < 0 || key >= kKeys)
        return false;
    if (size_ == 0)
        return true;
    // Room above the highest: the search looks one and two priorities past a new entry, and
    // those buckets must not wrap onto a queued priority.
    const int low = std::min(lowest_, static_cast<int>(entry.priority));
    const int high = std::max(highest_, static_cast<int>(entry.priority));
    return high - low < kWindow - 4;
}

// The earliest in the list of the chain heads of the bucket's step keys in `keys`; node -1 for none.
BucketOpenQueue::Lane::Earliest BucketOpenQueue::Lane::earliestOf(int bucket, std::uint64_t keys) const
{
    Earliest best{-1, std::numeric_limits<std::uint64_t>::max()};
    const Chain* chains = &chains_[static_cast<std::size_t>(bucket) * kKeys];
    while (keys != 0) {
        const Chain& chain = chains[std::countr_zero(keys)];
        keys &= keys - 1;
        if (chain.headLabel < best.label)
            best = {chain.head, chain.headLabel};
    }
    return best;
}

// The entry a new one of this priority and step key (counted from firstKey_) goes in front of;
// -1 for none. Called only below the highest queued priority.
int BucketOpenQueue::Lane::firstEntryAhead(int priority, int key) const
{
    Earliest ahead{-1, std::numeric_limits<std::uint64_t>::max()};
    // One priority above: the first entry with a larger step key.
    if (priority + 1 >= lowest_ && key + 1 < kKeys) {
        const int bucket = bucketOf(priority + 1);
        ahead = earliestOf(bucket, keyMask_[bucket] & ~((std::uint64_t{2} << key) - 1));
    }
    // Two or more above: the first of the lowest such priority or the one after it; every entry
    // of higher priorities stands behind all of the lowest.
    for (int p = std::max(priority + 2, lowest_); p <= highest_; ++p) {
        const std::uint64_t keys = keyMask_[bucketOf(p)];
        if (keys == 0)
            continue;
        Earliest first = earliestOf(bucketOf(p), keys);
        if (p + 1 <= highest_) {
            const Earliest next = earliestOf(bucketOf(p + 1), keyMask_[bucketOf(p + 1)]);
            if (next.label < first.label)
                first = next;
        }
        if (first.label < ahead.label)
            ahead = first;
        break;
    }
    return ahead.node;
}

int BucketOpenQueue::Lane::find(int column, int row, int priority, int stepKey) const
{
    // Inside the queued priorities a bucket holds one priority only.
    if (size_ == 0 || priority < lowest_ || priority > highest_)
        return -1;
    const int key = stepKey - firstKey_;
    if (key < 0 || key >= kKeys)
        return -1;
    const int bucket = bucketOf(priority);
    if ((keyMask_[static_cast<std::size_t>(bucket)] >> key & 1) == 0)
        return -1;
    for (int node = chains_[static_cast<std::size_t>(bucket) * kKeys + static_cast<std::size_t>(key)].head; node >= 0;
         node = nodes_[static_cast<std::size_t>(node)].chainNext) {
        const Node& n = nodes_[static_cast<std::size_t>(node)];
        if (n.column == column && n.row == row)
            return node;
    }
    return -1;
}

int BucketOpenQueue::Lane::findHex(int column, int row) const
{
    for (int node = head_; node >= 0; node = nodes_[static_cast<std::size_t>(node)].next) {
        const Node& n = nodes_[static_cast<std::size_t>(node)];
        if (n.column == column && n.row == row)
            return node;
    }
    return -1;
}

void BucketOpenQueue::Lane::relabel()
{
    std::uint64_t label = kFirstLabel;
    for (int node = head_; node >= 0; node = nodes_[node].next) {
        Node& n = nodes_[node];
        n.label = label;
        // A node not yet linked into its chain may share an empty chain's stale head: harmless,
        // the head label is written again when the chain gets its first node.
        Chain& chain = chainOf(bucketOf(n.priority), n.stepKey - firstKey_);
        if (chain.head == node)
            chain.headLabel = label;
        label += kLabelGap;
    }
}

// Puts the node into the list in front of `ahead` (last when -1) with a label between its
// neighbours.
void BucketOpenQueue::Lane::linkBefore(int node, int ahead)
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

int BucketOpenQueue::Lane::insert(const OpenEntry& entry)
{
    if (chains_.empty()) {
        keyMask_.assign(kWindow, 0);
        chains_.assign(static_cast<std::size_t>(kWindow) * kKeys, Chain{0, -1, -1});
    }
    if (size_ == 0)
        firstKey_ = fixedFirstKey_ == kAnyKeys ? entry.stepKey - kKeys / 2 + 1 : fixedFirstKey_;
    const int priority = entry.priority;
    const int key = entry.stepKey - firstKey_;
    // Nothing of a higher priority queued: the entry goes last.
    const int ahead = size_ == 0 || priority >= highest_ ? -1 : firstEntryAhead(priority, key);
    int node = freeNode_;
    if (node >= 0) {
        freeNode_ = nodes_[node].next;
    } else {
        node = static_cast<int>(nodes_.size());
        nodes_.push_back({});
    }
    nodes_[node] = Node{0, entry.column, entry.row, entry.priority, entry.stepKey, -1, -1, -1, -1};
    linkBefore(node, ahead);
    // Last of its chain: nothing of its priority and step key ever stands behind where it lands.
    const int bucket = bucketOf(priority);
    Chain& chain = chainOf(bucket, key);
    if ((keyMask_[bucket] >> key & 1) == 0) {
        keyMask_[bucket] |= std::uint64_t{1} << key;
        chain.head = node;
        chain.headLabel = nodes_[node].label;
    } else {
        nodes_[chain.tail].chainNext = node;
        nodes_[node].chainPrev = chain.tail;
    }
    chain.tail = node;
    if (size_ == 0) {
        lowest_ = highest_ = priority;
    } else {
        lowest_ = std::min(lowest_, priority);
        highest_ = std::max(highest_, priority);
    }
    ++size_;
    return node;
}

void BucketOpenQueue::Lane::unlink(int node)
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
    const int key = n.stepKey - firstKey_;
    Chain& chain = chainOf(bucket, key);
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
    n.prev = kFreeNode;
    n.next = freeNode_;
    freeNode_ = node;
    --size_;
    // Keep the lowest and highest queued priorities exact.
    if (size_ > 0 && keyMask_[bucket] == 0) {
        while (keyMask_[bucketOf(lowest_)] == 0)
            ++lowest_;
        while (keyMask_[bucketOf(highest_)] == 0)
            --highest_;
    }
}

int BucketOpenQueue::Lane::unlinkHead()
{
    const int node = head_;
    Node& n = nodes_[static_cast<std::size_t>(node)];
    head_ = n.next;
    if (n.next >= 0)
        nodes_[static_cast<std::size_t>(n.next)].prev = -1;
    else
        tail_ = -1;
    const int bucket = bucketOf(n.priority);
    const int key = n.stepKey - firstKey_;
    Chain& chain = chainOf(bucket, key);
    chain.head = n.chainNext;
    if (n.chainNext >= 0) {
        Node& next = nodes_[static_cast<std::size_t>(n.chainNext)];
        next.chainPrev = -1;
        chain.headLabel = next.label;
    } else {
        chain.tail = -1;
        keyMask_[static_cast<std::size_t>(bucket)] &= ~(std::uint64_t{1} << key);
    }
    n.prev = kFreeNode;
    n.next = freeNode_;
    freeNode_ = node;
    --size_;
    if (size_ > 0 && keyMask_[static_cast<std::size_t>(bucket)] == 0) {
        while (keyMask_[bucketOf(lowest_)] == 0)
            ++lowest_;
        while (keyMask_[bucketOf(highest_)] == 0)
            --highest_;
    }
    return node;
}

void BucketOpenQueue::Lane::clear()
{
    // Only the buckets of queued priorities have keys: the shorter of their range and the list
    // is walked.
    if (size_ > 0 && highest_ - lowest_ < size_) {
        for (int p = lowest_; p <= highest_; ++p)
            keyMask_[static_cast<std::size_t>(bucketOf(p))] = 0;
    } else {
        for (int node = head_; node >= 0; node = nodes_[node].next)
            keyMask_[bucketOf(nodes_[node].priority)] = 0;
    }
    nodes_.clear();
    freeNode_ = -1;
    head_ = -1;
    tail_ = -1;
    size_ = 0;
}

void BucketOpenQueue::Lane::appendEntries(std::vector<OpenEntry>& out, int tier) const
{
    for (int node = head_; node >= 0; node = nodes_[node].next) {
        const Node& n = nodes_[node];
        out.push_back({n.column, n.row, static_cast<std::int16_t>(tier), n.priority, n.stepKey});
    }
}

BucketOpenQueue::BucketOpenQueue(int room) : room_(std::max(1, room)), tree_(room) {}

void BucketOpenQueue::setRoom(int room)
{
    room_ = std::max(1, room);
    tree_.setRoom(room);
}

void BucketOpenQueue::reset()
{
    near_.clear();
    far_.clear();
    usingTree_ = false;
    farInTree_ = false;
    tree_.reset();
}

OpenEntry BucketOpenQueue::entryOf(const Lane& lane, int node) const
{
    const Node& n = lane.at(node);
    return {n.column, n.row, static_cast<std::int16_t>(tier_), n.priority, n.stepKey};
}

bool BucketOpenQueue::insert(const OpenEntry& entry)
{
    if (count() >= room_)
        return false;
    if (usingTree_)
        return tree_.insert(entry);
    if (!empty() && entry.tier != tier_) {
        moveToTree();
        return tree_.insert(entry);
    }
    tier_ = entry.tier;
    // No near entry is ever behind a far one, and none is ahead of a new far entry.
    if (entry.priority >= kFarPriority) {
        if (!farInTree_) {
            if (far_.fits(entry)) {
                far_.insert(entry);
                return true;
            }
            moveFarToTree();
        }
        return tree_.insert(entry);
    }
    if (entry.priority <= 0 || entry.priority > kFarPriority - 2 || !near_.fits(entry)) {
        moveToTree();
        return tree_.insert(entry);
    }
    near_.insert(entry);
    return true;
}

void BucketOpenQueue::remove(int column, int row)
{
    for (Lane* lane : {&near_, &far_}) {
        if (const int node = lane->findHex(column, row); node >= 0) {
            lane->unlink(node);
            return;
        }
    }
    tree_.remove(column, row);
}

void BucketOpenQueue::removeQueued(int column, int row, int priority, int stepKey)
{
    // A hex has one entry at most: in the lane its priority picks, or else in the tree.
    if (!usingTree_ && !(priority >= kFarPriority && farInTree_)) {
        Lane& lane = priority >= kFarPriority ? far_ : near_;
        if (const int node = lane.find(column, row, priority, stepKey); node >= 0) {
            lane.unlink(node);
            return;
        }
    }
    tree_.remove(column, row);
}

bool BucketOpenQueue::pop(OpenEntry& entry)
{
    Lane& lane = near_.size() > 0 ? near_ : far_;
    if (lane.size() == 0)
        return tree_.pop(entry);
    entry = entryOf(lane, lane.head());
    lane.unlinkHead();
    return true;
}

void BucketOpenQueue::moveToTree()
{
    const std::vector<OpenEntry> order = entries();
    // Empty both lanes and the tree, then hand the list over in its order.
    near_.clear();
    far_.clear();
    tree_.reset();
    for (const OpenEntry& e : order)
        tree_.append(e);
    usingTree_ = true;
}

void BucketOpenQueue::moveFarToTree()
{
    // The tree is empty until this: far entries go there from now on, behind the moved ones.
    std::vector<OpenEntry> order;
    far_.appendEntries(order, tier_);
    far_.clear();
    for (const OpenEntry& e : order)
        tree_.append(e);
    farInTree_ = true;
}

std::vector<OpenEntry> BucketOpenQueue::entries() const
{
    std::vector<OpenEntry> out;
    near_.appendEntries(out, tier_);
    far_.appendEntries(out, tier_);
    const std::vector<OpenEntry> rest = tree_.entries();
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

BucketOpenQueue& sharedBucketOpenQueue()
{
    static BucketOpenQueue queue;
    return queue;
}
