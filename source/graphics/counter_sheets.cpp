// Counter sheets composed per colour scheme, and the numbers sheet.
#include "graphics/counter_sheets.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "equipment/equipment_record.h"
#include "files/data_file_lookup.h"
#include "graphics/bitmap_cache.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/unit_art_layouts.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"

// Builds the tinted counter sheets, the numbers sheet and the atlases of 3D figures.
// buildCounterSheets loads grey masters in three sizes, packs each size once with
// prepareCounterSheetMasters, and has composeCounterSheet turn the packed pixels into one sheet
// per colour scheme; it finishes with the numbers sheet. The results sit in the saved slots of
// shared sheets, from which selectCounterVariant restores those a view needs, so building comes
// before selecting. The 3D path is separate: build3dEquipmentAtlas stacks the figures a force uses
// into one picture and records where each lies.
UberBitmap counterNumbers("CounterNumbers");

namespace {

// Positions in a bitmap's saved array, one per picture size. The masters' files for them have the
// prefixes "h_", none and "s_".
constexpr int kHugeSlot = 5;
constexpr int kLargeSlot = 0;
constexpr int kSmallSlot = 1;

int channel(std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// The overlay blend of every channel value with a colour's channels.
struct BlendTable {
    // First index 0 is red, 1 green and 2 blue; the second is the grey value to be tinted.
    std::uint8_t channels[3][256];
    explicit BlendTable(std::uint32_t rrggbb)
    {
        // For a colour channel of 200, grey 64 becomes 100 and grey 128 becomes 201, by the
        // integer arithmetic of overlayBlend.
        for (int v = 0; v < 256; ++v)
            for (int c = 0; c < 3; ++c)
                channels[c][v] = static_cast<std::uint8_t>(overlayBlend(v, channel(rrggbb, 16 - 8 * c)));
    }
    platform::Pixel operator()(platform::Pixel b) const
    {
        // The background's alpha byte passes through unchanged; only the three colour channels go
        // through the table.
        return (b & 0xFF000000u) | static_cast<platform::Pixel>(channels[0][channel(b, 16)]) << 16 |
               static_cast<platform::Pixel>(channels[1][channel(b, 8)]) << 8 |
               static_cast<platform::Pixel>(channels[2][channel(b, 0)]);
    }
};

// A symbol pixel of alpha `a` laid over `d` in the colour's channels r, g, b.
platform::Pixel overlaySymbolPixel(platform::Pixel d, int a, std::uint32_t rrggbb)
{
    // A solid symbol replaces the colour outright, with no need to mix. The pixel below still
    // supplies the alpha byte, here and in the mix.
    if (a == 255)
        return (d & 0xFF000000u) | (rrggbb & 0x00FFFFFFu);
    // With alpha 51 the weights are 51 and 204, so a symbol channel of 200 over 100 gives (10200 +
    // 20400) / 255 = 120.
    const int keep = 255 - a;
    return (d & 0xFF000000u) |
           static_cast<platform::Pixel>((channel(rrggbb, 16) * a + channel(d, 16) * keep) / 255) << 16 |
           static_cast<platform::Pixel>((channel(rrggbb, 8) * a + channel(d, 8) * keep) / 255) << 8 |
           static_cast<platform::Pixel>((channel(rrggbb, 0) * a + channel(d, 0) * keep) / 255);
}

const UnitColorSet& schemeColours(int scheme)
{
    // A scheme outside the table takes the colours of scheme 0, so the index stays in range.
    return unitColorSets[scheme >= 0 && scheme < kUnitColorSetCount ? scheme : 0];
}

void reloadCombatViewStuff()
{
    if (combatViewStuffBitmap.hasImage())
        combatViewStuffBitmap.current = UberBitmapImage{};
    combatViewStuffBitmap.Make(combatViewStuffBitmap.baseName(), "");
}

// A picture of the size for a sheet: the one the sheet held before when nothing else holds it
// (every pixel is written again), else a new one.
std::shared_ptr<platform::Surface> sheetCanvas(std::shared_ptr<platform::Surface> old, int width, int height)
{
    // A use count of 1 means this parameter is the sole owner. Callers must therefore move their
    // pointer in after the sheet has dropped its own references; otherwise a new picture is made
    // each time.
    if (old != nullptr && old.use_count() == 1 && !old->isMask() && old->width() == width && old->height() == height)
        return old;
    return std::make_shared<platform::Surface>(width, height);
}

// The sheet of one scheme from the prepared masters of its size; empty while a master is.
void compose(UberBitmap& sheet, int slot, const UberBitmap& units, const CounterSheetMasters* masters, int scheme,
             std::shared_ptr<platform::Surface> old)
{
    sheet.current.hasAlpha = true;
    sheet.current.iconSet = slot;
    // Without masters the sheet gets no new picture, but its size and slot are still recorded
    // below.
    if (masters != nullptr) {
        auto canvas = sheetCanvas(std::move(old), masters->width, masters->height);
        if (!canvas->isNull()) {
            composeCounterSheet(*canvas, *masters, schemeColours(scheme));
            sheet.current.image = canvas;
        }
    }
    // The size comes from the units master's current variant, so the caller must have switched the
    // masters to this slot first.
    sheet.current.width = units.current.width;
    sheet.current.height = units.current.height;
    sheet.trace("Clone");
    // Stored in the slot so that a later Restore can bring this size back after another one has
    // become current.
    sheet.saved[slot] = sheet.current;
    // Registered so that releasing the graphics releases the composed sheets as well.
    registerBitmap(sheet);
}

}  // namespace

std::vector<bool> colourSchemesInUse()
{
    std::vector<bool> inUse(kCounterColourCount, false);
    // On the entry screen the unit table is not consulted and no scheme counts as used.
    if (programState == kStateEntryScreen)
        return inUse;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = &unitTable[i];
        // A scheme past the sheets (a hostile file's icon) names no sheet.
        const int scheme = unit->iconId / 128;
        // Each scheme covers 128 icon ids, so id 300 belongs to scheme 2. The range test guards
        // the index, and schemes already found skip the validity test.
        if (scheme >= 0 && scheme < kCounterColourCount && !inUse[static_cast<std::size_t>(scheme)] && isValidUnit(unit))
            inUse[static_cast<std::size_t>(scheme)] = true;
    }
    return inUse;
}

