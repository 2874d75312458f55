// The open lists of the path searches as sorted arrays: the list of the unit and connection
// searches with its insertion rule, and the supply searches' list.
#pragma once

#include <cstdint>
#include <vector>

// Room of each list, the sentinel included. A list never grows past its room: an insertion into
// a full list is refused and the search ends as if the list had run out.
constexpr int kOpenListRoom = 488605;
// The tier every neighbour starts with.
constexpr int kDefaultTier = 6;

// One entry of the open list; all fields are compared as signed 16-bit values (a priority above
// 32767 wraps to a negative one).
//
// | field    | meaning                                                   |
// |----------|-----------------------------------------------------------|
// | column   | hex                                                       |
// | row      |                                                           |
// | tier     | first sort key                                            |
// | priority | totalSearch of the hex plus its hex distance to the goal  |
// | stepKey  | cost of the step that entered the hex                     |
struct OpenEntry {
    std::int16_t column;
    std::int16_t row;
    std::int16_t tier;
    std::int16_t priority;
    std::int16_t stepKey;
};

// Whether a new entry goes in front of an entry already in the list. This is not a strict weak
// order: an entry one priority below another goes behind it unless its step key is smaller, so
// the list is only nearly sorted, and where a new entry lands depends on what is already there.
// Searches must keep it to find the same routes.
inline bool openEntryGoesBefore(const OpenEntry& entry, const OpenEntry& other)
{
    if (entry.tier != other.tier)
        return entry.tier < other.tier;
    if (other.priority == 0)
        return true;
    const int next = entry.priority + 1;
    return next < other.priority || (next == other.priority && entry.stepKey + 1 <= other.stepKey);
}

// The open list as one array in list order, the sentinel (-1, -1, tier 32767, priority 0) last.
// Every insertion scans from the front; this is the reference for the faster queue.
class OpenList {
public:
    explicit OpenList(int room = kOpenListRoom);

    // The sentinel alone.
    void reset();
    // Puts the entry in front of the first entry it goes before (openEntryGoesBefore); false,
    // with the list unchanged, when the list is full.
    bool insert(const OpenEntry& entry);
    // Takes out the first entry of the hex; nothing when there is none.
    void remove(int column, int row);
    // The front entry, taken out; false when only the sentinel is left.
    bool pop(OpenEntry& entry);

    // Entries, the sentinel included.
    int count() const { return static_cast<int>(entries_.size()); }
    const OpenEntry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    int room() const { return room_; }
    // A smaller room for tests of a full list; at least 1 (the sentinel).
    void setRoom(int room);

private:
    std::vector<OpenEntry> entries_;
    int room_;
};

// One entry of the supply searches' list.
struct SupplyOpenEntry {
    std::int16_t column;
    std::int16_t row;
    std::int16_t firstKey;
    std::int16_t secondKey;
};

// The supply searches' open list, sentinel (-1, -1, 32767, 0) last.
class SupplyOpenList {
public:
    explicit SupplyOpenList(int room = kOpenListRoom);

    void reset();
    // In front of the first entry with a larger first key, or an equal one whose second key is 0 or
    // larger than the new one. False, unchanged, when full.
    bool insert(const SupplyOpenEntry& entry);
    // In front of the first entry whose second key is 0 or smaller than the new one: the list runs
    // from the largest second key down, equal keys in arrival order. False, unchanged, when full.
    bool insertBySecondKey(const SupplyOpenEntry& entry);
    void remove(int column, int row);
    bool pop(SupplyOpenEntry& entry);

    int count() const { return static_cast<int>(entries_.size()); }
    const SupplyOpenEntry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    int room() const { return room_; }
    void setRoom(int room);

private:
    bool insertAt(std::size_t position, const SupplyOpenEntry& entry);

    std::vector<SupplyOpenEntry> entries_;
    int room_;
};

// The two lists shared by all path objects.
OpenList& sharedOpenList();
SupplyOpenList& sharedSupplyOpenList();

// The shared lists under their usual names.
bool openListInsert(int column, int row, int tier, int priority, int stepKey);
void openListRemove(int column, int row);
bool openListPop(OpenEntry& entry);
void supplyOpenReset();
bool supplyOpenInsert(int column, int row, int firstKey, int secondKey);
bool supplyOpenInsertBySecondKey(int column, int row, int firstKey, int secondKey);
void supplyOpenRemove(int column, int row);
bool supplyOpenPop(SupplyOpenEntry& entry);
