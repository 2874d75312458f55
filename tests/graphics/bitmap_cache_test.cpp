// The picture cache: variants per view restored without reading again, rescaling of pictures made
// for another view, PNG or BMP by folder rank, the registry, missing and hostile files.
#include "graphics/bitmap_cache.h"

#include <memory>
#include <vector>

#include "picture_fixture.h"

namespace {

// A cell's middle in a picture of the given cell size: which placeholder cell it shows.
std::optional<PlaceholderCell> cellAt(const UberBitmapImage& image, int cellWidth, int cellHeight, int column,
                                      int row)
{
    // The middle is probed because a cell's rim can be white or transparent and names no cell.
    // With 102 x 88 cells, column 3 and row 2 give the pixel (357, 220).
    return placeholderCellOf(image.image->colorAt(column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2));
}

// The lookup's result is dereferenced unchecked, so pass only names that have an entry in the
// layout table.
int sheetIndex(const char* name) { return sheetLayoutIndex(*findSheetLayout(name)); }

// Gives only the 54 header bytes; the caller appends colour table and pixels by resizing, and can
// so make the header claim more than the file holds.
std::vector<unsigned char> bmpHeader(int width, int height, int bitCount, int colours, int fileSize)
{
    std::vector<unsigned char> b(54, 0);
    // BMP numbers are little-endian, so the lowest byte goes first, whatever the byte order of the
    // machine.
    const auto put32 = [&](int at, long long v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, fileSize);
    // The pixels start after the headers and four bytes per colour: 54 without a table, 1078 with
    // 256 colours.
    put32(10, 54 + 4LL * colours);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    b[26] = 1;
    // The field has 16 bits, but only its low byte is written, so depths must stay below 256.
    b[28] = static_cast<unsigned char>(bitCount);
    put32(46, colours);
    return b;
}

}  // namespace

TEST_F(PictureTest, Make_HugeFromTheUnprefixedFile_DoublesIntoTheHugeSlot_AndTheSecondMakeReadsNoFile)
{
    writeSheet("tiles_hills", 0, "tiles_hills.bmp");
    UberBitmap hills("tiles_hills");
    hills.Make("tiles_hills", "h_");
    ASSERT_TRUE(hills.hasImage());
    // Only the Large sheet of 510 x 352 exists, so both sides are doubled to 1020 x 704.
    EXPECT_EQ(hills.width(), 1020);
    EXPECT_EQ(hills.height(), 704);
    EXPECT_EQ(hills.current.iconSet, 5);
    EXPECT_TRUE(hills.current.hasMask);
    // The slot and the current picture share one handle; nothing is copied.
    EXPECT_EQ(hills.saved[5].image, hills.current.image);
    EXPECT_EQ(cellAt(hills.current, 102, 88, 3, 2), (PlaceholderCell{sheetIndex("tiles_hills"), 3, 2}));

    const BitmapHandle first = hills.current.image;
    // With the file gone, the second Make can give the same handle only from slot 5. A fresh read
    // would fail and add a log line.
    removeFile("tiles_hills.bmp");
    hills.Make("tiles_hills", "h_");
    EXPECT_EQ(hills.current.image, first);
    EXPECT_EQ(logLinesStarting("UberBitmap"), 0);
}

TEST_F(PictureTest, Make_SwitchingLargeToHugeAndBack_RestoresTheVariants)
{
    writeSheet("tiles_misc", 0, "tiles_misc.png");
    writeSheet("tiles_misc", 5, "h_tiles_misc.png");
    UberBitmap misc("tiles_misc");
    misc.Make("tiles_misc", "");
    const BitmapHandle large = misc.current.image;
    misc.Make("tiles_misc", "h_");
    const BitmapHandle huge = misc.current.image;
    EXPECT_EQ(misc.width(), 1020);
    // A PNG carries its transparency in the alpha channel, so no mask is made, unlike the BMP in
    // the test before.
    EXPECT_TRUE(misc.current.hasAlpha);
    EXPECT_FALSE(misc.current.hasMask);
    // Both files go before switching back, so equal handles prove that each variant was kept while
    // the other was current.
    removeFile("tiles_misc.png");
    removeFile("h_tiles_misc.png");
    misc.Make("tiles_misc", "");
    EXPECT_EQ(misc.current.image, large);
    misc.Make("tiles_misc", "h_");
    EXPECT_EQ(misc.current.image, huge);
}

