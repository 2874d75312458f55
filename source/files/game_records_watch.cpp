// The count of the game's used records, kept between counts by watching which pages are written.
#include "files/game_records_watch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/written_pages.h"
#include "model/formation_table.h"
#include "model/unit_table.h"

namespace {

struct Watch {
    WrittenPages pages;
    bool givenUp = false;  // refused by the system, failed, or left to another watcher
    int blanks = -1;       // blankRecordsMade() when `used` was counted; -1: not counted while watched
    UsedRecords used = kAllRecords;
    std::vector<PageRun> runs;
};

Watch& watch()
{
    static Watch w;
    return w;
}

std::uintptr_t addressOf(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// The records of a table of `count` records that a run of written pages touches, if any. A page
// holds the last records of one force and the first of the next: only the records on the page
// are taken, not the rest of the force before them.
void addTouched(std::vector<RecordSpan>& spans, const void* table, std::size_t recordSize, int count, const PageRun& run)
{
    const std::uintptr_t begin = addressOf(table);
    const std::uintptr_t end = begin + recordSize * static_cast<std::size_t>(count);
    if (run.end <= begin || run.begin >= end) {
        return;
    }
    const std::uintptr_t from = std::max(run.begin, begin);
    const std::uintptr_t last = std::min(run.end, end) - 1;
    spans.push_back({static_cast<int>((from - begin) / recordSize), static_cast<int>((last - begin) / recordSize) + 1});
}

}  // namespace

UsedRecords gameRecordsUsed()
{
    Watch& w = watch();
    const RecordTables tables = gameRecordTables();
    if (!w.pages.active() && !w.givenUp) {
        // Every page counts as clean from here; the whole count below makes the first mark.
        w.givenUp = !w.pages.start({MemoryRange{unitTable, sizeof(CUnitType) * kUnitCount},
                                    MemoryRange{formationTable, sizeof formationTable}});
        w.blanks = -1;
    }
    if (w.pages.active()) {
        if (!w.pages.takeWritten(w.runs)) {
            w.givenUp = true;  // the watch stopped: nothing is known about the writes
        } else if (w.blanks == blankRecordsMade()) {
            WrittenRecords written;
            for (const PageRun& run : w.runs) {
                for (int force = 0; force < 2; ++force) {
                    addTouched(written.units[force], &unitTable[force * kUnitsPerForce], sizeof(CUnitType),
                               kUnitsPerForce, run);
                    addTouched(written.formations[force], formationTable[force], sizeof(FormationRecord),
                               kFormationsPerForce, run);
                }
            }
            w.used = usedRecordsAmong(tables, w.used, written);
            return w.used;
        }
    }
    // Blank records made anew since the last count are other records: everything is counted.
    w.used = usedRecordsOf(tables);
    w.blanks = w.pages.active() ? blankRecordsMade() : -1;
    return w.used;
}

void noteGameRecordsReach(UsedRecords reach)
{
    Watch& w = watch();
    if (!w.pages.active()) {
        return;
    }
    if (!w.pages.takeWritten(w.runs)) {
        w.givenUp = true;
        return;
    }
    w.used = reach;
    w.blanks = blankRecordsMade();
}

void giveUpGameRecordWatch()
{
    Watch& w = watch();
    w.pages.stop();
    w.givenUp = true;
    w.blanks = -1;
}

bool gameRecordWatchActive()
{
    return watch().pages.active();
}
