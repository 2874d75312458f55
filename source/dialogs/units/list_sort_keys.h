// Sorting a list by keys worked out once per entry: every entry's texts kept in one block, each
// with its first 16 bytes as two words that most comparisons settle on, and the entries put in
// the order of their sorted records. The lists sort with std::sort, so the same comparisons give
// the same order as sorting the entries themselves, equal entries included.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a text lies in its block, with its first 16 bytes big-endian (zero past its end).
struct SortText {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

class SortTexts {
public:
    explicit SortTexts(std::size_t expected = 0) { room(expected * 16); }

    // The natural-order key of `text` (alphanumSortKey).
    SortText addNatural(std::string_view text);
    // The text itself, ordered byte by byte.
    SortText addBytes(std::string_view text);

    // Negative, 0 or positive as the two texts order byte by byte.
    int compare(const SortText& a, const SortText& b) const
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        if (a.size == b.size && a.size <= kWordBytes)
            return 0;
        return view(a).compare(view(b));
    }
    bool less(const SortText& a, const SortText& b, bool ascending) const
    {
        return ascending ? compare(a, b) < 0 : compare(b, a) < 0;
    }

private:
    static constexpr std::uint32_t kWordBytes = 16;
    // Where `extra` more bytes go; the block keeps 16 bytes more past them, so that the words
    // of a short text are read in place.
    char* room(std::size_t extra);
    // Takes the `size` bytes written at room() as the next text.
    SortText finish(std::size_t size);
    std::string_view view(const SortText& t) const { return {bytes.get() + t.offset, t.size}; }

    // The keys are written straight into the block: no copy through a buffer of their own.
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::size_t capacity = 0;
};

// A name column's record: the first 16 bytes of the name's natural-order key (turned round when
// descending); equal words go on to the whole key, kept by entry.
struct NameSortRecord {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t unlisted = 0;
    std::uint32_t entry = 0;
};

// The name column of a sort: each listed entry's name keyed in natural order, its first 16 bytes
// in the entry's record (`high`, `low`, turned round when descending) and the whole key kept by
// entry for the records those bytes leave equal.
class NameSortKeys {
public:
    NameSortKeys(std::size_t count, bool ascending) : texts(count), names(count), ascending(ascending) {}

    template <typename Record>
    void key(Record& record, std::string_view name)
    {
        const SortText& t = names[record.entry] = texts.addNatural(name);
        record.high = ascending ? t.high : ~t.high;
        record.low = ascending ? t.low : ~t.low;
    }
    // Negative when `a`'s name orders first in the direction, 0 when the names are equal in
    // natural order.
    template <typename Record>
    int compare(const Record& a, const Record& b) const
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        const int order = texts.compare(names[a.entry], names[b.entry]);
        const int sign = (order > 0) - (order < 0);
        return ascending ? sign : -sign;
    }

private:
    SortTexts texts;
    std::vector<SortText> names;
    bool ascending;
};

// The ranks of texts among themselves: equal texts share a rank, a later rank orders later.
// `texts` are indexes into `block`; the answer is one rank per index, in the same order.
std::vector<std::uint32_t> rankTexts(const SortTexts& block, const std::vector<SortText>& texts);

// A record that leads with one integer: the unlisted entries (flag 1) after every listed one,
// then the key with the direction already folded in.
struct LeadRecord {
    std::uint64_t lead = 0;
    std::uint32_t unlisted = 0;
    std::uint32_t entry = 0;
};
// An object rather than a function, so that std::sort calls it inline instead of through a
// pointer at every comparison.
struct LeadBefore {
    bool operator()(const LeadRecord& a, const LeadRecord& b) const
    {
        return a.unlisted != b.unlisted ? a.unlisted < b.unlisted : a.lead < b.lead;
    }
};
inline constexpr LeadBefore leadBefore{};

// One record per entry, in entry order: each names its entry by `entry`, an entry `isListed`
// refuses is flagged unlisted (`markUnlisted`) and gets no key, and `key(entry, record)` fills
// the key of each listed one. Every sort of the lists builds its records so.
template <typename Record, typename Entries, typename IsListed, typename Key, typename MarkUnlisted>
std::vector<Record> entryRecords(const Entries& entries, IsListed isListed, Key key, MarkUnlisted markUnlisted)
{
    std::vector<Record> records(entries.size());
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.entry = i;
        if (isListed(entries[i]))
            key(entries[i], r);
        else
            markUnlisted(r);
    }
    return records;
}
template <typename Record, typename Entries, typename IsListed, typename Key>
std::vector<Record> entryRecords(const Entries& entries, IsListed isListed, Key key)
{
    return entryRecords<Record>(entries, isListed, key, [](Record& r) { r.unlisted = 1; });
}

// A signed value as an unsigned one of the same order, turned round when descending.
inline std::uint32_t directed(std::int32_t value, bool ascending)
{
    const std::uint32_t v = static_cast<std::uint32_t>(value) ^ 0x80000000u;
    return ascending ? v : ~v;
}
// A pair of signed values packed so that the integer order is (first, second).
inline std::uint64_t packPair(std::int32_t first, std::int32_t second)
{
    return (std::uint64_t{directed(first, true)} << 32) | directed(second, true);
}

// Sorts the records (record i names entry i by `entry`) and puts the entries in their order.
// Large records stay where they are and their positions are sorted instead.
template <typename Entry, typename Record, typename Less>
void reorderByRecords(std::vector<Entry>& entries, std::vector<Record>& records, Less less)
{
    std::vector<Entry> sorted;
    sorted.reserve(records.size());
    if constexpr (sizeof(Record) > 32) {
        std::vector<std::uint32_t> order(records.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&records, &less](std::uint32_t a, std::uint32_t b) { return less(records[a], records[b]); });
        for (std::uint32_t i : order)
            sorted.push_back(entries[records[i].entry]);
    } else {
        std::sort(records.begin(), records.end(), less);
        for (const Record& r : records)
            sorted.push_back(entries[r.entry]);
    }
    entries.swap(sorted);
}
