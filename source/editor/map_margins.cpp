// The map's size in the editor: boundaries, margins, the shift and the clean-ups.
#include "editor/map_margins.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/game_host.h"
#include "model/event_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "engine/undo_snapshot.h"
#include "engine/weather.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "model/player_prompts.h"

namespace {

// From so many units on the map a shift counts the unit table's pages as written in one step.
constexpr std::size_t kManyMovedUnits = 256;
constexpr int kUnitLookAhead = 8;

void notice(const char* text) { gameHost().showNotice("Notice", text, "Continue"); }

bool outsideMap(int column, int row) { return column < 0 || row < 0 || column > mapMaxColumn || row > mapMaxRow; }

template <typename Visit>
void forEachEquippedUnit(Visit visit)
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = &unitTable[i];
        if (unitHasEquipment(unit))
            visit(i, unit);
    }
}

template <typename Visit>
void forEachObjective(Visit visit)
{
    for (auto& force : formationTable)
        for (FormationRecord& formation : force)
            for (auto& track : formation.objectives)
                for (Objective& point : track)
                    visit(point);
}

// One margin: the prompt and what a count n does.
struct Margin {
    const char* title;
    const char* text;
    bool even;       // the left edge moves whole pairs of columns
    int maxCount;
};

int askCount(const Margin& m)
{
    const int most = std::max(0, m.even ? m.maxCount & ~1 : m.maxCount);
    const std::string prompt = std::string(m.text) + " " + std::to_string(most) + ".";
    int n = playerPrompts().askNumber(m.title, prompt, 0, 0, most);
    if (m.even)
        n &= ~1;  // an odd count on the left would turn every column's half-row offset over
    return n;
}

const char* const kInsertText = "Enter the number of cells to insert, min 0, max";
const char* const kClipText = "Enter the number of cells to clip, min 0, max";
const char* const kInsertEvenText = "Enter an even of cells to insert, min 0, max";
const char* const kClipEvenText = "Enter an even of cells to clip, min 0, max";

}  // namespace

bool editRightMargin(bool clip)
{
    const Margin m = clip ? Margin{"Clip Right Margin", kClipText, false, mapMaxColumn - kSmallestMapIndex}
                          : Margin{"Insert Right Margin", kInsertText, false, kLargestMapIndex - mapMaxColumn};
    const int n = askCount(m);
    if (n == 0)
        return false;
    setMapSize(mapMaxColumn + (clip ? -n : n), mapMaxRow);
    return true;
}

bool editBottomMargin(bool clip)
{
    const Margin m = clip ? Margin{"Clip Bottom Margin", kClipText, false, mapMaxRow - kSmallestMapIndex}
                          : Margin{"Insert Bottom Margin", kInsertText, false, kLargestMapIndex - mapMaxRow};
    const int n = askCount(m);
    if (n == 0)
        return false;
    setMapSize(mapMaxColumn, mapMaxRow + (clip ? -n : n));
    return true;
}

bool editTopMargin(bool clip)
{
    const Margin m = clip ? Margin{"Clip Top Margin", kClipText, false, mapMaxRow - kSmallestMapIndex}
                          : Margin{"Insert Top Margin", kInsertText, false, kLargestMapIndex - mapMaxRow};
    const int n = askCount(m);
    if (n == 0)
        return false;
    shiftMap(0, clip ? -n : n);
    return true;
}

bool editLeftMargin(bool clip)
{
    const Margin m = clip ? Margin{"Clip Left Margin", kClipEvenText, true, mapMaxColumn - kSmallestMapIndex}
                          : Margin{"Insert Left Margin", kInsertEvenText, true, kLargestMapIndex - mapMaxColumn};
    const int n = askCount(m);
    if (n == 0)
        return false;
    shiftMap(clip ? -n : n, 0);
    return true;
}

bool applyMapMarginCommand(int edge, bool clip)
{
    switch (edge) {
    case 0: return editTopMargin(clip);
    case 1: return editRightMargin(clip);
    case 2: return editBottomMargin(clip);
    case 3: return editLeftMargin(clip);
    default: return false;
    }
}

