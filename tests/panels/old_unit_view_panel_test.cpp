// The older unit panel: the classic unit box drawn in its own picture, its hover texts set once per
// change, and its clicks on the stack picture, the unit picture, the transport strip and elsewhere.
#include "panels/old_unit_view_panel.h"

#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "unit_view_fixture.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

class OldUnitViewTest : public UnitViewPanelsTest {
protected:
    std::shared_ptr<OldMapPanelUnitView> openOld(CUnitType* unit)
    {
        auto panel = std::make_shared<OldMapPanelUnitView>();
        showPanelDialog(panel);
        panel->setUnit(unit);
        panel->RefreshDialog(true);
        return panel;
    }
    // A point of the box (relative to its top-left corner) in the panel's picture and in the client area.
    static int pictureX(const OldMapPanelUnitView& panel, int dx) { return panel.drawArea->left() + dx; }
    static int pictureY(const OldMapPanelUnitView& panel, int dy) { return panel.drawArea->top() + dy; }
    static ClientPoint client(const OldMapPanelUnitView& panel, int dx, int dy)
    {
        return ClientPoint{panel.root->originX + pictureX(panel, dx), panel.root->originY + pictureY(panel, dy)};
    }
    // The box's icon rows: the unit picture column at the left, the transport strip at the right.
    static constexpr int kLeftColumn = 8;
    static constexpr int kRightColumn = OldMapPanelUnitView::kBoxWidth - 20;
    static constexpr int kFirstRow = 28;
    static int rowY(int row) { return kFirstRow + 16 * row + 6; }
    // The middle of the n-th of `count` stacked counters.
    static ClientPoint counter(const OldMapPanelUnitView& panel, int n, int count)
    {
        const StackOrigin o = unitBoxStackOrigin(LayoutRect{0, 0, OldMapPanelUnitView::kBoxWidth,
                                                            OldMapPanelUnitView::kBoxHeight},
                                                 count);
        return client(panel, o.x + 4 * n + 28, o.y + 4 * n + 28);
    }
};

TEST_F(OldUnitViewTest, DrawsTheUnitBoxInItsOwnPicture)
{
    CUnitType empty{};
    for (CUnitType* unit : {own_[1], &empty}) {
        closeAllDialogs();
        auto panel = openOld(unit);
        // The attack icon in the unit picture column, the train switch in the transport strip.
        EXPECT_EQ(dialogCellAt(*panel, pictureX(*panel, kLeftColumn + 6), pictureY(*panel, rowY(1))),
                  sheetCell("unitview", 0, 0));
        EXPECT_EQ(dialogCellAt(*panel, pictureX(*panel, kRightColumn + 6), pictureY(*panel, rowY(1))),
                  sheetCell("unitview", 3, 0));
        EXPECT_EQ(displayedUnit, unit == &empty ? selectedUnit : unit);
    }
}

TEST_F(OldUnitViewTest, HoveringTwiceOverOneSpotSetsTheTooltipOnce)
{
    auto panel = openOld(own_[0]);
    const ClientPoint attack = client(*panel, kLeftColumn + 3, rowY(1));
    moveTo(attack.x, attack.y);
    EXPECT_EQ(panel->root->defaultToolTipText, unitIdentityText(CURRENT_UNIT_STRING, getUnitFullName(own_[0])));
    EXPECT_EQ(panel->root->defaultToolTipStatus.rfind(UNIT_DISPLAY_ATTACK_HELP, 0), 0U);

    // Something else took the panel's tooltips: the same texts are not set again.
    panel->root->defaultToolTipStatus = "kept";
    moveTo(attack.x, attack.y + 1);
    EXPECT_EQ(panel->root->defaultToolTipStatus, "kept");
    const ClientPoint defense = client(*panel, kLeftColumn + 3, rowY(2));
    moveTo(defense.x, defense.y);
    EXPECT_EQ(panel->root->defaultToolTipStatus.rfind(UNIT_DISPLAY_DEFEND_HELP, 0), 0U);
}

TEST_F(OldUnitViewTest, HoveringAGroupedUnitNamesAndShowsIt)
{
    setUnitName(own_[2], "Third Company");
    auto panel = openOld(own_[0]);
    const ClientPoint p = counter(*panel, 2, 3);
    moveTo(p.x, p.y);
    EXPECT_EQ(panel->root->defaultToolTipText, std::string("Grouped unit : ").append(getUnitFullName(own_[2])).append("."));
    EXPECT_EQ(panel->root->defaultToolTipStatus, STACK_DISPLAY_HELP);
    EXPECT_EQ(panel->shownUnit, own_[2]);
    EXPECT_EQ(selectedUnit, own_[0]);  // hovering selects nothing
}

