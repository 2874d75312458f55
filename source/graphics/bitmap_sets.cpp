// The picture sets: which pictures are loaded when, for which view prefixes, and how each set is
// emptied; the set-up of a scenario's graphics.
#include "graphics/bitmap_sets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/data_file_lookup.h"
#include "files/load_settings.h"
#include "fonts/fonts_ini.h"
#include "graphics/bitmap_cache.h"
#include "graphics/classic_boxes.h"
#include "graphics/counter_sheets.h"
#include "graphics/graphics_release.h"
#include "graphics/icon_sets.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "platform/main_window.h"

bool hillsOverlayLoaded = false;
int d3BaseCellWidth = 56;
int d3BaseCellHeight = 32;
platform::Surface popupSaveUnder;
platform::Surface captureSurface;

const std::array<UberBitmap*, kMicrotileFeatureCount> microtileSheets = [] {
    std::array<UberBitmap*, kMicrotileFeatureCount> sheets{};
    sheets.fill(&microtilesMiscBitmap);  // 0, 12, 13, 18 to 34
    sheets[1] = &microtilesAridBitmap;
    sheets[2] = sheets[3] = &microtilesSandyBitmap;
    sheets[4] = sheets[5] = &microtilesHillsBitmap;
    sheets[6] = sheets[7] = &microtilesMountainBitmap;
    sheets[8] = sheets[9] = &microtilesMarshBitmap;
    sheets[10] = &microtilesWaterBitmap;
    sheets[11] = &microtilesDeepWaterBitmap;
    sheets[14] = sheets[16] = &microtilesLUrbanBitmap;
    sheets[15] = sheets[17] = &microtilesHUrbanBitmap;
    return sheets;
}();

