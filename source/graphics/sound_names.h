// The names of the sound effects the program plays and of its background tracks: the files are
// "<name>.ogg" in the "Sound" folder. Shared by the code that plays them, the sound generator and
// the tests.
#pragma once

#include <span>
#include <string_view>

std::span<const std::string_view> soundEffectNames();
// Background tracks: music (not shipped: a missing track is skipped), battle noise, the entry
// screen's theme and the about box's track.
std::span<const std::string_view> musicTrackNames();
std::span<const std::string_view> battleNoiseTrackNames();
inline constexpr std::string_view kMainThemeTrack = "Main Theme";
inline constexpr std::string_view kCreditsTrack = "credits";
