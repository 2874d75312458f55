// A game of the sample scenario played from the window, through the program's real start-up (its
// folders, fonts, skins and generated art): a click on a unit of the side to move selects it, the
// computer takes the other side, the turn is ended and the computer moves, the game is saved and
// opened again unchanged. Every box the program opens on the way must show its letters.
#include "real_startup_fixture.h"

#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/choice_dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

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
    h = hashOf(hexUnitHead, h);
    return hashOf(currentSide, h);
}

// The units as they were: where a reopened game differs, the first unit and byte that differ.
struct UnitBytes {
    std::vector<unsigned char> bytes;
    UnitBytes()
    {
        const auto* first = reinterpret_cast<const unsigned char*>(unitTable);
        bytes.assign(first, first + sizeof unitTable);
    }
    std::string firstDifference() const
    {
        const auto* now = reinterpret_cast<const unsigned char*>(unitTable);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != now[i])
                return "unit " + std::to_string(i / sizeof(CUnitType)) + " byte " + std::to_string(i % sizeof(CUnitType));
        return "no unit";
    }
};

class PlayFromWindowTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        answering_ = false;
        platform::setFileDialogScript(nullptr);
        platform::setChoiceDialogScript(nullptr);
        RealStartupTest::TearDown();
    }

    // The window as shown after a step (kept as a picture when the run asks for pictures, as the
    // Xvfb run does); the number of colours it shows.
    static int snapshot(const std::string& step)
    {
        const platform::Surface picture = windowPicture(step);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.colorAt(x, y));
        return static_cast<int>(colours.size());
    }

    // Runs a menu command and answers every modal box it opens, as a player reads and answers
    // it: the box's letters must show on the window, then a question gets the next of `answers`
    // (the button's number; the last one repeats) and any other box Escape.
    void commandAnswering(int id, std::vector<int> answers, const std::string& step)
    {
        answers_ = std::move(answers);
        answered_ = 0;
        step_ = step;
        answering_ = true;
        whenIdle([this] { answerTopBox(); });
        send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id));
        answering_ = false;
        handlePending();
    }

    // The boxes answered so far, by dialog id.
    std::vector<int> boxesSeen;

    // The standard set of play over the map, each against its corner's edges.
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
            // The right-hand column may go on in a second column to its left when it would reach
            // the status line; its first panel stands at the edge.
            if (mode == 5 || d->dialogId() == 38) {
                EXPECT_EQ(b.left + b.width, a.x + a.width - 3) << when << ": " << d->dialogId();
            }
            if (mode == 3) {
                EXPECT_LE(b.left + b.width, a.x + a.width - 3) << when << ": " << d->dialogId();
                EXPECT_GT(b.left, a.x) << when << ": " << d->dialogId();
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
    }

private:
    void answerTopBox()
    {
        if (!answering_)
            return;
        if (const auto top = topDialog(); top != nullptr && top->modal) {
            const std::string when = step_ + ", box " + std::to_string(top->dialogId());
            const platform::Surface shown = windowPicture(step_ + "-box-" + std::to_string(boxesSeen.size()));
            expectTextsShown(shown, *top, when);
            boxesSeen.push_back(top->dialogId());
            if (dynamic_cast<const AlertDialog*>(top.get()) != nullptr && !answers_.empty()) {
                const int answer = answers_[std::min(answered_, answers_.size() - 1)];
                ++answered_;
                platform::postMessage(mainWindow, platform::WM_KEYDOWN, static_cast<std::uintptr_t>('0' + answer));
            } else {
                platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
            }
        }
        whenIdle([this] { answerTopBox(); });
    }

    std::vector<int> answers_;
    std::size_t answered_ = 0;
    std::string step_;
    bool answering_ = false;
};

TEST_F(PlayFromWindowTest, StartEndTheTurnWithTheComputer_SaveAndOpenAgain)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const auto menu = platform::windowMenu(mainWindow);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->findItem(cmd::endTurn), nullptr);
    // The map is drawn: terrain and counters, not one flat colour.
    EXPECT_GT(snapshot("1-started"), 8);
    const int firstSideToMove = currentSide;
    const int startTurn = scenarioCalendar.currentTurn;
    expectPanelsInTheirCorners("started");

    // A left click on a unit of the side to move selects the units of its hex.
    CUnitType* unit = nullptr;
    std::optional<platform::WindowPoint> point;
    for (int i = 0; i < kUnitCount && !point; ++i) {
        CUnitType* u = unitAt(i);
        if (unitForce(u) == currentSide && isValidUnit(u) && unitHasEquipment(u) && isUnitOnMap(u)) {
            centerMapOnHex(u->column, u->row);
            handlePending();
            point = screenPointOf(u->column, u->row);
            unit = u;
        }
    }
    ASSERT_TRUE(point.has_value());
    moveMouseTo(point->x, point->y);
    send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::makeLParam(point->x, point->y));
    send(platform::WM_LBUTTONUP, 0, platform::makeLParam(point->x, point->y));
    handlePending();
    ASSERT_NE(selectedUnit, nullptr) << "the click selected nothing";
    EXPECT_EQ((MapHex{selectedUnit->column, selectedUnit->row}), (MapHex{unit->column, unit->row}));
    snapshot("2-unit-clicked");

    // The computer takes the other force (the question's first two buttons name the forces), the
    // turn is ended with every question answered with its first button, and the computer moves:
    // the player's side is to move again, a turn or a phase later.
    commandAnswering(cmd::computerPlayer, {firstSideToMove == 0 ? 2 : 1}, "computer-player");
    EXPECT_EQ(computerSides, 1 - firstSideToMove);
    commandAnswering(cmd::endTurn, {1}, "end-turn");
    EXPECT_EQ(currentSide, firstSideToMove);
    EXPECT_GT(scenarioCalendar.currentTurn, startTurn);
    EXPECT_GT(snapshot("3-computer-moved"), 8);

    // Saved, then opened twice with a change between: each open gives the game as it was saved.
    const std::filesystem::path saved = home_ / "played.sal";
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return std::optional(saved.string()); });
    commandAnswering(cmd::saveAs, {1}, "save");
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(gameChangedMark);
    const std::uint64_t atSave = gameStateHash();
    const UnitBytes unitsAtSave;
    // The toolkit's leave question is answered with its third button, "Open" without saving.
    platform::setChoiceDialogScript([](const platform::ChoiceRequest&) { return 3; });
    commandAnswering(cmd::openScenario, {1}, "open");
    const std::uint64_t opened = gameStateHash();
    EXPECT_EQ(opened, atSave) << "the game opened differs from the game saved, first in "
                              << unitsAtSave.firstDifference();
    const int proficiency = unitAt(0)->proficiency;
    unitAt(0)->proficiency = proficiency + 1;
    commandAnswering(cmd::openScenario, {1}, "open-again");
    EXPECT_EQ(unitAt(0)->proficiency, proficiency);
    EXPECT_EQ(gameStateHash(), opened);
    EXPECT_GT(snapshot("4-opened-again"), 8);
    EXPECT_EQ(programState, kStatePlay);
    expectPanelsInTheirCorners("opened again");
    EXPECT_FALSE(boxesSeen.empty()) << "no box opened on the way";
}

}  // namespace

#endif
