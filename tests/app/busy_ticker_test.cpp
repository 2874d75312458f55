// The busy ticker, probed through skin pictures whose pixels name their source position.
#include "app/window_title.h"

#include "graphics/standard_bitmaps.h"
#include "../graphics/skin_fixture.h"

namespace {

// Cell k of a ticker centred on x = 100 starts at 22 + 13k.
constexpr int kX = 100;
constexpr int kY = 20;
int cellLeft(int cell) { return kX - 78 + 13 * cell; }

TEST_F(SkinTest, BusyTicker_Step0LaysTheBackgroundInsideTheStrip_StepsMoveTheMark)
{
    giveSkin(boxesBitmap, 214, 40, 1);
    giveSkin(unitViewNewBitmap, 240, 80, 2);
    drawBusyTickerOn(dc_, 0, kX, kY);
    EXPECT_EQ(sourceAt(cellLeft(0), kY), (SourcePoint{0, 0, 1}));
    EXPECT_EQ(sourceAt(cellLeft(0) + 39, kY + 11), (SourcePoint{39, 11, 1}));
    EXPECT_EQ(sourceAt(cellLeft(0) + 40, kY), (SourcePoint{0, 0, 1}));    // the second copy
    EXPECT_EQ(sourceAt(cellLeft(0) + 155, kY), (SourcePoint{35, 0, 1}));  // the fourth copy
    EXPECT_FALSE(sourceAt(cellLeft(0) + 156, kY).has_value());           // nothing beyond the strip
    EXPECT_FALSE(sourceAt(cellLeft(0), kY + 12).has_value());

    const struct {
        int step;
        int on;
        int off;
    } cases[] = {{1, 1, 0}, {5, 5, 4}, {12, 0, 11}, {25, 1, 0}};
    for (const auto& c : cases) {
        drawBusyTickerOn(dc_, c.step, kX, kY);
        EXPECT_EQ(sourceAt(cellLeft(c.on), kY), (SourcePoint{214, 54, 2})) << c.step;
        EXPECT_EQ(sourceAt(cellLeft(c.on) + 11, kY + 11), (SourcePoint{225, 65, 2})) << c.step;
        EXPECT_EQ(sourceAt(cellLeft(c.off), kY), (SourcePoint{214, 14, 2})) << c.step;
    }
}

}  // namespace
