// Tests of cursors: system shapes, cursor files with hot spots, animated cursors, show counts.
#include "platform/cursors.h"

#include "platform_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 32 x 32 cursor file, 32-bit pixels, with the given hot spot.
std::vector<std::uint8_t> cursorFile(int hotX, int hotY)
{
    constexpr int side = 32;
    std::vector<std::uint8_t> image;
    put32(image, 40);
    put32(image, side);
    put32(image, side * 2);  // colour and mask halves
    put16(image, 1);
    put16(image, 32);
    for (int i = 0; i < 6; ++i)
        put32(image, 0);
    for (int i = 0; i < side * side; ++i)
        put32(image, 0xFF336699);
    image.insert(image.end(), side * 4, 0);  // mask: all shown
    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);
    file.push_back(0);
    put16(file, static_cast<std::uint32_t>(hotX));
    put16(file, static_cast<std::uint32_t>(hotY));
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// An animated cursor holding the frames as "icon" chunks in LIST "fram", after an "anih" chunk.
std::vector<std::uint8_t> animatedFile(const std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> body;
    for (char c : std::string("ACON"))
        body.push_back(static_cast<std::uint8_t>(c));
    for (char c : std::string("anih"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, 36);
    body.insert(body.end(), 36, 0);
    for (char c : std::string("LIST"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, static_cast<std::uint32_t>(4 + 8 + frame.size()));
    for (char c : std::string("framicon"))
        body.push_back(static_cast<std::uint8_t>(c));
    put32(body, static_cast<std::uint32_t>(frame.size()));
    body.insert(body.end(), frame.begin(), frame.end());
    std::vector<std::uint8_t> file;
    for (char c : std::string("RIFF"))
        file.push_back(static_cast<std::uint8_t>(c));
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

class CursorsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("zarvonne-cursors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        setCursor(nullptr);
        std::filesystem::remove_all(folder);
        PlatformTest::TearDown();
    }
    std::string save(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(CursorsTest, CursorFileKeepsItsHotSpot)
{
    const auto cursor = loadCursorFromFile(save("Move.cur", cursorFile(5, 7)));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorHotSpot(*cursor), (WindowPoint{5, 7}));
    EXPECT_EQ(cursorSize(*cursor), (WindowSize{32, 32}));
}

TEST_F(CursorsTest, AnimatedCursorShowsItsFirstFrame)
{
    const auto cursor = loadCursorFromFile(save("Wait.ani", animatedFile(cursorFile(16, 16))));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorHotSpot(*cursor), (WindowPoint{16, 16}));
}

TEST_F(CursorsTest, PictureCursorTakesTheGivenHotSpotWithinItsSize)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::string path = (folder / "hand.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    const auto cursor = loadCursorFromFile(path, WindowPoint{3, 100});
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorHotSpot(*cursor), (WindowPoint{3, 23}));
}

TEST_F(CursorsTest, DamagedCursorFilesAreRefused)
{
    std::vector<std::uint8_t> truncated = cursorFile(1, 1);
    truncated.resize(30);
    std::vector<std::uint8_t> badOffset = cursorFile(1, 1);
    badOffset[18] = 0xFF;  // image offset beyond the file
    badOffset[19] = 0xFF;
    std::vector<std::uint8_t> hugeCount = cursorFile(1, 1);
    hugeCount[5] = 0xFF;  // 65281 entries in a 4 KB file
    std::vector<std::uint8_t> badAnimated = animatedFile(cursorFile(1, 1));
    badAnimated[4] = 0xFF;  // RIFF size larger than the file is cut to the file...
    badAnimated[60] = 0xFF;  // ...but a chunk running past it is refused
    badAnimated[61] = 0xFF;
    EXPECT_EQ(loadCursorFromFile(save("a.cur", truncated)), nullptr);
    EXPECT_EQ(loadCursorFromFile(save("b.cur", badOffset)), nullptr);
    EXPECT_EQ(loadCursorFromFile(save("c.cur", hugeCount)), nullptr);
    EXPECT_EQ(loadCursorFromFile(save("d.ani", badAnimated)), nullptr);
    EXPECT_EQ(loadCursorFromFile((folder / "missing.cur").string()), nullptr);
}

TEST_F(CursorsTest, SetCursorAndShowCount)
{
    const WindowHandle w = makeWindow();
    QWidget* client = clientWidget(w);
    const Cursor* wait = systemCursor(SystemCursor::wait);
    EXPECT_EQ(setCursor(wait), nullptr);
    EXPECT_EQ(currentCursor(), wait);
    EXPECT_EQ(client->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(showCursor(false), -1);
    EXPECT_EQ(client->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(showCursor(false), -2);
    EXPECT_EQ(showCursor(true), -1);
    EXPECT_EQ(client->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(showCursor(true), 0);
    EXPECT_EQ(client->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(setCursor(nullptr), wait);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace platform::testing
