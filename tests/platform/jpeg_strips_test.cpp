// The band-by-band JPEG writer: a picture written in uneven bands reads back whole, and every way
// it can fail leaves an old file of the name as it was and no temporary file behind.
#include "platform/images.h"
#include "platform/jpeg_strips.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Drives JpegStripWriter through begin, writeRows and finish, in that order, with pixel rows made
// by rowsOf. One test joins uneven bands and probes the loaded picture; the other breaks the
// sequence in several ways. Both count the files in the fixture's own temporary folder, so a
// leftover temporary file shows up, and the failures also compare the old file's contents.
class JpegStripsTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (folder_ / name).string(); }
    int filesInFolder() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path()))
            ++n;
        return n;
    }
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the old text is on
    // disk before a writer starts.
    void writeOldFile(const std::string& file) const { std::ofstream(file, std::ios::binary) << "old picture"; }

    zarvonne::test::TempFolder folder_{"zarvonne-jpeg"};
};

// Left half red, right half blue, a green band across the middle rows.
std::vector<std::uint8_t> rowsOf(int width, int first, int count, int height)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * count * 3);
    for (int r = 0; r < count; ++r)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(r) * width + x) * 3;
            // r counts within the band and y within the whole picture, so the pattern runs on
            // unbroken from one band to the next.
            const int y = first + r;
            // With a height of 200 the green rows are 66 to 132.
            const bool band = y >= height / 3 && y < 2 * height / 3;
            p[0] = band ? 0 : x < width / 2 ? 255 : 0;
            p[1] = band ? 255 : 0;
            p[2] = band ? 0 : x < width / 2 ? 0 : 255;
        }
    return rgb;
}

TEST_F(JpegStripsTest, UnevenBands_ReadBackAsOnePicture)
{
    const int width = 300, height = 200;
    JpegStripWriter writer;
    ASSERT_TRUE(writer.begin(path("map.jpg"), width, height, 95));
    // 200 rows in steps of 37 make five full bands and a last one of 15 rows.
    for (int top = 0; top < height; top += 37) {
        const int count = std::min(37, height - top);
        ASSERT_TRUE(writer.writeRows(rowsOf(width, top, count, height).data(), count));
    }
    EXPECT_EQ(writer.rowsWritten(), height);
    ASSERT_TRUE(writer.finish());
    Surface back;
    ASSERT_TRUE(loadImage(path("map.jpg"), back));
    ASSERT_EQ(back.width(), width);
    ASSERT_EQ(back.height(), height);
    struct Probe {
        int x, y;
        ColorRef colour;
    };
    // The probes lie well away from the colour edges, where compression blurs most: row 10 is
    // above the green band, row 190 below it and row 100 inside it.
    for (const Probe& p : {Probe{20, 10, rgb(255, 0, 0)}, Probe{280, 190, rgb(0, 0, 255)}, Probe{150, 100, rgb(0, 255, 0)}}) {
        const ColorRef c = back.colorAt(p.x, p.y);
        EXPECT_NEAR(static_cast<int>(c & 0xFF), static_cast<int>(p.colour & 0xFF), 12) << p.x << "," << p.y;
        EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), static_cast<int>((p.colour >> 8) & 0xFF), 12);
        EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((p.colour >> 16) & 0xFF), 12);
    }
    // Only map.jpg may remain once finish has succeeded.
    EXPECT_EQ(filesInFolder(), 1);
}

TEST_F(JpegStripsTest, Failures_LeaveTheOldFileWholeAndNoTemporaryFile)
{
    const std::string file = path("old.jpg");
    struct Case {
        const char* name;
        int width, height;
        int rows;     // rows written before the end
        bool finish;  // finish (else the writer is dropped)
    };
    // JPEG stores each dimension in 16 bits, so 65536 is one too many. The next case has no
    // columns, two stop at 12 of 30 rows, and the last offers 31 rows for 30.
    const Case cases[] = {
        {"too wide for JPEG", 65536, 10, 0, true},
        {"empty", 0, 10, 0, true},
        {"incomplete, finished", 40, 30, 12, true},
        {"incomplete, dropped", 40, 30, 12, false},
        {"more rows than the picture has", 40, 30, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeOldFile(file);
        {
            // The writer lives in this inner block so that its destructor has run before the
            // folder is checked; in the dropped case nothing else ends the writing.
            JpegStripWriter writer;
            std::string error;
            // A case may be refused here or later: either way the finishing cases must end with an
            // error text.
            if (writer.begin(file, c.width, c.height, 80, &error)) {
                const std::vector<std::uint8_t> rows = rowsOf(c.width, 0, c.rows, c.height);
                // The result is ignored because the verdict is left to finish, which must fail
                // even after rows were refused.
                writer.writeRows(rows.data(), c.rows);
                if (c.finish) {
                    EXPECT_FALSE(writer.finish(&error));
                }
            }
            if (c.finish) {
                EXPECT_FALSE(error.empty());
            }
        }
        EXPECT_EQ(contents(file), "old picture");
        EXPECT_EQ(filesInFolder(), 1);
    }

    JpegStripWriter writer;
    std::string error;
    EXPECT_FALSE(writer.begin(path("missing/folder/map.jpg"), 10, 10, 80, &error));
    EXPECT_FALSE(error.empty());
    // After a failed begin the same writer must refuse rows and finish as well.
    EXPECT_FALSE(writer.writeRows(rowsOf(10, 0, 1, 10).data(), 1));
    EXPECT_FALSE(writer.finish());
}

}  // namespace
