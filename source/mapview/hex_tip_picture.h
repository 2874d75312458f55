// The tooltip's picture of one hex, in one of two styles: its box of the map back buffer enlarged,
// or its large terrain picture.
#pragma once

#include "platform/surface.h"

#include <memory>

inline constexpr int kHexTipZoom = 2;

// The hex's picture box as the map back buffer holds it now, kHexTipZoom times larger; null while
// there is no back buffer or the box lies outside it.
std::shared_ptr<platform::Surface> hexTipPicture(int column, int row);

// The hex's large terrain picture (152 x 102): the base, and the forests and towns over it unless
// the base is water; null off the map.
std::shared_ptr<platform::Surface> hexTerrainTipPicture(int column, int row);
// The style the "MacroTerrain" display option chooses: the terrain picture while it is on, else
// the map's own box.
std::shared_ptr<platform::Surface> tooltipHexPicture(int column, int row);
