// The one level of undo: a copy of the whole mutable game state taken before an undoable action.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/written_pages.h"

// Copies the state into the snapshot buffers and sets undoAvailable.
void saveUndoSnapshot();
// Copies the snapshot back. The interactive form is the Undo command: it refuses when no
// snapshot is valid and records the undo for the replay. The silent form restores in any case.
void undoLastAction(bool interactive);
// On (the default), a snapshot or undo copies only the pages of the blocks written since the last
// one, when the system can report them, and everything otherwise; off, always everything. The
// bytes copied are the same either way.
void setUndoWriteTracking(bool on);
// Whether written pages are being reported now (from the first snapshot on).
bool undoWriteTrackingActive();
// The bytes a whole snapshot copies (the eight blocks, not the single values).
std::size_t undoSnapshotBytes();
// Before a write over the whole of a large table (the map cleared or shifted): its pages count as
// written at once, so the next snapshot copies them, without the cost of noticing each first write.
void announceWholeTableWrite(const void* begin, std::size_t bytes);

// One flag per objective track of the formation table, at (force * kFormationsPerForce +
// formation) * kObjectiveTracks + track: whether the track may hold a point now. A track whose
// pages were not written since the last snapshot holds what the snapshot's copy holds, and which
// tracks of the copy are empty is kept with it, so a caller looking over every track reads only
// the flagged ones. False, and nothing known, when written pages are not being reported: then
// every track must be read.
bool objectiveTracksToLookOver(std::vector<std::uint8_t>& lookOver);

// The watched pages under the range written since the last snapshot or undo (left reported), and
// the round they belong to: every page outside the runs holds what it held at any earlier look of
// the same round. The unit table, the stack heads and the equipment table are among the watched
// ranges. False, and nothing known, when written pages are not being reported.
bool pagesWrittenThisRound(const void* begin, std::size_t bytes, std::vector<PageRun>& runs, std::uint64_t& round);
