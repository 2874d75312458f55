// The playback records of the current turn.
#include "engine/playback_records.h"

PlaybackRecord playbackRecords[kPlaybackRecordCount];
std::int32_t playbackRecordCount = 0;
