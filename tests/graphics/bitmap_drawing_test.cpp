// Drawing cached pictures: masked and alpha pictures, the outline rim, the size kinds, the
// clamping of source rectangles and the 2 x 2 blocks, probed on small surfaces.
#include "graphics/bitmap_drawing.h"

#include <memory>

#include "picture_fixture.h"

namespace {

// A grey that is neither the black of the outline nor the white of a clear pixel, so an untouched
// pixel can't be mistaken for either.
constexpr platform::ColorRef kGround = platform::rgb(90, 90, 90);

struct Canvas {
    platform::Surface surface{120, 160};
    // The context points at the surface beside it, so the surface must stay declared first, and a
    // copied canvas would still draw on the original's surface.
    platform::DrawContext dc{&surface};
    Canvas() { surface.fill(platform::pixelFromColor(kGround)); }
    std::optional<PlaceholderCell> cell(int x, int y) const { return placeholderCellOf(surface.colorAt(x, y)); }
};

// A picture with alpha of the given size, one colour, for the clamping cases.
void makeFlat(UberBitmap& bitmap, int width, int height)
{
    auto image = std::make_shared<platform::Surface>(width, height);
    image->fill(platform::pixelFromColor(platform::rgb(10, 200, 30)));
    // The fields are set by hand, without Make or a file, so the width and height must be kept
    // equal to the image's.
    bitmap.current.image = image;
    bitmap.current.width = width;
    bitmap.current.height = height;
    bitmap.current.hasAlpha = true;
    // The name appears in the log lines that the clamping cases compare.
    bitmap.current.name = "flat";
}

int sheetIndex(const char* name) { return sheetLayoutIndex(*findSheetLayout(name)); }

}  // namespace

