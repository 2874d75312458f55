// The attack planning dialog in the real window: finding the attacker of a hex, the tree of its
// tactical picture, committing a unit by a click, the drawing of crossed, committed and marked
// counters, the odds, and the buttons that close it or step to the list.
#include "dialogs/combat/attack_planning_dialog.h"

#include "panels/panel_window_fixture.h"
#include "app/window_frames.h"
#include "support/planner_front.h"

#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/units/planned_combats_list.h"
#include "engine/assault_checks.h"
#include "engine/movement_costs.h"
#include "graphics/icon_sets.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "options/player_options.h"
#include "model/attack_orders.h"
#include "model/hex_spotting.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "options/display_preferences.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <string>
#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

constexpr int kTargetColumn = 30;
constexpr int kTargetRow = 30;
constexpr int kWestColumn = 29;  // the lower left neighbour (direction 4) of an even column

class AttackPlanningDialogTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        builder->ownColumns(0, kTargetColumn - 1, 0).ownColumns(kTargetColumn, 59, 1);
        forceNames[0].proficiency = 101;
        forceNames[1].proficiency = 101;
        turnRoundsUsed = 0;
        currentSide = 0;
        defender = unit(1, kTargetColumn, kTargetRow);
    }

    CUnitType* unit(int force, int column, int row) { return zarvonne::test::addFrontUnit(*builder, force, column, row); }

    // The planner on the target, shown without waiting.
    std::shared_ptr<CombatDialogNew> open(CUnitType* opening = nullUnit)
    {
        closedCalls = 0;
        openCombatDialog(opening, kTargetColumn, kTargetRow, false, 0, [this] { ++closedCalls; });
        std::shared_ptr<CombatDialogNew> dialog = topAs<CombatDialogNew>();
        // The planner is larger than the test window's map area: its top left corner in view.
        if (dialog != nullptr) {
            dialog->moveRootTo(0, 0);
            dialog->RefreshDialog();
        }
        return dialog;
    }

    template <typename T>
    static std::vector<const T*> all()
    {
        std::vector<const T*> found;
        eachInTopDialog([&found](const BaseComponent& c) {
            if (const auto* t = dynamic_cast<const T*>(&c))
                found.push_back(t);
        });
        return found;
    }

    // The tile of a neighbour hex.
    static const MacroTerrainWithUnit* tileOf(int column, int row)
    {
        for (const MacroTerrainWithUnit* t : all<MacroTerrainWithUnit>())
            if (t->hexColumn == column && t->hexRow == row)
                return t;
        return nullptr;
    }

    // The texts of each column of the odds table, heading first.
    static std::vector<std::vector<std::string>> oddsColumns()
    {
        std::vector<std::vector<std::string>> columns;
        eachInTopDialog([&columns](const BaseComponent& c) {
            const auto* panel = dynamic_cast<const BaseStackPanel*>(&c);
            if (panel == nullptr || std::string(panel->name) != "OddsColumn")
                return;
            std::vector<std::string>& texts = columns.emplace_back();
            for (const ComponentPtr& child : panel->children)
                if (const auto* t = dynamic_cast<const TextComponent*>(child.get()))
                    texts.push_back(t->text);
        });
        return columns;
    }
    static bool showsText(const std::string& text)
    {
        bool found = false;
        eachInTopDialog([&](const BaseComponent& c) {
            if (const auto* t = dynamic_cast<const TextComponent*>(&c))
                found = found || t->text == text;
        });
        return found;
    }
    static const StandardLargeButtonComponent* buttonWithPicture(int picture)
    {
        for (const StandardLargeButtonComponent* b : all<StandardLargeButtonComponent>())
            if (b->imageIndex == picture)
                return b;
        return nullptr;
    }
    void pressButton(int picture)
    {
        const StandardLargeButtonComponent* button = buttonWithPicture(picture);
        ASSERT_NE(button, nullptr) << picture;
        clickAt(clientOf(*topDialog(), *button, 25, 25));
    }

    // The ring is a white ellipse on the map back buffer, three hexes wide either side of the
    // target; the square around it is painted over first so that no earlier ring counts.
    static platform::Rect aroundTarget()
    {
        const LayoutPoint at = hexToScreen(kTargetColumn, kTargetRow);
        const int c = hexColumnSpacing();
        const int h = hexRowHeight();
        return platform::Rect{at.x - 4 * c, at.y - 4 * h, at.x + 6 * c, at.y + 6 * h};
    }
    static void blankAroundTarget() { mapBackBufferDc->fillRect(aroundTarget(), platform::rgb(255, 0, 255)); }
    // White found near the ring's leftmost, rightmost and lowest points (its top may lie above
    // the buffer).
    static bool ringedOnMap()
    {
        const LayoutPoint at = hexToScreen(kTargetColumn, kTargetRow);
        const int c = hexColumnSpacing();
        const int h = hexRowHeight();
        const int left = at.x - 3 * c + 4;
        const int right = at.x + 3 * c + 2 * (c / 2) + 4;
        const int top = at.y - 3 * h;
        const int bottom = at.y + 3 * h + 2 * (h / 2);
        const platform::Surface& s = mapBuffer();
        auto whiteNear = [&s](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < s.width() && y + dy < s.height() &&
                        s.colorAt(x + dx, y + dy) == platform::rgb(255, 255, 255))
                        return true;
            return false;
        };
        const int cx = (left + right) / 2;
        const int cy = (top + bottom) / 2;
        return whiteNear(left, cy) && whiteNear(right, cy) && whiteNear(cx, bottom);
    }

    CUnitType* defender = nullptr;
    int closedCalls = 0;
};

