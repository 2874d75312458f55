// A battle's report in the program as started for play, drawn into the window: the written report,
// both loss lists, the chart and its legend. Every text shows its letters, nothing is cut off by
// the window's edge, and the chart's cells show their colours. Run again under Xvfb on a real X
// display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "app/turn_reports.h"
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "equipment/equipment_record.h"
#include "graphics/presentation.h"
#include "model/scenario_state.h"
#include "model/turn_report_fields.h"
#include "ui/dialog_services.h"
#include "ui/game_components.h"

#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class CombatReportsOnDisplayTest : public RealStartupTest {
protected:
    // The window at a usual screen's size: the chart's rows are 1014 pixels wide.
    static void useUsualWindowSize()
    {
        const platform::WindowSize size{1280, 900};
        ASSERT_TRUE(platform::setClientSize(mainWindow, size));
        for (int i = 0; i < 50 && platform::clientSize(mainWindow) != size; ++i)
            handlePending();
        handlePending();
        ASSERT_EQ(platform::clientSize(mainWindow), size);
    }

    // A land battle of the sample's two forces: flagged summary lines, role lines of both sides
    // with an attacker that evaporates, and losses of the first few equipment types.
    static std::shared_ptr<const TurnReport> battleReport()
    {
        const std::string attacker(forceName(0));
        const std::string defender(forceName(1));
        TurnReport& r = createTurnReport(0, attacker + " attack at 12,9.", 1, 0, 12, 9);
        addNewsEntry(r, 0, "[R1, Red, FC, LC]", 0);
        addNewsEntry(r, 0, "Rounds(Start/Length/Total) : 1/4/6", 1);
        addNewsEntry(r, 0, attacker + " 1st Rifle Battalion attacks [FC, R1].", 0);
        addNewsEntry(r, 0, attacker + " 2nd Tank Company attacks [LC, R3].", 0);
        addNewsEntry(r, 0, attacker + " 4th Artillery Battery supports the attack [NC, R1].", 0);
        addNewsEntry(r, 0, defender + " 7th Guards Regiment defends [FC].", 0);
        addNewsEntry(r, 0, defender + " 9th Border Company supports the defense [LC].", 0);
        addNewsEntry(r, 0, attacker + " continue attack to round 4.", 0);
        addNewsEntry(r, 0, attacker + " 2nd Tank Company evaporates.", 0);
        addNewsEntry(r, 0, defender + " holds the hex.", 1);
        for (int i = 0; i < 12; ++i)
            addNewsEntry(r, 0, "Fire along the river line, sector " + std::to_string(i) + ".", 0);
        int listed = 0;
        for (int type = 0; type < kEquipmentTypeCount && listed < 6; ++type) {
            if (!equipmentIndexIsValid(type))
                continue;
            for (int side = 0; side < 2; ++side) {
                addReportLoss(side, type, 10 + type, 0);
                addReportLoss(side, type, 2, 1);
                addReportLoss(side, type, 1, 2);
                addReportLoss(side, type, 3, 3);
            }
            ++listed;
        }
        return std::make_shared<const TurnReport>(r);
    }
};

TEST_F(CombatReportsOnDisplayTest, ReportViewsChartAndLegendDrawnInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    ASSERT_NO_FATAL_FAILURE(useUsualWindowSize());
    const std::size_t below = dialogStack().size();
    const std::shared_ptr<const TurnReport> report = battleReport();

    const char* const names[] = {"combat-report-written", "combat-report-defender-losses",
                                 "combat-report-attacker-losses"};
    for (int view = 0; view < 3; ++view) {
        auto dialog = std::make_shared<CombatReportDialog>(report, reportLineTextAt(*report, 0), 12, 9, view, 1, 0);
        pushDialog(dialog);
        const platform::Surface picture = shown(names[view]);
        EXPECT_GE(expectTextsShown(picture, *dialog, names[view]).size(), view == 0 ? 20u : 6u) << names[view];
        expectInsideTheWindow(*dialog, names[view]);
        closeDialog(dialog);
        handlePending();
    }

    auto chart = std::make_shared<CombatReportChartDialog>(report, reportLineTextAt(*report, 0), 12, 9, 1, 0);
    pushDialog(chart);
    const platform::Surface withChart = shown("combat-chart");
    expectTextsShown(withChart, *chart, "combat chart");
    expectInsideTheWindow(*chart, "the chart");
    std::vector<const CombatChartCellComponent*> cells;
    chart->root->findComponent(chart->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (const auto* cell = dynamic_cast<const CombatChartCellComponent*>(c.get()))
            cells.push_back(cell);
        return nullptr;
    });
    ASSERT_EQ(cells.size(), 13u + 5u * kChartCells) << "the header and five rows";
    auto fillShown = [&](const CombatChartCellComponent& cell) {
        // The left edge inside the margin: no letter reaches there.
        const platform::Rect r = screenRectOf(*chart, cell);
        return pixelsNear(withChart, platform::Rect::fromSize(r.left + 1, r.top + 1, 3, r.height() - 2),
                          platform::colorFromRrggbb(cell.cellColour & 0xFFFFFFu), 6);
    };
    bool sawGold = false;
    bool sawRed = false;
    bool sawAdverseText = false;
    for (const CombatChartCellComponent* cell : cells) {
        EXPECT_GE(fillShown(*cell), 3) << "cell \"" << cell->cellText << "\" not drawn in its fill";
        sawGold = sawGold || (cell->cellColour == kChartGold && fillShown(*cell) >= 3);
        sawRed = sawRed || (cell->cellColour == kChartRedSide && fillShown(*cell) >= 3);
        if (cell->cellText == "E" && cell->textColour == kChartAdverseText) {
            // The adverse "E" is drawn in its red: the text colour is kept as the window takes it.
            sawAdverseText = pixelsNear(withChart, screenRectOf(*chart, *cell), kChartAdverseText, 40) >= 4;
        }
    }
    EXPECT_TRUE(sawGold);
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawAdverseText) << "the evaporated unit's \"E\" is not drawn in the adverse colour";

    auto legend = std::make_shared<CombatChartLegend>();
    pushDialog(legend);
    const platform::Surface withLegend = shown("combat-chart-legend");
    EXPECT_EQ(expectTextsShown(withLegend, *legend, "chart legend").size(),
              static_cast<std::size_t>(kChartLegendLines) + 1);
    expectInsideTheWindow(*legend, "the legend");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    ASSERT_EQ(topDialog(), chart) << "Escape on the legend goes back to the chart";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
