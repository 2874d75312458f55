// The composed counter sheets: one sheet of the 128 unit symbols per colour scheme in use and per
// counter size, and one sheet of counter numbers with a band per scheme, made once per graphics
// load from the counter masters and the scenario's colour sets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/counter_colours.h"
#include "graphics/d3_picture_names.h"
#include "graphics/uber_bitmap.h"
#include "platform/surface.h"

struct UnitColorSet;

// The numbers sheet: a band per colour scheme; its variants by view slot 5, 0 and 1.
extern UberBitmap counterNumbers;

// For each colour scheme, whether a unit of either force has it (none on the entry screen). One pass
// over the units serves every scheme: a pass per scheme was a sixth of the start-up.
std::vector<bool> colourSchemesInUse();

// Masters smaller than the sheet are read with their coordinates taken modulo their own size.
// Where the mask's red byte is set: the background's colour overlay-blended with `rrggbb`.
void colourizeCounterLayer(platform::Surface& destination, const platform::Surface& mask,
                           const platform::Surface& background, std::uint32_t rrggbb);
// The unit symbols laid over the sheet in `rrggbb` by the symbols' alpha.
void overlayCounter(platform::Surface& destination, const platform::Surface& units, std::uint32_t rrggbb);
// The four counter masters of one size read once for all colour schemes: per pixel of the units
// master, the layer that colours it (the inside mask over the outside mask, each wrapped to the
// sheet's size), the background under it and the symbol's alpha.
struct CounterSheetMasters {
    static constexpr std::uint64_t kNoLayer = 0;
    static constexpr std::uint64_t kOutsideLayer = 1;
    static constexpr std::uint64_t kInsideLayer = 2;
    int width = 0;
    int height = 0;
    std::vector<std::uint64_t> pixels;  // background pixel | symbol alpha << 32 | layer << 40
};
CounterSheetMasters prepareCounterSheetMasters(const platform::Surface& outside, const platform::Surface& inside,
                                               const platform::Surface& background, const platform::Surface& units);
// The counter sheet of one colour scheme into `destination` (the masters' size): what a clear to
// 0, the outside and inside layers and the symbols leave, in one pass.
void composeCounterSheet(platform::Surface& destination, const CounterSheetMasters& masters,
                         const UnitColorSet& colours);
// The numbers sheet of a source numbers picture: 110 bands; red-bearing pixels scaled so that a
// channel of 119 gives the scheme's numbers colour. Made in `old` when that picture has the size
// and nothing else holds it (every pixel is written again).
bool cloneNumbers(const UberBitmap& source, std::shared_ptr<platform::Surface> old = nullptr);

// Rebuilds the counter sheets (all schemes, or the ones in use) and selects the view's variant.
void regenerateCounterBitmaps(bool allSchemes, int viewMode);
// Selects the counter variants of a view mode.
void resetCounterBitmaps(int viewMode);
void selectCounterVariant(int viewMode);
void buildCounterSheets(bool allSchemes);
void regenerateCounterNumbers();
// The 3d equipment atlas of each force: every 3d figure the force's units show, one below the
// other in a 900-pixel-wide picture with its mask; a figure holds six frames side by side.
inline constexpr int kD3AtlasWidth = 900;
inline constexpr int kD3AtlasHeight = 7200;
extern UberBitmap d3EquipmentAtlases[2];
// Where a figure lies in its force's atlas; top == kD3AtlasHeight for a figure not loaded.
struct D3AtlasEntry {
    int frameWidth = 0;
    int top = kD3AtlasHeight;
    int height = 0;
    bool operator==(const D3AtlasEntry&) const = default;
};
extern D3AtlasEntry d3AtlasEntries[2][kD3PictureCount];
// The tint letter of a force's figures ("g", "o", "t", "y"); a stored tint outside 0..3 is grey.
char d3TintLetter(int force);
// Builds the 3d equipment atlas of a force (0 or 1) into its picture.
void build3dEquipmentAtlas(int force);