// Writes the tinted background where the mask's red channel is not 0 and leaves other pixels as
// they are, so layers can be laid over one another. A mask or background smaller than the
// destination repeats across it.
void colourizeCounterLayer(platform::Surface& destination, const platform::Surface& mask,
                           const platform::Surface& background, std::uint32_t rrggbb)
{
    if (mask.isNull() || background.isNull() || mask.isMask() || background.isMask())
        return;
    // The blend of every channel value with the colour, once per layer rather than per pixel.
    const BlendTable blend(rrggbb);
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    const int backgroundWidth = background.width();
    const int backgroundHeight = background.height();
    const int width = destination.width();
    const int height = destination.height();
    // Only the widths matter here, because the row numbers are wrapped by the remainder in either
    // case.
    const bool wraps = maskWidth < width || backgroundWidth < width;
    for (int y = 0; y < height; ++y) {
        platform::Pixel* row = destination.row(y);
        const platform::Pixel* maskRow = mask.row(y % maskHeight);
        const platform::Pixel* backgroundRow = background.row(y % backgroundHeight);
        if (!wraps) {
            // Masters as wide as the sheet (the usual case): no column wrapping.
            for (int x = 0; x < width; ++x)
                if ((maskRow[x] & 0x00FF0000u) != 0)
                    row[x] = blend(backgroundRow[x]);
            continue;
        }
        // Mask and background have separate column counters since their widths may differ. A mask
        // 3 wide is read as 0, 1, 2, 0 and so on.
        for (int x = 0, mx = 0, bx = 0; x < width; ++x) {
            if ((maskRow[mx] & 0x00FF0000u) != 0)
                row[x] = blend(backgroundRow[bx]);
            if (++mx == maskWidth)
                mx = 0;
            if (++bx == backgroundWidth)
                bx = 0;
        }
    }
}

// Lays the symbols over what the destination already holds, so the coloured layers must be there
// first. The symbols' alpha decides the strength and their own colour is ignored; a small symbol
// picture repeats.
void overlayCounter(platform::Surface& destination, const platform::Surface& units, std::uint32_t rrggbb)
{
    if (units.isNull() || units.isMask())
        return;
    const int unitsWidth = units.width();
    const int unitsHeight = units.height();
    const int width = destination.width();
    const int height = destination.height();
    for (int y = 0; y < height; ++y) {
        platform::Pixel* row = destination.row(y);
        const platform::Pixel* unitsRow = units.row(y % unitsHeight);
        for (int x = 0, ux = 0; x < width; ++x) {
            const int a = static_cast<int>(unitsRow[ux] >> 24);
            if (a != 0)
                row[x] = overlaySymbolPixel(row[x], a, rrggbb);
            if (++ux == unitsWidth)
                ux = 0;
        }
    }
}