namespace {

constexpr int kSmallSlot = 1;
constexpr int kHugeSlot = 5;
constexpr int kCaptureSide = 160;
// A full-screen plaque whose file is in no folder is drawn as this plain ground.
constexpr platform::ColorRef kPlaqueGround = platform::rgb(52, 56, 46);

void startLine(std::string_view line)
{
    gameHost().logLine("Start    :", line);
}

std::span<const StandardBitmapEntry> screenEntries(std::size_t first, std::size_t last)
{
    return std::span<const StandardBitmapEntry>(screenBitmapTable).subspan(first, last - first);
}

int alphaOption(const char* name)
{
    const std::string_view option = name != nullptr ? name : "";
    if (option == "OuterBackgroundAlpha")
        return pictureOptions.outerBackgroundAlpha;
    if (option == "InnerBackgroundAlpha")
        return pictureOptions.innerBackgroundAlpha;
    if (option == "GroupBackgroundAlpha")
        return pictureOptions.groupBackgroundAlpha;
    return 255;
}

// A plaque found in no folder: a plain ground so the screen can be drawn until its art lands.
// A file that is present but unreadable stays empty.
void loadPlaque(UberBitmap& plaque, int alpha)
{
    plaque.LoadFile(plaque.baseName(), true, alpha);
    if (plaque.hasImage() || plaque.name() != "missing")
        return;
    auto ground = std::make_shared<platform::Surface>(kMinimumBackBufferSize.width, kMinimumBackBufferSize.height);
    if (ground->isNull())
        return;
    ground->fill(platform::pixelFromColor(kPlaqueGround));
    plaque.current.image = ground;
    plaque.current.width = ground->width();
    plaque.current.height = ground->height();
    plaque.current.name = std::string(kPlaceholderName);
}

// Screen-set pictures left to be read when first drawn carry this name until then. The button
// faces are drawn in most states only once the player presses or points at a button; the
// full-screen pictures here are read by the dialogs that show them.
constexpr std::string_view kReadOnFirstUse = "read on first use";
UberBitmap* const kFirstUsePictures[] = {
    &zrvn4MainBackgroundBitmap,
    &zrvn4LogoBitmap,
    &tolmarLogoBitmap,
    &groupPlaqueBitmap,
    &standardButtonsBitmap,
    &standardButtons25pxNormalBitmap,
    &standardButtons25pxDownBitmap,
    &standardButtons25pxHoverBitmap,
    &standardButtons25pxDownHoverBitmap,
    &standardButtonsSmallerNormalBitmap,
    &standardButtonsSmallerDownBitmap,
    &standardButtonsSmallerHoverBitmap,
    &standardButtonsSmallerDownHoverBitmap,
    &standardButtonsNormalBitmap,
    &standardButtonsDownBitmap,
    &standardButtonsHoverBitmap,
    &standardButtonsDownHoverBitmap,
};

bool readOnFirstUse(const UberBitmap& bitmap)
{
    return std::find(std::begin(kFirstUsePictures), std::end(kFirstUsePictures), &bitmap) !=
           std::end(kFirstUsePictures);
}

// The plaques drawn across the whole screen, stretched to the back buffer when it is larger than
// the smallest one.
UberBitmap* const kFullScreenPlaques[] = {&outerPlaqueBitmap, &innerPlaqueBitmap, &groupPlaqueBitmap};

void leaveForFirstUse(UberBitmap& bitmap)
{
    bitmap.current = UberBitmapImage{};
    bitmap.current.name = std::string(kReadOnFirstUse);
    // Registered, so emptying every picture empties the mark with them.
    registerBitmap(bitmap);
}

// The map-set pictures drawn only where a hex has one of their terrain features (in play).
struct ConditionalSheet {
    const UberBitmap* bitmap;
    int features[2];
};
const ConditionalSheet kConditionalSheets[] = {
    {&tilesHillsBitmap, {5, 5}},          {&tilesHillsOverlayBitmap, {5, 5}},
    {&tilesCForestBitmap, {26, 26}},      {&tilesDForestBitmap, {27, 27}},
    {&tilesMForestBitmap, {28, 28}},      {&tilesTForestBitmap, {29, 29}},
    {&tilesFloodedMarshBitmap, {9, 8}},   {&tilesMarshBitmap, {9, 8}},
    {&tilesMountainousBitmap, {6, 6}},    {&tilesImpassableBitmap, {7, 7}},
    {&tilesLCultivatedBitmap, {12, 12}},  {&tilesHCultivatedBitmap, {13, 13}},
    {&tilesSandyBitmap, {2, 2}},          {&tilesEscarpmentBitmap, {19, 19}},
    {&tilesFortifiedLineBitmap, {30, 30}}, {&tilesMajorEscarpmentBitmap, {20, 20}},
    {&tilesBadlandsBitmap, {4, 4}},       {&tilesDryRiverBitmap, {21, 21}},
    {&tilesRiverBitmap, {22, 22}},        {&tilesMajorRiverBitmap, {23, 23}},
    {&tilesCanalBitmap, {24, 24}},        {&tilesMajorCanalBitmap, {25, 25}},
    {&tilesRSandyBitmap, {3, 3}},         {&tilesAridBitmap, {1, 1}},
    {&tilesRockyBitmap, {18, 18}},
};

// Every byte of the terrain records that some hex within the map's bounds sets, found in one pass
// over the map rather than one pass per sheet and feature.
using TerrainBytesInUse = std::array<std::uint8_t, sizeof(TerrainTile)>;
TerrainBytesInUse terrainBytesInUse()
{
    TerrainBytesInUse any{};
    const int lastColumn = std::min(mapMaxColumn, kLargestMapIndex);
    const int lastRow = std::min(mapMaxRow, kLargestMapIndex);
    for (int column = 0; column <= lastColumn; ++column) {
        // The hexes of a column lie one after the other.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&terrainGrid[hexIndex(column, 0)]);
        for (int row = 0; row <= lastRow; ++row, bytes += sizeof(TerrainTile))
            for (std::size_t b = 0; b < any.size(); ++b)
                any[b] |= bytes[b];
    }
    return any;
}

// Conditional sheets are wanted in play, on the entry screen and in move planning only when a hex
// has one of their features; always in the editors.
bool mapSheetWanted(const UberBitmap* bitmap, std::optional<TerrainBytesInUse>& inUse)
{
    for (const ConditionalSheet& c : kConditionalSheets) {
        if (c.bitmap != bitmap)
            continue;
        if (programState != kStatePlay && programState != kStateEntryScreen && programState != kStateMovePlanning)
            return true;
        if (!inUse)
            inUse = terrainBytesInUse();
        return (*inUse)[static_cast<std::size_t>(c.features[0])] != 0 ||
               (*inUse)[static_cast<std::size_t>(c.features[1])] != 0;
    }
    return true;
}

// The counter parts keep their Huge variant cached beside the view's own.
void makeWithHugeVariant(UberBitmap& bitmap, std::string_view prefix, int slot)
{
    bitmap.Make(bitmap.baseName(), prefix);
    if (slot == kHugeSlot)
        return;
    bitmap.Restore(kHugeSlot, true);
    bitmap.Make(bitmap.baseName(), "h_");
    bitmap.Restore(slot, true);
}

}  // namespace