TEST_F(PictureTest, Make_ViewsWithoutTheirOwnFile_ScaleByTheViewRules)
{
    struct Case {
        const char* prefix;
        bool plainHalf;
        bool smallFilePresent;
        int width;
        int height;
    };
    // The expected sizes repeat the integer divisions in order, as each step truncates. Large to
    // Small gives 510 * 14 / 27 = 264 and 352 * 13 / 24 = 190; going on from there gives 136 x
    // 102. Starting from a Small file of 270 x 192 gives 140 x 104 instead.
    const Case cases[] = {
        {"s_", false, false, 510 * 14 / 27, 352 * 13 / 24},                       // hex ratio from Large
        {"s_", true, false, 255, 176},                                             // exact halves
        {"t_", false, true, 140, 104},                                             // from the Small file
        {"t_", false, false, (510 * 14 / 27) * 14 / 27, (352 * 13 / 24) * 13 / 24},  // through Small
        {"u_", false, true, 270 * 7 / 27, 192 * 6 / 24},
    };
    for (const Case& c : cases) {
        disposeAllBitmaps();
        // A Small file left by the case before would be taken as the source and hide the scaling
        // from Large.
        removeFile("s_tiles_road.png");
        writeSheet("tiles_road", 0, "tiles_road.png");
        if (c.smallFilePresent)
            writeSheet("tiles_road", 1, "s_tiles_road.png");
        UberBitmap road("tiles_road");
        road.Make("tiles_road", c.prefix, true, c.plainHalf);
        ASSERT_TRUE(road.hasImage()) << c.prefix;
        EXPECT_EQ(road.width(), c.width) << c.prefix << " plain " << c.plainHalf;
        EXPECT_EQ(road.height(), c.height) << c.prefix << " plain " << c.plainHalf;
        const int slot = prefixToViewMode(c.prefix);
        // The scaled result is filed under the view asked for, not under the view whose file it
        // was made from.
        EXPECT_EQ(road.saved[slot].image, road.current.image) << c.prefix;
        EXPECT_EQ(road.current.iconSet, slot) << c.prefix;
    }
}

TEST_F(PictureTest, LoadBitmap_PngOrBmp_ByFolderRankAndPngSupport)
{
    struct Case {
        int bmpRank;  // -1: no BMP
        int pngRank;  // -1: no PNG
        int pngSupport;
        bool pngUsed;
    };
    // With PNG support the PNG is used when its rank is not above the BMP's; a lower rank is an
    // earlier folder. The ranks 0 and 1 with support 1 give the BMP, the same ranks with support 0
    // give the PNG.
    const Case cases[] = {
        {0, 0, 1, true},   // same folder: the PNG wins the tie
        {0, 1, 1, false},  // a BMP from an earlier folder wins
        {1, 0, 1, true},
        {0, 1, 0, true},   // without PNG support a found PNG always wins
        {0, 2, 0, true},
        {0, -1, 1, false},
        {-1, 2, 1, true},
        {-1, 1, 0, true},
    };
    for (const Case& c : cases) {
        // All three folders are emptied first, since a file left from another case would change
        // which rank wins.
        for (int rank = 0; rank < 3; ++rank) {
            removeFile("borders.bmp", rank);
            removeFile("borders.png", rank);
        }
        if (c.bmpRank >= 0)
            writeSheet("borders", 0, "borders.bmp", c.bmpRank);
        if (c.pngRank >= 0)
            writeSheet("borders", 0, "borders.png", c.pngRank);
        disposeAllBitmaps();
        pictureOptions.pngSupport = c.pngSupport;
        UberBitmap borders("borders");
        borders.Make("borders", "");
        ASSERT_TRUE(borders.hasImage());
        // Both sheets show the same picture, so the alpha flag and the file extension tell which
        // one was read.
        EXPECT_EQ(borders.current.hasAlpha, c.pngUsed) << c.bmpRank << " " << c.pngRank << " " << c.pngSupport;
        EXPECT_EQ(borders.name().ends_with(".png"), c.pngUsed) << borders.name();
    }
}