// Packs what each sheet pixel needs into one 64-bit word: the background pixel in bits 0 to 31,
// the symbol's alpha in bits 32 to 39 and the layer from bit 40 up. None of it depends on a
// scheme, so one result serves every colour. composeCounterSheet unpacks the same layout, and the
// two must change together.
CounterSheetMasters prepareCounterSheetMasters(const platform::Surface& outside, const platform::Surface& inside,
                                               const platform::Surface& background, const platform::Surface& units)
{
    CounterSheetMasters prepared;
    if (units.isNull())
        return prepared;
    // The units master sets the sheet's size; the masks and the background are repeated to fill
    // it.
    const int width = units.width();
    const int height = units.height();
    prepared.width = width;
    prepared.height = height;
    prepared.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A layer needs its mask and the background as colour pictures; the symbols need theirs.
    const bool backgroundUsable = !background.isNull() && !background.isMask();
    const bool outsideUsable = backgroundUsable && !outside.isNull() && !outside.isMask();
    const bool insideUsable = backgroundUsable && !inside.isNull() && !inside.isMask();
    // A units picture in mask format still gives the size, but its symbols count as fully
    // transparent.
    const bool symbolsUsable = !units.isMask();
    std::uint64_t* out = prepared.pixels.data();
    for (int y = 0; y < height; ++y) {
        const platform::Pixel* unitsRow = symbolsUsable ? units.row(y) : nullptr;
        for (int x = 0; x < width; ++x, ++out) {
            const auto redSet = [x, y](const platform::Surface& mask) {
                return (mask.row(y % mask.height())[x % mask.width()] & 0x00FF0000u) != 0;
            };
            std::uint64_t layer = CounterSheetMasters::kNoLayer;
            // The inside mask is tested first, so it wins where both masks are set.
            if (insideUsable && redSet(inside))
                layer = CounterSheetMasters::kInsideLayer;
            else if (outsideUsable && redSet(outside))
                layer = CounterSheetMasters::kOutsideLayer;
            // Outside both masks the background is dropped, which keeps it from showing around the
            // counters.
            const platform::Pixel b = layer == CounterSheetMasters::kNoLayer
                                          ? 0
                                          : background.row(y % background.height())[x % background.width()];
            // Kept in 64 bits because it is shifted left by 32 when packed, which a 32-bit value
            // does not allow.
            const std::uint64_t a = unitsRow != nullptr ? unitsRow[x] >> 24 : 0;
            // Under a solid symbol only the layer's alpha byte survives.
            const platform::Pixel kept = a == 255 ? (b & 0xFF000000u) : b;
            *out = kept | a << 32 | layer << 40;
        }
    }
    return prepared;
}

// Unpacks one word per pixel, tints the background for its layer, then lays the symbol over it. A
// destination of another size or format is left untouched, since the words are read in step with
// its pixels.
void composeCounterSheet(platform::Surface& destination, const CounterSheetMasters& masters,
                         const UnitColorSet& colours)
{
    if (destination.isNull() || destination.isMask() || destination.width() != masters.width ||
        destination.height() != masters.height)
        return;
    // The alpha byte is cleared so that joining this colour to a pixel cannot change the pixel's
    // own alpha.
    const auto symbolColour = static_cast<std::uint32_t>(colours.foreground) & 0x00FFFFFFu;
    // The scheme's mainBackground tints the outside layer and its background tints the inside one.
    const BlendTable outsideBlend(static_cast<std::uint32_t>(colours.mainBackground));
    const BlendTable insideBlend(static_cast<std::uint32_t>(colours.background));
    const std::uint64_t* in = masters.pixels.data();
    for (int y = 0; y < masters.height; ++y) {
        platform::Pixel* row = destination.row(y);
        for (int x = 0; x < masters.width; ++x, ++in) {
            const std::uint64_t w = *in;
            const auto b = static_cast<platform::Pixel>(w);
            const int a = static_cast<int>((w >> 32) & 0xFF);
            if (a == 255) {
                // The colour bytes of b were cleared while packing, so a plain OR is enough:
                // 0xFF000000 with 0x00123456 gives 0xFF123456.
                row[x] = b | symbolColour;
                continue;
            }
            const std::uint64_t layer = w >> 40;
            platform::Pixel p = layer == CounterSheetMasters::kInsideLayer    ? insideBlend(b)
                                : layer == CounterSheetMasters::kOutsideLayer ? outsideBlend(b)
                                                                              : 0;
            if (a != 0)
                p = overlaySymbolPixel(p, a, symbolColour);
            // Empty pixels are written too, because a reused canvas still holds the picture of an
            // earlier build.
            row[x] = p;
        }
    }
}

