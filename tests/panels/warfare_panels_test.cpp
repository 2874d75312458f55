// The air war table: the texts of its cells, the table for the side to move, one rebuild request
// per burst of unit changes, fresh figures when it is shown again, nothing built in the map
// editor, and the air unit report on a click.
#include "panels/warfare_panels.h"

#include "panel_window_fixture.h"

#include "combat/air_war_figures.h"
#include "graphics/main_window_messages.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "panels/map_panel_manager.h"
#include "ui/text_components.h"

#include <vector>

namespace {

// Tests the air war table in two layers: the text functions are called by value, then a real panel
// is opened and read back. The fixture gives the two sides different figures, so a swapped side
// shows up as a wrong cell. A panel test changes the global figures, triggers a rebuild, a unit
// change or a click, and reads the cell texts by position. A unit change only queues a request, so
// the queue has to be pumped before new figures can appear.
TEST(WarfareCells, SuperiorityInWhole200sRoundedUp_EnemyLossesScaledByTheFog)
{
    struct Superiority {
        int value;
        const char* text;
    };
    // The largest int catches rounding up by adding 199 before the division, which would overflow:
    // 2147483647 / 200 is 10737418.2, so 10737419 is due. A negative value reads as zero.
    for (const Superiority& c : {Superiority{0, "0."}, Superiority{1, "1."}, Superiority{200, "1."},
                                 Superiority{201, "2."}, Superiority{400, "2."}, Superiority{2147483647, "10737419."}, Superiority{-1, "0."}})
        EXPECT_EQ(airSuperiorityText(c.value), c.text) << c.value;

    struct Losses {
        int losses;
        int fog;
        const char* enemy;
        const char* own;
    };
    // One loss stays 1 at factor 3 but shows as 2 at factor 5. The largest int must stay at its
    // own value when scaled instead of wrapping round.
    for (const Losses& c : {Losses{0, 3, "None", "None"}, Losses{1, 3, "1", "1"}, Losses{1, 5, "2", "1"},
                            Losses{4, 4, "8", "4"}, Losses{2147483647, 5, "2147483647", "2147483647"}}) {
        EXPECT_EQ(enemyAirLossesText(c.losses, c.fog), c.enemy) << c.losses << " " << c.fog;
        EXPECT_EQ(ownAirLossesText(c.losses), c.own) << c.losses;
    }
    EXPECT_EQ(interdictionText(35), "35%");
}

class WarfarePanelTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        forceVariables.interdiction[0] = 10;
        forceVariables.interdiction[1] = 20;
        forceVariables.recentAirLosses[0] = 3;
        forceVariables.recentAirLosses[1] = 4;
        panel = std::make_shared<MapPanelWarfare>();
        showPanelDialog(panel);
        // Visible and not dirty is the starting point the tests rely on. The queue is emptied as
        // well, so that later counts hold only what a test caused.
        panel->visible = true;
        panel->dirty = false;
        platform::clearMessageQueue();
    }
    void TearDown() override
    {
        panel.reset();
        PanelWindowTest::TearDown();
    }

    // The texts of the table, column by column: header, our row, their row, the spacer.
    std::vector<std::string> cells() const
    {
        std::vector<std::string> texts;
        ComponentPtr root = panel->root;
        // The visitor hands back an empty pointer each time, so the search finds nothing and walks
        // through the whole tree.
        root->findComponent(root, [&texts](const ComponentPtr& c) {
            if (const auto* text = dynamic_cast<const TextComponent*>(c.get()))
                texts.push_back(text->text);
            return ComponentPtr{};
        });
        return texts;
    }

    // The messages of the main window, each handled as the window handles it.
    static int pumpCounting(std::uint32_t wanted)
    {
        int seen = 0;
        platform::Message m;
        // Dispatching runs the rebuild, and the loop goes on until the queue is empty, so messages
        // posted by a handler are counted too.
        while (platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE)) {
            seen += m.message == wanted ? 1 : 0;
            platform::dispatchMessage(m);
        }
        return seen;
    }

    std::shared_ptr<MapPanelWarfare> panel;
};

TEST_F(WarfarePanelTest, TheTableShowsTheSideToMoveFirst)
{
    const std::string fogged = enemyAirLossesText(4, airLossClaimFactor());
    // Each column holds four texts, so a cell is at column * 4 + row: our interdiction is 2 * 4 +
    // 1 = 9, theirs is 10, and the losses are at 13 and 14.
    EXPECT_EQ(cells(), (std::vector<std::string>{"  SIDE  ", " Ours   ", " Theirs ", " ", "  AS  ", "0.", "0.", " ",
                                                 " INT  ", "10%", "20%", " ", " LOST  ", "3", fogged, " "}));
    currentSide = 1;
    panel->buildPanels();
    const std::vector<std::string> second = cells();
    EXPECT_EQ(second[9], "20%");
    EXPECT_EQ(second[10], "10%");
    EXPECT_EQ(second[13], "4");
    EXPECT_EQ(second[14], enemyAirLossesText(3, airLossClaimFactor()));
}

TEST_F(WarfarePanelTest, ABurstOfUnitChangesPostsOneRebuild_WhichShowsTheNewFigures)
{
    forceVariables.recentAirLosses[0] = 0;
    for (int i = 0; i < 1000; ++i)
        notifyUnitChanged(i);
    EXPECT_TRUE(panel->dirty);
    EXPECT_EQ(pumpCounting(kMsgPanelRedraw), 1);
    EXPECT_EQ(cells()[13], "None");
}

TEST_F(WarfarePanelTest, APanelShownAgainShowsTheFiguresItMissedWhileHidden)
{
    ASSERT_TRUE(toggleMapPanel(panel));
    ASSERT_FALSE(panel->visible);
    forceVariables.interdiction[0] = 55;
    notifyUnitChanged(20000);
    pumpCounting(kMsgPanelRedraw);
    EXPECT_EQ(cells()[9], "10%") << "a hidden panel is not rebuilt";
    // No pumping follows this call, so showing the panel must itself bring in the 55.
    ASSERT_TRUE(toggleMapPanel(panel));
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(cells()[9], "55%");
}

TEST_F(WarfarePanelTest, TheMapEditorBuildsNothing)
{
    programState = kStateMapEditor;
    forceVariables.interdiction[0] = 77;
    panel->buildPanels();
    EXPECT_EQ(cells()[9], "10%");
    // The program state is global and would carry over into the next test.
    programState = kStatePlay;
}

TEST_F(WarfarePanelTest, AClickOnTheTableOpensTheAirUnitReport)
{
    const BaseDialog::Box box = panel->rootBox();
    clickAt(LayoutPoint{box.left + box.width / 2, box.top + box.height / 2});
    // Either the report dialog itself or the recorded call for it counts as opened.
    const bool reportOpen = topDialog() != nullptr && topDialog()->dialogId() == 2;
    EXPECT_TRUE(reportOpen || called("AirUnitsDialogNew"));
}

TEST_F(WarfarePanelTest, AClosedPanelHearsNoMoreUnitChanges)
{
    closeDialog(panel);
    panel.reset();
    notifyUnitChanged(20000);
    EXPECT_EQ(pumpCounting(kMsgPanelRedraw), 0);
}

}  // namespace