void shiftMap(int dx, int dy)
{
    setMapSize(mapMaxColumn + dx, mapMaxRow + dy);
    const bool clipping = dx <= 0 && dy <= 0;
    const int lastColumn = std::min(mapMaxColumn, kLargestMapIndex);
    const int lastRow = std::min(mapMaxRow, kLargestMapIndex);
    const auto rowBytes = [](int rows) { return static_cast<std::size_t>(std::max(rows, 0)); };
    // A column at a time, walked so that every source column is read before it is overwritten;
    // within a column the rows move as one block.
    const int firstColumn = dx <= 0 ? 0 : kLargestMapIndex;
    const int columnStep = dx <= 0 ? 1 : -1;
    announceWholeTableWrite(terrainGrid, sizeof terrainGrid);
    announceWholeTableWrite(hexUnitHead, sizeof hexUnitHead);
    // The labels read each column as soon as it holds its last bytes, while it is in the cache.
    RegionLabelling labelling;
    const auto moveColumn = [&](int c) {
        const int sc = c - dx;
        const bool sourceColumn = sc >= 0 && sc < kMapSize;
        TerrainTile* tiles = &terrainGrid[hexIndex(c, 0)];
        std::int16_t* heads = &hexUnitHead[hexIndex(c, 0)];
        if (clipping) {
            // Only the hexes of the map take the content; beyond the bounds they keep theirs.
            if (!sourceColumn || c > lastColumn)
                return;
            const std::size_t rows = rowBytes(std::min(lastRow + 1, kMapSize + dy));
            std::memmove(tiles, &terrainGrid[hexIndex(sc, -dy)], sizeof(TerrainTile) * rows);
            std::memmove(heads, &hexUnitHead[hexIndex(sc, -dy)], sizeof(std::int16_t) * rows);
            return;
        }
        // Rows first..last come from the source column's rows of the map; the others are cleared.
        int first = 0;
        int last = -1;
        if (sourceColumn && sc <= lastColumn) {
            first = std::max(0, dy);
            last = std::min(kLargestMapIndex, lastRow + dy);
        }
        if (first <= last) {
            const std::size_t rows = rowBytes(last - first + 1);
            std::memmove(tiles + first, &terrainGrid[hexIndex(sc, first - dy)], sizeof(TerrainTile) * rows);
            std::memmove(heads + first, &hexUnitHead[hexIndex(sc, first - dy)], sizeof(std::int16_t) * rows);
        } else {
            first = kMapSize;
            last = kMapSize - 1;
        }
        std::memset(tiles, 0, sizeof(TerrainTile) * rowBytes(first));
        std::memset(tiles + last + 1, 0, sizeof(TerrainTile) * rowBytes(kLargestMapIndex - last));
        std::fill(heads, heads + first, static_cast<std::int16_t>(kNoUnit));
        std::fill(heads + last + 1, heads + kMapSize, static_cast<std::int16_t>(kNoUnit));
    };
    // A shift sideways of a map of full height moves every row of the columns that keep content:
    // they are one block, moved in one step at the speed of a plain copy, and the labels read the
    // columns after it. Cleared columns need no reading.
    if (dy == 0 && lastRow == kLargestMapIndex) {
        const auto wholeColumns = [](int column) { return sizeof(TerrainTile) * static_cast<std::size_t>(hexIndex(column, 0)); };
        const auto moveColumns = [&](int to, int from, int count) {
            if (count <= 0)
                return;
            std::memmove(&terrainGrid[hexIndex(to, 0)], &terrainGrid[hexIndex(from, 0)], wholeColumns(count));
            std::memmove(&hexUnitHead[hexIndex(to, 0)], &hexUnitHead[hexIndex(from, 0)],
                         sizeof(std::int16_t) * static_cast<std::size_t>(hexIndex(count, 0)));
        };
        const auto clearColumns = [&](int from, int to) {
            if (from >= to)
                return;
            std::memset(&terrainGrid[hexIndex(from, 0)], 0, wholeColumns(to - from));
            std::fill(&hexUnitHead[hexIndex(from, 0)], &hexUnitHead[hexIndex(to, 0)], static_cast<std::int16_t>(kNoUnit));
            for (int c = from; c < to; ++c)
                labelling.noteClearedColumn(c);
        };
        if (clipping) {
            // Columns beyond the bounds keep their content.
            moveColumns(0, -dx, std::min(lastColumn + 1, kMapSize + dx));
        } else {
            const int count = std::min(lastColumn + 1, kMapSize - dx);
            moveColumns(dx, 0, count);
            clearColumns(0, dx);
            clearColumns(dx + count, kMapSize);
        }
    } else {
        for (int i = 0, c = firstColumn; i < kMapSize; ++i, c += columnStep) {
            moveColumn(c);
            labelling.noteColumn(c);
        }
    }
    for (PlaceRecord& place : placeNames)
        if (place.column != kOffMap) {
            place.column += dx;
            place.row += dy;
        }
    // One pass finds the units that move; a full map moves most of them, and then their pages
    // count as written at once, not one fault each.
    static std::vector<int> movedUnits;
    movedUnits.clear();
    for (int i = 0; i < kUnitCount; ++i) {
        // The records are 500 bytes apart, out of the cache after the grid: the places read are
        // asked for a few records ahead.
        if (i + kUnitLookAhead < kUnitCount) {
            __builtin_prefetch(&unitTable[i + kUnitLookAhead].slots[0]);
            __builtin_prefetch(&unitTable[i + kUnitLookAhead].column);
        }
        const CUnitType* unit = &unitTable[i];
        if ((unit->column != kOffMap || unit->targetColumn != kOffMap) && unitHasEquipment(unit))
            movedUnits.push_back(i);
    }
    if (movedUnits.size() >= kManyMovedUnits)
        announceWholeTableWrite(&unitTable[movedUnits.front()],
                                sizeof(CUnitType) * static_cast<std::size_t>(movedUnits.back() + 1 - movedUnits.front()));
    for (const int index : movedUnits) {
        CUnitType& unit = unitTable[index];
        if (unit.column != kOffMap) {
            unit.column += dx;
            unit.row += dy;
        }
        if (unit.targetColumn != kOffMap) {
            unit.targetColumn += dx;
            unit.targetRow += dy;
        }
    }
    // Most tracks are empty: each is looked over first and written only when a point moves, so
    // that the formation table's pages stay unwritten for the undo. Where the undo knows a track
    // empty and unwritten since its snapshot, it is not read at all.
    static std::vector<std::uint8_t> lookOver;
    const bool known = objectiveTracksToLookOver(lookOver);
    std::size_t trackIndex = 0;
    for (auto& force : formationTable)
        for (FormationRecord& formation : force)
            for (auto& track : formation.objectives) {
                const bool mayHold = !known || lookOver[trackIndex] != 0;
                ++trackIndex;
                if (!mayHold || !trackHoldsPoint(track))
                    continue;
                for (Objective& point : track)
                    if (point.column != kOffMap) {
                        point.column += dx;
                        point.row += dy;
                    }
            }
    for (auto& force : supplyPoints)
        for (SupplyPoint& point : force)
            if (point.column != kOffMap) {
                point.column += dx;
                point.row += dy;
            }
    // Some effects keep other codes in the location fields (orders and emphasis): only a
    // location that is one moves.
    for (EventRecord& event : eventTable)
        if (event.column != kOffMap && eventUsesLocation(event)) {
            event.column += dx;
            event.row += dy;
        }
    labelling.finish();
}

