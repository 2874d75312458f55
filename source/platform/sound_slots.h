// The sound device and the slots that hold open sound streams: 500 effect slots, each remembering
// the file it was opened from, and two music slots.
#pragma once

#include <array>
#include <string>

struct SoundDevice;
struct SoundStream;

constexpr int kEffectSlots = 500;
constexpr int kMusicSlots = 2;

struct SoundSlot {
    SoundStream* stream = nullptr;
    std::string path;  // stays set after the stream is released
};

// Null until the device is opened (never, while sound is off).
extern SoundDevice* soundDevice;
std::array<SoundSlot, kEffectSlots>& effectSlots();
std::array<SoundSlot, kMusicSlots>& musicSlots();