TEST_F(AttackPlanningDialogTest, OpensOnTheHexsFirstAttacker_WithSixTilesTheTargetTheBarAndTheGrid)
{
    CUnitType* idle = unit(0, kWestColumn, kTargetRow);
    CUnitType* attacker = unit(0, kTargetColumn, kTargetRow - 1);
    attacker->targetColumn = kTargetColumn;
    attacker->targetRow = kTargetRow;
    attacker->status = kStatusAttack;
    selectedUnit = idle;
    std::shared_ptr<CombatDialogNew> dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->dialogId(), 13);
    EXPECT_TRUE(dialog->modal);
    EXPECT_EQ(dialog->openingUnit, attacker);
    EXPECT_EQ(selectedUnit, attacker);
    EXPECT_EQ(all<MacroTerrainWithUnit>().size(), 6u);
    EXPECT_EQ(all<ObjectiveComponent>().size(), 1u);
    EXPECT_EQ(all<SupportComponent>().size(), 1u);
    EXPECT_EQ(all<DurationBar>().size(), 1u);
    EXPECT_EQ(std::string(dialog->root->name), "CombatDialogNew");

    // The tiles lie around the target as the hexes lie on the map (an even column).
    const ObjectiveComponent* target = all<ObjectiveComponent>().front();
    const MacroTerrainWithUnit* top = tileOf(30, 29);
    const MacroTerrainWithUnit* bottom = tileOf(30, 31);
    const MacroTerrainWithUnit* upperLeft = tileOf(29, 30);
    const MacroTerrainWithUnit* lowerLeft = tileOf(29, 31);
    const MacroTerrainWithUnit* upperRight = tileOf(31, 30);
    const MacroTerrainWithUnit* lowerRight = tileOf(31, 31);
    for (const MacroTerrainWithUnit* t : {top, bottom, upperLeft, lowerLeft, upperRight, lowerRight})
        ASSERT_NE(t, nullptr);
    EXPECT_EQ(top->x, target->x);
    EXPECT_EQ(bottom->x, target->x);
    EXPECT_LT(top->y, target->y);
    EXPECT_GT(bottom->y, target->y);
    EXPECT_LT(upperLeft->x, target->x);
    EXPECT_LT(upperLeft->y, lowerLeft->y);
    EXPECT_GT(upperRight->x, target->x);
    EXPECT_LT(upperRight->y, lowerRight->y);

    key(platform::VK_ESCAPE);
    EXPECT_EQ(topAs<CombatDialogNew>(), nullptr);
    dialog.reset();
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(AttackPlanningDialogTest, NoAttackerAndNoPlannedCombat_NothingOpens)
{
    selectedUnit = nullUnit;
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(AttackPlanningDialogTest, AClickOnAnOwnCounterCommitsIt_TheRebuiltTileFramesIt)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    // The counter's middle (the placeholder frame is solid, so a frame covers it) and the
    // cooperation mark beside it.
    auto counterSheet = [&dialog, this] {
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        dialog->RefreshDialog();
        return tile == nullptr ? std::string("no tile") : sheetInDialog(*dialog, tile->x + 8 + 15, tile->y + 7 + 15);
    };
    auto markSheet = [&dialog, this] {
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        return tile == nullptr ? std::string("no tile") : sheetInDialog(*dialog, tile->x + 8 + 40, tile->y + 7 + 14);
    };
    EXPECT_EQ(counterSheet(), "CounterUnits");
    EXPECT_EQ(markSheet(), "combatviewstuff");

    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    clickAt(clientOf(*dialog, *tile, 23, 22));
    EXPECT_EQ(unitStatus(attacker), kStatusAttack);
    EXPECT_EQ(attacker->targetColumn, kTargetColumn);
    EXPECT_EQ(attacker->targetRow, kTargetRow);
    ASSERT_EQ(topAs<CombatDialogNew>(), dialog) << "rebuilt in place";
    EXPECT_EQ(counterSheet(), "combatviewstuff");
    EXPECT_EQ(markSheet(), "combatviewstuff");

    tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    clickAt(clientOf(*dialog, *tile, 23, 22));
    EXPECT_FALSE(hasAttackOrder(attacker));
    EXPECT_EQ(counterSheet(), "CounterUnits");
}

