// The playback records of the current turn, replayed to the other side and kept in saved games;
// turn_playback records and replays them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPlaybackRecordCount = 100000;

// One recorded event, 24 bytes.
struct PlaybackRecord {
    std::uint8_t code;
    std::uint8_t padding1[3];
    std::int32_t unit;       // unit index; 20,000 none
    std::uint8_t terrain;
    std::uint8_t byte9;
    std::int16_t column;
    std::int16_t row;
    std::uint8_t value;
    std::uint8_t padding15;
    std::int16_t column2;
    std::int16_t row2;
    std::int32_t unit2;      // unit index; 20,000 none
};
static_assert(sizeof(PlaybackRecord) == 24);
static_assert(offsetof(PlaybackRecord, unit) == 4);
static_assert(offsetof(PlaybackRecord, column) == 10);
static_assert(offsetof(PlaybackRecord, value) == 14);
static_assert(offsetof(PlaybackRecord, column2) == 16);
static_assert(offsetof(PlaybackRecord, unit2) == 20);

extern PlaybackRecord playbackRecords[kPlaybackRecordCount];
// Records in use.
extern std::int32_t playbackRecordCount;
