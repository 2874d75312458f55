// The playback records of the current turn.
#include "model/playback_records.h"

PlaybackRecord playbackRecords[kPlaybackRecordCount];
std::int32_t playbackRecordCount = 0;
