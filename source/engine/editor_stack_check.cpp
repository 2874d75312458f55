// The editors' stack repair as the status lines run it: skipped while the tables it reads are
// byte for byte those that a former run left unchanged and silent.
#include "engine/editor_stack_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/written_pages.h"
#include "engine/undo_snapshot.h"
#include "equipment/equipment_record.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/stack_repair.h"
#include "model/unit_table.h"

namespace {

// What the repair reads: the units, the stack heads and (for the mixed-stack test) the equipment.
struct Table {
    const unsigned char* begin;
    std::size_t bytes;
};

std::array<Table, 3> tablesRead()
{
    // The record of no unit lies past the watched units: it is compared whole instead.
    return {Table{reinterpret_cast<const unsigned char*>(unitTable), sizeof(CUnitType) * kUnitCount},
            Table{reinterpret_cast<const unsigned char*>(hexUnitHead), sizeof hexUnitHead},
            Table{reinterpret_cast<const unsigned char*>(equipmentTable), sizeof equipmentTable}};
}

// Past this many written bytes comparing costs about what the repair does.
constexpr std::size_t kMostComparedBytes = 32 * 4096;

// The tables as one look of the watch saw them: the pages written this round and their bytes.
struct Look {
    std::uint64_t round = 0;
    int state = 0;
    std::int32_t maxColumn = 0;
    std::int32_t maxRow = 0;
    std::array<std::vector<PageRun>, 3> runs;  // cut to the pages that hold nothing but the table
    std::vector<unsigned char> bytes;          // the compared parts in the order they are visited
};

// The first and last page of a table may hold other variables too, whose writes mark the page:
// those two pages are always compared (the table's bytes only), the others when written.
constexpr std::uintptr_t kPage = 4096;

struct Inner {
    std::uintptr_t first;  // the table's first byte
    std::uintptr_t from;   // the part on pages of its own
    std::uintptr_t to;
    std::uintptr_t end;
};

Inner innerOf(const Table& t)
{
    const auto first = reinterpret_cast<std::uintptr_t>(t.begin);
    const std::uintptr_t end = first + t.bytes;
    const std::uintptr_t from = std::min(end, (first & ~(kPage - 1)) + kPage);
    const std::uintptr_t to = std::max(from, (end - 1) & ~(kPage - 1));
    return {first, from, to, end};
}

// The runs of this round over each table, or false when unknown or too much to compare.
bool lookAtRuns(Look& look)
{
    const std::array<Table, 3> tables = tablesRead();
    std::size_t total = 0;
    std::vector<PageRun> written;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::uint64_t round = 0;
        if (!pagesWrittenThisRound(tables[i].begin, tables[i].bytes, written, round))
            return false;
        if (i > 0 && round != look.round)
            return false;
        look.round = round;
        const Inner inner = innerOf(tables[i]);
        look.runs[i].clear();
        for (const PageRun& run : written) {
            const std::uintptr_t from = std::max(run.begin, inner.from);
            const std::uintptr_t to = std::min(run.end, inner.to);
            if (from >= to)
                continue;
            look.runs[i].push_back({from, to});
            total += to - from;
        }
        if (total > kMostComparedBytes)
            return false;
    }
    look.state = programState;
    look.maxColumn = mapMaxColumn;
    look.maxRow = mapMaxRow;
    return true;
}

// Calls visit(pointer, bytes) for each compared part of the tables, then the record of no unit.
template <typename Visit>
void forEachComparedPart(const Look& look, Visit visit)
{
    const std::array<Table, 3> tables = tablesRead();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Inner inner = innerOf(tables[i]);
        const auto part = [&](std::uintptr_t from, std::uintptr_t to) {
            if (from < to)
                visit(tables[i].begin + (from - inner.first), static_cast<std::size_t>(to - from));
        };
        part(inner.first, inner.from);
        for (const PageRun& run : look.runs[i])
            part(run.begin, run.end);
        part(inner.to, inner.end);
    }
    visit(reinterpret_cast<const unsigned char*>(&unitTable[kUnitCount]), sizeof(CUnitType));
}

void keepBytes(Look& look)
{
    look.bytes.clear();
    forEachComparedPart(look, [&look](const unsigned char* at, std::size_t bytes) {
        look.bytes.insert(look.bytes.end(), at, at + bytes);
    });
}

bool sameRuns(const std::vector<PageRun>& a, const std::vector<PageRun>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].begin != b[i].begin || a[i].end != b[i].end)
            return false;
    return true;
}

// Whether the tables now hold what they held at `kept`: pages outside the runs of one round are
// unchanged, so the same runs with the same bytes mean the same tables.
bool sameTables(const Look& kept, const Look& now)
{
    if (kept.round != now.round || kept.state != now.state || kept.maxColumn != now.maxColumn ||
        kept.maxRow != now.maxRow)
        return false;
    for (std::size_t i = 0; i < kept.runs.size(); ++i)
        if (!sameRuns(kept.runs[i], now.runs[i]))
            return false;
    std::size_t offset = 0;
    bool same = true;
    forEachComparedPart(now, [&](const unsigned char* at, std::size_t bytes) {
        same = same && offset + bytes <= kept.bytes.size() && std::memcmp(kept.bytes.data() + offset, at, bytes) == 0;
        offset += bytes;
    });
    return same && offset == kept.bytes.size();
}

struct Quiet {
    bool known = false;
    Look look;  // the tables the last quiet repair met
};

Quiet& quiet()
{
    static Quiet q;
    return q;
}

}  // namespace

int repairHexStacksUnlessUnchanged()
{
    // Outside the editors the repair does nothing; inside a running link check it sees nothing.
    if ((programState != kStateForceEditor && programState != kStateDeploymentEditor) || unitLinkCheckRunning())
        return repairHexStacks();
    Quiet& q = quiet();
    Look before;
    const bool watched = lookAtRuns(before);
    if (watched && q.known && sameTables(q.look, before))
        return 0;
    q.known = false;
    if (watched)
        keepBytes(before);
    const std::uint64_t lines = stackLinesLogged();
    const int corrected = repairHexStacks();
    if (!watched || corrected != 0 || stackLinesLogged() != lines)
        return corrected;
    // Kept only when the repair itself left the tables as it found them.
    Look after;
    if (lookAtRuns(after) && sameTables(before, after)) {
        q.look = std::move(before);
        q.known = true;
    }
    return corrected;
}
