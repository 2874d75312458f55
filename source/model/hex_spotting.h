// What each force knows of each hex: the spotting marks the map stores and the questions the
// game asks of them. The rules that set the marks live with the spotting passes.
#pragma once

#include <cstdint>

// Hex byte 40: a force detects (0x04 / 0x08) or identifies (0x01 / 0x02) the hex.
constexpr std::uint8_t kSpotDetect[2] = {0x04, 0x08};
constexpr std::uint8_t kSpotIdentify[2] = {0x01, 0x02};
constexpr std::uint8_t kSpotFull[2] = {0x05, 0x0A};
constexpr std::uint8_t kSpotAll = 0x0F;

// Fog of war is on: the option is set and the advanced rules are not off.
bool fogOfWarApplies();

// The force detects the hex; true outside play, after the game ended, or off the map.
bool hexSpottedState(int column, int row, int force);
// The force identifies the hex (sees its units); also true without fog of war.
bool hexIdentifiedBySide(int column, int row, int force);
// Whether the side sees the hex under fog of war: the detection of hexSpottedState.
bool isHexVisibleToSide(int column, int row, int side);