// Stacks one tinted copy of the source per scheme, top to bottom, in the current image of
// counterNumbers. It returns false when the source has no colour picture or the sheet cannot be
// made, and the caller must then not store the result.
bool cloneNumbers(const UberBitmap& source, std::shared_ptr<platform::Surface> old)
{
    counterNumbers.deleteCurrentImage();
    const UberBitmapImage& from = source.current;
    if (from.image == nullptr || from.image->isMask()) {
        gameHost().logLine("General  :", printfText("CloneNumbers srcBitmap is null:(%08x) %s %d/%d.", 0u,
                                                    from.name.c_str(), from.width, from.height));
        return false;
    }
    const int w = from.image->width();
    const int h = from.image->height();
    // With a source 100 rows high, the numbers of scheme 3 start at row 300.
    auto sheet = sheetCanvas(std::move(old), w, kUnitColorSetCount * h);
    if (sheet->isNull())
        return false;
    const int rows = sheet->height();
    std::uint8_t scaled[3][256];  // a channel value to its value in the band's colour
    for (int r = 0; r < rows; ++r) {
        // The table changes only at the first row of a band; the band's other rows reuse it.
        if (r % h == 0) {
            // Band 0 at the top belongs to scheme 0.
            const std::uint32_t numbers = static_cast<std::uint32_t>(schemeColours(r / h).numbers);
            // Grey 119 gives the colour itself. For a colour channel of 200, 60 gives 100, 119
            // gives 200, and 238 would give 400 and is cut to 255.
            for (int c = 0; c < 3; ++c)
                for (int v = 0; v < 256; ++v)
                    scaled[c][v] = static_cast<std::uint8_t>(std::clamp(channel(numbers, 16 - 8 * c) * v / 119, 0, 255));
        }
        const platform::Pixel* in = from.image->row(r % h);
        platform::Pixel* out = sheet->row(r);
        for (int x = 0; x < w; ++x) {
            const platform::Pixel p = in[x];
            // Pixels without red are copied as they are, so black parts and empty background take
            // no tint.
            out[x] = channel(p, 16) == 0 ? p
                                         : (p & 0xFF000000u) | static_cast<platform::Pixel>(scaled[0][channel(p, 16)]) << 16 |
                                               static_cast<platform::Pixel>(scaled[1][channel(p, 8)]) << 8 |
                                               static_cast<platform::Pixel>(scaled[2][channel(p, 0)]);
        }
    }
    counterNumbers.current.image = sheet;
    counterNumbers.current.mask.reset();
    counterNumbers.current.hasAlpha = from.hasAlpha;
    counterNumbers.current.hasMask = from.hasMask;
    counterNumbers.current.width = w;
    counterNumbers.current.height = sheet->height();
    counterNumbers.current.iconSet = from.iconSet;
    counterNumbers.current.name = from.name;
    return true;
}

void selectCounterVariant(int viewMode)
{
    // View mode 5 uses the Huge sheets and every other mode the Large ones.
    const int slot = viewMode == kHugeSlot ? kHugeSlot : kLargeSlot;
    // Sheets without a picture in the slot, such as those of schemes that were not built, are
    // passed over.
    for (UberBitmap& sheet : counterSheets)
        if (sheet.saved[slot].image != nullptr)
            sheet.Restore(slot);
    // The numbers take the view mode itself as their slot, unlike the sheets above.
    counterNumbers.Restore(viewMode, true);
}

