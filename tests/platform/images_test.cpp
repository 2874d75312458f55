// Picture files: PNG, JPEG and BMP round trips in a temporary folder, white-to-transparent
// loading, and refusal of files that are not pictures.
#include "platform/images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes small generated pictures as PNG, JPEG and BMP and loads them again. SetUp makes a fresh
// folder for each test, path() names files inside it and TearDown deletes it with whatever was
// saved. Lossless formats are compared pixel by pixel, while JPEG is judged by channelDistance at
// points well inside the quadrants. The refusal tests look at the returned flag, the error text
// and what is left in the surface or on disk.
class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so the string must be writable and afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "zarvonne-images-XXXXXX").string();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // The overload with an error code reports failure without throwing, so a failed cleanup
        // does not fail the test.
        fs::remove_all(dir_, ec);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Four quadrants in distinct colours, so orientation and channel order show.
Surface quadrants(int w, int h)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves put the odd column or row on the right or bottom: at width 5, columns
            // 0 and 1 are left and 2 to 4 are right.
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            s.setColorAt(x, y, !right && !bottom ? rgb(255, 0, 0) : right && !bottom ? rgb(0, 255, 0)
                                   : !right ? rgb(0, 0, 255) : rgb(255, 255, 255));
        }
    return s;
}

// Takes the four bytes of both pixels at shifts 0, 8, 16 and 24 and returns the largest
// difference. 0xFF102030 against 0xFF0C2038 differs by 0, 4, 0 and 8, so the answer is 8. The
// casts to int come before the subtraction, which would otherwise wrap around in unsigned
// arithmetic.
int channelDistance(Pixel a, Pixel b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

TEST_F(ImagesTest, PngRoundTripKeepsPixelsAndAlpha)
{
    Surface s = quadrants(16, 10);
    s.setPixelAt(0, 0, 0);  // fully transparent
    ASSERT_TRUE(savePng(s, path("q.png")));
    Surface back;
    std::string error;
    ASSERT_TRUE(loadImage(path("q.png"), back, {}, &error)) << error;
    // Checked before the loops, so that coordinates of the source are valid in the loaded picture
    // too.
    ASSERT_EQ(back.size(), s.size());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(back.pixelAt(x, y), s.pixelAt(x, y)) << x << "," << y;
}

TEST_F(ImagesTest, JpegRoundTripIsCloseAndQualityMatters)
{
    const Surface s = quadrants(64, 48);
    ASSERT_TRUE(saveJpeg(s, path("high.jpg"), 95));
    ASSERT_TRUE(saveJpeg(s, path("low.jpg"), 5));
    EXPECT_GT(fs::file_size(path("high.jpg")), fs::file_size(path("low.jpg")));
    Surface back;
    ASSERT_TRUE(loadImage(path("high.jpg"), back));
    ASSERT_EQ(back.size(), s.size());
    // Away from the colour edges the picture survives the compression.
    for (Point p : {Point{8, 8}, Point{56, 8}, Point{8, 40}, Point{56, 40}})
        EXPECT_LE(channelDistance(back.pixelAt(p.x, p.y), s.pixelAt(p.x, p.y)), 12) << p.x << "," << p.y;
}

TEST_F(ImagesTest, Bmp24IsBottomUpWithPaddedRowsAndReadsBack)
{
    const Surface s = quadrants(5, 4);  // 15 bytes a row, padded to 16
    const std::vector<std::uint8_t> bytes = encodeBmp24(s);
    // The headers take 14 + 40 = 54 bytes and the four padded rows 64, so 118 in all.
    ASSERT_EQ(bytes.size(), 54u + 16u * 4u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[28], 24);
    // The first stored row is the bottom one: its first pixel is blue, stored B, G, R.
    EXPECT_EQ(bytes[54], 255);
    EXPECT_EQ(bytes[55], 0);
    EXPECT_EQ(bytes[56], 0);
    ASSERT_TRUE(saveBmp24(s, path("q.bmp")));
    Surface back;
    ASSERT_TRUE(loadImage(path("q.bmp"), back));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(back.pixelAt(x, y), s.pixelAt(x, y)) << x << "," << y;
}

TEST_F(ImagesTest, WhiteToTransparentClearsOnlyPureWhite)
{
    Surface s = quadrants(4, 4);
    // One step short of white in red alone, to show that the key has no tolerance.
    s.setColorAt(0, 0, rgb(254, 255, 255));
    ASSERT_TRUE(saveBmp24(s, path("masked.bmp")));
    Surface plain;
    Surface keyed;
    ASSERT_TRUE(loadImage(path("masked.bmp"), plain));
    ASSERT_TRUE(loadImage(path("masked.bmp"), keyed, {true}));
    EXPECT_EQ(plain.pixelAt(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(keyed.pixelAt(3, 3), 0u);
    EXPECT_EQ(keyed.pixelAt(0, 0), 0xFFFEFFFFu);
    EXPECT_EQ(keyed.pixelAt(2, 0), 0xFF00FF00u);
}

TEST_F(ImagesTest, RefusesMissingAndBrokenFilesWithoutTouchingTheSurface)
{
    Surface out(3, 3);
    out.fill(0xFF123456u);
    std::string error;
    EXPECT_FALSE(loadImage(path("absent.png"), out, {}, &error));
    EXPECT_FALSE(error.empty());
    {
        // The inner block closes the stream, so the text is on disk before the load. It begins
        // with BM, so the first two bytes alone do not give it away.
        std::ofstream junk(path("junk.bmp"), std::ios::binary);
        junk << "BM this is not a bitmap at all";
    }
    EXPECT_FALSE(loadImage(path("junk.bmp"), out));
    // A BMP header announcing an absurd size.
    const std::vector<std::uint8_t> bytes = encodeBmp24(quadrants(2, 2));
    std::vector<std::uint8_t> huge = bytes;
    // The width is stored from byte 18 with the low byte first, so these four bytes read as
    // 0x7FFFFFFF while the buffer still holds only a 2 by 2 picture.
    huge[18] = 0xFF; huge[19] = 0xFF; huge[20] = 0xFF; huge[21] = 0x7F;  // width 2^31 - 1
    EXPECT_FALSE(loadImageFromMemory(huge.data(), huge.size(), out));
    EXPECT_EQ(out.size(), (Size{3, 3}));
    EXPECT_EQ(out.pixelAt(1, 1), 0xFF123456u);
    // The unaltered bytes load into the same surface, which shows that the refusal came from the
    // changed width and that success replaces the old size.
    EXPECT_TRUE(loadImageFromMemory(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out.size(), (Size{2, 2}));
}

TEST_F(ImagesTest, SavingIntoAMissingFolderFailsAndKeepsNothing)
{
    const Surface s = quadrants(4, 4);
    std::string error;
    EXPECT_FALSE(saveBmp24(s, path("no/such/folder/x.bmp"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(saveJpeg(s, path("no/such/folder/x.jpg"), 80));
    // The folder exists here; it is the empty surface that is refused, and no file may appear for
    // it.
    EXPECT_FALSE(savePng(Surface(), path("empty.png")));
    EXPECT_FALSE(fs::exists(path("empty.png")));
}
