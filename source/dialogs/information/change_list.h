// What the reinforcement and replacement lists share: the dialog's nest of panels with the exit
// button in the middle of its button row, and a list over an array of entries whose leading
// listed entries are the rows, sorted stably by one comparator per column.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "model/program_state.h"
#include "model/unit_record.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Counts the changes of what a list's rows show other than scrolling: sorts, edits, a fresh
// collection. A scroll drawn by moving pixels is only right while the count stands still.
struct RowsVersion {
    int rowsVersion = 0;
};

// The force title row, the list in its nest, the divider, and the button row: an empty stretching
// panel on each side of the exit button, so that it sits in the middle.
class ChangeListDialog : public BaseDialog {
public:
    struct Texts {
        const char* rootName;
        const char* title;
        const char* exitHelp;
        // The right-hand panel holds an empty panel of the same name (not the recent list's).
        bool innerRightPanel = true;
    };
    ChangeListDialog(const DialogSettings& settings, const Texts& texts);
    ~ChangeListDialog() override;

    void buildPanels() override;
    // After a scroll of less than a window, the rows that stay are moved in the picture and only
    // the rows that came in (and the row under the pointer) are drawn, when the list's backdrop
    // repeats row by row so that moved rows look as drawn ones; everything else draws it all.
    void RefreshDialog(bool unused = false) override;
    void onShow() override;
    // How many refreshes were drawn by moving rows (tests tell the two ways apart by it).
    int scrollsDrawnByMoving() const { return movedScrolls; }

protected:
    // Puts the list into "unitPanel".
    virtual void addList(BaseStackPanel& unitPanel) = 0;
    // Buttons after the exit button, before the right-hand panel.
    virtual void addMoreButtons(BaseStackPanel& /*buttonRow*/) {}
    // The list whose scrolls may be drawn by moving its rows (set by addList).
    void showList(BaseScrollingStackPanel* list, const RowsVersion* version);

    Texts texts;

private:
    // The list as the last whole draw left it in the picture.
    struct DrawnRows {
        bool valid = false;
        int firstRow = 0;
        int rowCount = 0;
        int version = 0;
        int screenX = 0;
        int screenY = 0;
        int width = 0;
        int height = 0;
        platform::Rect band;  // the visible rows, in picture coordinates
        int pitch = 0;
        platform::Rect bar;  // the scroll bar, empty without one
        bool checked = false;
        bool repeats = false;
    };
    void rememberDrawnRows();
    bool drawScrolledRows();
    // Draws the dialog without the rows and the bar's parts into `backdrop` and tells whether
    // the rows' band repeats from one row to the next.
    bool rowsBandRepeats();

    BaseScrollingStackPanel* shownList = nullptr;
    const RowsVersion* shownVersion = nullptr;
    DrawnRows drawn;
    std::unique_ptr<platform::Surface> backdrop;
    int movedScrolls = 0;
};

// The scrolling list of such a dialog over `entries`: the rows are the leading entries that pass
// `listed`; sorting keeps the order of entries that compare equal, listed entries first.
template <class Entry>
class ChangeListPanel : public PlainRowsListPanel, public RowsVersion {
public:
    ChangeListPanel(int visibleRows, std::vector<const char*> titles, int sortableColumns)
        : PlainRowsListPanel(0, -1, -1, 0, visibleRows, true, "unitStack"), titles(std::move(titles)),
          sortableColumns(sortableColumns)
    {
    }

    int rowCount() const override
    {
        int count = 0;
        while (static_cast<std::size_t>(count) < entries.size() && listed(entries[static_cast<std::size_t>(count)]))
            ++count;
        return count;
    }
    const char* columnTitle(int column) const override
    {
        return column >= 0 && static_cast<std::size_t>(column) < titles.size() ? titles[static_cast<std::size_t>(column)]
                                                                                : nullptr;
    }
    ClickFunction sortHandler(int column) override
    {
        if (column < 0 || column >= sortableColumns)
            return {};
        return [this, column](int, int, int, bool*) {
            toggleSort(column);
            sortEntries();
            ++rowsVersion;
            rebuildVisibleRows();
            refreshTopDialog();
            return true;
        };
    }
    void buildRowCells(BaseStackPanel& rowPanel, int row) override
    {
        if (row >= 0 && static_cast<std::size_t>(row) < entries.size() && listed(entries[static_cast<std::size_t>(row)]))
            buildEntryRow(rowPanel, entries[static_cast<std::size_t>(row)]);
    }
    // Sorts by the current sort column and direction.
    virtual void sortEntries() = 0;

    std::vector<Entry> entries;

protected:
    virtual bool listed(const Entry& entry) const = 0;
    virtual void buildEntryRow(BaseStackPanel& rowPanel, const Entry& entry) = 0;
    // After collecting: the window opens at `position` (0 when the entry is not listed).
    void openAt(int position)
    {
        rowCountCache = -1;
        ++rowsVersion;
        firstRow = clampFirstRow(std::max(0, position), rowCount(), visibleRows);
        buildListBody(*this);
    }

    std::vector<const char*> titles;
    int sortableColumns;
};