void buildCounterSheets(bool allSchemes)
{
    UberBitmap background("CounterBackground");
    UberBitmap inside("CounterInsideColorMask");
    UberBitmap outside("CounterOutsideColorMask");
    UberBitmap units("CounterUnits");
    UberBitmap* masters[] = {&background, &inside, &outside, &units};
    for (UberBitmap* m : masters) {
        // The slot is chosen before each load so that every size has its own place and
        // restoreMasters can return to it.
        m->Restore(kSmallSlot, true);
        m->Make(m->baseName(), "s_", false);
        m->Restore(kLargeSlot, true);
        m->Make(m->baseName(), "", false);
        m->Restore(kHugeSlot, true);
        m->Make(m->baseName(), "h_", false);
    }
    const auto restoreMasters = [&](int slot) {
        for (UberBitmap* m : masters)
            m->Restore(slot, true);
    };
    // The masters of each size are read once; every scheme is then one pass over them.
    const auto prepare = [&](int slot) -> std::optional<CounterSheetMasters> {
        restoreMasters(slot);
        // One missing master leaves the whole size unprepared, as the four pictures are only
        // useful together.
        for (UberBitmap* m : masters)
            if (m->current.image == nullptr)
                return std::nullopt;
        return prepareCounterSheetMasters(*outside.current.image, *inside.current.image, *background.current.image,
                                          *units.current.image);
    };
    // A scheme's sheet of a slot, made in the picture it held before when nothing else holds it.
    const auto remake = [&](UberBitmap& sheet, int slot, const std::optional<CounterSheetMasters>& prepared,
                            int scheme, std::shared_ptr<platform::Surface> old) {
        // Preparing leaves the masters at the size prepared last, so after Huge and Large they
        // stand at Large. They are switched back here because compose copies the units master's
        // size.
        restoreMasters(slot);
        sheet.Restore(slot, true);
        compose(sheet, slot, units, prepared ? &*prepared : nullptr, scheme, std::move(old));
    };
    std::vector<bool> built(kCounterColourCount, true);
    if (!allSchemes)
        built = colourSchemesInUse();
    const std::optional<CounterSheetMasters> huge = prepare(kHugeSlot);
    const std::optional<CounterSheetMasters> large = prepare(kLargeSlot);
    for (int s = 0; s < kCounterColourCount; ++s) {
        // Schemes not being built are not disposed of either; they keep whatever sheets they had.
        if (!built[static_cast<std::size_t>(s)])
            continue;
        UberBitmap& sheet = counterSheets[s];
        // The old pictures are taken before disposeBitmaps drops the sheet's references, then
        // moved along, so that sheetCanvas can find itself the sole owner and reuse them.
        std::shared_ptr<platform::Surface> oldHuge = sheet.saved[kHugeSlot].image;
        std::shared_ptr<platform::Surface> oldLarge = sheet.saved[kLargeSlot].image;
        sheet.disposeBitmaps();
        remake(sheet, kHugeSlot, huge, s, std::move(oldHuge));
        remake(sheet, kLargeSlot, large, s, std::move(oldLarge));
    }
    // Small sheets have an array of their own, so this loop does not disturb the Huge and Large
    // sheets just made.
    const std::optional<CounterSheetMasters> small = prepare(kSmallSlot);
    for (int s = 0; s < kCounterColourCount; ++s) {
        if (!built[static_cast<std::size_t>(s)])
            continue;
        UberBitmap& sheet = smallCounterSheets[s];
        std::shared_ptr<platform::Surface> old = sheet.saved[kSmallSlot].image;
        sheet.disposeBitmaps();
        remake(sheet, kSmallSlot, small, s, std::move(old));
    }
    regenerateCounterNumbers();
    // The masters go with this call; their pictures go with them.
    for (UberBitmap* m : masters)
        m->disposeBitmaps();
}

void regenerateCounterNumbers()
{
    // The Huge and Large sheets are made again in their old pictures when nothing else holds them.
    std::shared_ptr<platform::Surface> old[kBitmapVariantCount];
    // Small is left out because its picture is scaled down from a full-size copy, so its old
    // picture would have the wrong size for the canvas.
    for (const int slot : {kHugeSlot, kLargeSlot})
        old[slot] = counterNumbers.saved[slot].image;
    counterNumbers.disposeBitmaps();
    const struct {
        int slot;
        const char* prefix;
    } bands[] = {{kHugeSlot, "h_"}, {kLargeSlot, ""}, {kSmallSlot, ""}};
    for (const auto& band : bands) {
        counterNumbers.Restore(band.slot, true);
        UberBitmap source("CounterNumbers");
        source.Make("CounterNumbers", band.prefix, false);
        // When a band fails, its slot stays without a new picture and the remaining sizes are
        // still tried.
        if (!cloneNumbers(source, std::move(old[band.slot])))
            continue;
        // Applied before the picture is scaled or stored, so the saved variant already includes
        // it.
        if (counterNumbers.current.image != nullptr)
            applyOpacityAndColour(*counterNumbers.current.image, false, 255);
        if (band.slot == kSmallSlot) {
            // Small loads the same unprefixed file as Large and is shrunk only after tinting;
            // MakeScaled is given the slot, so the manual save below is for the other two.
            counterNumbers.MakeScaled(4, kSmallSlot, true);
        } else {
            counterNumbers.current.iconSet = band.slot;
            counterNumbers.trace("Clone");
            counterNumbers.saved[band.slot] = counterNumbers.current;
        }
        source.disposeBitmaps();
    }
    registerBitmap(counterNumbers);
}