TEST_F(AttackPlanningDialogTest, AUnitThatCannotAttackIsCrossedOut_ItsCounterDrawnAgainOverTheCross)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    CUnitType* spent = unit(0, kWestColumn, kTargetRow);
    spent->movementLeft = 0;
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    dialog->RefreshDialog();
    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    auto red = [&](int px, int py) {
        const platform::ColorRef c = dialog->bitmap()->colorAt(px, py);
        return platform::getR(c) == 200 && platform::getG(c) == 63 && platform::getB(c) == 63;
    };
    // The second unit's cell: the cross reaches below the counter, inside it the counter shows.
    const int x = tile->x + 48 + 8;
    const int y = tile->y + 7;
    EXPECT_TRUE(red(x + 1, y + 32) || red(x + 2, y + 31) || red(x + 1, y + 31));
    EXPECT_EQ(sheetInDialog(*dialog, x + 15, y + 15), "CounterUnits");
    // The unit that can attack is not crossed.
    EXPECT_FALSE(red(tile->x + 8 + 1, tile->y + 7 + 32) || red(tile->x + 8 + 2, tile->y + 7 + 31));
}

TEST_F(AttackPlanningDialogTest, TheDurationBarShowsOneCellPerRound_CentredInItsWidth)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    for (int rounds : {1, 4, 10}) {
        turnRoundsUsed = rounds;
        std::shared_ptr<CombatDialogNew> dialog = open(attacker);
        ASSERT_NE(dialog, nullptr);
        const std::vector<const DurationBar*> bars = all<DurationBar>();
        ASSERT_EQ(bars.size(), 1u);
        const DurationBar& bar = *bars.front();
        const int first = bar.x + (130 - 13 * rounds) / 2;
        for (int i = 0; i < rounds; ++i) {
            EXPECT_EQ(sheetInDialog(*dialog, first + 13 * i + 6, bar.y + 6), "unitviewNew") << rounds << " cell " << i;
            // The pixel between two cells stays free.
            EXPECT_NE(sheetInDialog(*dialog, first + 13 * i + 12, bar.y + 6), "unitviewNew") << rounds << " cell " << i;
        }
        EXPECT_NE(sheetInDialog(*dialog, first - 2, bar.y + 6), "unitviewNew") << rounds;
        closeAllDialogs();
    }
}

