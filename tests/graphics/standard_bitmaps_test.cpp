// Tests of the standard bitmaps: every object empty before any loader, names and prefixes as the
// loaders need them, and bounds-checked array access.
#include "graphics/standard_bitmaps.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// Checks the global bitmap objects that picture loaders fill: that they start empty, are distinct,
// carry the expected names and prefixes, and are reached through lookups that survive bad indexes.
// One helper gathers pointers to the objects of four entry tables and six plain arrays, and the
// emptiness, naming and distinctness tests all work from that list. Emptiness is sampled during
// static initialization and only compared later, because tests in the same program may load
// pictures first. A new table or array has to be added to the helper, or those three tests pass it
// by.
std::vector<const UberBitmap*> allStandardBitmaps()
{
    std::vector<const UberBitmap*> all;
    // Naming the span type lets tables of different lengths share one initializer list, which
    // needs a single element type.
    for (auto table : {std::span<const StandardBitmapEntry>(screenBitmapTable),
                       std::span<const StandardBitmapEntry>(mapBitmapTable),
                       std::span<const StandardBitmapEntry>(microtileBitmapTable),
                       std::span<const StandardBitmapEntry>(otherBitmapTable)})
        for (const StandardBitmapEntry& e : table)
            all.push_back(e.bitmap);
    // The arrays hold bitmaps directly, without entries, so the address of each element is taken.
    // The loop variable must stay a reference, or the list would point at a dead copy.
    for (auto array : {std::span<const UberBitmap>(counterSheets), std::span<const UberBitmap>(smallCounterSheets),
                       std::span<const UberBitmap>(counterSymbolBases), std::span<const UberBitmap>(d3IconPictures),
                       std::span<const UberBitmap>(terrainBackgrounds),
                       std::span<const UberBitmap>(terrainOverlayBackgrounds)})
        for (const UberBitmap& b : array)
            all.push_back(&b);
    return all;
}

// Tests every field rather than just the picture, so a leftover size, flag, icon set or name also
// counts as loaded.
bool isEmpty(const UberBitmapImage& image)
{
    return image.image == nullptr && image.mask == nullptr && !image.hasAlpha && !image.hasMask &&
           image.width == 0 && image.height == 0 && image.iconSet == 0 && image.name.empty();
}

// Taken while the test program's own globals are initialized, before main: the objects are
// constant-initialized, so they are complete by then whatever the order of the source files. Taken
// there rather than in the test body because other tests of this program load pictures first.
// Names the first object that is not empty, or gives "" when all are.
const std::string firstLoadedBeforeMain = [] {
    for (const UberBitmap* b : allStandardBitmaps()) {
        bool empty = isEmpty(b->current) && !b->traceOn && !b->hasImage() && b->name().empty() && b->width() == 0;
        // The saved variants count too: an object whose current image is empty still fails if one
        // of them holds anything.
        for (const UberBitmapImage& variant : b->saved)
            empty = empty && isEmpty(variant);
        // An empty result means that all objects passed, so a bitmap without a base name needs a
        // visible text here; otherwise its failure would read as success.
        if (!empty)
            return *b->baseName() == 0 ? std::string("(unnamed)") : std::string(b->baseName());
    }
    return std::string();
}();

TEST(StandardBitmaps, EveryObjectIsEmptyBeforeAnyLoader)
{
    // Only compares the stored result, so a failure prints the name of the first bitmap found
    // loaded.
    EXPECT_EQ(firstLoadedBeforeMain, "");
}

TEST(StandardBitmaps, EveryObjectTakesANameAndGivesItBack)
{
    // The arrays as much as the single objects are complete objects before main: a name can be
    // set on every one (a merely zero-filled string would not survive this under the sanitizers).
    for (const UberBitmap* b : allStandardBitmaps()) {
        // The list is const because the other checks only read. Writing through the cast is valid
        // only while the objects themselves are not declared const.
        auto* bitmap = const_cast<UberBitmap*>(b);
        // At 57 characters this name needs heap storage, while "short" below fits inside the
        // string object in the common libraries, so both forms of storage are exercised.
        bitmap->current.name = "a name longer than the short-string buffer of the library";
        bitmap->saved[6].name = "short";
        EXPECT_EQ(bitmap->name().size(), 57u);
        // Assigning a fresh image drops the name together with any picture, so later tests find
        // the object empty.
        bitmap->current = UberBitmapImage{};
        bitmap->saved[6] = UberBitmapImage{};
    }
}

TEST(StandardBitmaps, SingleObjectsAreDistinct)
{
    const std::size_t singles = std::size(screenBitmapTable) + std::size(mapBitmapTable) +
                                std::size(microtileBitmapTable) + std::size(otherBitmapTable);
    // Counts the entries of the four tables only, so adding or removing a single bitmap means
    // changing this number.
    EXPECT_EQ(singles, 133u);
    const std::vector<const UberBitmap*> all = allStandardBitmaps();
    // A set keeps one copy of each pointer, so a bitmap listed twice, even in two different
    // tables, makes it smaller than the list.
    EXPECT_EQ(std::set<const UberBitmap*>(all.begin(), all.end()).size(), all.size());
    // Same picture, separate objects: each loader keeps its own copy.
    EXPECT_STREQ(screenNumbersBitmap.baseName(), mapNumbersBitmap.baseName());
    EXPECT_STREQ(screenArrowheadsBitmap.baseName(), mapArrowheadsBitmap.baseName());
    EXPECT_STREQ(microtilesMiscBitmap.baseName(), unitMarkerMicrotilesBitmap.baseName());
    EXPECT_STREQ(unitViewNewBitmap.baseName(), smallUnitViewNewBitmap.baseName());
}

