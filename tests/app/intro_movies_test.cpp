// The intro movies through the real window and message queue under the test clock: a movie
// written by our own AVI writer plays centred at its own pace, the skip keys and clicks end it,
// other keys do not, input given meanwhile is dropped, and files that are no movie are skipped.
#include "command_fixture.h"

#include "app/intro_movies.h"
#include "files/avi_movie.h"
#include "base/game_host.h"
#include "platform/images.h"
#include "platform/surface.h"
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kMovieWidth = 96;
constexpr int kMovieHeight = 64;
constexpr std::uint32_t kProbeTimer = 77;

// Saturated colours that survive JPEG: told apart by their strongest channel.
const std::uint32_t kFrameColours[] = {0xE02020, 0x20C020, 0x2020E0, 0xE0E020, 0x20E0E0};

int strongestChannel(std::uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (r < 100 && g < 100 && b < 100)
        return -1;  // dark: no picture
    // Two strong channels (yellow, cyan) name the pair.
    return (r > 128 ? 4 : 0) | (g > 128 ? 2 : 0) | (b > 128 ? 1 : 0);
}

class IntroMoviesTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        setGameHost(&host);
    }
    void TearDown() override
    {
        platform::killTimer(mainWindow, kProbeTimer);
        setGameHost(nullptr);
        CommandTest::TearDown();
    }

    // Five pictures at two a second, one colour each, as the map movie writer makes them.
    void writeMovie(const std::string& name, int width = kMovieWidth, int height = kMovieHeight)
    {
        CAVIFile movie(folder.install(name).string());
        for (const std::uint32_t colour : kFrameColours) {
            platform::Surface picture(width, height);
            for (int y = 0; y < height; ++y)
                std::fill_n(picture.row(y), width, 0xFF000000u | colour);
            const auto jpeg = folder.doc("frame.jpg");
            ASSERT_TRUE(platform::saveJpeg(picture, jpeg.string(), 95));
            std::ifstream in(jpeg, std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            ASSERT_EQ(movie.AddFrame(bytes, JpegSize{width, height}), CAVIFile::FrameResult::added);
        }
        ASSERT_TRUE(movie.finish());
    }

    // Every `periodMs` of the movie: the picture at the window's centre and just outside the
    // movie's left edge; then `atProbe` runs with the probe's number.
    void probeEvery(std::uint32_t periodMs, std::function<void(int)> atProbe = nullptr)
    {
        platform::setTimer(mainWindow, kProbeTimer, periodMs,
                           [this, atProbe](platform::WindowHandle, std::uint32_t, std::uint32_t) {
                               const int cx = kClient.width / 2, cy = kClient.height / 2;
                               centre.push_back(strongestChannel(windowPixel(cx, cy)));
                               outside.push_back(strongestChannel(windowPixel(cx - kMovieWidth / 2 - 2, cy)));
                               inside.push_back(strongestChannel(windowPixel(cx - kMovieWidth / 2 + 1, cy)));
                               if (atProbe)
                                   atProbe(static_cast<int>(centre.size()));
                           });
    }

    std::uint64_t play(const std::string& name)
    {
        const std::uint64_t start = platform::tickCount64();
        playIntroMovie(name);
        return platform::tickCount64() - start;
    }

    std::vector<int> centre, outside, inside;
    HeadlessHost host;
};

std::vector<int> distinctRuns(const std::vector<int>& seen)
{
    std::vector<int> runs;
    for (const int s : seen)
        if (runs.empty() || runs.back() != s)
            runs.push_back(s);
    return runs;
}

TEST_F(IntroMoviesTest, PlaysEveryPictureCentredAtItsOwnPace_ThenClearsTheWindow)
{
    writeMovie("Brisantel.avi");
    probeEvery(100);
    const std::uint64_t took = play("Brisantel.avi");
    EXPECT_GE(took, 2500u);
    EXPECT_LT(took, 2700u);
    std::vector<int> expected;
    for (const std::uint32_t colour : kFrameColours)
        expected.push_back(strongestChannel(0xFF000000u | colour));
    EXPECT_EQ(distinctRuns(centre), expected);
    // Half a second each: five probes a picture, give or take the poll.
    EXPECT_GE(std::count(centre.begin(), centre.end(), expected[1]), 4);
    EXPECT_EQ(inside, centre);
    EXPECT_EQ(distinctRuns(outside), std::vector<int>{-1});
    EXPECT_EQ(strongestChannel(windowPixel(kClient.width / 2, kClient.height / 2)), -1);
    EXPECT_EQ(windowPixel(kClient.width / 2, kClient.height / 2), 0xFF000000u);
}

TEST_F(IntroMoviesTest, ClicksEnterEscapeAndSpaceSkip_OtherKeysDoNot_InputGivenMeanwhileIsDropped)
{
    writeMovie("ZRVN_Studio.avi");
    struct Case {
        std::uint32_t message;
        std::uintptr_t wParam;
        bool skips;
    };
    const Case cases[] = {
        {platform::WM_CHAR, 27, true},          {platform::WM_CHAR, 13, true},
        {platform::WM_CHAR, 32, true},          {platform::WM_LBUTTONDOWN, 0, true},
        {platform::WM_RBUTTONDOWN, 0, true},    {platform::WM_CHAR, 'a', false},
    };
    for (const Case& c : cases) {
        centre.clear();
        probeEvery(700, [&](int probe) {
            if (probe != 1)
                return;
            platform::appendScriptedInput({mainWindow, c.message, c.wParam, 0});
            // Typed after the skip: never reaches the game.
            platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, 'X', 0});
        });
        const std::uint64_t took = play("ZRVN_Studio.avi");
        platform::killTimer(mainWindow, kProbeTimer);
        if (c.skips) {
            EXPECT_LT(took, 1000u) << c.message << " " << c.wParam;
        } else {
            EXPECT_GE(took, 2500u) << c.message << " " << c.wParam;
        }
        platform::Message left;
        EXPECT_FALSE(platform::peekMessage(left, mainWindow, platform::WM_KEYDOWN, platform::WM_KEYDOWN,
                                           platform::PM_NOREMOVE))
            << c.message << " " << c.wParam;
    }
}

TEST_F(IntroMoviesTest, FilesThatAreNoMovieAreSkippedWithALogLine_TheWindowUntouched)
{
    ShellTestFolder::write(folder.install("ZRVD.wmv"), "not a movie at all");
    ShellTestFolder::write(folder.install("Tolmar Games.wmv"), "");
    // Pictures 5000 pixels wide: refused before anything is made for them.
    writeMovie("ZRVN3 Intro.wmv", 5000, 8);
    const platform::Pixel before = windowPixel(kClient.width / 2, kClient.height / 2);
    for (const char* name : {"ZRVD.wmv", "Tolmar Games.wmv", "ZRVN3 Intro.wmv", "missing.avi"}) {
        host.log.clear();
        EXPECT_EQ(play(name), 0u) << name;
        EXPECT_EQ(windowPixel(kClient.width / 2, kClient.height / 2), before) << name;
        const bool logged = !host.log.empty() &&
                            host.log.back().line.find(std::string("Intro movie \"").append(name).append("\" skipped: ")) !=
                                std::string::npos;
        EXPECT_EQ(logged, std::string(name) != "missing.avi") << name;
    }
}

}  // namespace