void loadFrame()
{
    frameBitmap.deleteCurrentImage();
    frameBitmap.current = UberBitmapImage{};
    frameBitmap.Make(pictureOptions.textContrast == 2 ? "blackframe256" : "neutralframe256", "");
}

void loadMicrotiles()
{
    for (const StandardBitmapEntry& e : microtileBitmapTable)
        e.bitmap->Make(e.bitmap->baseName(), "");
}

void releaseMicrotiles()
{
    for (const StandardBitmapEntry& e : microtileBitmapTable)
        e.bitmap->current = UberBitmapImage{};
}

namespace {

bool counterSheetsLeftForLater = false;

// The counter sheets are built for every size at once, whatever the view.
void buildViewCounterSheets()
{
    counterSheetsLeftForLater = false;
    if (currentViewMode != 0)
        loadIconSet(0, false);
    loadIconSet(currentViewMode, false);
    regenerateCounterBitmaps(programState == kStateMapEditor, currentViewMode);
    selectCounterVariant(currentViewMode);
}

}  // namespace

void buildCounterSheetsLeftForLater()
{
    if (counterSheetsLeftForLater)
        buildViewCounterSheets();
}

bool loadScreenBitmaps(CounterSheets sheets)
{
    const platform::SystemMetrics metrics = platform::systemMetrics();
    const int maxX = pictureOptions.maxScreenX != 0 ? pictureOptions.maxScreenX
                                                    : std::max(metrics.screenWidth, metrics.virtualScreenWidth);
    const int maxY = pictureOptions.maxScreenY != 0 ? pictureOptions.maxScreenY
                                                    : std::max(metrics.screenHeight, metrics.virtualScreenHeight);
    for (UberBitmap* bitmap : kFirstUsePictures)
        leaveForFirstUse(*bitmap);
    // The plaques with their opacity, stretched to the back buffer.
    for (const StandardBitmapEntry& e : screenEntries(3, 11))
        if (!readOnFirstUse(*e.bitmap))
            loadPlaque(*e.bitmap, alphaOption(e.alphaOption));
    chooseBackBufferSize(maxX, maxY, [](int width, int height) {
        bool all = true;
        for (UberBitmap* plaque : kFullScreenPlaques)
            if (!readOnFirstUse(*plaque))
                all = plaque->resizeBitmap(width, height) && all;
        return all;
    });
    loadFrame();
    for (const StandardBitmapEntry& e : screenEntries(11, 31))
        if (!readOnFirstUse(*e.bitmap))
            e.bitmap->Make(e.bitmap->baseName(), "");
    // The flags in three sizes and the roundels in two; the 2d Large variants end current.
    for (std::string_view prefix : {"h_", "", "s_"}) {
        flagsBitmap.Restore(prefixToViewMode(prefix), true);
        flagsBitmap.Make(flagsBitmap.baseName(), prefix);
    }
    flagsBitmap.Restore(0, true);
    flagRoundelsBitmap.Make(flagRoundelsBitmap.baseName(), "h_");
    flagRoundelsBitmap.Make(flagRoundelsBitmap.baseName(), "");
    flagRoundelsBitmap.Restore(0, true);
    for (const StandardBitmapEntry& e : screenEntries(33, 40))
        e.bitmap->Make(e.bitmap->baseName(), e.prefix == BitmapPrefix::Small ? "s_" : "");
    for (int f = 0; f < kTerrainBackgroundCount; ++f)
        terrainBackgrounds[f].Make(terrainBackgroundNames[f], "");
    for (int i = 0; i < kTerrainOverlayBackgroundCount; ++i)
        if (terrainOverlayBackgroundNames[i] != nullptr)
            terrainOverlayBackgrounds[i].Make(terrainOverlayBackgroundNames[i], "");
    for (const StandardBitmapEntry& e : screenEntries(40, 48))
        e.bitmap->Make(e.bitmap->baseName(), "");
    loadMicrotiles();
    equipment256Bitmap.Make(equipment256Bitmap.baseName(), "");

    if (sheets == CounterSheets::build)
        buildViewCounterSheets();
    else
        counterSheetsLeftForLater = true;

    popupSaveUnder = platform::Surface(kPopupMaxWidth, kPopupMaxHeight);
    captureSurface = platform::Surface(kCaptureSide, kCaptureSide);
    return outerPlaqueBitmap.hasImage();
}