TEST_F(PictureTest, Make_MissingPicture_GivesThePlaceholderAndOneLogLine)
{
    UberBitmap marsh("tiles_marsh");
    marsh.Make("tiles_marsh", "s_");
    ASSERT_TRUE(marsh.hasImage());
    EXPECT_EQ(marsh.width(), 270);
    EXPECT_EQ(marsh.name(), kPlaceholderName);
    // Probes the last cell of the 10 x 8 grid, at pixel (256, 180), so a placeholder with wrong
    // cell sizes would show another cell or none.
    EXPECT_EQ(cellAt(marsh.current, 27, 24, 9, 7), (PlaceholderCell{sheetIndex("tiles_marsh"), 9, 7}));
    EXPECT_EQ(logLinesStarting("UberBitmap : tiles_marsh (missing) : (00000000)"), 1);
    // The placeholder is kept like a picture that was read, so asking again neither searches nor
    // logs a second time.
    marsh.Make("tiles_marsh", "s_");
    EXPECT_EQ(logLinesStarting("UberBitmap : tiles_marsh"), 1);

    // A picture outside the layout table stays empty.
    UberBitmap logo("unlisted_picture");
    // Without a layout there are no cells to draw a placeholder from, yet the missing file is
    // still logged.
    logo.Make("unlisted_picture", "");
    EXPECT_FALSE(logo.hasImage());
    EXPECT_EQ(logLinesStarting("UberBitmap : unlisted_picture (missing) : (00000000)"), 1);
}

TEST_F(PictureTest, HostileFiles_LeaveThePictureEmpty_WithOneLogLine)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> truncatedPng;
    {
        writeSheet("tiles_misc", 0, "whole.png");
        std::ifstream in(folder(0) / "whole.png", std::ios::binary);
        truncatedPng.assign(std::istreambuf_iterator<char>(in), {});
        // The first third keeps the PNG signature, so the file is recognised and fails only while
        // it is being decoded.
        truncatedPng.resize(truncatedPng.size() / 3);
    }
    // A table of 256 colours needs 1024 bytes after the header and would end at byte 1078, but the
    // file has 70.
    std::vector<unsigned char> longTable = bmpHeader(4, 4, 8, 256, 70);
    longTable.resize(70, 0);
    // The header claims about 30 GB of pixels and 64 bytes follow, so the size must be refused
    // before memory is reserved for it.
    std::vector<unsigned char> huge = bmpHeader(100000, 100000, 24, 0, 54 + 64);
    huge.resize(54 + 64, 0);
    // One row of 16385 pixels takes 49155 bytes, padded by one to a multiple of four. The file is
    // complete, so only its width can be the reason for refusing it.
    std::vector<unsigned char> wide = bmpHeader(16385, 1, 24, 0, 54 + 16385 * 3 + 1);
    wide.resize(54 + 16385 * 3 + 1, 0);
    const Case cases[] = {
        {"truncated PNG", truncatedPng},
        {"huge header", huge},
        {"side above the limit", wide},
        {"zero width", bmpHeader(0, 4, 24, 0, 54)},
        {"unknown depth", bmpHeader(4, 4, 13, 0, 54 + 64)},
        {"colour table longer than the file", longTable},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        removeFile("hostile.bmp");
        removeFile("hostile.png");
        // The case's text chooses the extension: a new PNG case needs "PNG" in its text, and a BMP
        // case must not have it.
        const bool png = std::string(c.what).find("PNG") != std::string::npos;
        writeBytes(png ? "hostile.png" : "hostile.bmp", c.bytes);
        // The log is emptied for each case, so the count of one below belongs to this file alone.
        headlessHost().clear();
        disposeAllBitmaps();
        UberBitmap hostile("hostile");
        hostile.Make("hostile", "");
        EXPECT_FALSE(hostile.hasImage()) << c.what;
        EXPECT_EQ(logLinesStarting("UberBitmap : unreadable picture"), 1) << c.what;
    }
}

TEST_F(PictureTest, Registry_GrowsPastAThousand_AndDisposeAllEmptiesEveryPicture)
{
    writePicture(platform::Surface(2, 2), "dot.bmp");
    std::vector<std::unique_ptr<UberBitmap>> pictures;
    for (int i = 0; i < 1001; ++i) {
        // The same name is used throughout, and each object still counts as its own entry.
        pictures.push_back(std::make_unique<UberBitmap>("dot"));
        pictures.back()->Make("dot", "");
    }
    EXPECT_EQ(registeredBitmapCount(), 1001);
    ASSERT_TRUE(pictures.back()->hasImage());
    disposeAllBitmaps();
    EXPECT_EQ(registeredBitmapCount(), 0);
    // Disposing drops the images but leaves the objects alive with their owners, so they can be
    // made again.
    for (const auto& p : pictures) {
        EXPECT_FALSE(p->hasImage());
        EXPECT_EQ(p->saved[0].image, nullptr);
    }
    // A picture that goes away leaves the registry.
    pictures.back()->Make("dot", "");
    EXPECT_EQ(registeredBitmapCount(), 1);
    pictures.pop_back();
    EXPECT_EQ(registeredBitmapCount(), 0);
}

