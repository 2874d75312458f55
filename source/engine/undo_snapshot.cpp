// The one level of undo: a copy of the whole mutable game state taken before an undoable action.
#include "engine/undo_snapshot.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "base/written_pages.h"
#include "equipment/equipment_record.h"
#include "files/game_records_watch.h"
#include "files/scenario_file.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// The snapshot's own buffers: static, alive for the whole process, touched by nothing but this
// file, so no save or load path can overwrite them.
struct UndoSnapshot {
    TerrainTile terrain[kHexCount];
    CUnitType units[kUnitCount];
    FormationRecord formations[2][kFormationsPerForce];
    ForceRecord forces[2];
    std::int16_t stackHeads[kHexCount];
    EventRecord events[kEventCount];
    SupplyPoint supply[2][kSupplyPointsPerForce];
    ReplacementNode replacements[2][kEquipmentTypeCount];
    // Derived from the formations, but copied rather than rebuilt: it is small.
    std::int16_t unitFormations[kUnitCount];

    struct ForceValues {
        std::int32_t chemicalsUsed;
        std::int32_t chemicalsAvailable;
        std::int32_t nukesUsed;
        std::int32_t nukesAvailableCurrent;
        std::int32_t interdiction;
        std::int32_t recentAirLosses;
        std::int32_t railcapCurrent;
        std::int32_t aircapCurrent;
        std::int32_t seacapCurrent;
    } force[2];
    std::int32_t scenarioIsOver;
    // The header's short force names, which the force editor's rename writes beside the force's.
    char headerForceNames[2][sizeof ScenarioHeader::forceName1];
    // Where the last helicopter lift started, which putting a lifted unit back reads, and the
    // lift it took, which leaving the lift gives back.
    LiftOrigin liftOrigin;
    LiftLog liftLog;
    std::uint32_t rnd;
    int selectedUnit;
    int selectedFormation;
    int playbackCount;
};

UndoSnapshot snapshot;

// The eight blocks and the formation index of each unit: the live table and its copy.
struct Block {
    unsigned char* live;
    unsigned char* copy;
    std::size_t bytes;
};

template <typename T>
Block block(T& live, T& copy)
{
    return {reinterpret_cast<unsigned char*>(&live), reinterpret_cast<unsigned char*>(&copy), sizeof(T)};
}

const std::array<Block, 9>& blocks()
{
    // The unit table holds one record more than the snapshot: the record of no unit, never kept.
    static const std::array<Block, 9> list{
        block(terrainGrid, snapshot.terrain),
        Block{reinterpret_cast<unsigned char*>(unitTable), reinterpret_cast<unsigned char*>(snapshot.units),
              sizeof snapshot.units},
        block(formationTable, snapshot.formations),
        block(forceNames, snapshot.forces),
        block(hexUnitHead, snapshot.stackHeads),
        block(eventTable, snapshot.events),
        block(supplyPoints, snapshot.supply),
        block(replacementPools, snapshot.replacements),
        block(unitFormationIndex, snapshot.unitFormations),
    };
    return list;
}

// Copying only the pages written since the last snapshot or undo. While the watch runs, every
// page of the blocks that it does not report holds the same bytes in the live table and in the
// copy: the watch starts with all pages clean and is followed at once by a whole copy, and each
// later snapshot or undo takes the written pages (marking them clean in the same step) and copies
// exactly those, in its direction. An undo's own copy marks the pages it restores as written, so
// the next snapshot copies them once more: more than needed, never less. A page is reported at
// most too often, never too rarely, so the copy stays byte for byte what a whole copy would give.
struct Tracking {
    bool wanted = true;
    bool refused = false;  // the system could not watch: whole copies until switched on again
    WrittenPages pages;
    std::vector<PageRun> runs;
    // Counts the times the pages were marked clean (or the watch started or stopped): the pages
    // reported written belong to one round, and a look in another round compares nothing.
    std::uint64_t round = 0;
};

Tracking& tracking()
{
    static Tracking t;
    return t;
}

void logTrackingFailure(const WrittenPages& pages)
{
    std::string line("Copying the whole game for each undo snapshot: ");
    line.append(pages.failure() != nullptr ? pages.failure() : "unknown failure").append(".");
    gameHost().logLine("Undo     :", line);
}

enum class Direction { ToCopy, ToLive };

constexpr int kTracksInTable = 2 * kFormationsPerForce * kObjectiveTracks;

// Whether each objective track of the snapshot's copy holds a point, brought up to date with every
// copy into it while the watch runs (a copy of the formation table's written pages reads back only
// the tracks it wrote). Most tracks are empty, and a map shift need not read those.
struct TrackSummary {
    bool valid = false;
    std::vector<std::uint8_t> holds;
};

TrackSummary& trackSummary()
{
    static TrackSummary s;
    return s;
}

