// Map zoom: the clamp, the offset that keeps the view's centre, and the hit-test transform.
#include "graphics/map_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the zoom arithmetic on global state: setZoomFactor stores the zoom and sets zoomOffset,
// which zoomedSourceRect and screenToMapBuffer must then agree with. The map and buffer rectangles
// are put in place before the zoom is set, because the expected offset depends on them. Zoom 1 is
// restored after each test.
class MapZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapAreaRect = LayoutRect{100, 50, 800, 600};
        mapBufferRect = mapAreaRect;
        setZoomFactor(1.0f);
    }
    void TearDown() override { setZoomFactor(1.0f); }
};

TEST_F(MapZoomTest, SetZoomFactor_ClampsToOneToTwo_AndReturnsTheOldZoom)
{
    struct Case {
        float asked;
        float stored;
    };
    // NaN fails every ordered comparison, so a clamp built only from less-than and greater-than
    // tests would let it through; it must end as 1.
    const Case cases[] = {{2.1f, 2.0f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        // 1.25 is none of the stored results, so the old zoom can't be confused with the new.
        setZoomFactor(1.25f);
        EXPECT_EQ(setZoomFactor(c.asked), 1.25f);
        EXPECT_EQ(mapZoom, c.stored) << c.asked;
    }
}

TEST_F(MapZoomTest, AtZoomOne_TheTransformIsAPureTranslation)
{
    EXPECT_EQ(zoomOffset, (LayoutPoint{0, 0}));
    EXPECT_EQ(screenToMapBuffer(100, 50), (LayoutPoint{100, 50}));
    EXPECT_EQ(screenToMapBuffer(537, 411), (LayoutPoint{537, 411}));
    EXPECT_EQ(zoomedSourceRect(), mapBufferRect);
}

TEST_F(MapZoomTest, AtZoomTwo_TheSourceIsHalfAsWide_AndTheCentreStays)
{
    const LayoutPoint centreAtOne = screenToMapBuffer(500, 350);
    setZoomFactor(2.0f);
    const LayoutRect source = zoomedSourceRect();
    EXPECT_EQ(source.width, 400);
    EXPECT_EQ(source.height, 300);
    EXPECT_EQ(source.x, mapBufferRect.x + 200);
    EXPECT_EQ(source.y, mapBufferRect.y + 150);
    EXPECT_EQ(screenToMapBuffer(500, 350), centreAtOne);
    // Neighbouring screen pixels share one buffer pixel.
    EXPECT_EQ(screenToMapBuffer(100, 50), (LayoutPoint{300, 200}));
    EXPECT_EQ(screenToMapBuffer(101, 51), (LayoutPoint{300, 200}));
    // Across: (102 - 100) / 2 + 100 + 200 = 301, while 101 gives 300.5, cut to 300.
    EXPECT_EQ(screenToMapBuffer(102, 52), (LayoutPoint{301, 201}));
}

TEST_F(MapZoomTest, OffsetTruncatesInSinglePrecision)
{
    mapAreaRect = LayoutRect{22, 22, 1076, 948};
    mapBufferRect = mapAreaRect;
    setZoomFactor(1.37f);
    // 1076 / 2 = 538; 538 / 1.37 + 22 = 414.70... -> 414; 538 - 414 + 22.
    EXPECT_EQ(zoomOffset.x, 146);
    // Down: 474 / 1.37 + 22 = 367.98..., cut to 367, so the offset is 129.
    EXPECT_EQ(zoomOffset.y, 474 - static_cast<int>(474.0f / 1.37f + 22.0f) + 22);
}

}  // namespace
