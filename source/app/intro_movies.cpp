// The intro movies: each file the player put in the installation folder is decoded and drawn
// centred in the window at its own pace, with its sound, until it ends or the player skips it.
#include "app/intro_movies.h"

#include "app/main_window_proc.h"
#include "files/program_folders.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/movie_decoding.h"
#include "platform/sound_output.h"
#include "platform/timers.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Polls for the next picture; a picture is never late by more than this.
constexpr std::uint32_t kTimerMovieFrame = 12;
constexpr std::uint32_t kMovieFramePollMs = 10;

bool moviePlaying = false;

// Draws the movie's current picture centred in the client area (cut where the window is smaller).
void drawMovieFrame(const platform::Movie& movie)
{
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    if (window.pixels == nullptr)
        return;
    const int left = window.width / 2 - movie.width() / 2;
    const int top = window.height / 2 - movie.height() / 2;
    const int x0 = std::max(left, 0), x1 = std::min(left + movie.width(), window.width);
    const int y0 = std::max(top, 0), y1 = std::min(top + movie.height(), window.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::uint32_t* frame = movie.framePixels();
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(window.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * window.strideBytes);
        std::copy_n(frame + static_cast<std::ptrdiff_t>(y - top) * movie.width() + (x0 - left), x1 - x0, row + x0);
    }
    platform::showWindowPixels(mainWindow, platform::WindowRect{x0, y0, x1 - x0, y1 - y0});
}

// Where a movie stands: the decoder holds the next picture, shown when its time comes; after
// the last one the movie lasts one picture's time more.
struct MovieClock {
    std::uint64_t start = 0;
    bool pending = false;
    std::int64_t interval = 40;
    std::int64_t endAt = 0;
};

// Shows the pictures that are due; false once the movie has ended.
bool showDuePictures(platform::Movie& movie, MovieClock& clock)
{
    const auto elapsed = static_cast<std::int64_t>(platform::tickCount64() - clock.start);
    while (clock.pending && movie.frameTimeMs() <= elapsed) {
        drawMovieFrame(movie);
        const std::int64_t shown = movie.frameTimeMs();
        clock.pending = movie.nextFrame();
        if (clock.pending)
            clock.interval = std::max<std::int64_t>(movie.frameTimeMs() - shown, 1);
        else
            clock.endAt = shown + clock.interval;
    }
    return clock.pending || elapsed < clock.endAt;
}

// The nested loop of one movie: it ends with the movie, a click, Enter, Escape or space; those
// and other typed characters are not passed on, everything else is dispatched as usual.
void playOpenedMovie(platform::Movie& movie)
{
    if (moviePlaying)
        return;
    moviePlaying = true;
    MovieClock clock;
    clock.start = platform::tickCount64();
    clock.pending = movie.nextFrame();
    bool playing = showDuePictures(movie, clock);
    platform::setTimer(mainWindow, kTimerMovieFrame, kMovieFramePollMs);
    platform::Message message;
    while (playing) {
        if (!platform::getMessage(message, mainWindow)) {
            platform::postQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        const std::uint32_t kind = message.message;
        if (kind == platform::WM_TIMER && message.wParam == kTimerMovieFrame) {
            playing = showDuePictures(movie, clock);
            continue;
        }
        if (kind == platform::WM_LBUTTONDOWN || kind == platform::WM_RBUTTONDOWN)
            break;
        if (kind == platform::WM_CHAR) {
            if (message.wParam == 13 || message.wParam == 27 || message.wParam == 32)
                break;
            continue;
        }
        if (kind == platform::WM_SIZE) {
            fillWindowBlack();  // the next picture comes centred in the new size
            continue;
        }
        platform::translateMessage(message);
        platform::dispatchMessage(message);
        if (kind == platform::WM_CLOSE || kind == platform::WM_DESTROY)
            break;
    }
    platform::killTimer(mainWindow, kTimerMovieFrame);
    moviePlaying = false;
}

}  // namespace

void fillWindowBlack()
{
    const platform::WindowPixels window = platform::windowPixels(mainWindow);
    if (window.pixels == nullptr)
        return;
    for (int y = 0; y < window.height; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(window.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * window.strideBytes),
                    window.width, 0xFF000000u);
    platform::showWindowPixels(mainWindow, platform::WindowRect{0, 0, window.width, window.height});
}

void playIntroMovie(const std::string& name)
{
    const std::string path = installFolderPath() + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec))
        return;
    std::string error;
    std::unique_ptr<platform::Movie> movie = platform::openMovie(path, error);
    if (movie == nullptr) {
        gameHost().logLine("Start    :", std::string("Intro movie \"").append(name).append("\" skipped: ").append(error));
        return;
    }
    if (platform::soundOutputOpen()) {
        const platform::SoundOutputFormat format = platform::soundOutputFormat();
        if (format.signed16)
            platform::playMovieSound(movie->decodeSound(format.rate, format.channels));
    }
    playOpenedMovie(*movie);
    platform::stopMovieSound();
    movie.reset();
    fillWindowBlack();
    // What the player typed or clicked to skip the movie does not reach the entry screen.
    flushUserMessages();
}
