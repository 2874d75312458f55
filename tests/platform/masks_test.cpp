// Masked drawing: the one-pass sweep of unstretched draws gives the very pixels of the mask and
// picture blits it stands for, wherever the draw is cut by the surface, the clip or the picture.
#include "platform/masks.h"

#include <gtest/gtest.h>

#include "platform/blits.h"
#include "platform/draw_context.h"

namespace {

using namespace platform;

Surface ground()
{
    Surface s(64, 48);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setPixelAt(x, y, static_cast<Pixel>((x * 2654435761u) ^ (y * 40503u)));  // alpha bytes vary too
    return s;
}

// A picture whose transparent part is not all black, so the picture pass shows in the result.
void picture(Surface& image, Surface& mask)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool clear = (x + 2 * y) % 5 == 0;
            mask.row8(y)[x] = clear ? 0xFF : 0x00;
            image.setPixelAt(x, y, clear ? 0x00010203u * static_cast<Pixel>(x % 3) : 0x80000000u | static_cast<Pixel>(x * 977 + y));
        }
}

}  // namespace

TEST(DrawMasked, OnePass_SameAsTheMaskAndPictureBlits)
{
    Surface image(20, 16);
    Surface mask(20, 16, SurfaceFormat::Mono);
    picture(image, mask);
    struct Case {
        const char* what;
        int x, y, width, height, sx, sy;
        bool clip;
    };
    const Case cases[] = {
        {"inside", 10, 10, 20, 16, 0, 0, false},
        {"part of the picture", 5, 5, 7, 9, 3, 4, false},
        {"over the left and top edges", -6, -3, 20, 16, 0, 0, false},
        {"over the right and bottom edges", 55, 40, 20, 16, 0, 0, false},
        {"source past the picture", 10, 10, 20, 16, 8, 6, false},
        {"clipped", 10, 10, 20, 16, 0, 0, true},
    };
    for (const Case& c : cases) {
        Surface fast = ground();
        Surface slow = ground();
        DrawContext fastDc(&fast);
        DrawContext slowDc(&slow);
        if (c.clip) {
            fastDc.setClipRect(Rect::fromSize(14, 12, 9, 5));
            slowDc.setClipRect(Rect::fromSize(14, 12, 9, 5));
        }
        ASSERT_TRUE(drawMasked(fastDc, c.x, c.y, c.width, c.height, image, mask, c.sx, c.sy, c.width, c.height, false));
        DrawContext imageDc(&image);
        DrawContext maskDc(&mask);
        stretchBlt(slowDc, c.x, c.y, c.width, c.height, maskDc, c.sx, c.sy, c.width, c.height, RasterOp::SrcAnd);
        stretchBlt(slowDc, c.x, c.y, c.width, c.height, imageDc, c.sx, c.sy, c.width, c.height, RasterOp::SrcPaint);
        int differing = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x)
                differing += fast.pixelAt(x, y) != slow.pixelAt(x, y);
        EXPECT_EQ(differing, 0) << c.what;
    }
}
