// Tests of cursors: system shapes, cursor files with hot spots, animated cursors, show counts.
#include "platform/cursors.h"

#include "platform_fixture.h"
#include "support/cursor_file_bytes.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using zarvonne::test::animatedFile;
using zarvonne::test::cursorFile;

// Checks how cursors are loaded from files and from bytes, and how the current cursor and the show
// count decide what a window displays. The fixture gives a test its own temporary folder, where
// save() writes generated cursor bytes for the loader to read back by path. The current cursor is
// state that lasts beyond one test, so TearDown clears it before the base fixture is taken down.
// Loader tests look at hot spot, size or a null result, while display tests read the shape from
// the Qt client widget.
class CursorsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The process id in the name keeps test programs running at the same time out of one
        // another's folder.
        folder = std::filesystem::temp_directory_path() / ("zarvonne-cursors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Without this reset the next test could start with a leftover cursor, and
        // SetCursorAndShowCount expects its first setCursor to return null.
        setCursor(nullptr);
        std::filesystem::remove_all(folder);
        PlatformTest::TearDown();
    }
    std::string save(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::string path = (folder / name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the caller gets the path to load.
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
    // A picture has no hot spot of its own, so the caller supplies one. The x of 3 is kept; the y
    // of 100 lies outside the 24 pixel image and is cut to its last row, 23.
    const auto cursor = loadCursorFromFile(path, WindowPoint{3, 100});
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorHotSpot(*cursor), (WindowPoint{3, 23}));
}

TEST_F(CursorsTest, DamagedCursorFilesAreRefused)
{
    std::vector<std::uint8_t> truncated = cursorFile(1, 1);
    // The 6 byte header and the one 16 byte entry take 22 bytes, so both survive intact and just
    // the image data is cut short, to 8 bytes.
    truncated.resize(30);
    std::vector<std::uint8_t> badOffset = cursorFile(1, 1);
    badOffset[18] = 0xFF;  // image offset beyond the file
    badOffset[19] = 0xFF;
    std::vector<std::uint8_t> hugeCount = cursorFile(1, 1);
    // The count is a little-endian pair at bytes 4 and 5; with a low byte of 1 this makes it
    // 0xFF01.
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

// The same bytes as compiled into the program: a cursor and an animated one load with their
// hot spots; damaged or foreign bytes give no cursor.
TEST_F(CursorsTest, CursorFromBytesKeepsItsHotSpotAndRefusesDamage)
{
    const auto cursor = loadCursorFromBytes(cursorFile(5, 7));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorHotSpot(*cursor), (WindowPoint{5, 7}));
    EXPECT_EQ(cursorSize(*cursor), (WindowSize{32, 32}));
    const auto animated = loadCursorFromBytes(animatedFile(cursorFile(16, 15)));
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(cursorHotSpot(*animated), (WindowPoint{16, 15}));

    std::vector<std::uint8_t> truncated = cursorFile(1, 1);
    truncated.resize(30);
    std::vector<std::uint8_t> badOffset = cursorFile(1, 1);
    badOffset[18] = 0xFF;
    badOffset[19] = 0xFF;
    // A valid PNG made in memory is the foreign case: the file loader accepts a picture together
    // with a hot spot, but the byte loader is expected to refuse it.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const std::vector<std::uint8_t> pngBytes(png.begin(), png.end());
    for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{}, truncated, badOffset, pngBytes})
        EXPECT_EQ(loadCursorFromBytes(bad), nullptr) << bad.size() << " bytes";
}

TEST_F(CursorsTest, TheBlankCursorHidesThePointer)
{
    const WindowHandle w = makeWindow();
    // Blank is a cursor in its own right, unlike null, which brings back the arrow.
    setCursor(blankCursor());
    EXPECT_EQ(clientWidget(w)->cursor().shape(), Qt::BlankCursor);
    setCursor(nullptr);
    EXPECT_EQ(clientWidget(w)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CursorsTest, SetCursorAndShowCount)
{
    const WindowHandle w = makeWindow();
    QWidget* client = clientWidget(w);
    const Cursor* wait = systemCursor(SystemCursor::wait);
    // setCursor returns the cursor it replaces, and null here means none was set before.
    EXPECT_EQ(setCursor(wait), nullptr);
    EXPECT_EQ(currentCursor(), wait);
    EXPECT_EQ(client->cursor().shape(), Qt::WaitCursor);
    // The count starts at 0 and the pointer shows while it is not negative. Two hides take it to
    // -2, so the first show reaches just -1 and the pointer stays blank; the second reaches 0 and
    // the wait shape returns without another setCursor call.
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
