// The tooltip's picture of one hex: its box of the map back buffer, enlarged.
#pragma once

#include "platform/surface.h"

#include <memory>

inline constexpr int kHexTipZoom = 2;

// The hex's picture box as the map back buffer holds it now, kHexTipZoom times larger; null while
// there is no back buffer or the box lies outside it.
std::shared_ptr<platform::Surface> hexTipPicture(int column, int row);