void regenerateCounterBitmaps(bool allSchemes, int viewMode)
{
    reloadCombatViewStuff();
    gameHost().logLine("Start    :", printfText("RegenerateCounterBitmaps(%d).", viewMode));
    // Building leaves the Large sheets and the Small numbers as the last ones made, so the view's
    // own variant must be selected afterwards.
    buildCounterSheets(allSchemes);
    selectCounterVariant(viewMode);
}

// Reloads the combat view picture and selects the view's variant without composing anything, so it
// relies on sheets built earlier.
void resetCounterBitmaps(int viewMode)
{
    reloadCombatViewStuff();
    gameHost().logLine("Start    :", printfText("Begin ResetCounterBitmaps(%d).", viewMode));
    selectCounterVariant(viewMode);
}

// Both arrays are indexed by force, 0 or 1. An entry is only meaningful together with the atlas of
// the same force, as it gives a place inside that picture.
UberBitmap d3EquipmentAtlases[2];
D3AtlasEntry d3AtlasEntries[2][kD3PictureCount];

char d3TintLetter(int force)
{
    // The force is checked before it is used as an index. An unknown force or a tint outside the
    // table ends up with the first letter.
    const int tint = force == 0 || force == 1 ? forceVariables.iconTints[force] : 0;
    return kD3TintLetters[static_cast<std::size_t>(tint >= 0 && tint < kD3TintCount ? tint : 0)];
}

namespace {

constexpr int kDefaultFigure = 0;
constexpr int kHeadquartersFigure = 181;

// The figures a force shows: the default and the headquarters figure, and the figure of the
// equipment in each unit's first slot. Indexes outside the name table are never used.
std::array<bool, kD3PictureCount> figuresInUse(int force)
{
    std::array<bool, kD3PictureCount> used{};
    // These two are marked whatever the units carry; build3dEquipmentAtlas needs the default one
    // as its stand-by for figures that do not fit.
    used[kDefaultFigure] = true;
    used[kHeadquartersFigure] = true;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        // Each force's units lie in one run of the table, so force 1 starts at index
        // kUnitsPerForce.
        const int type = unitTable[force * kUnitsPerForce + i].slots[0].type;
        // The type comes from unit data and is about to be an index, so values outside the
        // equipment table are skipped.
        if (type < 0 || type >= kEquipmentTypeCount)
            continue;
        const int figure = equipmentTable[type].EQUIP2;
        if (equipmentImageInRange(figure))
            used[static_cast<std::size_t>(figure)] = true;
    }
    return used;
}

// Copies rows of `from` into `to` at (0, y), cut to both pictures.
void copyRows(const platform::Surface& from, platform::Surface& to, int y)
{
    const int width = std::min(from.width(), to.width());
    // A start row at or below the bottom of the target makes this 0 or negative, which the next
    // test catches.
    const int rows = std::min(from.height(), to.height() - y);
    // Rows are copied as raw values, so both pictures must have the same format.
    if (width <= 0 || rows <= 0 || from.format() != to.format())
        return;
    const bool wide = from.format() == platform::SurfaceFormat::Argb32;
    for (int r = 0; r < rows; ++r) {
        if (wide)
            std::copy_n(from.row(r), width, to.row(y + r));
        else
            std::copy_n(from.row8(r), width, to.row8(y + r));
    }
}

// One figure of the atlas, read as the current view needs it: halved in the 3d Small view.
void makeFigure(UberBitmap& figure, const std::string& name)
{
    figure.Make(name, "", true, false);
    if (currentViewMode == 3)
        figure.MakeScaled(divisorForSlot(3), prefixToViewMode("s_"), true);
}

}  // namespace