// Working space of one kind kept from one sort to the next, so that a title click does not fault
// in fresh pages; taken out while in use, so that a sort run from inside another gets its own.
// `Slot` tells apart two spaces of one kind in use at once.
template <class T, int Slot = 0>
class KeptSpace {
public:
    KeptSpace() : space(std::exchange(kept(), {})) {}
    ~KeptSpace()
    {
        space.clear();
        kept() = std::move(space);
    }
    KeptSpace(const KeptSpace&) = delete;
    KeptSpace& operator=(const KeptSpace&) = delete;
    std::vector<T> space;

private:
    static std::vector<T>& kept()
    {
        thread_local std::vector<T> spare;
        return spare;
    }
};

inline constexpr std::size_t kKeyReadAhead = 8;
inline constexpr std::size_t kTableReadAhead = 16;

// The positions of `units` in the order their records lie in the unit table (stable among equal
// records), then those outside the table in their own order, into `order`.
void tableReadOrder(const std::vector<CUnitType*>& units, std::vector<std::uint32_t>& order);

// The keys of `entries` into `keys`, read once per entry by `keyOf(entry)`.
template <class Entry, class KeyOf, class Key>
void readSortKeys(const std::vector<Entry>& entries, KeyOf keyOf, std::vector<Key>& keys)
{
    keys.clear();
    if constexpr (std::is_same_v<Entry, CUnitType*>) {
        // Once sorted by one column, the units lie all over the table: reading their records in
        // table order walks memory in one direction, where the list's order would miss the cache
        // on every unit.
        KeptSpace<std::uint32_t, 0> order;
        tableReadOrder(entries, order.space);
        keys.resize(entries.size());
        const std::vector<std::uint32_t>& at = order.space;
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (i + kTableReadAhead < at.size()) {
                // A record's leading bytes may cross into the next cache line.
                const auto ahead = reinterpret_cast<std::uintptr_t>(entries[at[i + kTableReadAhead]]);
                __builtin_prefetch(reinterpret_cast<const void*>(ahead));
                __builtin_prefetch(reinterpret_cast<const void*>(ahead + 31));
            }
            keys[at[i]] = keyOf(entries[at[i]]);
        }
    } else {
        keys.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Entries that point into a table are read out of order once sorted: asking for a record
            // a few entries ahead lets those reads overlap instead of waiting for memory one by one.
            if constexpr (std::is_pointer_v<Entry>)
                if (i + kKeyReadAhead < entries.size())
                    __builtin_prefetch(entries[i + kKeyReadAhead]);
            keys.push_back(keyOf(entries[i]));
        }
    }
}

// The entries in the order `order` gives by position.
template <class Entry, class Positions, class PositionOf>
void reorderEntries(std::vector<Entry>& entries, const Positions& order, PositionOf positionOf)
{
    KeptSpace<Entry> sorted;
    sorted.space.reserve(entries.size());
    for (const auto& p : order)
        sorted.space.push_back(std::move(entries[positionOf(p)]));
    entries.swap(sorted.space);
}

template <class Entry, class KeyOf>
using SortKeyOf = std::decay_t<decltype(std::declval<KeyOf&>()(std::declval<const Entry&>()))>;

// A stable sort of `entries` by keys read once per entry: `keyOf(entry)` makes the key, and
// `before(a, b)` orders two keys (listed keys before unlisted ones is the caller's rule).
template <class Entry, class KeyOf, class Before>
void stableSortByKeys(std::vector<Entry>& entries, KeyOf keyOf, Before before)
{
    if (entries.empty())
        return;
    KeptSpace<SortKeyOf<Entry, KeyOf>> keys;
    readSortKeys(entries, keyOf, keys.space);
    // The merge moves small indices; the keys (names among them) stay where they were built.
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return before(keys.space[a], keys.space[b]); });
    reorderEntries(entries, order, [](std::uint32_t i) { return i; });
}

// The leading words of a key in one column and direction, compared as (group, first, second): a
// smaller lead orders first, and only equal leads go on to the keys' own comparison, unless both
// are `whole` (the lead is all the column compares of the key). A lead must never order two keys
// against that comparison.
struct SortLead {
    std::uint32_t group = 0;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool whole = true;
};

// One entry of a sort by leads: its lead and its position in the entries (top bit: the lead is
// not the whole key).
struct SortLeadRecord {
    std::uint64_t first;
    std::uint64_t second;
    std::uint32_t group;
    std::uint32_t position;
};
inline constexpr std::uint32_t kSortLeadIsPart = 0x80000000u;

inline bool sameLead(const SortLeadRecord& a, const SortLeadRecord& b)
{
    return a.group == b.group && a.first == b.first && a.second == b.second;
}

// A stable sort of `records` by (group, first, second), least significant byte first, with one
// pass per byte in which the records differ: a column of small numbers takes one or two passes
// where a merge takes fourteen. `spare` is working space.
void radixSortByLead(std::vector<SortLeadRecord>& records, std::vector<SortLeadRecord>& spare);