void undeployOffMapUnits()
{
    const bool inEditor = programState != kStatePlay && programState != kStateMovePlanning;
    bool unitsChanged = false;
    forEachEquippedUnit([&](int index, CUnitType* unit) {
        const int oldStatus = unitStatus(unit);
        bool statusChanged = false;
        if (unit->column != kOffMap && outsideMap(unit->column, unit->row)) {
            liftUnitFromHex(unit, false, true);
            unit->column = kOffMap;
            unitsChanged = true;
            if (inEditor && oldStatus != kStatusArrivingOnTurn) {
                setUnitStatus(unit, kStatusArrivingOnTurn);
                statusChanged = true;
            }
        }
        if (unit->targetColumn != kOffMap && outsideMap(unit->targetColumn, unit->targetRow)) {
            unit->targetColumn = kOffMap;
            unitsChanged = true;
            if (unit->status != 0) {
                setUnitStatus(unit, kStatusNotDeployed);
                statusChanged = true;
            }
        }
        const bool attackOrder = oldStatus == 10 || oldStatus == 11 || oldStatus == 25 || oldStatus == 27;
        if (statusChanged && (attackOrder || isAirUnit(unit) || isHelicopterUnit(unit)))
            notifyUnitChanged(index);
    });
    if (unitsChanged)
        notice("Off map|units have|been undeployed.");
    bool objectivesRemoved = false;
    forEachObjective([&](Objective& point) {
        if (point.column != kOffMap && outsideMap(point.column, point.row)) {
            point.column = kOffMap;
            objectivesRemoved = true;
        }
    });
    if (objectivesRemoved)
        notice("Off map|objectives have|been removed.");
}

