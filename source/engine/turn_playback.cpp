// The playback records of a phase played by e-mail: what the other player replays.
#include "engine/turn_playback.h"

#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

void recordPlaybackEvent(int kind, int unit, int fromMarks, int fromColumn, int fromRow, int toMarks, int toColumn,
                         int toRow, int sound, int otherUnit)
{
    if (playMode != 'y' || playbackRecordCount < 0 || playbackRecordCount >= kPlaybackRecordLimit)
        return;
    // The stored fields: code the kind, terrain the sound, byte9 and value the marks of the two
    // hexes after the event, unit2 the unit heading the source hex afterwards.
    PlaybackRecord& record = playbackRecords[playbackRecordCount];
    record.code = static_cast<std::uint8_t>(kind);
    record.unit = unit >= 0 && unit < kUnitCount ? unit : kNoUnit;
    record.terrain = static_cast<std::uint8_t>(sound);
    record.byte9 = static_cast<std::uint8_t>(fromMarks);
    record.column = static_cast<std::int16_t>(fromColumn);
    record.row = static_cast<std::int16_t>(fromRow);
    record.value = static_cast<std::uint8_t>(toMarks);
    record.column2 = static_cast<std::int16_t>(toColumn);
    record.row2 = static_cast<std::int16_t>(toRow);
    record.unit2 = otherUnit >= 0 && otherUnit < kUnitCount ? otherUnit : kNoUnit;
    ++playbackRecordCount;
    playbackRecords[playbackRecordCount].code = kPlaybackEnd;
}

void recordPlaybackMark(int kind)
{
    recordPlaybackEvent(kind, kNoUnit, 0, kOffMap, kOffMap, 0, kOffMap, kOffMap, 99, kNoUnit);
}

void startPlaybackRecording()
{
    if (playMode != 'y' || scenarioVariables.scenarioIsOver != 0)
        return;
    playbackRecordCount = 0;
    playbackRecords[0].code = kPlaybackEnd;
    recordPlaybackMark(11 + currentSide);
    // The opponent's marks: what the other force sees of the hex.
    const std::uint8_t seen = currentSide == 1 ? 0x05 : 0x0A;
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            const CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
            if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            if (isGameInPlay() && (tile.sideMarks & seen) == 0)
                continue;
            const int marks = tile.sideMarks & 0x0F;
            recordPlaybackEvent(kPlaybackStanding, getUnitIndex(unit), marks, column, row, marks, column, row, 99,
                                kNoUnit);
        }
    }
    recordPlaybackMark(kPlaybackPositionsEnd);
}

void startReplay()
{
    const int side = currentSide;
    saveUndoSnapshot();
    undoAvailable = 0;
    const int stateBefore = programState;
    programState = kStateReplay;
    // The dialog plays on the live tables (PlaybackReplay); the snapshot puts the game back.
    gameHost().showGameDialog(GameDialog::Replay, side);
    programState = stateBefore;
    undoLastAction(false);
    currentSide = side;
}
