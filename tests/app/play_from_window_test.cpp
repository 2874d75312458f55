// A game of the sample scenario played from the window: started with "--play", a click on a unit
// of the side to move reaches the map at that unit's hex, the computer takes the other side, the
// turn is ended and the computer moves, the game is saved and opened again unchanged.
#include "support/sample_game_fixture.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "files/scenario_file.h"
#include "graphics/bitmap_sets.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "platform/images.h"
#include "platform/surface.h"
#include "mapview/map_redraws.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/player_prompts.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/window_menus.h"
#include "ui/dialog_stack.h"
#include "text/menu_commands.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

namespace cmd = command_id;

// FNV-1a over the bytes of a table.
template <typename T>
std::uint64_t hashOf(const T& table, std::uint64_t h = 1469598103934665603ull)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&table);
    for (std::size_t i = 0; i < sizeof table; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

std::uint64_t gameStateHash()
{
    std::uint64_t h = hashOf(unitTable);
    h = hashOf(formationTable, h);
    h = hashOf(scenarioCalendar, h);
    return hashOf(currentSide, h);
}

class PlayFromWindowTest : public SampleGameTest {
protected:
    // A client point inside the hex, found through the screen's own hit test.
    static std::optional<LayoutPoint> screenPointOf(int column, int row)
    {
        for (int y = 0; y < kClient.height; y += 2)
            for (int x = 0; x < kClient.width; x += 2)
                if (hexUnderScreenPoint(x, y) == MapHex{column, row})
                    return LayoutPoint{x, y};
        return std::nullopt;
    }

    // The window as shown after a step, kept as a picture when the run asks for pictures (the
    // Xvfb run does); the number of colours it shows.
    int snapshot(const std::string& step)
    {
        copyScreenToWindow(true, true);
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        platform::Surface picture(w.width, w.height);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const char*>(w.pixels) + static_cast<std::ptrdiff_t>(y) * w.strideBytes)[x];
                picture.setPixelAt(x, y, p);
                colours.insert(p);
            }
        if (const char* folder = std::getenv("ZARVONNE_SCREENSHOT_DIR"); folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            platform::savePng(picture, (std::filesystem::path(folder) / (step + ".png")).string());
        }
        return static_cast<int>(colours.size());
    }

    // The standard set of play over the map: unit view, air war table (on a client area at least
    // 768 high) and button bar down the right edge, microview and status line along the bottom,
    // the main elements panel top left; each against its corner's edges (the test's client area
    // is too small for the whole right column, which is kept inside it).
    static void expectPanelsInTheirCorners(const char* when)
    {
        std::vector<int> shown;
        const LayoutRect& a = mapAreaRect;
        for (const auto& d : dialogStack()) {
            if (!d->visible || d->modal)
                continue;
            shown.push_back(d->dialogId());
            const BaseDialog::Box b = d->rootBox();
            const int mode = d->placementMode;
            if (mode == 2) {
                EXPECT_EQ(b.top, a.y + 1) << when << ": " << d->dialogId();
            }
            if (mode == 3 || mode == 5) {
                EXPECT_EQ(b.left + b.width, a.x + a.width - 3) << when << ": " << d->dialogId();
            }
            if (mode == 4) {
                EXPECT_EQ(b.top + b.height, a.y + a.height - 3) << when << ": " << d->dialogId();
            }
            if (mode == 2 || mode == 4) {
                EXPECT_GT(b.left, a.x) << when << ": " << d->dialogId();
            }
        }
        const std::vector<int> standard = screenSize.height >= 768 ? std::vector<int>{38, 59, 9, 39, 63, 10}
                                                                   : std::vector<int>{38, 9, 39, 63, 10};
        EXPECT_EQ(shown, standard) << when;
        EXPECT_EQ(dialogStack().size(), 10U) << when;
    }
};

TEST_F(PlayFromWindowTest, StartEndTheTurnWithTheComputer_SaveAndOpenAgain)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    EXPECT_TRUE(fileDialogs.empty());
    const auto menu = platform::windowMenu(mainWindow);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->findItem(cmd::endTurn), nullptr);
    // The map is drawn: terrain and counters, not one flat colour.
    EXPECT_GT(snapshot("1-started"), 8);
    const int firstSideToMove = currentSide;
    const int startTurn = scenarioCalendar.currentTurn;
    expectPanelsInTheirCorners("started");

    // A left click on a unit of the side to move reaches the map at the unit's hex.
    CUnitType* unit = nullptr;
    std::optional<LayoutPoint> point;
    for (int i = 0; i < kUnitCount && !point; ++i) {
        CUnitType* u = unitAt(i);
        if (unitForce(u) == currentSide && isValidUnit(u) && unitHasEquipment(u) && isUnitOnMap(u)) {
            centerMapOnHex(u->column, u->row);
            point = screenPointOf(u->column, u->row);
            unit = u;
        }
    }
    ASSERT_TRUE(point.has_value());
    calls.clear();
    cursorPos = *point;
    platform::setCursorPos(platform::clientToScreen(mainWindow, {point->x, point->y}));
    send(platform::WM_LBUTTONDOWN, 0, platform::makeLParam(point->x, point->y));
    send(platform::WM_LBUTTONUP, 0, platform::makeLParam(point->x, point->y));
    EXPECT_TRUE(called("handleHexClick") || selectedUnit == unit);
    EXPECT_EQ(clickedHex[0], (MapHex{unit->column, unit->row}));
    snapshot("2-unit-clicked");

    // The computer takes the other force, the turn is ended (confirmed) and the computer moves:
    // the player's side is to move again, a turn or a phase later.
    choiceAnswers = {firstSideToMove == 0 ? 2 : 1};
    command(cmd::computerPlayer);
    EXPECT_EQ(computerSides, 1 - firstSideToMove);
    choiceAnswers.assign(64, 1);
    command(cmd::endTurn);
    EXPECT_EQ(currentSide, firstSideToMove);
    EXPECT_GT(scenarioCalendar.currentTurn, startTurn);
    choiceAnswers.clear();
    EXPECT_GT(snapshot("3-computer-moved"), 8);

    // Saved and opened again: the same game.
    const std::filesystem::path saved = folder.doc("Saves") / "played.sal";
    fileAnswers = {saved.string()};
    command(cmd::saveAs);
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(gameChangedMark);
    const std::uint64_t played = gameStateHash();
    // Opened twice, with a change between: the game that was saved each time, the change gone.
    choiceAnswers = {3, 1, 1, 1};  // "Open" without saving, then the resume notices
    fileAnswers = {saved.string()};
    command(cmd::openScenario);
    EXPECT_EQ(gameStateHash(), played);
    const int proficiency = unitAt(0)->proficiency;
    unitAt(0)->proficiency = proficiency + 1;
    choiceAnswers = {3, 1, 1, 1};
    fileAnswers = {saved.string()};
    command(cmd::openScenario);
    EXPECT_EQ(unitAt(0)->proficiency, proficiency);
    EXPECT_EQ(gameStateHash(), played);
    EXPECT_GT(snapshot("4-opened-again"), 8);
    EXPECT_EQ(programState, kStatePlay);
    expectPanelsInTheirCorners("opened again");
}

}  // namespace

#endif
