// The replay of the other side's recorded phase.
#include "engine/playback_replay.h"

#include <algorithm>
#include <cstdio>

#include "model/hex_ownership.h"
#include "engine/turn_playback.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Replays a recorded phase on the live map tables for one watching side. Rewinding rebuilds the
// starting stacks from the records before the positions-end mark; stepping then applies each later
// record to the hex heads, side marks and ownership and writes a numbered text for it. Going back
// is done by rewinding and replaying silently. first_ and next_ are indices into playbackRecords,
// and rewind() has to come before the first step, because it moves them past the starting
// positions.
constexpr std::uint8_t kBothDetect = 0x0C;
constexpr std::uint8_t kBothIdentify = 0x03;

// The records come from the other player's file: every unit and hex is checked before use.
CUnitType* recordUnit(std::int32_t index)
{
    return index >= 0 && index < kUnitCount ? unitAt(index) : nullptr;
}

// Puts `unit` on top of the hex, or empties the hex for nullptr, and replaces only the low four
// side marks: 0xA5 with marks 0x3C becomes 0xAC.
void setHexHead(int column, int row, const CUnitType* unit, int marks)
{
    if (!isOnMap(column, row))
        return;
    hexUnitHead[hexIndex(column, row)] = static_cast<std::int16_t>(unit != nullptr ? getUnitIndex(unit) : kNoUnit);
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    tile.sideMarks = static_cast<std::uint8_t>((tile.sideMarks & 0xF0) | (marks & 0x0F));
}

}  // namespace

PlaybackReplay::PlaybackReplay(int watchingSide) : watchingSide_(watchingSide == 1 ? 1 : 0) {}

int PlaybackReplay::storedCount() const
{
    return std::clamp<int>(playbackRecordCount, 0, kPlaybackRecordCount);
}

bool PlaybackReplay::atEnd() const
{
    // The bounds test comes first so that no record past the stored count is read. An end record
    // stops the replay even if more records are counted behind it.
    return next_ >= storedCount() || playbackRecords[next_].code == kPlaybackEnd;
}

int PlaybackReplay::delayAfterKind(int kind)
{
    switch (kind) {
    case 0: return 0;
    case 1: return 200;
    case 2: case 3: case 4: case 5: case 8: return 1000;
    // Exits, evaporations, interceptions, engagements and the markers from 13 up get this half
    // second.
    default: return 500;
    }
}

void PlaybackReplay::rewind()
{
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            hexUnitHead[hexIndex(column, row)] = kNoUnit;
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            // Sets bits 2 and 3, clears bits 0 and 1 and keeps the upper four: 0x53 becomes 0x5C.
            tile.sideMarks = static_cast<std::uint8_t>((tile.sideMarks | kBothDetect) & ~kBothIdentify);
        }
    }
    const int count = storedCount();
    // The positions start at record 1; record 0 is not read here.
    int index = 1;
    for (; index < count && playbackRecords[index].code != kPlaybackPositionsEnd; ++index) {
        const PlaybackRecord& record = playbackRecords[index];
        CUnitType* unit = recordUnit(record.unit);
        if (unit == nullptr || !isOnMap(record.column, record.row))
            continue;
        hexUnitHead[hexIndex(record.column, record.row)] = static_cast<std::int16_t>(getUnitIndex(unit));
        updateHexOwnership(record.column, record.row, unitForce(unit), false);
    }
    // Steps over the mark itself. Without a mark the loop ends at the count, and the minimum keeps
    // first_ there, so atEnd() holds at once.
    first_ = std::min(index + 1, count);
    next_ = first_;
    texts_.clear();
    gameHost().redraw(RedrawRequest::Screen);
    if (gameHost().isMapScreenUp()) {
        char line[160];
        std::snprintf(line, sizeof line, "%d%s %s%d%%", count - first_, " events ready for playback.",
                      "Playback record usage:", count * 100 / kPlaybackRecordCount);
        gameHost().showStatusLine(1, line);
    }
}

bool PlaybackReplay::isVisible(int index) const
{
    const PlaybackRecord& record = playbackRecords[index];
    switch (record.code) {
    case 1: case 2: case 6: case 7: case 10: {
        // Each side has one detect bit and one identify bit: 0x05 for side 0, 0x0A for side 1. For
        // a move, byte9 holds the marks of the hex it leaves and value those of the hex it enters,
        // so seeing either end is enough.
        const std::uint8_t mask = watchingSide_ == 0 ? 0x05 : 0x0A;
        return ((record.byte9 | record.value) & mask) != 0;
    }
    default:
        return true;
    }
}