// Stacks the used figures from top to bottom in table order, with y as the next free row: figures
// 40 and 30 high get rows 0 and 40, and the next starts at 70. Image and mask are filled in step,
// so one entry describes both. A force other than 0 or 1 is ignored.
void build3dEquipmentAtlas(int force)
{
    if (force != 0 && force != 1)
        return;
    auto image = std::make_shared<platform::Surface>(kD3AtlasWidth, kD3AtlasHeight);
    auto mask = std::make_shared<platform::Surface>(kD3AtlasWidth, kD3AtlasHeight, platform::SurfaceFormat::Mono);
    UberBitmap& atlas = d3EquipmentAtlases[force];
    if (image->isNull() || mask->isNull()) {
        // The loader treats an atlas without image as exhausted resources.
        atlas.disposeBitmaps();
        return;
    }
    image->fill(0);
    mask->fillBytes(0xFF);  // transparent where no figure lies

    const std::array<bool, kD3PictureCount> used = figuresInUse(force);
    const char tint = d3TintLetter(force);
    // Filled when figure 0 is read. That figure is always marked and comes first in the loop, so
    // later ones can fall back on it.
    D3AtlasEntry fallback;
    int y = 0;
    for (int i = 0; i < kD3PictureCount; ++i) {
        D3AtlasEntry& entry = d3AtlasEntries[force][i];
        // Cleared before any test, so that a figure unused or unreadable this time does not keep
        // its place from an earlier atlas.
        entry = D3AtlasEntry{};
        if (!used[static_cast<std::size_t>(i)])
            continue;
        std::string name = std::string(d3EquipmentPictureNames[static_cast<std::size_t>(i)]) + tint;
        // A figure without a file is replaced by the default picture in the same tint, which is
        // then placed as a copy of its own.
        if (!bitmapFileExists(name))
            name = std::string(d3EquipmentPictureNames[kDefaultFigure]) + tint;
        UberBitmap figure;
        makeFigure(figure, name);
        if (figure.current.image == nullptr) {
            // Neither the figure nor its placeholder: the figure stays unplaced (drawn as the default).
            gameHost().logLine("Start    :", printfText("Not loaded 3d figure: %s.", name.c_str()));
            figure.disposeBitmaps();
            continue;
        }
        const int width = figure.current.image->width();
        const int height = figure.current.image->height();
        if (i == kDefaultFigure)
            fallback = D3AtlasEntry{width / kD3FigureFrames, y, height};
        // A picture that is too wide is reported but still used: copyRows cuts it at the atlas
        // edge and the entry's width is worked out from the cut width.
        if (width > kD3AtlasWidth)
            gameHost().showNotice("DEBUG", printfText("%s|bitmap dx|%d > %d.", name.c_str(), width, kD3AtlasWidth),
                                  "Continue");
        // A figure that does not fit shares the default's place. y does not move, so a shorter
        // figure later in the table may still fit.
        if (y + height > kD3AtlasHeight) {
            entry = fallback;
            gameHost().logLine("Start    :", printfText("Not enough room to load resource bitmap: %s, resource dy=%d.",
                                                        name.c_str(), height));
        } else {
            copyRows(*figure.current.image, *image, y);
            // The mask starts out transparent everywhere, so a figure without its own mask needs
            // zeros over its rows to be visible.
            if (figure.current.mask != nullptr)
                copyRows(*figure.current.mask, *mask, y);
            else
                for (int r = 0; r < height; ++r)
                    std::fill_n(mask->row8(y + r), std::min(width, kD3AtlasWidth), std::uint8_t{0});
            entry = D3AtlasEntry{std::min(width, kD3AtlasWidth) / kD3FigureFrames, y, height};
            y += height;
        }
        figure.disposeBitmaps();
    }

    // The previous atlas is given up only now that the new image and mask are complete.
    atlas.disposeBitmaps();
    atlas.current.image = image;
    atlas.current.mask = mask;
    atlas.current.hasMask = true;
    atlas.current.hasAlpha = false;
    atlas.current.width = kD3AtlasWidth;
    atlas.current.height = kD3AtlasHeight;
    atlas.current.name = "3D equipment";
    registerBitmap(atlas);
    atlas.trace("Clone");
    atlas.Clone(0);
}