TEST_F(AttackPlanningDialogTest, ShowAllCombatsTakesThePlannersPlace_ExitKeysClose)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    ASSERT_NE(open(attacker), nullptr);
    const StandardLargeButtonComponent* listButton = nullptr;
    for (const StandardLargeButtonComponent* b : this->all<StandardLargeButtonComponent>())
        if (b->imageIndex == kAllCombatsPicture)
            listButton = b;
    ASSERT_NE(listButton, nullptr);
    clickAt(clientOf(*topDialog(), *listButton, 25, 25));
    EXPECT_NE(topAs<AllPlannedCombats>(), nullptr);
    EXPECT_EQ(topAs<CombatDialogNew>(), nullptr);
    EXPECT_EQ(closedCalls, 0);
    closeAllDialogs();

    for (int closing : {static_cast<int>(platform::VK_RETURN), static_cast<int>('P')}) {
        ASSERT_NE(open(attacker), nullptr);
        key(closing);
        EXPECT_EQ(topAs<CombatDialogNew>(), nullptr) << closing;
    }
}

TEST_F(AttackPlanningDialogTest, AnUnseenTargetHidesTheDefenders_TheEstimateAndToOneStillShow)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    attacker->targetColumn = kTargetColumn;
    attacker->targetRow = kTargetRow;
    setUnitStatus(attacker, kStatusAttack);
    gameOptions.option[kOptionFogOfWar] = 1;
    const std::string unknown = UNKNOWN_STRING;
    for (const bool seen : {true, false}) {
        builder->spotMarks(kTargetColumn, kTargetRow, seen ? 0xFF : 0x00);
        ASSERT_EQ(isHexVisibleToSide(kTargetColumn, kTargetRow, 0), seen);
        std::shared_ptr<CombatDialogNew> dialog = open(attacker);
        ASSERT_NE(dialog, nullptr);
        dialog->defenderSupportEstimate = 700;
        dialog->contentChanged();
        const std::vector<std::vector<std::string>> columns = oddsColumns();
        ASSERT_EQ(columns.size(), 7u) << seen;
        for (const std::vector<std::string>& column : columns)
            ASSERT_EQ(column.size(), 3u) << seen;
        // Assault AP, AT, Soft DF and Armor DF: the defender's figures only where the hex is seen.
        for (int hidden : {1, 2, 4, 5})
            EXPECT_EQ(columns[static_cast<std::size_t>(hidden)][2] == unknown, !seen) << seen << " " << hidden;
        EXPECT_EQ(columns[3][2], "700") << "the estimate is the player's own";
        EXPECT_EQ(columns[6][1] == unknown, !seen);
        EXPECT_EQ(columns[6][2], ODDS_STRING);
        // The attacker's own figures never hide.
        for (int own = 1; own < 6; ++own)
            EXPECT_NE(columns[static_cast<std::size_t>(own)][1], unknown) << seen << " " << own;
        EXPECT_EQ(showsText(std::string("Enemy Attack: ") + unknown), !seen);
        EXPECT_EQ(showsText(std::string("Enemy Defense: ") + unknown), !seen);
        // Unseen defenders cannot be judged: the success estimate says so.
        EXPECT_EQ(showsText(UNKNOWN_ADVANCE_STRING), !seen);
        key(platform::VK_ESCAPE);
    }
}

