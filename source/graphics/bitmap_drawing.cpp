// Drawing cached pictures: masks, alpha blending, the size kinds and the source clamping.
#include "graphics/bitmap_drawing.h"

#include <string>

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "platform/blits.h"
#include "platform/masks.h"

namespace {

void logGeneral(const std::string& line)
{
    gameHost().logLine("General  :", line);
}

// The drawing context's colours for mask blits (GDI's defaults) for the length of one draw.
class MaskColours {
public:
    // Each setter hands back the colour it replaces, so setting black text and a white background
    // also saves the caller's pair. The members are initialised in declaration order, so dc_ must
    // stay declared first.
    explicit MaskColours(platform::DrawContext& dc)
        : dc_(dc), text_(dc.setTextColor(platform::rgb(0, 0, 0))),
          background_(dc.setBackgroundColor(platform::rgb(255, 255, 255)))
    {
    }
    ~MaskColours()
    {
        dc_.setTextColor(text_);
        dc_.setBackgroundColor(background_);
    }
    // A second copy would put the saved colours back a second time, perhaps over colours set
    // since.
    MaskColours(const MaskColours&) = delete;
    MaskColours& operator=(const MaskColours&) = delete;

private:
    platform::DrawContext& dc_;
    platform::ColorRef text_;
    platform::ColorRef background_;
};

// Overhangs of the pictures' own cells (a last column or row one or two pixels short) that are
// cut without a log line.
bool silentWidthCut(int sx, int sourceWidth, int width)
{
    // Here width is the whole picture's width, not the cell's: a 7-pixel cell read from column 0
    // of a picture 6 wide is a known overhang.
    if (sx == 0) {
        static constexpr int kKnown[][2] = {{7, 6}, {14, 12}, {27, 25}, {51, 50}, {102, 100}};
        for (const auto& k : kKnown)
            if (sourceWidth == k[0] && width == k[1])
                return true;
    }
    // The cell ends at 54 + 27 = 81 in a picture 79 wide, so the caller cuts it to 25 columns.
    return sx == 54 && sourceWidth == 27 && width == 79;
}

bool silentHeightCut(int sy, int sourceHeight, int height)
{
    if (sy == 0) {
        static constexpr int kKnown[][2] = {{24, 23}, {6, 5}, {13, 12}};
        for (const auto& k : kKnown)
            if (sourceHeight == k[0] && height == k[1])
                return true;
        return false;
    }
    // The first case ends at 120 + 24 = 144 against 143 rows and is cut to 23.
    return (sy == 120 && sourceHeight == 24 && height == 143) || (sourceHeight == 13 && height == 12);
}

}  // namespace

// Multiplying before dividing keeps the scaling in whole pixels, rounded down: a width of 27
// halves to 108 / 8 = 13 and quarters to 108 / 16 = 6. The source size stays unscaled.
SizedRect sizeKindRect(int x, int y, int width, int height, int sizeKind)
{
    switch (sizeKind) {
    // The doubled picture keeps the centre of the plain one: 10 x 6 at (100, 50) becomes 20 x 12
    // at (95, 47), both centred on (105, 53). With an odd side the centre moves by half a pixel.
    case kSizeKindDouble: return {x - width / 2, y - height / 2, 2 * width, 2 * height, width, height};
    case kSizeKindEightfold: return {x + 4, y + 4, 8 * width, 8 * height, width, height};
    case kSizeKindHalf: return {x, y, width * 4 / 8, height * 4 / 8, width, height};
    case kSizeKindEightfoldDot: return {x + 4, y + 4, 8 * width, 8 * height, 1, 1};
    case kSizeKindQuarter: return {x, y, width * 4 / 16, height * 4 / 16, width, height};
    default: return {x, y, width, height, width, height};
    }
}

void drawStandardBitmap(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap,
                        int sx, int sy, bool outline, int sizeKind)
{
    const UberBitmapImage& image = bitmap.current;
    if (image.image == nullptr)
        return;
    // Alpha takes precedence over a mask, and outline has no effect on this path. The unscaled
    // position and size are passed on because alphaDrawStandard applies the size kind itself;
    // doing it here too would scale twice.
    if (image.hasAlpha) {
        alphaDrawStandard(dc, x, y, width, height, bitmap, sx, sy, sizeKind);
        return;
    }
    const SizedRect r = sizeKindRect(x, y, width, height, sizeKind);
    if (image.mask == nullptr) {
        platform::DrawContext source(image.image.get());
        platform::stretchBlt(dc, r.x, r.y, r.width, r.height, source, sx, sy, r.sourceWidth, r.sourceHeight,
                             platform::RasterOp::SrcCopy);
        return;
    }
    // Must be a named object: it has to live until drawMasked returns, and a temporary would
    // restore the colours before the draw.
    MaskColours colours(dc);
    platform::drawMasked(dc, r.x, r.y, r.width, r.height, *image.image, *image.mask, sx, sy, r.sourceWidth,
                         r.sourceHeight, outline);
}

