// The sound effect and background track names.
#include "graphics/sound_names.h"

namespace {

// Keeps the sound names in three constant tables and hands each out as a span over the table
// itself, without copying. The tables have static storage, so the spans stay valid while the
// program runs, and each span takes its length from its array.
constexpr std::string_view kEffects[] = {
    "click",       "multifire hvy", "anti-aircraft multifire", "explosion1",   "explosion2", "explosion3",
    "explosion4",  "fire2",         "nuke",                    "railrd repair", "teletype",  "errorbuzz",
    "advance",     "retreat",       "airplanes2",              "jet_fighter",  "jet_med",    "airplane med",
    "foot1",       "foot2",         "truck1",                  "truck2",       "troops_truck", "navalmv5",
    "railmv1",     "Helicopter",
};

// Index and number agree: entry 3 is "music3". Insert a name only at the end to keep this.
constexpr std::string_view kMusic[] = {"music0", "music1", "music2",  "music3",  "music4",  "music5",  "music6",
                                       "music7", "music8", "music9", "music10", "music11", "music12", "music13"};
constexpr std::string_view kBattleNoise[] = {"rumble0", "rumble1", "rumble2", "rumble3", "rumble4", "rumble5"};

}  // namespace

std::span<const std::string_view> soundEffectNames() { return kEffects; }
std::span<const std::string_view> musicTrackNames() { return kMusic; }
std::span<const std::string_view> battleNoiseTrackNames() { return kBattleNoise; }
