// The map editor's popup menu on a real X display: a right-button click on the map opens it with
// the arrow cursor, a real right-button click on an item chooses it (the editor draws in that
// item's mode for this click only), and the game's cursor and the popup flag come back after.
// Runs only under Xvfb (xvfb_play.py), which sends the real clicks through xdotool.
#include "real_startup_fixture.h"

#include "editor/map_editor_clicks.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "panels/terrain_palette.h"
#include "platform/cursors.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class MapEditorOnDisplayTest : public RealStartupTest {
protected:
    void SetUp() override
    {
        RealStartupTest::SetUp();
        if (platform::isHeadless() || std::system("command -v xdotool > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "a click inside a popup needs a real display and xdotool";
    }
    void TearDown() override
    {
        platform::setPopupShownHook(nullptr);
        RealStartupTest::TearDown();
    }

    // Clicks the right button on the item's middle through the X server, as a player's hand does.
    static void rightClickItem(const platform::PopupShown& shown, int id)
    {
        for (const platform::MenuItemRect& item : shown.items)
            if (item.id == id) {
                const int x = shown.origin.x + item.x + item.width / 2;
                const int y = shown.origin.y + item.y + item.height / 2;
                const std::string command =
                    "xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 3";
                EXPECT_EQ(std::system(command.c_str()), 0) << command;
                return;
            }
        ADD_FAILURE() << "no item " << id << " in the popup";
    }

    // Should the popup never take the click, Escape closes it after a while, so the test fails
    // on what it finds instead of waiting for ever.
    class PopupWatchdog {
    public:
        PopupWatchdog()
            : thread_([this] {
                  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                  while (!done_ && std::chrono::steady_clock::now() < deadline)
                      std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (!done_)
                      std::system("xdotool key Escape");
              })
        {
        }
        ~PopupWatchdog()
        {
            done_ = true;
            thread_.join();
        }

    private:
        std::atomic<bool> done_{false};
        std::thread thread_;
    };
};

constexpr int kBlobItem = 2;  // "Draw a &blob"

TEST_F(MapEditorOnDisplayTest, RightButtonChoosesAPopupItem_TheArrowShowsWhileItTracks)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    const platform::WindowPoint middle{mapAreaRect.x + mapAreaRect.width / 2, mapAreaRect.y + mapAreaRect.height / 2};
    const MapHex hex = hexUnderScreenPoint(middle.x, middle.y);
    ASSERT_TRUE(isOnMap(hex.column, hex.row));
    std::vector<MapHex> blob{hex};
    anyNeighbour(hex.column, hex.row, [&](int c, int r) {
        blob.push_back(MapHex{c, r});
        return false;
    });
    for (const MapHex& h : blob)
        terrainGrid[hexIndex(h.column, h.row)].byteAt(kFeatureForest) = 0;
    currentTerrainItem = kFeatureForest;
    const int modeBefore = drawMode;
    const platform::Cursor* gameCursor = platform::systemCursor(platform::SystemCursor::cross);
    platform::setCursor(gameCursor);

    const platform::Cursor* cursorWhileOpen = nullptr;
    bool openWhileShown = false;
    int shownCount = 0;
    platform::setPopupShownHook([&](const platform::PopupShown& shown) {
        ++shownCount;
        cursorWhileOpen = platform::currentCursor();
        openWhileShown = platform::popupMenuOpen();
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0')
            platform::savePng(shown.picture, (std::filesystem::path(folder) / "map-editor-popup.png").string());
        rightClickItem(shown, kBlobItem);
        return platform::popupKeepTracking;
    });
    {
        const PopupWatchdog watchdog;
        moveMouseTo(middle.x, middle.y);
        send(platform::WM_RBUTTONDOWN, 2, platform::makeLParam(middle.x, middle.y));
        send(platform::WM_RBUTTONUP, 0, platform::makeLParam(middle.x, middle.y));
        handlePending();
    }
    platform::setPopupShownHook(nullptr);

    EXPECT_EQ(shownCount, 1);
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(cursorWhileOpen, platform::systemCursor(platform::SystemCursor::arrow));
    EXPECT_FALSE(platform::popupMenuOpen());
    EXPECT_EQ(platform::currentCursor(), gameCursor);
    for (const MapHex& h : blob)
        EXPECT_NE(terrainGrid[hexIndex(h.column, h.row)].byteAt(kFeatureForest), 0)
            << "the blob reaches " << h.column << "," << h.row;
    EXPECT_EQ(drawMode, modeBefore) << "the popup's mode is for this click only";
    windowPicture("map-editor-blob-drawn");
}

TEST_F(MapEditorOnDisplayTest, RightButtonChoosesAnItemOfAColumnPopup)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    auto menu = platform::Menu::create();
    for (int id = 1; id <= 6; ++id)
        menu->appendItem(id, "Item " + std::to_string(id), id == 4 ? platform::menuColumnBreak : 0);
    platform::setPopupShownHook([&](const platform::PopupShown& shown) {
        rightClickItem(shown, 5);
        return platform::popupKeepTracking;
    });
    int chosen = 0;
    {
        const PopupWatchdog watchdog;
        chosen = platform::trackPopupMenu(*menu, mainWindow, platform::clientToScreen(mainWindow, {200, 200}));
    }
    platform::setPopupShownHook(nullptr);
    EXPECT_EQ(chosen, 5);
    EXPECT_FALSE(platform::popupMenuOpen());
}

}  // namespace

#endif
