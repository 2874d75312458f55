// The sound device and its stream slots, empty until sound is played.
#include "platform/sound_slots.h"

constinit SoundDevice* soundDevice = nullptr;

std::array<SoundSlot, kEffectSlots>& effectSlots()
{
    static std::array<SoundSlot, kEffectSlots> slots;
    return slots;
}

std::array<SoundSlot, kMusicSlots>& musicSlots()
{
    static std::array<SoundSlot, kMusicSlots> slots;
    return slots;
}
