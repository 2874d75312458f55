// Tests of the route preview: the hexes the selected unit reaches this turn are marked, repeated
// requests change nothing, and clearing removes every mark.
#include "engine/move_preview.h"

#include <gtest/gtest.h>

#include "engine/path_step_list.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

struct Preview {
    ScenarioBuilder builder;
    CUnitType* unit;

    explicit Preview(int movementLeft)
    {
        builder.equipScenario();
        unit = builder.addUnit(0, 3, 3);
        unit->movementLeft = movementLeft;
        selectedUnit = unit;
        moveDisplayOptions = MoveDisplayOptions{};
        clearPlannedPath();
        // A route of five steps costing 2 each, one of them off the map.
        pathStepList.entry[0] = {3, 3, 0};
        const PathStep steps[] = {{3, 4, 2}, {3, 5, 2}, {-1, 5, 2}, {3, 6, 2}, {3, 7, 2}};
        int i = 1;
        for (const PathStep& step : steps)
            pathStepList.entry[i++] = step;
        pathStepList.entry[i] = {kRouteEndColumn, kRouteEndColumn, 0};
    }
};

TEST(PathPreview, MarksTheStepsTheMovementLeftReaches)
{
    struct Case {
        int movementLeft;
        std::vector<int> steps;  // step numbers of the marks
    };
    const Case cases[] = {{1, {}}, {2, {1}}, {7, {1, 2}}, {8, {1, 2, 4}}, {40, {1, 2, 4, 5}}};
    for (const Case& c : cases) {
        Preview p(c.movementLeft);
        showMovePathPreview(3, 3, 3, 7, 0);
        EXPECT_TRUE(isPathPreviewShown());
        std::vector<int> steps;
        for (const PreviewMark& mark : pathPreviewMarks())
            steps.push_back(mark.step);
        EXPECT_EQ(steps, c.steps) << c.movementLeft;
        clearPlannedPath();
        EXPECT_FALSE(isPathPreviewShown());
        EXPECT_TRUE(pathPreviewMarks().empty());
    }
}

TEST(PathPreview, NothingWhileTheOptionIsOffOrTheRequestRepeats)
{
    Preview p(40);
    moveDisplayOptions.movementPaths = false;
    showMovePathPreview(3, 3, 3, 7, 0);
    EXPECT_FALSE(isPathPreviewShown());

    moveDisplayOptions.movementPaths = true;
    showMovePathPreview(3, 3, 3, 7, 0);
    ASSERT_EQ(pathPreviewMarks().size(), 4u);
    // A repeated request keeps the marks even though the route changed meanwhile.
    pathStepList.entry[1].column = kRouteEndColumn;
    showMovePathPreview(3, 3, 3, 7, 0);
    EXPECT_EQ(pathPreviewMarks().size(), 4u);
    showMovePathPreview(3, 3, 3, 6, 0);
    EXPECT_TRUE(pathPreviewMarks().empty());
}

TEST(PathPreview, PointingAtAnAdjacentEnemyMarksItAsTarget)
{
    Preview p(40);
    p.builder.formation(0, 0, kOrdersManual, 3, 2).inFormation(p.unit, 0);
    formationAt(0, 0)->state = 1;  // ready for orders
    p.builder.addUnit(1, 3, 2);
    p.builder.spotAll(0x0F);
    p.unit->targetColumn = p.unit->targetRow = kOffMap;
    showMovePathPreview(3, 3, 3, 2, 1);
    const PreviewTarget target = pathPreviewTarget();
    EXPECT_EQ(target.column, 3);
    EXPECT_EQ(target.row, 2);
    EXPECT_EQ(target.mark, 1);
    clearPlannedPath();
    EXPECT_EQ(pathPreviewTarget().column, kOffMap);
}

}  // namespace