bool PlaybackReplay::playRecord(int index, bool shown)
{
    const PlaybackRecord& record = playbackRecords[index];
    lastKind_ = record.code;
    CUnitType* unit = recordUnit(record.unit);
    const bool visible = isVisible(index);
    const std::uint8_t mask = watchingSide_ == 0 ? 0x05 : 0x0A;
    // The actor: the unit by its full name where the watcher sees it, else its force or "Enemy unit".
    const int actingForce = unit != nullptr ? unitForce(unit) : 1 - watchingSide_;
    std::string actor = std::string(forceName(actingForce));
    // Only value decides the name, although visibility also counts byte9: a move seen just where
    // it started is visible but reads "Enemy unit".
    if (unit != nullptr)
        actor = (record.value & mask) != 0 ? getUnitFullName(unit) : "Enemy unit";
    const std::string number = std::to_string(index - first_ + 1);
    const std::string location = locationText(record.column2, record.row2);
    std::string text;
    switch (record.code) {
    case 1:
    case 2:
        text = number + " - " + actor + (record.code == 1 ? " moves" : " retreats") + (visible ? "." : " (not visible).");
        if (unit != nullptr) {
            // unit2 is the unit left on top of the hex that was vacated, if any. The map changes
            // even for silent or invisible records, since later records build on this state.
            setHexHead(record.column, record.row, recordUnit(record.unit2), record.byte9);
            setHexHead(record.column2, record.row2, unit, record.value);
            if (isOnMap(record.column2, record.row2))
                updateHexOwnership(record.column2, record.row2, unitForce(unit), false);
        }
        if (shown && visible && record.code == 2)
            gameHost().playSound("retreat", 0.0f);
        break;
    case 3:
        text = number + " - " + std::string(forceName(actingForce)) + " attack location " + location + ".";
        if (shown)
            gameHost().playSound("multifire hvy", 0.0f);
        break;
    case 4:
        text = number + " - " + std::string(forceName(actingForce)) + " bombard location " + location + ".";
        break;
    case 5:
        text = number + " - " + std::string(forceName(actingForce)) + " successfully defend location " + location + ".";
        break;
    case 6:
    case 7:
        text = number + " - " + actor + (record.code == 6 ? " exits." : " evaporates.");
        // The hex passes to unit2, or becomes empty if that index is out of range. Unlike a move,
        // this leaves the side marks as they are.
        if (isOnMap(record.column, record.row))
            hexUnitHead[hexIndex(record.column, record.row)] =
                static_cast<std::int16_t>(recordUnit(record.unit2) != nullptr ? record.unit2 : kNoUnit);
        break;
    case 8:
        text = number + " - " + std::string(forceName(actingForce)) + " airstrike on " + location + ".";
        break;
    case 9:
        text = number + " - " + std::string(forceName(actingForce)) + " aircraft intercept at " + location + ".";
        break;
    case 10:
        text = number + " - " + actor + " is engaged.";
        if (shown)
            gameHost().playSound("multifire hvy", 0.0f);
        break;
    case 13:
        text = number + " - Your opponent used an \"undo\" at this point.";
        if (shown)
            gameHost().playSound("errorbuzz", 0.0f);
        break;
    case 14: text = number + " - End of turn."; break;
    case 15: text = number + " - End of scenario."; break;
    case 16: text = number + " - End of playback."; break;
    default: break;
    }
    // A move the watcher cannot see still gets its line in the list; only the redraw of its hex is
    // held back.
    if (shown && !text.empty()) {
        texts_.push_back(text);
        if (gameHost().isMapScreenUp())
            gameHost().showStatusLine(1, text);
        if (visible && isOnMap(record.column2, record.row2))
            gameHost().redrawHex(record.column2, record.row2);
    }
    return visible;
}

bool PlaybackReplay::stepForward()
{
    while (!atEnd()) {
        // Invisible records are used up on the way, so one step may pass several of them.
        const int index = next_++;
        if (playRecord(index, true))
            return true;
    }
    return false;
}

void PlaybackReplay::stepBack()
{
    const int current = next_;
    // Replay silently up to the event before the current one, noting the last visible event.
    rewind();
    int lastVisible = -1;
    // The current event is record current - 1, so the pass stops short of it. With next_ at 12 it
    // plays up to record 10; if 10 is invisible and 9 visible, 9 becomes the target.
    while (next_ < current - 1 && !atEnd()) {
        const int index = next_++;
        if (playRecord(index, false))
            lastVisible = index;
    }
    // The silent pass may have run beyond the target, so the map is rebuilt once more to the state
    // just before it.
    rewind();
    if (lastVisible < 0)
        return;
    while (next_ < lastVisible && !atEnd())
        playRecord(next_++, false);
    playRecord(next_++, true);
}