TEST_F(AttackPlanningDialogTest, APendingOrderOnTheTargetIsFramedAsAStandingOneIs)
{
    CUnitType* standing = unit(0, kWestColumn, kTargetRow);
    CUnitType* pending = unit(0, kWestColumn, kTargetRow);
    for (CUnitType* u : {standing, pending}) {
        u->targetColumn = kTargetColumn;
        u->targetRow = kTargetRow;
        setUnitStatus(u, kStatusAttack);
    }
    pending->movementLeft = 0;
    ASSERT_TRUE(canExecuteAttackOrder(standing));
    ASSERT_TRUE(hasPendingAttackOrder(pending));
    std::shared_ptr<CombatDialogNew> dialog = open(standing);
    ASSERT_NE(dialog, nullptr);
    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    // The frame is solid in its placeholder, so it covers the middle of each counter.
    for (int cell : {0, 1})
        EXPECT_EQ(sheetInDialog(*dialog, tile->x + 48 * cell + 8 + 15, tile->y + 7 + 15), "combatviewstuff") << cell;
    // An order on another hex is not framed here.
    pending->targetRow = kTargetRow + 1;
    dialog->contentChanged();
    tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(sheetInDialog(*dialog, tile->x + 48 + 8 + 15, tile->y + 7 + 15), "CounterUnits");
}

// Without the terrain pictures a tile shows the map's own hex at 2d Huge, whose box fills the tile,
// whatever view the map shows; the map's view and overlays are as they were afterwards.
TEST_F(AttackPlanningDialogTest, WithoutTerrainPicturesATileShowsTheHexAt2dHuge_TheMapViewStaysAsItWas)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    ASSERT_FALSE(shellFileOptions.macroTerrain);
    const int savedView = currentViewMode;
    loadIconSet(1, true);
    mapOptions.grid = 1;
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    // The middle of the 102 x 88 box drawn at (26, 12), outside the first counter and outside a
    // 2d Small box there.
    const std::string middle = sheetInDialog(*dialog, tile->x + 26 + 51, tile->y + 12 + 44);
    const std::string bottom = sheetInDialog(*dialog, tile->x + 26 + 51, tile->y + 12 + 84);
    EXPECT_NE(middle, "-");
    EXPECT_EQ(middle, bottom) << "one terrain picture down the whole box";
    EXPECT_NE(middle, "combatBackground1");
    EXPECT_EQ(currentViewMode, 1);
    EXPECT_EQ(hexBoxWidth(), 27);
    EXPECT_EQ(mapOptions.grid, 1);
    closeAllDialogs();
    mapOptions.grid = 0;
    loadIconSet(savedView, true);
}

TEST_F(AttackPlanningDialogTest, TheTargetIsRingedOnTheMapWhenFirstShown_AndAgainAfterEachRebuild)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    blankAroundTarget();
    ASSERT_FALSE(ringedOnMap());
    openCombatDialog(attacker, kTargetColumn, kTargetRow, false, 0, [] {});
    std::shared_ptr<CombatDialogNew> dialog = topAs<CombatDialogNew>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ringedOnMap()) << "first show";

    dialog->moveRootTo(0, 0);
    dialog->RefreshDialog();
    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    blankAroundTarget();
    clickAt(clientOf(*dialog, *tile, 23, 22));
    ASSERT_TRUE(attacksPlanTarget(attacker, dialog->plan));
    EXPECT_TRUE(ringedOnMap()) << "after the rebuild of a click";
}

