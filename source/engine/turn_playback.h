// The playback records of a phase played by e-mail: what the other player replays.
#pragma once

#include <cstdint>

#include "model/playback_records.h"

enum PlaybackKind : int {
    kPlaybackStanding = 0,
    kPlaybackMove = 1,
    kPlaybackUndo = 13,
    kPlaybackTurnEnd = 14,
    kPlaybackGameOver = 15,
    kPlaybackEnd = 16,
    kPlaybackPositionsEnd = 17,
};

// No more than this many records a phase (the buffer keeps room for the end mark).
constexpr int kPlaybackRecordLimit = 99999;

// Appends one record (only in play by e-mail and below the limit); the next record's kind
// becomes the end mark.
void recordPlaybackEvent(int kind, int unit, int fromMarks, int fromColumn, int fromRow, int toMarks, int toColumn,
                         int toRow, int sound, int otherUnit);
// A record with no unit, no hexes and no sound.
void recordPlaybackMark(int kind);
// A new recording for the side to move: its start record and the positions the opponent sees.
void startPlaybackRecording();
// Replays the other side's recorded phase in the replay dialog (PlaybackReplay drives it), on
// the live tables, then puts the game back as it was.
void startReplay();