TEST_F(PictureTest, CacheOperations_CloneRestoreDelete)
{
    writeSheet("supply", 0, "supply.bmp");
    UberBitmap supply("supply");
    supply.Make("supply", "");
    const BitmapHandle image = supply.current.image;
    // Restoring an empty slot fails and leaves the current picture alone.
    EXPECT_FALSE(supply.Restore(3));
    EXPECT_EQ(supply.current.image, image);
    // Slot 3 now holds the picture too, which is what lets it outlive the deletion of slot 0.
    supply.Clone(3);
    supply.Delete(0);
    EXPECT_FALSE(supply.hasImage());
    EXPECT_EQ(supply.saved[0].image, nullptr);
    EXPECT_TRUE(supply.Restore(3));
    EXPECT_EQ(supply.current.image, image);
    // With the second argument set, restoring the empty slot 0 succeeds and empties the current
    // picture, the opposite of the plain call above.
    EXPECT_TRUE(supply.Restore(0, true));
    EXPECT_FALSE(supply.hasImage());
}

TEST_F(PictureTest, BmpMask_WhiteIsTransparentAndTheImageBlackThere)
{
    writeSheet("supply", 0, "supply.bmp");
    UberBitmap supply("supply");
    supply.Make("supply", "");
    ASSERT_TRUE(supply.current.hasMask);
    const platform::Surface& mask = *supply.current.mask;
    const platform::Surface& image = *supply.current.image;
    // The rim of the first cell is white in the file: transparent, and black in the image.
    EXPECT_EQ(mask.colorAt(0, 0), platform::rgb(255, 255, 255));
    EXPECT_EQ(image.colorAt(0, 0), platform::rgb(0, 0, 0));
    // Black in the mask marks an opaque pixel, and there the image keeps the file's colour.
    EXPECT_EQ(mask.colorAt(10, 10), platform::rgb(0, 0, 0));
    EXPECT_EQ(placeholderCellOf(image.colorAt(10, 10)), (PlaceholderCell{sheetIndex("supply"), 0, 0}));
}

TEST_F(PictureTest, LoadFile_WithOpacity_IsTranslucentWithoutMask)
{
    platform::Surface plaque(4, 4);
    plaque.fill(platform::pixelFromColor(platform::rgb(200, 100, 50)));
    writePicture(plaque, "outerPlaque.bmp");
    UberBitmap outer("outerPlaque");
    outer.LoadFile("outerPlaque", true, 128);
    ASSERT_TRUE(outer.hasImage());
    EXPECT_FALSE(outer.current.hasMask);
    const platform::Pixel p = outer.current.image->pixelAt(1, 1);
    EXPECT_EQ(platform::pixelAlpha(p), 128);
    // The colour is stored already multiplied by the opacity: 200 * 128 / 255 is 100.39, cut to
    // 100.
    EXPECT_EQ((p >> 16) & 0xFF, static_cast<unsigned>(200 * 128 * 0.003921569));
    // Unlike Make, this load files nothing in slot 0.
    EXPECT_EQ(outer.saved[0].image, nullptr);
}

TEST_F(PictureTest, ResizeBitmap_StretchesAndKeepsTheLargeVariant)
{
    writeSheet("bk_open", 0, "bk_open.png");
    UberBitmap open("bk_open");
    open.LoadFile("bk_open", false, 255);
    ASSERT_TRUE(open.resizeBitmap(304, 51));
    EXPECT_EQ(open.current.image->width(), 304);
    // The stretched picture is in slot 0 as well, so restoring that slot gives the new size and
    // not the file's.
    EXPECT_EQ(open.saved[0].image, open.current.image);
    // Loading and then stretching must not enter the same object twice.
    EXPECT_EQ(registeredBitmapCount(), 1);
}
