// Decoding a whole sound file to samples through the sound library the game plays with: the
// check that a sound we ship (or a player's replacement) is one the game can play.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1 … 1
};

// The file's sound at the output's rate and channel count (the library's own output when sound
// is open, else a mono 22050 Hz output opened for the call). None when the file is missing, not a
// sound, or no output can be opened.
std::optional<DecodedSound> decodeSoundFile(const std::string& path);

}  // namespace platform