TEST(BitmapDrawing, SizeKinds_PlaceAndScaleTheDestination)
{
    struct Case {
        int kind;
        SizedRect expected;
    };
    // Each case places a 10 x 10 source at (100, 100). Double moves back by half the source, 100 -
    // 5 = 95; both eightfold kinds move forward by 4. A quarter of 10 is cut to 2, the dot kind
    // reads a single source pixel, and the unlisted kind 3 acts as plain.
    const Case cases[] = {
        {kSizeKindDouble, {95, 95, 20, 20, 10, 10}},
        {kSizeKindEightfold, {104, 104, 80, 80, 10, 10}},
        {kSizeKindHalf, {100, 100, 5, 5, 10, 10}},
        {kSizeKindEightfoldDot, {104, 104, 80, 80, 1, 1}},
        {kSizeKindQuarter, {100, 100, 2, 2, 10, 10}},
        {kSizeKindPlain, {100, 100, 10, 10, 10, 10}},
        {3, {100, 100, 10, 10, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeKindRect(100, 100, 10, 10, c.kind), c.expected) << "kind " << c.kind;
}

TEST_F(PictureTest, DrawStandardBitmap_MaskedPicture_KeepsTheGroundWhereWhite_AndOutlineLeavesARim)
{
    writeSheet("supply", 0, "supply.bmp");
    UberBitmap supply("supply");
    supply.Make("supply", "");
    ASSERT_TRUE(supply.current.hasMask);
    const int sheet = sheetIndex("supply");

    Canvas plain;
    // Source y 44 is the top of the second row, so the probe at (30, 30) reads sheet pixel (20,
    // 64), in cell (0, 1).
    drawStandardBitmap(plain.dc, 10, 10, 51, 44, supply, 0, 44, false, kSizeKindPlain);
    EXPECT_EQ(plain.cell(30, 30), (PlaceholderCell{sheet, 0, 1}));
    EXPECT_EQ(plain.surface.colorAt(10, 10), kGround);  // the white rim is transparent
    EXPECT_EQ(plain.surface.colorAt(9, 9), kGround);

    Canvas rimmed;
    drawStandardBitmap(rimmed.dc, 10, 10, 51, 44, supply, 0, 44, true, kSizeKindPlain);
    EXPECT_EQ(rimmed.cell(30, 30), (PlaceholderCell{sheet, 0, 1}));
    EXPECT_EQ(rimmed.surface.colorAt(10, 10), platform::rgb(0, 0, 0));  // the dark rim
    EXPECT_EQ(rimmed.surface.colorAt(8, 8), kGround);
    // The context's colours are left as they were.
    EXPECT_EQ(rimmed.dc.textColor(), platform::rgb(0, 0, 0));
}

TEST_F(PictureTest, DrawStandardBitmap_AlphaPicture_BlendsAndScalesByKind)
{
    writeSheet("numbers", 0, "numbers.png");
    UberBitmap numbers("numbers");
    numbers.Make("numbers", "");
    ASSERT_TRUE(numbers.current.hasAlpha);
    const int sheet = sheetIndex("numbers");

    Canvas c;
    drawStandardBitmap(c.dc, 20, 20, 6, 6, numbers, 18, 0, true, kSizeKindDouble);  // digit 3, doubled
    // Digit cells are 6 wide, so source x 18 is column 3. Doubled about (20, 20), the square
    // covers 17 to 28 and the colour inside its rim 19 to 26. The outline is asked for, yet the
    // rim shows the ground: alpha pictures get no dark rim.
    EXPECT_EQ(c.cell(19, 19), (PlaceholderCell{sheet, 3, 0}));
    EXPECT_EQ(c.cell(26, 26), (PlaceholderCell{sheet, 3, 0}));
    // The transparent rim, doubled: two pixels on each side of the 12 x 12 square at (17, 17).
    for (int at : {17, 18, 27, 28})
        EXPECT_EQ(c.surface.colorAt(at, 22), kGround) << at;
    EXPECT_EQ(c.surface.colorAt(29, 22), kGround);

    Canvas dot;
    // Sheet pixel (14, 2) lies inside column 2, and this one pixel fills the 8 x 8 square from (4,
    // 4) to (11, 11).
    drawStandardBitmap(dot.dc, 0, 0, 1, 1, numbers, 14, 2, false, kSizeKindEightfoldDot);
    EXPECT_EQ(dot.cell(4, 4), (PlaceholderCell{sheet, 2, 0}));
    EXPECT_EQ(dot.cell(11, 11), (PlaceholderCell{sheet, 2, 0}));
    EXPECT_EQ(dot.surface.colorAt(12, 12), kGround);
}

TEST_F(PictureTest, AlphaBlendBitBlt_ClampsTheSourceSilentlyOrWithALogLine)
{
    struct Case {
        int pictureWidth;
        int pictureHeight;
        int sx;
        int sy;
        int sourceWidth;
        int sourceHeight;
        const char* logged;  // nullptr: silent
    };
    // What is logged depends on more than the overshoot: two columns too many pass silently at
    // picture widths 100 and 79 but not at 50. The numbers logged are the source's right end and
    // the picture's width, then its bottom end and the height, so 1 + 24 against 23 reads "25,23".
    const Case cases[] = {
        {50, 50, 0, 0, 51, 50, nullptr},
        {100, 100, 0, 0, 102, 100, nullptr},
        {79, 40, 54, 0, 27, 40, nullptr},
        {50, 50, 0, 0, 52, 50, "Bitmap alphaBlendBitBlt X failed:flat 52,50/50,50."},
        {50, 50, 1, 0, 51, 50, "Bitmap alphaBlendBitBlt X failed:flat 52,50/50,50."},
        {30, 23, 0, 0, 30, 24, nullptr},
        {30, 143, 0, 120, 30, 24, nullptr},
        {30, 12, 0, 2, 30, 13, nullptr},
        {30, 23, 0, 1, 30, 24, "Bitmap alphaBlendBitBlt Y failed:flat 30,30/25,23."},
    };
    for (const Case& c : cases) {
        headlessHost().clear();
        UberBitmap flat;
        makeFlat(flat, c.pictureWidth, c.pictureHeight);
        Canvas canvas;
        // Clamping still draws and returns true, even where a line is logged.
        EXPECT_TRUE(alphaBlendBitBlt(canvas.dc, 0, 0, 20, 20, flat, c.sx, c.sy, c.sourceWidth, c.sourceHeight, 255))
            << c.sx << "," << c.sy << " " << c.sourceWidth << "x" << c.sourceHeight;
        EXPECT_EQ(canvas.surface.colorAt(5, 5), platform::rgb(10, 200, 30));
        if (c.logged == nullptr) {
            EXPECT_EQ(logLinesStarting("Bitmap"), 0) << c.sourceWidth << "x" << c.sourceHeight;
        } else {
            EXPECT_EQ(logLinesStarting(c.logged), 1) << c.logged;
        }
    }
}

TEST_F(PictureTest, AlphaBlendTwoByTwo_DrawsOneBlock_AndLogsOneOutside)
{
    UberBitmap flat;
    makeFlat(flat, 4, 4);
    Canvas c;
    // The block from (2, 2) ends exactly at the edge of the 4 x 4 picture. It paints 7 and 8 on
    // each axis, so (9, 9) is the first pixel left alone.
    EXPECT_TRUE(alphaBlendTwoByTwo(c.dc, 7, 7, flat, 2, 2));
    EXPECT_EQ(c.surface.colorAt(8, 8), platform::rgb(10, 200, 30));
    EXPECT_EQ(c.surface.colorAt(9, 9), kGround);
    // A block from (3, 3) would need a fifth row and column; it is refused and logged, not clamped
    // as in the larger blit.
    EXPECT_FALSE(alphaBlendTwoByTwo(c.dc, 7, 7, flat, 3, 3));
    EXPECT_EQ(logLinesStarting("failed with error"), 1);
}

TEST(BitmapDrawing, EmptyPicture_DrawsNothing)
{
    UberBitmap empty("empty");
    Canvas c;
    // The picture has no image at all, so each of the three drawing calls must return before it
    // reads one.
    drawStandardBitmap(c.dc, 0, 0, 10, 10, empty, 0, 0, true, kSizeKindDouble);
    alphaDrawAt(c.dc, 0, 0, 10, 10, empty, 0, 0, 10, 10);
    drawBitmapRect(c.dc, 0, 0, 10, 10, empty, 0, 0, 10, 10);
    EXPECT_EQ(c.surface.colorAt(3, 3), kGround);
}