// Three planned combats down one column; "Show previous combat" steps upward through the list
// of combats, "Show next combat" downward, each wrapping at its end.
TEST_F(AttackPlanningDialogTest, PreviousAndNextStepThroughThePlannedCombats_WrappingAtBothEnds)
{
    const int rows[] = {kTargetRow, kTargetRow + 3, kTargetRow + 6};
    std::vector<CUnitType*> attackers;
    for (int row : rows) {
        if (row != kTargetRow)
            unit(1, kTargetColumn, row);
        CUnitType* a = unit(0, kWestColumn, row);
        a->targetColumn = kTargetColumn;
        a->targetRow = row;
        setUnitStatus(a, kStatusAttack);
        attackers.push_back(a);
    }
    struct Case {
        int from;  // index of rows
        int picture;
        int to;
        int pointer;  // the button the new planner places the pointer on
    };
    const Case cases[] = {
        {0, kPreviousCombatPicture, 1, kPreviousCombatPicture},
        {1, kPreviousCombatPicture, 2, kPreviousCombatPicture},
        {2, kPreviousCombatPicture, 0, kPreviousCombatPicture},
        {2, kNextCombatPicture, 1, kNextCombatPicture},
        {0, kNextCombatPicture, 2, kNextCombatPicture},
    };
    for (const Case& c : cases) {
        closedCalls = 0;
        openCombatDialog(attackers[static_cast<std::size_t>(c.from)], kTargetColumn, rows[c.from], false, 0,
                         [this] { ++closedCalls; });
        ASSERT_NE(topAs<CombatDialogNew>(), nullptr);
        topAs<CombatDialogNew>()->moveRootTo(0, 0);
        topAs<CombatDialogNew>()->RefreshDialog();
        pressButton(c.picture);
        std::shared_ptr<CombatDialogNew> now = topAs<CombatDialogNew>();
        ASSERT_NE(now, nullptr) << c.from << " " << c.picture;
        EXPECT_EQ(now->plan.column, kTargetColumn);
        EXPECT_EQ(now->plan.row, rows[c.to]) << c.from << " " << c.picture;
        EXPECT_EQ(now->pointerTargetId, c.pointer);
        EXPECT_EQ(now->defenderSupportEstimate, 0);
        EXPECT_EQ(dialogCount(), 1);
        EXPECT_EQ(closedCalls, 0) << "the caller waits for the planner that took the place";
        key(platform::VK_ESCAPE);
        EXPECT_EQ(dialogCount(), 0);
        now.reset();
        EXPECT_EQ(closedCalls, 1);
    }
}

// The L key and the M key change what the content is built from while the pressed or hovered
// component is inside that content: the content is rebuilt under them (the sanitizers watch).
TEST_F(AttackPlanningDialogTest, KeysThatRebuildTheContentUnderTheirComponentLeaveATreeThatStillWorks)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    attacker->emphasis = 0;
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    const MacroTerrainWithUnit* before = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(before, nullptr);
    pointAt(clientOf(*dialog, *before, 23, 22));
    key('L');
    EXPECT_EQ(attacker->emphasis, 1);
    const MacroTerrainWithUnit* after = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "rebuilt";
    // The rebuilt tile takes the key and the click as the first one did.
    pointAt(clientOf(*dialog, *after, 23, 22));
    key('L');
    EXPECT_EQ(attacker->emphasis, 2);
    clickAt(clientOf(*dialog, *tileOf(kWestColumn, kTargetRow), 23, 22));
    EXPECT_TRUE(attacksPlanTarget(attacker, dialog->plan));

    const int mode = mapOptions.unitIconKind;
    const StandardLargeButtonComponent* icons = buttonWithPicture(mode >= 1 && mode <= 4 ? 1207 : 1206);
    ASSERT_NE(icons, nullptr);
    key('M');
    EXPECT_NE(mapOptions.unitIconKind, mode);
    EXPECT_EQ(topAs<CombatDialogNew>(), dialog);
    EXPECT_EQ(all<MacroTerrainWithUnit>().size(), 6u);
    mapOptions.unitIconKind = mode;
}

// A click rebuilds the content in place, draws it into the pictures of the dialog's size (kept
// from before when the size comes back) and shows only the dialog's rectangle; the window must
// then equal the map and every dialog drawn again and composed whole.
TEST_F(AttackPlanningDialogTest, EachClickShowsWhatAWholeRedrawShows)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    unit(0, kWestColumn, kTargetRow - 1);
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    for (const char* step : {"joined", "left", "joined again", "left again"}) {
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        ASSERT_NE(tile, nullptr) << step;
        clickAt(clientOf(*dialog, *tile, 23, 22));
        ASSERT_EQ(topAs<CombatDialogNew>(), dialog) << step;
        const std::vector<platform::Pixel> clicked = window_frames::shownFrame();
        EXPECT_EQ(window_frames::differingPixels(clicked, window_frames::plainRedraw()), 0) << step;
    }
}

