// The table of families and their drawing functions.
#include "art_families.h"

#include <algorithm>

namespace {

// Ties each family name to the function that draws it, so that a name found in the layout table
// can be turned into drawing code by one lookup. A new family needs a row here as well as its
// function.
constexpr ArtFamily kFamilies[] = {
    {"terrain", drawTerrainSheet},
    {"forest", drawForestSheet},
    {"urban", drawUrbanSheet},
    {"water", drawWaterSheet},
    {"lines", drawLineSheet},
    {"tiles_misc", drawTilesMisc},
    {"marks", drawHexMarks},
    {"symbols", drawMapSymbols},
    {"microtiles", drawMicrotiles},
    {"terrain_pictures", drawTerrainPicture},
    {"backgrounds", drawBackground},
    {"frames", drawFrames},
    {"buttons", drawButtonFaces},
    {"fonts", drawBitmapFont},
    {"unit_views", drawUnitViews},
    {"counters", drawCounterSheet}, {"flags", drawFlagSheet}, {"equipment", drawEquipmentSheet}, {"figures", drawFigureSheet},
};

}  // namespace

std::span<const ArtFamily> artFamilies() { return kFamilies; }

// Matches the exact name, case included. The result points into the static table, so it stays
// valid for the whole run.
const ArtFamily* findArtFamily(std::string_view name)
{
    const auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                 [&](const ArtFamily& f) { return f.name == name; });
    return it == std::end(kFamilies) ? nullptr : &*it;
}