void alphaDrawStandard(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap,
                       int sx, int sy, int sizeKind, int constantAlpha)
{
    if (bitmap.current.image == nullptr)
        return;
    const SizedRect r = sizeKindRect(x, y, width, height, sizeKind);
    alphaBlendBitBlt(dc, r.x, r.y, r.width, r.height, bitmap, sx, sy, r.sourceWidth, r.sourceHeight, constantAlpha);
}

void alphaDrawAt(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                 int sy, int sourceWidth, int sourceHeight)
{
    if (bitmap.current.image == nullptr)
        return;
    alphaBlendBitBlt(dc, x, y, width, height, bitmap, sx, sy, sourceWidth, sourceHeight, 255);
}

// Position and both sizes are used as given, with no size kind. A mask is not consulted in the
// copy, so the keyed pixels that buildMask turns black are painted as well.
void drawBitmapRect(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                    int sy, int sourceWidth, int sourceHeight)
{
    if (bitmap.current.image == nullptr)
        return;
    if (bitmap.current.hasAlpha) {
        alphaBlendBitBlt(dc, x, y, width, height, bitmap, sx, sy, sourceWidth, sourceHeight, 255);
        return;
    }
    platform::DrawContext source(bitmap.current.image.get());
    platform::stretchBlt(dc, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight,
                         platform::RasterOp::SrcCopy);
}

bool alphaBlendBitBlt(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                      int sy, int sourceWidth, int sourceHeight, int constantAlpha)
{
    const UberBitmapImage& image = bitmap.current;
    if (image.image == nullptr)
        return false;
    const int pictureWidth = image.width;
    const int pictureHeight = image.height;
    // Captures by reference, so it must run before the cut to log the extent asked for. When both
    // sides overhang, the Y line shows the X extent already cut.
    const auto overhang = [&](char axis) {
        logGeneral(printfText("Bitmap alphaBlendBitBlt %c failed:%s %d,%d/%d,%d.", axis, image.name.c_str(),
                              sx + sourceWidth, pictureWidth, sy + sourceHeight, pictureHeight));
    };
    if (sx + sourceWidth > pictureWidth) {
        if (!silentWidthCut(sx, sourceWidth, pictureWidth))
            overhang('X');
        // Only the source shrinks; the destination keeps its width, so 6 remaining columns of a
        // 7-pixel cell are stretched over all 7.
        sourceWidth = pictureWidth - sx;
    }
    if (sy + sourceHeight > pictureHeight) {
        if (!silentHeightCut(sy, sourceHeight, pictureHeight))
            overhang('Y');
        sourceHeight = pictureHeight - sy;
    }
    platform::DrawContext source(image.image.get());
    platform::BlendFunction blend;
    // Limited before the cast because a byte would wrap: 300 would become 44 and -1 would become
    // 255.
    blend.constantAlpha = static_cast<std::uint8_t>(constantAlpha < 0 ? 0 : constantAlpha > 255 ? 255 : constantAlpha);
    if (platform::alphaBlend(dc, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, blend))
        return true;
    logGeneral(printfText("Bitmap alphaBlendBitBlt failed: (%08x) %s %d,%d/%d,%d.", 0u, image.name.c_str(),
                          sx + width, pictureWidth, sy + height, pictureHeight));
    // The void draw functions above drop this result, so for their callers a failed blend shows
    // only in the log.
    return false;
}

// Goes straight to the platform blend at a fixed 2 x 2, without the source cut of alphaBlendBitBlt
// or its list of known overhangs. A refused block is logged and reported as false.
bool alphaBlendTwoByTwo(platform::DrawContext& dc, int x, int y, const UberBitmap& bitmap, int sx, int sy)
{
    if (bitmap.current.image == nullptr)
        return false;
    platform::DrawContext source(bitmap.current.image.get());
    if (platform::alphaBlend(dc, x, y, 2, 2, source, sx, sy, 2, 2))
        return true;
    logGeneral("");
    logGeneral(printfText("failed with error %u: %s", 0u, "the block lies outside the picture"));
    return false;
}
