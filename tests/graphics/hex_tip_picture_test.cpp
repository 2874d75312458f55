// The tooltip's hex picture: the hex's box of the map back buffer, enlarged, and none for a box
// the buffer cuts.
#include "graphics/hex_tip_picture.h"

#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "platform/draw_context.h"
#include "screen_fixture.h"

namespace {

// The map back buffer is filled with pixels that encode their own position, then one hex's box is
// cut out and enlarged. Comparing the picture with the buffer pixel by pixel thus shows both a
// wrong source place and a wrong scale. A box that does not lie wholly in the buffer gives no
// picture.
class HexTipPictureTest : public ScreenTest {};

TEST_F(HexTipPictureTest, TheHexBoxEnlarged_NoneWhereTheBufferCutsIt)
{
    // The pattern puts x in bits 12 to 23 and y in bits 0 to 11 under full alpha, so pixel (3, 4)
    // is 0xFF003004. Values stay distinct up to 4095 each way.
    platform::Surface& map = *mapBackBufferDc->target();
    // Every pixel names its own place.
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setPixelAt(x, y, 0xFF000000u | static_cast<platform::Pixel>((x & 0xFFF) << 12 | (y & 0xFFF)));
    const LayoutPoint box = hexToScreen(3, 4);
    ASSERT_GE(box.x, 0);
    ASSERT_GE(box.y, 0);
    const auto picture = hexTipPicture(3, 4);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), hexBoxWidth() * kHexTipZoom);
    ASSERT_EQ(picture->height(), hexBoxHeight() * kHexTipZoom);
    // Three corners, a pixel just inside and the middle. Each source pixel must fill a whole
    // kHexTipZoom square unchanged, so blending between pixels would fail.
    const struct {
        int x, y;
    } probes[] = {{0, 0}, {1, 1}, {hexBoxWidth() - 1, 0}, {0, hexBoxHeight() - 1}, {hexBoxWidth() / 2, hexBoxHeight() / 2}};
    for (const auto& p : probes)
        for (int dy = 0; dy < kHexTipZoom; ++dy)
            for (int dx = 0; dx < kHexTipZoom; ++dx) {
                EXPECT_EQ(picture->pixelAt(p.x * kHexTipZoom + dx, p.y * kHexTipZoom + dy),
                          map.pixelAt(box.x + p.x, box.y + p.y))
                    << p.x << "," << p.y;
            }

    EXPECT_EQ(hexTipPicture(400, 400), nullptr) << "beyond the buffer";
    EXPECT_EQ(hexTipPicture(-5, -5), nullptr) << "before it";
}

}  // namespace