TEST_F(OldUnitViewTest, AGroupedUnitOfTheSameForceIsSelectedOneOfTheOtherForceIsNot)
{
    auto panel = openOld(own_[0]);
    const ClientPoint own = counter(*panel, 1, 3);
    leftClick(own.x, own.y);
    EXPECT_EQ(selectedUnit, own_[1]);
    EXPECT_EQ(panel->shownUnit, own_[1]);

    // The panel shows the enemy stack while a distant own unit stays selected: a click on an enemy
    // counter selects nothing and goes on as a plain left click, which centres on the selected unit.
    CUnitType* far = stack(0, 19, 19, 1)[0];
    selectedUnit = far;
    panel->setUnit(enemy_[0]);
    panel->RefreshDialog(true);
    scrollAwayFrom(19, 19);
    const ClientPoint other = counter(*panel, 1, 2);
    leftClick(other.x, other.y);
    EXPECT_EQ(selectedUnit, far);
    EXPECT_EQ(panel->shownUnit, enemy_[0]);
    EXPECT_TRUE(isHexWhollyVisible(19, 19));
    EXPECT_FALSE(unitDialogOpened());
}

TEST_F(OldUnitViewTest, TheTransportStripBoardsLeavesOrElseCentres)
{
    auto panel = openOld(own_[0]);
    const ClientPoint train = client(*panel, kRightColumn + 3, rowY(1));
    leftClick(train.x, train.y);
    EXPECT_EQ(unitStatus(own_[0]), kStatusOnTrain);
    // The strip now offers to leave the train.
    EXPECT_EQ(dialogCellAt(*panel, pictureX(*panel, kRightColumn + 6), pictureY(*panel, rowY(1))),
              sheetCell("unitview", 3, 3));
    leftClick(train.x, train.y);
    EXPECT_EQ(unitStatus(own_[0]), kStatusMobile);

    // A unit that can neither board a train nor leave one: the click centres the map on it.
    CUnitType* far = stack(0, 19, 19, 1)[0];
    selectedUnit = far;
    panel->setUnit(far);
    panel->RefreshDialog(true);
    scrollAwayFrom(19, 19);
    const int farStatus = unitStatus(far);
    leftClick(train.x, train.y);
    EXPECT_EQ(unitStatus(far), farStatus);
    EXPECT_TRUE(isHexWhollyVisible(19, 19));

    // Nor does the strip move a unit of the side not to move.
    selectedUnit = enemy_[0];
    panel->setUnit(enemy_[0]);
    panel->RefreshDialog(true);
    const int status = unitStatus(enemy_[0]);
    leftClick(train.x, train.y);
    EXPECT_EQ(unitStatus(enemy_[0]), status);
}

TEST_F(OldUnitViewTest, TheUnitPictureAndARightClickOpenTheUnitDialog)
{
    auto panel = openOld(own_[0]);
    const ClientPoint picture = client(*panel, kLeftColumn + 3, rowY(2));
    leftClick(picture.x, picture.y);
    EXPECT_TRUE(unitDialogOpened());
    closeAllDialogs();
    showPanelDialog(panel);
    panel->RefreshDialog(true);

    struct Case {
        int state;
        int simpleRules;
        bool opens;
    };
    // Outside the icon columns: in play the dialog, but none with simple rules, as on the other unit
    // panels; in an editor only with simple rules; else the panel only takes the selected unit again.
    const Case cases[] = {{kStatePlay, 0, true},
                          {kStatePlay, 1, false},
                          {kStateMovePlanning, 1, false},
                          {kStateDeploymentEditor, 1, true},
                          {kStateDeploymentEditor, 0, false}};
    const ClientPoint elsewhere = client(*panel, 80, 6);
    for (const Case& c : cases) {
        programState = c.state;
        advancedRulesOff = c.simpleRules;
        panel->setUnit(own_[2]);
        unitDialogOpened();
        rightClick(elsewhere.x, elsewhere.y);
        EXPECT_EQ(unitDialogOpened(), c.opens) << c.state << "/" << c.simpleRules;
        if (!c.opens) {
            EXPECT_EQ(panel->shownUnit, selectedUnit);
        }
        closeAllDialogs();
        showPanelDialog(panel);
        panel->RefreshDialog(true);
    }
}

}  // namespace
}  // namespace zarvonne::test