// The pixels a fresh planner shows otherwise than `before` did, and how many of those `changedPlanner`
// shows otherwise than the fresh one. The target's white ring, drawn on the map after a fresh
// planner has read what lies beneath it, may show through the changed one only: not counted.
struct FreshPlannerDifference {
    int changed = 0;
    int missed = 0;
};
FreshPlannerDifference freshPlannerDifference(const std::vector<platform::Pixel>& before,
                                              const std::vector<platform::Pixel>& changedPlanner,
                                              const std::vector<platform::Pixel>& fresh)
{
    const platform::Pixel kRingWhite = 0xFFFFFFFFu;
    FreshPlannerDifference d;
    for (std::size_t i = 0; i < fresh.size() && i < before.size() && i < changedPlanner.size(); ++i)
        if (fresh[i] != before[i]) {
            ++d.changed;
            d.missed += changedPlanner[i] != fresh[i] && changedPlanner[i] != kRingWhite;
        }
    return d;
}

// What a planner opened afresh after a click shows differently from the planner before the click,
// the clicked planner shows too: the map beneath shows through its pictures, with the marks of the
// orders just given on the counters.
TEST_F(AttackPlanningDialogTest, WhatAFreshPlannerShowsChangedByAClickTheClickedPlannerShows)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    unit(0, kWestColumn, kTargetRow - 1);
    for (const char* step : {"joined", "left"}) {
        // The map as it stands, with nothing an earlier test drew over it.
        window_frames::plainRedraw();
        std::shared_ptr<CombatDialogNew> dialog = open(attacker);
        ASSERT_NE(dialog, nullptr) << step;
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        ASSERT_NE(tile, nullptr) << step;
        // The pointer stands where it clicks in all three frames, whatever an earlier test left.
        const LayoutPoint point = clientOf(*dialog, *tile, 23, 22);
        pointAt(point);
        const std::vector<platform::Pixel> before = window_frames::shownFrame();
        clickAt(point);
        const std::vector<platform::Pixel> clicked = window_frames::shownFrame();
        closeAllDialogs();
        ASSERT_NE(open(attacker), nullptr) << step;
        const std::vector<platform::Pixel> fresh = window_frames::shownFrame();
        ASSERT_EQ(fresh.size(), clicked.size()) << step;
        ASSERT_EQ(fresh.size(), before.size()) << step;
        const FreshPlannerDifference d = freshPlannerDifference(before, clicked, fresh);
        EXPECT_GT(d.changed, 0) << step << ": the order's mark shows on a fresh planner";
        EXPECT_EQ(d.missed, 0) << step;
        closeAllDialogs();
    }
}

// A rebuild that leaves the planner its size keeps its pictures, so the map beneath must be read
// again by the rebuild itself: an order given to a unit on a neighbour hex shows through the
// planner as a fresh planner shows it.
TEST_F(AttackPlanningDialogTest, ARebuildOfTheSameSizeShowsTheMapBeneathAsItNowStands)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    CUnitType* other = unit(0, kWestColumn, kTargetRow - 1);
    window_frames::plainRedraw();
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    const std::vector<platform::Pixel> before = window_frames::shownFrame();
    const int width = dialog->width;
    const int height = dialog->height;
    // An order on another hex than the target: the plan and its figures stay as they were.
    other->targetColumn = kTargetColumn - 2;
    other->targetRow = kTargetRow - 1;
    setUnitStatus(other, kStatusAttack);
    dialog->contentChanged();
    ASSERT_EQ(dialog->width, width) << "the rebuild keeps the size";
    ASSERT_EQ(dialog->height, height);
    const std::vector<platform::Pixel> rebuilt = window_frames::shownFrame();
    closeAllDialogs();
    ASSERT_NE(open(attacker), nullptr);
    const std::vector<platform::Pixel> fresh = window_frames::shownFrame();
    ASSERT_EQ(fresh.size(), rebuilt.size());
    ASSERT_EQ(fresh.size(), before.size());
    const FreshPlannerDifference d = freshPlannerDifference(before, rebuilt, fresh);
    EXPECT_GT(d.changed, 0) << "the order's mark shows on a fresh planner";
    EXPECT_EQ(d.missed, 0);
    closeAllDialogs();
}