// Calls visit(index) for every track with a byte in [from, to), addresses in the live table.
template <typename Visit>
void forEachTrackWithin(std::uintptr_t from, std::uintptr_t to, Visit visit)
{
    const auto table = reinterpret_cast<std::uintptr_t>(&formationTable[0][0]);
    const std::uintptr_t end = table + sizeof formationTable;
    from = std::max(from, table);
    to = std::min(to, end);
    if (from >= to)
        return;
    constexpr std::size_t kTracksAt = offsetof(FormationRecord, objectives);
    constexpr std::size_t kTrackBytes = sizeof(Objective) * kObjectivesPerTrack;
    const std::size_t firstRecord = (from - table) / sizeof(FormationRecord);
    const std::size_t lastRecord = (to - 1 - table) / sizeof(FormationRecord);
    for (std::size_t record = firstRecord; record <= lastRecord; ++record)
        for (std::size_t track = 0; track < kObjectiveTracks; ++track) {
            const std::uintptr_t begin = table + record * sizeof(FormationRecord) + kTracksAt + track * kTrackBytes;
            if (begin < to && begin + kTrackBytes > from)
                visit(static_cast<int>(record * kObjectiveTracks + track));
        }
}

const Objective (&copiedTrack(int index))[kObjectivesPerTrack]
{
    const int record = index / kObjectiveTracks;
    return snapshot.formations[record / kFormationsPerForce][record % kFormationsPerForce]
        .objectives[index % kObjectiveTracks];
}

// After the whole formation table was copied into the snapshot: known only while the watch runs,
// as only then do unwritten pages prove a track unchanged.
void summarizeWholeCopy(bool watched)
{
    TrackSummary& s = trackSummary();
    s.valid = watched;
    if (!watched)
        return;
    s.holds.assign(kTracksInTable, 0);
    for (int i = 0; i < kTracksInTable; ++i)
        s.holds[static_cast<std::size_t>(i)] = trackHoldsPoint(copiedTrack(i)) ? 1 : 0;
}

void summarizeCopiedRuns(const std::vector<PageRun>& runs)
{
    TrackSummary& s = trackSummary();
    if (!s.valid)
        return;
    for (const PageRun& run : runs)
        forEachTrackWithin(run.begin, run.end, [&s](int i) {
            s.holds[static_cast<std::size_t>(i)] = trackHoldsPoint(copiedTrack(i)) ? 1 : 0;
        });
}

void copyWhole(Direction direction)
{
    for (const Block& b : blocks()) {
        if (direction == Direction::ToCopy)
            std::memcpy(b.copy, b.live, b.bytes);
        else
            std::memcpy(b.live, b.copy, b.bytes);
    }
    if (direction == Direction::ToCopy)
        summarizeWholeCopy(tracking().pages.active());
}

void copyRuns(const std::vector<PageRun>& runs, Direction direction)
{
    for (const PageRun& run : runs) {
        for (const Block& b : blocks()) {
            const auto live = reinterpret_cast<std::uintptr_t>(b.live);
            const std::uintptr_t from = std::max(run.begin, live);
            const std::uintptr_t to = std::min(run.end, live + b.bytes);
            if (from >= to)
                continue;
            const std::size_t offset = from - live;
            if (direction == Direction::ToCopy)
                std::memcpy(b.copy + offset, b.live + offset, to - from);
            else
                std::memcpy(b.live + offset, b.copy + offset, to - from);
        }
    }
    if (direction == Direction::ToCopy)
        summarizeCopiedRuns(runs);
}

// Copies what changed when the watch runs, else everything.
void copyChanged(Direction direction)
{
    Tracking& t = tracking();
    ++t.round;
    if (t.pages.active()) {
        if (t.pages.takeWritten(t.runs)) {
            copyRuns(t.runs, direction);
            return;
        }
        t.refused = true;
        logTrackingFailure(t.pages);
    }
    copyWhole(direction);
}

void saveBlocks()
{
    Tracking& t = tracking();
    if (!t.pages.active() && t.wanted && !t.refused) {
        std::vector<MemoryRange> ranges;
        for (const Block& b : blocks())
            ranges.push_back({b.live, b.bytes});
        // Watched, never copied: the editors' stack check reads the equipment too.
        ranges.push_back({equipmentTable, sizeof equipmentTable});
        // The units and formations are watched by the loaders' count too until play needs them:
        // a page has one watcher, and here a lost watch costs a whole copy per action.
        giveUpGameRecordWatch();
        // Started, every page counts as clean; the whole copy below makes that true.
        ++t.round;
        if (!t.pages.start(ranges)) {
            t.refused = true;
            logTrackingFailure(t.pages);
        }
        copyWhole(Direction::ToCopy);
        return;
    }
    copyChanged(Direction::ToCopy);
}

void saveForceValues()
{
    for (int f = 0; f < 2; ++f) {
        UndoSnapshot::ForceValues& v = snapshot.force[f];
        v.chemicalsUsed = forceVariables.chemicalsUsed[f];
        v.chemicalsAvailable = forceVariables.chemicalsAvailable[f];
        v.nukesUsed = forceVariables.nukesUsed[f];
        v.nukesAvailableCurrent = forceVariables.nukesAvailable[f][1];
        v.interdiction = forceVariables.interdiction[f];
        v.recentAirLosses = forceVariables.recentAirLosses[f];
        v.railcapCurrent = forceVariables.globalRailcap[f][1];
        v.aircapCurrent = forceVariables.globalAircap[f][1];
        v.seacapCurrent = forceVariables.globalSeacap[f][1];
    }
}

