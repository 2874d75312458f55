// The open lists of the path searches as sorted arrays.
#include "engine/path_open_list.h"

#include <algorithm>

namespace {

// Keeps each open list as a vector in pop order with a sentinel last: an insertion scans from the
// front for its place and shifts the rest back, and a pop erases the front entry. The free
// functions wrap their arguments to 16 bits and work on one shared instance of each list, so
// entries left by one search stay queued for the next unless the list is reset in between.
constexpr OpenEntry kSentinel{-1, -1, 32767, 0, 0};
// The second key of 0 stops both supply scans here, even for a new entry whose first key is also
// 32767.
constexpr SupplyOpenEntry kSupplySentinel{-1, -1, 32767, 0};

// Values outside 16 bits wrap: 40000 becomes -25536 and then sorts as a small key.
std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

// The first entry of the hex, the sentinel (always last) left out.
template <typename Entry>
std::size_t findHex(const std::vector<Entry>& entries, int column, int row)
{
    // The size is tested first because 0 - 1 would wrap to a huge unsigned bound.
    const std::size_t last = entries.empty() ? 0 : entries.size() - 1;
    for (std::size_t i = 0; i < last; ++i)
        if (entries[i].column == column && entries[i].row == row)
            return i;
    return entries.size();
}

}  // namespace

OpenList::OpenList(int room) : room_(std::max(1, room))
{
    reset();
}

void OpenList::reset()
{
    entries_.clear();
    entries_.push_back(kSentinel);
}

void OpenList::setRoom(int room)
{
    // Lowering the room drops nothing already queued; insertions are refused until pops bring the
    // count below it.
    room_ = std::max(1, room);
}

bool OpenList::insert(const OpenEntry& entry)
{
    if (count() >= room_)
        return false;
    // The sentinel takes every entry in front of it, so the scan always stops.
    std::size_t position = 0;
    // A linear scan is required, since the rule is no strict weak order and a binary search could
    // land elsewhere. A new entry with priority 10 and step key 5 passes one with 11 and 5, but
    // stops at 11 and 6.
    while (position < entries_.size() && !openEntryGoesBefore(entry, entries_[position]))
        ++position;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), entry);
    return true;
}

void OpenList::remove(int column, int row)
{
    // Insertion does not look for an earlier entry of the same hex, so a hex queued twice needs
    // two removals.
    const std::size_t at = findHex(entries_, column, row);
    if (at < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool OpenList::pop(OpenEntry& entry)
{
    // The sentinel is never handed out, and on false the caller's entry is left untouched.
    if (entries_.size() <= 1)
        return false;
    entry = entries_.front();
    entries_.erase(entries_.begin());
    return true;
}

SupplyOpenList::SupplyOpenList(int room) : room_(std::max(1, room))
{
    reset();
}

void SupplyOpenList::reset()
{
    entries_.clear();
    entries_.push_back(kSupplySentinel);
}

void SupplyOpenList::setRoom(int room)
{
    room_ = std::max(1, room);
}

bool SupplyOpenList::insertAt(std::size_t position, const SupplyOpenEntry& entry)
{
    if (count() >= room_)
        return false;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(position, entries_.size())), entry);
    return true;
}

bool SupplyOpenList::insert(const SupplyOpenEntry& entry)
{
    std::size_t position = 0;
    for (; position < entries_.size(); ++position) {
        const SupplyOpenEntry& other = entries_[position];
        if (other.firstKey > entry.firstKey)
            break;
        // A new (5, 3) passes a queued (5, 3), keeping arrival order, but stops at (5, 4) or (5,
        // 0).
        if (other.firstKey == entry.firstKey && (other.secondKey == 0 || other.secondKey > entry.secondKey))
            break;
    }
    return insertAt(position, entry);
}

bool SupplyOpenList::insertBySecondKey(const SupplyOpenEntry& entry)
{
    std::size_t position = 0;
    for (; position < entries_.size(); ++position) {
        const SupplyOpenEntry& other = entries_[position];
        // A new 7 in 9, 7, 4 lands before the 4. A new 0 stops at the first queued 0, so zeros pop
        // newest first.
        if (other.secondKey == 0 || other.secondKey < entry.secondKey)
            break;
    }
    return insertAt(position, entry);
}

void SupplyOpenList::remove(int column, int row)
{
    const std::size_t at = findHex(entries_, column, row);
    if (at < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool SupplyOpenList::pop(SupplyOpenEntry& entry)
{
    if (entries_.size() <= 1)
        return false;
    entry = entries_.front();
    entries_.erase(entries_.begin());
    return true;
}

OpenList& sharedOpenList()
{
    static OpenList list;
    return list;
}

SupplyOpenList& sharedSupplyOpenList()
{
    static SupplyOpenList list;
    return list;
}

bool openListInsert(int column, int row, int tier, int priority, int stepKey)
{
    return sharedOpenList().insert({narrow(column), narrow(row), narrow(tier), narrow(priority), narrow(stepKey)});
}

void openListRemove(int column, int row)
{
    sharedOpenList().remove(column, row);
}

bool openListPop(OpenEntry& entry)
{
    return sharedOpenList().pop(entry);
}

void supplyOpenReset()
{
    sharedSupplyOpenList().reset();
}

bool supplyOpenInsert(int column, int row, int firstKey, int secondKey)
{
    return sharedSupplyOpenList().insert({narrow(column), narrow(row), narrow(firstKey), narrow(secondKey)});
}

bool supplyOpenInsertBySecondKey(int column, int row, int firstKey, int secondKey)
{
    return sharedSupplyOpenList().insertBySecondKey({narrow(column), narrow(row), narrow(firstKey), narrow(secondKey)});
}

void supplyOpenRemove(int column, int row)
{
    sharedSupplyOpenList().remove(column, row);
}

bool supplyOpenPop(SupplyOpenEntry& entry)
{
    return sharedSupplyOpenList().pop(entry);
}