const UberBitmap& screenPictureInUse(UberBitmap& bitmap)
{
    if (bitmap.hasImage() || bitmap.name() != kReadOnFirstUse)
        return bitmap;
    bitmap.current = UberBitmapImage{};
    const auto plaque = std::find(std::begin(kFullScreenPlaques), std::end(kFullScreenPlaques), &bitmap);
    if (plaque == std::end(kFullScreenPlaques)) {
        bitmap.Make(bitmap.baseName(), "");
        return bitmap;
    }
    for (const StandardBitmapEntry& e : screenBitmapTable)
        if (e.bitmap == &bitmap)
            loadPlaque(bitmap, alphaOption(e.alphaOption));
    if (backBufferSize != kMinimumBackBufferSize)
        bitmap.resizeBitmap(backBufferSize.width, backBufferSize.height);
    return bitmap;
}

void releaseMapBitmaps()
{
    for (const StandardBitmapEntry& e : mapBitmapTable)
        e.bitmap->current = UberBitmapImage{};
}

bool releaseScreenBitmaps()
{
    for (const StandardBitmapEntry& e : screenBitmapTable)
        e.bitmap->current = UberBitmapImage{};
    for (UberBitmap& b : terrainBackgrounds)
        b.current = UberBitmapImage{};
    for (UberBitmap& b : terrainOverlayBackgrounds)
        b.current = UberBitmapImage{};
    frameBitmap.current = UberBitmapImage{};
    releaseMicrotiles();
    popupSaveUnder = platform::Surface{};
    captureSurface = platform::Surface{};
    releaseMapBitmaps();
    if (combatViewStuffBitmap.hasImage())
        combatViewStuffBitmap.current = UberBitmapImage{};
    d3BasesBitmap.current = UberBitmapImage{};
    return true;
}

void loadMapBitmaps(std::string_view prefix)
{
    const int slot = prefixToViewMode(prefix);
    tilesMiscBitmap.Restore(slot, true);
    if (tilesMiscBitmap.hasImage())
        releaseMapBitmaps();
    mapNumbersBitmap.Make(mapNumbersBitmap.baseName(), prefix);
    makeWithHugeVariant(counterPipsBitmap, prefix, slot);
    makeWithHugeVariant(counterBackgroundShadowBitmap, prefix, slot);
    std::optional<TerrainBytesInUse> inUse;
    for (const StandardBitmapEntry& e : std::span<const StandardBitmapEntry>(mapBitmapTable).subspan(3))
        if (mapSheetWanted(e.bitmap, inUse))
            e.bitmap->Make(e.bitmap->baseName(), prefix);
    hillsOverlayLoaded = tilesHillsOverlayBitmap.hasImage();
}