void restoreForceValues()
{
    for (int f = 0; f < 2; ++f) {
        const UndoSnapshot::ForceValues& v = snapshot.force[f];
        forceVariables.chemicalsUsed[f] = v.chemicalsUsed;
        forceVariables.chemicalsAvailable[f] = v.chemicalsAvailable;
        forceVariables.nukesUsed[f] = v.nukesUsed;
        forceVariables.nukesAvailable[f][1] = v.nukesAvailableCurrent;
        forceVariables.interdiction[f] = v.interdiction;
        forceVariables.recentAirLosses[f] = v.recentAirLosses;
        forceVariables.globalRailcap[f][1] = v.railcapCurrent;
        forceVariables.globalAircap[f][1] = v.aircapCurrent;
        forceVariables.globalSeacap[f][1] = v.seacapCurrent;
    }
}

}  // namespace

void setUndoWriteTracking(bool on)
{
    Tracking& t = tracking();
    t.wanted = on;
    t.refused = false;
    ++t.round;
    if (!on)
        t.pages.stop();
}

bool undoWriteTrackingActive()
{
    return tracking().pages.active();
}

void announceWholeTableWrite(const void* begin, std::size_t bytes)
{
    // A refusal costs nothing but the time saved: each write is still noticed.
    tracking().pages.countAsWritten(begin, bytes);
}

bool objectiveTracksToLookOver(std::vector<std::uint8_t>& lookOver)
{
    Tracking& t = tracking();
    const TrackSummary& s = trackSummary();
    if (!t.pages.active() || !s.valid)
        return false;
    if (!t.pages.writtenWithin(formationTable, sizeof formationTable, t.runs))
        return false;
    lookOver = s.holds;
    for (const PageRun& run : t.runs)
        forEachTrackWithin(run.begin, run.end, [&lookOver](int i) { lookOver[static_cast<std::size_t>(i)] = 1; });
    return true;
}

bool pagesWrittenThisRound(const void* begin, std::size_t bytes, std::vector<PageRun>& runs, std::uint64_t& round)
{
    Tracking& t = tracking();
    if (!t.pages.active() || !t.pages.writtenWithin(begin, bytes, runs))
        return false;
    round = t.round;
    return true;
}

std::size_t undoSnapshotBytes()
{
    return sizeof snapshot.terrain + sizeof snapshot.units + sizeof snapshot.formations + sizeof snapshot.forces +
           sizeof snapshot.stackHeads + sizeof snapshot.events + sizeof snapshot.supply +
           sizeof snapshot.replacements;
}

void saveUndoSnapshot()
{
    snapshot.playbackCount = playbackRecordCount;
    snapshot.selectedUnit = getUnitIndex(selectedUnit);
    undoAvailable = 1;
    // Whatever takes a snapshot is about to change the game: leaving now asks first.
    gameChangedMark = true;
    snapshot.selectedFormation = formationIndex(selectedFormation);

    saveBlocks();

    saveForceValues();
    snapshot.scenarioIsOver = scenarioVariables.scenarioIsOver;
    std::memcpy(snapshot.headerForceNames[0], scenarioFile.header.forceName1, sizeof snapshot.headerForceNames[0]);
    std::memcpy(snapshot.headerForceNames[1], scenarioFile.header.forceName2, sizeof snapshot.headerForceNames[1]);
    snapshot.liftOrigin = liftOrigin;
    snapshot.liftLog = liftLog;
    snapshot.rnd = rndState;
}

void undoLastAction(bool interactive)
{
    GameHost& host = gameHost();
    if (interactive && undoAvailable == 0) {
        if (host.isMapScreenUp())
            host.showStatusLine(2, "Can not undo last action.");
        return;
    }
    if (interactive && host.isMapScreenUp())
        host.showStatusLine(2, "Undoing last action. Please Wait");
    host.setBusyCursor(true);

    copyChanged(Direction::ToLive);

    restoreForceValues();
    scenarioVariables.scenarioIsOver = snapshot.scenarioIsOver;
    std::memcpy(scenarioFile.header.forceName1, snapshot.headerForceNames[0], sizeof snapshot.headerForceNames[0]);
    std::memcpy(scenarioFile.header.forceName2, snapshot.headerForceNames[1], sizeof snapshot.headerForceNames[1]);
    liftOrigin = snapshot.liftOrigin;
    liftLog = snapshot.liftLog;
    selectedUnit = unitAt(snapshot.selectedUnit);
    selectedFormation = formationAt(currentSide, snapshot.selectedFormation);
    rndState = snapshot.rnd;
    undoAvailable = 0;

    if (interactive) {
        host.redraw(RedrawRequest::Backdrop);
        if (host.isMapScreenUp())
            host.showStatusLine(1, "Last action has been undone.");
        host.presentScreen();
        playbackRecordCount = snapshot.playbackCount;
        recordPlaybackMark(kPlaybackUndo);
    }
    host.setBusyCursor(false);
}