TEST(AttackPlanningEscarpments, MajorTowardsTopAndUpperLeft_MinorTowardsLowerRight)
{
    ScenarioBuilder b;
    const int column = 10;
    const int row = 10;
    // The neighbours of an even column clockwise from the top.
    const int neighbours[6][2] = {{10, 9}, {11, 10}, {11, 11}, {10, 11}, {9, 11}, {9, 10}};
    auto sideTo = [&](int direction) {
        return hexSideToward(column, row, neighbours[direction][0], neighbours[direction][1]);
    };
    EXPECT_EQ(escarpmentLines(column, row).triple, "");
    EXPECT_EQ(escarpmentLines(column, row).twofold, "");
    b.hexByte(column, row, kFeatureMajorEscarpment, static_cast<std::uint8_t>(sideTo(0) | sideTo(5)));
    b.hexByte(column, row, kFeatureEscarpment, static_cast<std::uint8_t>(sideTo(2)));
    const EscarpmentLines lines = escarpmentLines(column, row);
    EXPECT_EQ(lines.triple, "Losses x3: 0 5 ");
    EXPECT_EQ(lines.twofold, "Losses x2: 2 ");
}

TEST(AttackPlanningOdds, NetOddsAverageBothTerms_ADivisorOfZeroCountsZero)
{
    struct Case {
        OddsFigures f;
        float want;
    };
    OddsFigures noArmour;
    noArmour.assaultAp = 30;
    noArmour.support = 10;
    noArmour.defenderDefence = 20;  // soft 20: attacker term 2
    noArmour.defence = 40;
    noArmour.defenderAp = 10;
    noArmour.defenderSupport = 10;  // reverse term 2
    OddsFigures armour = noArmour;
    armour.defenderArmourDefence = 10;  // soft 10, m 0.5
    armour.assaultAt = 20;              // o 2, h 0.5
    armour.armourDefence = 30;
    armour.defenderAt = 10;  // r 3
    // No armour on either side: only the soft terms count, A = (SUP + AP) / DD.
    OddsFigures softOnly = noArmour;
    softOnly.defenderSupport = 0;
    softOnly.defenderAp = 0;  // DP + E = 0: l = 0, so B = 0
    // No defence of the attacker: AD = 0 (and AA = 0) make l, r and h 0, so B = 0.
    OddsFigures noDefence = armour;
    noDefence.defence = 0;
    noDefence.armourDefence = 0;
    // Unequal figures whose quotients are not exact: the sum of single precision terms.
    OddsFigures uneven;
    uneven.assaultAp = 7;
    uneven.assaultAt = 3;
    uneven.support = 2;
    uneven.defence = 11;
    uneven.armourDefence = 5;
    uneven.defenderAp = 4;
    uneven.defenderAt = 6;
    uneven.defenderDefence = 9;
    uneven.defenderArmourDefence = 2;
    uneven.defenderSupport = 3;
    const float softT = 9.0F / 7.0F;
    const float hardM = 2.0F / 9.0F;
    const float termA = (1.0F - hardM) * softT + hardM * (3.0F / 2.0F);
    const float hRatio = 3.0F / 11.0F;
    const float termB = (1.0F - hRatio) * (11.0F / 7.0F) + hRatio * (5.0F / 6.0F);
    const Case cases[] = {
        {OddsFigures{}, 0.0F},
        {noArmour, 2.0F},
        // A = 0.5 x 4 + 0.5 x 2 = 3; B = 0.5 x 2 + 0.5 x 3 = 2.5.
        {armour, 2.75F},
        {softOnly, 1.0F},
        // A = 3 as above; B = 0.
        {noDefence, 1.5F},
        {uneven, (termA + termB) * 0.5F},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(netOdds(c.f), c.want);
}

}  // namespace
