// The families of pictures the generator draws, each by one function over a sheet; the layout
// table in source/graphics names the family of every file.
#pragma once

#include <span>
#include <string_view>

#include "art_canvas.h"

using DrawSheet = void (*)(ArtSheet& sheet);

struct ArtFamily {
    std::string_view name;
    DrawSheet draw;
};

std::span<const ArtFamily> artFamilies();
// Null for a family the generator cannot draw.
const ArtFamily* findArtFamily(std::string_view name);

void drawTerrainSheet(ArtSheet& sheet);
void drawForestSheet(ArtSheet& sheet);
void drawUrbanSheet(ArtSheet& sheet);
void drawWaterSheet(ArtSheet& sheet);
void drawLineSheet(ArtSheet& sheet);
void drawTilesMisc(ArtSheet& sheet);
void drawHexMarks(ArtSheet& sheet);
void drawMapSymbols(ArtSheet& sheet);
void drawMicrotiles(ArtSheet& sheet);
void drawTerrainPicture(ArtSheet& sheet);
void drawBackground(ArtSheet& sheet);
void drawFrames(ArtSheet& sheet);
void drawButtonFaces(ArtSheet& sheet);
void drawBitmapFont(ArtSheet& sheet);
void drawUnitViews(ArtSheet& sheet);
void drawCounterSheet(ArtSheet& sheet);
void drawFlagSheet(ArtSheet& sheet);
void drawEquipmentSheet(ArtSheet& sheet);
void drawFigureSheet(ArtSheet& sheet);