void load3dBaseBitmaps()
{
    d3BasesBitmap.current = UberBitmapImage{};
    d3BasesBitmap.Make(d3BasesBitmap.baseName(), "");
    const int viewMode = currentViewMode;
    currentViewMode = 3;
    d3BasesBitmap.Make(d3BasesBitmap.baseName(), "s_", true, true);
    currentViewMode = viewMode;
    if (currentViewMode == 3) {
        d3BaseCellWidth = 28;
        d3BaseCellHeight = 16;
        d3BasesBitmap.Restore(kSmallSlot);
    } else {
        d3BaseCellWidth = 56;
        d3BaseCellHeight = 32;
        d3BasesBitmap.Restore(0);
    }
    for (int force = 0; force < 2; ++force) {
        d3EquipmentAtlases[force].disposeBitmaps();
        build3dEquipmentAtlas(force);
        if (!d3EquipmentAtlases[force].hasImage())
            failOutOfResources(11, "");
    }
}

void ensure3dBaseBitmaps()
{
    if (!d3EquipmentAtlases[0].hasImage() || !d3EquipmentAtlases[1].hasImage())
        load3dBaseBitmaps();
}

void loadD3SelectionPictures()
{
    for (int i = 0; i < kD3IconPictureCount; ++i)
        d3IconPictures[i].Make(std::string(d3EquipmentPictureNames[static_cast<std::size_t>(i)]) + kD3TintLetters[3],
                               "", true);
}

void releaseD3SelectionPictures()
{
    for (UberBitmap& picture : d3IconPictures)
        picture.current = UberBitmapImage{};
}

bool loadSplashBackground(UberBitmap& bitmap, std::string_view name)
{
    if (pictureOptions.textContrast == 2)
        return false;
    bitmap.deleteCurrentImage();
    bitmap.current = UberBitmapImage{};
    bitmap.LoadFile(name, false, 255);
    bitmap.current.name = "splashBackground";
    registerBitmap(bitmap);
    bitmap.Clone(0);
    return bitmap.hasImage();
}

void releaseOtherViewsMapBitmaps(int viewMode, int keptView)
{
    for (const StandardBitmapEntry& e : mapBitmapTable) {
        // The counter parts keep their Huge variant for the counters drawn at that size anywhere.
        const bool keepsHuge = e.bitmap == &counterPipsBitmap || e.bitmap == &counterBackgroundShadowBitmap;
        for (int other = 0; other < kBitmapVariantCount; ++other)
            if (other != viewMode && other != keptView && !(keepsHuge && other == kHugeSlot))
                e.bitmap->saved[other] = UberBitmapImage{};
    }
    if (!isView3d(viewMode) && !isView3d(keptView))
        for (UberBitmap& atlas : d3EquipmentAtlases)
            atlas.disposeBitmaps();
}

void reloadGraphics()
{
    clearDataFileIndex();
    disposeAllBitmaps();
    loadScreenBitmaps();
    if (isView3d(currentViewMode))
        load3dBaseBitmaps();
    loadMapBitmaps(iconSetPrefix(currentViewMode));
    loadFontSettings();
}

void setUpScenarioGraphics(std::string_view title, bool reloadEquipment, std::string_view folder,
                           std::string_view path)
{
    // The pictures of the set-up before are kept until this one has loaded its own: a file both
    // use is decoded once.
    const SharedPictureScope keepDecoded;
    selectGraphicsFolder(title, folder);
    disposeAllBitmaps();
    clearDataFileIndex();
    defaultScenarioGraphicsSetup(title, reloadEquipment, folder, path);

    startLine("releaseStandardBitmaps");
    disposeAllBitmaps();
    startLine("getStandardBitmaps");
    // On the entry screen without a scenario the counters are built for no colour scheme; with
    // one they are built for the schemes its forces use, as in play.
    const int state = programState;
    if (programState != kStateEntryScreen || !title.empty())
        programState = kStatePlay;
    loadScreenBitmaps();
    programState = state;
    // The 3d figures and bases are built when a 3d view first draws (ensure3dBaseBitmaps).
    startLine("get_3dGraphics");
    if (isView3d(currentViewMode))
        load3dBaseBitmaps();
    startLine("getMapviewBitmaps");
    // Only the view's own map set: another view's is loaded when that view is first shown.
    loadMapBitmaps(iconSetPrefix(currentViewMode));
    if (currentViewMode != 0)
        resetCounterBitmaps(currentViewMode);
    startLine("initScenarioGraphics done");
}

void installScenarioGraphicsSetup()
{
    setScenarioGraphicsSetup(setUpScenarioGraphics);
}
