// A window's placement (state, normal position and size) and its 44-byte stored form.
#pragma once

#include "platform/window_types.h"

#include <array>
#include <cstdint>

namespace platform {

// Show commands of a placement, as stored.
inline constexpr std::uint32_t placementShowNormal = 1;
inline constexpr std::uint32_t placementShowMinimized = 2;
inline constexpr std::uint32_t placementShowMaximized = 3;

// The placement record. Stored raw in the preferences file, so its layout is a file format:
//
// | field        | offset | width | meaning                                   |
// |--------------|--------|-------|-------------------------------------------|
// | length       | 0      | 4     | always 44                                 |
// | flags        | 4      | 4     | 0                                         |
// | showCmd      | 8      | 4     | 1 normal, 2 minimised, 3 maximised        |
// | minPosition  | 12     | 8     | x, y of the minimised window (unused: -1) |
// | maxPosition  | 20     | 8     | x, y of the maximised window (unused: -1) |
// | normalRect   | 28     | 16    | left, top, right, bottom of the frame     |
//
// All fields little-endian; positions and rectangle signed.
struct WindowPlacement {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = placementShowNormal;
    WindowPoint minPosition{-1, -1};
    WindowPoint maxPosition{-1, -1};
    WindowRect normalRect;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

inline constexpr std::size_t windowPlacementSize = 44;

std::array<std::uint8_t, windowPlacementSize> serializePlacement(const WindowPlacement& placement);
// False when the bytes are not a sound placement (wrong length field, unknown show command, an
// empty or absurd rectangle); `out` is then untouched.
bool parsePlacement(const std::uint8_t* bytes, std::size_t size, WindowPlacement& out);

// The window's current placement; false for an unknown window.
bool getWindowPlacement(WindowHandle window, WindowPlacement& out);
// Moves and sizes the window to the normal rectangle (kept on a screen) and shows it in the
// stored state. False for an unknown window or an unsound placement.
bool setWindowPlacement(WindowHandle window, const WindowPlacement& placement);

}  // namespace platform