void removeOffMapPlaceNames()
{
    bool removed = false;
    for (PlaceRecord& place : placeNames)
        if (place.column != kOffMap && outsideMap(place.column, place.row)) {
            place.column = kOffMap;
            std::memset(place.name, 0, sizeof place.name);
            removed = true;
        }
    if (removed)
        notice("Off map|place names have|been removed.");
}

void removeOffMapSupplyPoints()
{
    bool removed = false;
    for (auto& force : supplyPoints)
        for (SupplyPoint& point : force)
            if (point.column != kOffMap && outsideMap(point.column, point.row)) {
                point.column = kOffMap;
                removed = true;
            }
    if (removed)
        notice("Off map supply|points have|been removed.");
}

void checkEventsOnMap()
{
    // A free record (column 999) and an effect keeping other codes there have no location.
    const bool outside = std::any_of(std::begin(eventTable), std::end(eventTable), [](const EventRecord& event) {
        return event.column != kOffMap && eventUsesLocation(event) &&
               (event.column > mapMaxColumn || event.row > mapMaxRow);
    });
    if (outside)
        notice("Please review|the event list.");
}

void cleanUpOffMap()
{
    undeployOffMapUnits();
    removeOffMapPlaceNames();
    removeOffMapSupplyPoints();
    checkEventsOnMap();
}

void checkUnitsOutsideMap() { undeployOffMapUnits(); }
void checkPlacesOutsideMap() { removeOffMapPlaceNames(); }
void checkSupplyPointsOutsideMap() { removeOffMapSupplyPoints(); }
// The objectives go with the units; the last step reports the events.
void checkObjectiveTracksOutsideMap() { checkEventsOnMap(); }

void setMapBoundaries()
{
    int width = mapMaxColumn + 1;
    int height = mapMaxRow + 1;
    // A script that never answers Done or Cancel would be asked forever; so many rounds count as
    // Cancel.
    for (int round = 0; round < 1000; ++round) {
        const std::vector<std::string> captions{"X boundary: " + std::to_string(width),
                                                "Y boundary: " + std::to_string(height), "Done", "Cancel"};
        switch (playerPrompts().askChoice("Map Boundaries", "Which map|boundary do you|wish to change?",
                                          {captions[0], captions[1], captions[2], captions[3]})) {
        case 1:
            width = playerPrompts().askNumber("X boundary", "Please enter a new boundary limit (20,300).", width, 20, 700);
            continue;
        case 2:
            height = playerPrompts().askNumber("Y boundary", "Please enter a new boundary limit (20,300).", height, 20, 700);
            continue;
        case 3:
            setMapSize(width - 1, height - 1);
            updateMapScrollRange();
            mapScrollOrigin = MapHex{mapScrollRange.column / 2, mapScrollRange.row / 2};
            setupWeatherZones();
            cleanUpOffMap();
            drawMapView(kRedrawAll);
            if (screenLayout.screenLayoutReady != 0)
                redrawMicroviewViewRect();
            presentScreen(true, false);
            return;
        default:
            return;
        }
    }
}