// The same sort, with most comparisons settled on the leads that `leadOf(key)` makes: the leads
// are put in order without reading the keys, and only runs of equal leads of which one is not
// the whole key go on to the keys' own comparison.
template <class Entry, class KeyOf, class LeadOf, class Before>
void stableSortByLeads(std::vector<Entry>& entries, KeyOf keyOf, LeadOf leadOf, Before before)
{
    if (entries.empty())
        return;
    KeptSpace<SortKeyOf<Entry, KeyOf>> keyStore;
    readSortKeys(entries, keyOf, keyStore.space);
    const auto& keys = keyStore.space;
    KeptSpace<SortLeadRecord> recordStore;
    KeptSpace<SortLeadRecord, 1> spareStore;
    std::vector<SortLeadRecord>& records = recordStore.space;
    records.resize(entries.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SortLead lead = leadOf(keys[i]);
        records[i] = {lead.first, lead.second, lead.group,
                      static_cast<std::uint32_t>(i) | (lead.whole ? 0 : kSortLeadIsPart)};
    }
    radixSortByLead(records, spareStore.space);
    for (auto run = records.begin(); run != records.end();) {
        bool part = (run->position & kSortLeadIsPart) != 0;
        auto end = run + 1;
        for (; end != records.end() && sameLead(*end, *run); ++end)
            part = part || (end->position & kSortLeadIsPart) != 0;
        if (part && end - run > 1)
            std::stable_sort(run, end, [&](const SortLeadRecord& a, const SortLeadRecord& b) {
                if (((a.position | b.position) & kSortLeadIsPart) == 0)
                    return false;
                return before(keys[a.position & ~kSortLeadIsPart], keys[b.position & ~kSortLeadIsPart]);
            });
        run = end;
    }
    reorderEntries(entries, records, [](const SortLeadRecord& r) { return r.position & ~kSortLeadIsPart; });
}

// A reinforcement list over the side's units: collected in table order by its test, sorted by
// the opening column, and opened at the selected unit's row.
template <class Key>
class UnitChangeListPanel : public ChangeListPanel<CUnitType*> {
public:
    struct Rules {
        bool (*listed)(const CUnitType* unit);
        std::vector<CUnitType*> (*collect)(int force);
        Key (*keyOf)(const CUnitType* unit, int column);
        bool (*ordersBefore)(int column, bool ascending, const Key& a, const Key& b);
        void (*buildRow)(BaseStackPanel& row, CUnitType* unit);
        // The leading words of a key (stableSortByLeads), when the list has them.
        SortLead (*leadOf)(int column, bool ascending, const Key& key) = nullptr;
    };
    UnitChangeListPanel(int visibleRows, std::vector<const char*> titles, int sortableColumns, const Rules& rules)
        : ChangeListPanel(visibleRows, std::move(titles), sortableColumns), rules(rules)
    {
        toggleSort(0);
        entries = rules.collect(currentSide);
        sortUnits();
        const auto selected = std::find(entries.begin(), entries.end(), selectedUnit);
        openAt(selected == entries.end() ? 0 : static_cast<int>(selected - entries.begin()));
    }
    void sortEntries() override { sortUnits(); }

protected:
    bool listed(CUnitType* const& unit) const override { return rules.listed(unit); }
    void buildEntryRow(BaseStackPanel& rowPanel, CUnitType* const& unit) override { rules.buildRow(rowPanel, unit); }

private:
    void sortUnits()
    {
        const int column = sortColumn;
        const bool ascending = isSortAscending();
        const auto ordersBefore = rules.ordersBefore;
        const auto keyOf = rules.keyOf;
        const auto key = [&](CUnitType* unit) { return keyOf(unit, column); };
        const auto before = [&](const Key& a, const Key& b) { return ordersBefore(column, ascending, a, b); };
        if (const auto leadOf = rules.leadOf)
            stableSortByLeads(entries, key, [&](const Key& k) { return leadOf(column, ascending, k); }, before);
        else
            stableSortByKeys(entries, key, before);
        rowCountCache = -1;
        ++rowsVersion;
    }

    Rules rules;
};

// `x` before `y` in the column's direction.
template <class T>
bool inDirection(bool ascending, const T& x, const T& y)
{
    return ascending ? x < y : y < x;
}
// The Location columns: both directions ascend; the first click orders by column then row, the
// second by row then column.
inline bool hexOrdersBefore(bool columnFirst, int aColumn, int aRow, int bColumn, int bRow)
{
    return columnFirst ? std::pair(aColumn, aRow) < std::pair(bColumn, bRow)
                       : std::pair(aRow, aColumn) < std::pair(bRow, bColumn);
}

// "%s %d%%" of "Health: " and the unit's average condition.
std::string healthText(const CUnitType* unit);
// A text cell of the reinforcement lists in the TextButtonFont: style 2 and the highlight for the
// selected unit.
TextComponent* addUnitTextCell(BaseStackPanel& row, const CUnitType* unit, const std::string& text, int marginX,
                               int alignment = 7);
// The condition picture (with the health tooltip on it and on `group`), the tiny symbol with the
// icon type's name, and `typeText`, into the horizontal `group`.
void addUnitStatusGroup(BaseStackPanel& group, const CUnitType* unit, int pictureAlignment, bool withCondition,
                        const std::string& typeText, bool typeHighlighted);