TEST(StandardBitmaps, NamesPrefixesAndAlphaForTheLoaders)
{
    struct Case {
        const StandardBitmapEntry& entry;
        const char* baseName;
        BitmapPrefix prefix;
        const char* alphaOption;
    };
    // Entries are picked by position, so inserting or reordering rows in a table shifts these
    // expectations even when the names are unchanged.
    const Case cases[] = {
        {screenBitmapTable[0], "ZRVN4_mainbackground", BitmapPrefix::None, nullptr},
        {screenBitmapTable[3], "outerPlaque", BitmapPrefix::None, "OuterBackgroundAlpha"},
        {screenBitmapTable[4], "innerPlaque", BitmapPrefix::None, "InnerBackgroundAlpha"},
        {screenBitmapTable[10], "combatBackground4", BitmapPrefix::None, "GroupBackgroundAlpha"},
        {screenBitmapTable[31], "flags", BitmapPrefix::Flags, nullptr},
        {screenBitmapTable[32], "FlagRoundels", BitmapPrefix::Roundels, nullptr},
        {screenBitmapTable[35], "unitviewNew", BitmapPrefix::Small, nullptr},
        {screenBitmapTable[47], "h_TerrainInfoOutline", BitmapPrefix::None, nullptr},
        {screenBitmapTable[48], "equipment256", BitmapPrefix::None, nullptr},
        {mapBitmapTable[0], "numbers", BitmapPrefix::IconSet, nullptr},
        {mapBitmapTable[4], "tiles_misc", BitmapPrefix::IconSet, nullptr},
        {mapBitmapTable[66], "mapOptional9", BitmapPrefix::IconSet, nullptr},
        {microtileBitmapTable[10], "microtiles_deep_water", BitmapPrefix::None, nullptr},
        {otherBitmapTable[0], "d3_bases", BitmapPrefix::NoneAndSmall, nullptr},
        {otherBitmapTable[5], "", BitmapPrefix::None, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.entry.bitmap->baseName(), c.baseName);
        EXPECT_EQ(c.entry.prefix, c.prefix) << c.baseName;
        if (c.alphaOption == nullptr)
            EXPECT_EQ(c.entry.alphaOption, nullptr) << c.baseName;
        else
            EXPECT_STREQ(c.entry.alphaOption, c.alphaOption);
    }
    // The cases above sample three map entries; this loop holds the whole map table to the icon
    // set prefix.
    for (const StandardBitmapEntry& e : mapBitmapTable)
        EXPECT_EQ(e.prefix, BitmapPrefix::IconSet) << e.bitmap->baseName();
}

TEST(StandardBitmaps, TerrainBackgroundsByFeature)
{
    EXPECT_STREQ(terrainBackgroundNames[0], "bk_open");
    EXPECT_STREQ(terrainBackgroundNames[11], "bk_water_deep");
    // Index 11 is the last valid one; 12 and -1 on either side give null instead of reading
    // outside the array.
    EXPECT_EQ(terrainBackgroundFor(11), &terrainBackgrounds[11]);
    EXPECT_EQ(terrainBackgroundFor(12), nullptr);
    EXPECT_EQ(terrainBackgroundFor(-1), nullptr);

    struct Case {
        int feature;
        const char* name;  // null: the feature has no overlay background
    };
    // Features 18, 21, 24, 25 and 30 lie between ones that have overlays yet have none themselves,
    // so a plain range check would not be enough. 11 and 34 probe beyond both ends.
    const Case cases[] = {
        {12, "bk_cultivated"}, {13, "bk_cultivated"}, {17, "bk_urban_heavy_ruin"}, {18, nullptr},
        {21, nullptr}, {22, "bk_river"}, {24, nullptr}, {25, nullptr}, {26, "bk_forest_c"},
        {29, "bk_forest_t"}, {30, nullptr}, {33, "bk_railroad"}, {11, nullptr}, {34, nullptr},
    };
    for (const Case& c : cases) {
        UberBitmap* b = terrainOverlayBackgroundFor(c.feature);
        if (c.name == nullptr) {
            EXPECT_EQ(b, nullptr) << c.feature;
        } else {
            ASSERT_NE(b, nullptr) << c.feature;
            // The slot is the feature less the first overlay feature. Features 12 and 13 share a
            // picture name but must still give two neighbouring objects.
            EXPECT_EQ(b, &terrainOverlayBackgrounds[c.feature - kFirstOverlayFeature]);
            EXPECT_STREQ(terrainOverlayBackgroundNames[c.feature - kFirstOverlayFeature], c.name);
        }
    }
}

TEST(StandardBitmaps, ArrayIndexesFromDataStayInside)
{
    // The sheet lookups return references and cannot report failure with null, so a bad index
    // falls back to sheet 0: 109 is the last valid one and 110 gives the first. The icon lookup
    // returns a pointer and gives null from 387 on.
    EXPECT_EQ(&counterSheetFor(109), &counterSheets[109]);
    EXPECT_EQ(&counterSheetFor(110), &counterSheets[0]);
    EXPECT_EQ(&counterSheetFor(-1), &counterSheets[0]);
    EXPECT_EQ(&smallCounterSheetFor(5000), &smallCounterSheets[0]);
    EXPECT_EQ(d3IconPictureFor(386), &d3IconPictures[386]);
    EXPECT_EQ(d3IconPictureFor(387), nullptr);
}

}  // namespace
