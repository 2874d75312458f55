// The attack planning dialog: opening it on a hex, its sections, and its buttons.
#include "dialogs/combat/attack_planning_dialog.h"

#include "combat/battle_table.h"
#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/units/planned_combats_list.h"
#include "engine/movement_costs.h"
#include "engine/spotting.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_options.h"
#include "mapview/map_overlays.h"
#include "mapview/map_redraws.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/scenario_state.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "options/player_options.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kStrengthIconsPicture = 1207;
constexpr int kMovementIconsPicture = 1206;
constexpr int kMovementIconMode = 5;
// Serves both as the limit given to the number prompt and as the check on its answer, so the two
// cannot drift apart.
constexpr int kLargestEstimate = 10000;

// The planner numbers the directions clockwise from the top; the plan's slots run clockwise from
// the bottom (the map's direction codes 0, 1, 3, 4, 5, 7).
constexpr std::array<int, kPlanDirections> kSlotOfDirection = {3, 4, 5, 0, 1, 2};

constexpr const char* kTimeHelp = "Time expenditure is based on originally expended movement.";

bool shiftHeld() { return platform::isKeyDown(platform::keyState(platform::VK_SHIFT)); }

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
}

void setTips(BaseComponent& c, const std::string& text, const std::string& status)
{
    c.setToolTipText(text);
    c.setToolTipStatus(status);
}

TextComponent* addText(BaseStackPanel& panel, GameFont& font, const std::string& text, int alignment = 0,
                       int maxLength = -1)
{
    auto* t = panel.addChildPanel(new TextComponent(maxLength, 0, font, "Text", text));
    t->updateTextSize(-1, alignment, -1, -1);
    return t;
}

// A line of text with the tooltip lines of its panel.
TextComponent* addTippedText(BaseStackPanel& panel, GameFont& font, const std::string& text, const std::string& tip,
                             const std::string& status, int maxLength = -1)
{
    TextComponent* t = addText(panel, font, text, 0, maxLength);
    setTips(*t, tip, status);
    return t;
}

// A picture panel holding one component, padded to centre it on the picture.
StaticStackPanel* addPictured(BaseStackPanel& parent, UberBitmap& picture, const char* name)
{
    StaticStackPanel* panel = addPanel(parent, false, 0, name);
    panel->setBackground(&picture, false);
    panel->paddingLeft = panel->paddingTop = panel->paddingRight = panel->paddingBottom = 4;
    return panel;
}

// The bound lets two cut values be added in a 32-bit int: 2,000,000,000 at most, below the limit
// of 2,147,483,647. netOdds adds support and assaultAp in just that way.
int cutAt(int value) { return std::clamp(value, -1000000000, 1000000000); }

// A zero divisor counts as a ratio of 0, so an empty hex or a missing strength yields a finite
// figure instead of infinity or NaN.
float quotient(float a, float b) { return b == 0.0F ? 0.0F : a / b; }

}  // namespace

// Averages an attacking ratio a and a defending ratio b, each blended from two quotients. Take
// assaultAp 30, support 10, assaultAt 20, defence 40, armourDefence 10, and for the defender
// defence 50, armour 10, Ap 15, support 5, At 10. Then t = 40/40 = 1, o = 20/10 = 2, m = 10/50 =
// 0.2 and a = 1.2. Next l = 40/20 = 2, r = 10/10 = 1, h = 20/40 = 0.5 and b = 1.5. The result is
// 1.35.
float netOdds(const OddsFigures& f)
{
    const float soft = static_cast<float>(f.defenderDefence - f.defenderArmourDefence);
    const float t = quotient(static_cast<float>(f.support + f.assaultAp), soft);
    const float o = quotient(static_cast<float>(f.assaultAt), static_cast<float>(f.defenderArmourDefence));
    const float m = quotient(static_cast<float>(f.defenderArmourDefence), static_cast<float>(f.defenderDefence));
    const float a = (1.0F - m) * t + m * o;
    const float l = quotient(static_cast<float>(f.defence), static_cast<float>(f.defenderAp + f.defenderSupport));
    const float r = quotient(static_cast<float>(f.armourDefence), static_cast<float>(f.defenderAt));
    const float h = quotient(static_cast<float>(f.assaultAt), static_cast<float>(f.defence));
    const float b = (1.0F - h) * l + h * r;
    return (a + b) * 0.5F;
}

// Lists the hexsides around the target by planner direction, using a temporary plan only to work
// out the neighbours. Kind 20 is tested first, so a side that matches both kinds appears just in
// the triple line. Matches at directions 1 and 4 add "1 4 " to the heading, while a line without
// matches stays wholly empty, which lets the caller skip it.
EscarpmentLines escarpmentLines(int column, int row)
{
    AttackPlan plan;
    setPlanNeighbours(plan, column, row);
    std::string triple;
    std::string twofold;
    for (int d = 0; d < kPlanDirections; ++d) {
        const int c = plan.neighbours[kSlotOfDirection[d]][0];
        const int r = plan.neighbours[kSlotOfDirection[d]][1];
        // At the map's edge some neighbours do not exist, and the hexside tests must not be asked
        // about them.
        if (!isOnMap(c, r))
            continue;
        const std::string digit = std::to_string(d) + " ";
        if (crossesHexsideKind20(column, row, c, r))
            triple += digit;
        else if (crossesHexsideKind19(column, row, c, r))
            twofold += digit;
    }
    EscarpmentLines lines;
    if (!triple.empty())
        lines.triple = std::string(LOSSES_X3_STRING).append(triple);
    if (!twofold.empty())
        lines.twofold = std::string(LOSSES_X2_STRING).append(twofold);
    return lines;
}

CombatDialogStackPanel::CombatDialogStackPanel(int column, int row, int dialogId)
    : DialogStackPanel(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId).data()),
      targetColumn(column),
      targetRow(row)
{
}

// The ring is drawn before the panels, so the dialog covers it where the two overlap. The pass is
// told through ringShownByRefresh whether RefreshDialog is going to present the ring's box, and it
// ends with the inner block, before the panels are drawn. A target column of -1 means no ring.
void CombatDialogStackPanel::drawTree(bool local)
{
    // The screen is presented after the tree is drawn (the dialog's show and refresh do it).
    if (targetColumn != -1 && isOnMap(targetColumn, targetRow)) {
        const MapDrawPass pass({.showsItself = ringShownByRefresh});
        circleHexOnMap(targetColumn, targetRow);
    }
    DialogStackPanel::drawTree(local);
}

// A unit outside the table gives the plan leader index 0, but openingUnit still keeps the pointer
// as passed, because stepCombat starts its search from it.
CombatDialogNew::CombatDialogNew(CUnitType* unit, int column, int row, int cursorButton)
    : BaseDialog({.anchorColumn = column, .anchorRow = row, .pointerTargetId = cursorButton}), openingUnit(unit)
{
    showCloseBox = false;
    initAttackPlan(plan, isUnitInTable(unit) ? getUnitIndex(unit) : 0, column, row);
}

// Runs its body once; later changes go through fillContent, which replaces the children of
// contentPanel and leaves the root alone. contentPanel has to be set before fillContent is called,
// since that returns at once without it.
void CombatDialogNew::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<CombatDialogStackPanel>(plan.column, plan.row);
    contentPanel = addPanel(*root, false, 0, "Content");
    contentPanel->paddingLeft = 4;
    contentPanel->paddingRight = 4;
    fillContent();
}

// When the ring is on the map, its box may reach beyond the dialog's own rectangle, so it is
// presented separately after the base refresh. In the other cases the base refresh is enough.
void CombatDialogNew::RefreshDialog(bool unused)
{
    const std::shared_ptr<CombatDialogStackPanel> panel = std::dynamic_pointer_cast<CombatDialogStackPanel>(root);
    // These conditions match those under which drawTree draws a ring, with the dialog's visibility
    // and the map state added. Change them together, or a ring may be drawn without being
    // presented.
    const bool ringShown = panel != nullptr && visible && isMapState() && panel->targetColumn != -1 &&
                           isOnMap(panel->targetColumn, panel->targetRow);
    if (!ringShown) {
        BaseDialog::RefreshDialog(unused);
        return;
    }
    // An action run by the refresh may close the planner.
    const auto keep = weak_from_this().lock();
    // The flag must be true only during this refresh, because drawTree reads it. It is reset
    // through the local shared pointer, which keeps the panel alive even if the refresh lets go of
    // the root.
    panel->ringShownByRefresh = true;
    BaseDialog::RefreshDialog(unused);
    panel->ringShownByRefresh = false;
    // Only the ring and what the dialog covered changed: the refresh showed the dialog's rectangle.
    const platform::Rect box = hexCircleBox(panel->targetColumn, panel->targetRow);
    // The box is widened by two pixels on each side before it is presented.
    presentBufferRect(platform::Rect{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2});
}

// Rebuilds everything below the root from the plan's present state, so no component has to be
// updated in place. Focus is released first, because the component holding it may be among the
// children about to be cleared. The two estimate texts are made once and shared by the tooltips
// and the prophecy row, which therefore agree.
void CombatDialogNew::fillContent()
{
    if (contentPanel == nullptr)
        return;
    releaseInputFocus();
    contentPanel->children.clear();
    const std::string success = plan.successEstimateText();
    const std::string loss = plan.lossEstimateText();
    root->setDefaultToolTips(success, loss);
    setTips(*contentPanel, success, loss);

    buildTitle(*addPanel(*contentPanel, false, 0, "TitlePanel"));
    contentPanel->addChildPanel(new TopFixedDividerComponent());
    StaticStackPanel* map = addPanel(*contentPanel, true, 0, "MapPanel");
    buildHexDiagram(*map);
    addPanel(*map, false, 0, "Spacer")->setPreferredSize(10, 1);
    buildSupportSection(*addPanel(*map, false, 0, "SupportPanel"));
    auto* divider = contentPanel->addChildPanel(new FullDividerComponent(1));
    divider->marginY = 4;
    StaticStackPanel* odds = addPanel(*contentPanel, true, 0, "OddsPanel");
    odds->setPreferredSize(kSizeStretch, kSizeFromContent);
    buildOddsTable(*odds);
    contentPanel->addChildPanel(new BottomFixedDividerComponent(1))->marginY = 4;
    buildProphecyRow(*addPanel(*contentPanel, true, 0, "ProphecyPanel"), success, loss);
    contentPanel->addChildPanel(new BottomFixedDividerComponent(1))->marginY = 4;
    buildButtonRow(*addPanel(*contentPanel, true, 0, "ButtonPanel"));
}

// The order matters: the content is rebuilt first, because showOrdersBeneath measures the new
// layout to decide whether to read the background, and the refresh comes last so that it draws
// both. The kept start rounds last until the function returns, so they cover all three calls.
void CombatDialogNew::contentChanged()
{
    // The content and its drawing ask the start round of the same plan several times.
    const BattleStartRoundsKept startRounds;
    fillContent();
    showOrdersBeneath();
    refreshTopDialog();
}

// Redraws the map under and around the planner so that changed orders show on it. A hex may be
// listed twice, for instance when one of the plan's other units stands on a neighbour.
void CombatDialogNew::showOrdersBeneath()
{
    // The counters whose orders a click can change stand on the target's neighbours or among the
    // plan's other units; the target hex carries the planned-battle mark.
    std::vector<MapHex> hexes{MapHex{plan.column, plan.row}};
    for (const auto& hex : plan.neighbours)
        hexes.push_back(MapHex{hex[0], hex[1]});
    // The count is clamped to the array's size before it is used as a loop bound, and the sign of
    // an entry is dropped as in supportEntryUnit.
    for (int i = 0; i < std::clamp(plan.otherCount, 0, kPlanOthers); ++i)
        if (const CUnitType* unit = unitAt(std::abs(plan.others[i])); isUnitInTable(unit))
            hexes.push_back(MapHex{unit->column, unit->row});
    // One pass that shows only the hexes' own rectangles: a click need not compose and show the
    // whole screen. The 3d views draw every hex's figure again, so they keep the hex by hex path.
    if (isMapState() && !isView3d(mapViewMode()) && !playerOptions.noUpdate) {
        redrawHexesInView(hexes, hexes.size());
    } else {
        for (const MapHex& hex : hexes)
            redrawHex(hex.column, hex.row, true, true, true);
    }
    // What shows through the planner's pictures is the map as it now stands. A content whose
    // size changed gets a new background read whole by the refresh that follows, so reading it
    // here as well would compose the screen beneath twice.
    if (!sizeChangesAtRefresh())
        readBackgroundAgain();
}

// Lays out the new content and compares its box with the bitmap of the last drawing. If the bitmap
// is 600 by 400 and the layout now needs 600 by 416, the answer is true. Without a root or a
// bitmap there is nothing to compare and the answer is false, so the caller reads the background
// itself.
bool CombatDialogNew::sizeChangesAtRefresh()
{
    const platform::Surface* picture = bitmap();
    if (root == nullptr || picture == nullptr)
        return false;
    // The layout must run before rootBox is asked, or the box would still describe the content
    // before the change.
    root->layoutTree();
    const Box box = rootBox();
    return box.width != picture->width() || box.height != picture->height();
}

void CombatDialogNew::buildTitle(BaseStackPanel& panel)
{
    releaseInputFocus();
    panel.children.clear();
    auto* title = panel.addChildPanel(new TitleComponent(2, TitleFont, "Title", COMBAT_DIALOG_TITLE_STRING));
    title->updateTextSize(-1, 1, -1, -1);
    // Limits the location to 131 characters, so a long place name cannot stretch the title without
    // bound.
    const std::string location = locationText(plan.column, plan.row).substr(0, 131);
    addText(panel, TextButtonFont, std::string("Plans for attack on location ").append(location), 1);
}

// Builds three columns around the target: directions 5 and 4 on the left, 0 and 3 above and below
// the target, 1 and 2 on the right. Unlike the other section builders it does not clear its panel,
// so it needs an empty one; a second call on the same panel would add three more columns.
void CombatDialogNew::buildHexDiagram(BaseStackPanel& panel)
{
    releaseInputFocus();
    auto changed = [this] { contentChanged(); };
    // The lambda holds the local callback by reference, so it may be used only inside this
    // function.
    auto tile = [this, &changed](BaseStackPanel& column, int direction) {
        const int slot = kSlotOfDirection[direction];
        StaticStackPanel* pictured = addPictured(column, combatBackground1Bitmap, "TilePanel");
        pictured->addChildPanel(new MacroTerrainWithUnit(plan, plan.neighbours[slot][0], plan.neighbours[slot][1],
                                                         "MacroTerrainUnit", changed));
    };

    StaticStackPanel* left = addPanel(panel, false, 0, "LeftColumn");
    {
        StaticStackPanel* cooperation = addPanel(*left, false, 0, "CooperationPanel");
        cooperation->marginX = cooperation->marginY = 4;
        const int level = plan.cooperationLevel();
        const std::string text = AttackPlan::cooperationTextOf(level);
        setTips(*cooperation, " ", text);
        addTippedText(*cooperation, DialogMediumFont, COOPERATION_STRING, " ", text);
        // The level is matched exactly: 100 gives state 0 and x1.00, 83 gives state 1 and x0.83,
        // and anything else gives state 2 and x0.67. A new level in the plan would show as x0.67
        // until it is added here.
        const int state = level == 100 ? 0 : level == 83 ? 1 : 2;
        auto* marker = cooperation->addChildPanel(new CooperationComponent(1, state));
        setTips(*marker, " ", text);
        const char* multiplier = state == 0 ? "x1.00" : state == 1 ? "x0.83" : "x0.67";
        addTippedText(*cooperation, DialogMediumFont, multiplier, " ", text);
    }
    tile(*left, 5);
    tile(*left, 4);
    {
        StaticStackPanel* escarpments = addPanel(*left, false, 0, "EscarpmentPanel");
        setTips(*escarpments, LOSS_PANEL_INFO_STRING, LOSS_PANEL_PROMPT_STRING);
        const EscarpmentLines lines = escarpmentLines(plan.column, plan.row);
        // The triple line comes before the twofold one, and a target without such hexsides leaves
        // the panel with its tooltips but no text.
        for (const std::string& line : {lines.triple, lines.twofold})
            if (!line.empty())
                addTippedText(*escarpments, DialogMediumFont, line, LOSS_PANEL_INFO_STRING, LOSS_PANEL_PROMPT_STRING);
    }

    StaticStackPanel* middle = addPanel(panel, false, 0, "MiddleColumn");
    tile(*middle, 0);
    addPictured(*middle, combatBackground2Bitmap, "TargetPanel")
        ->addChildPanel(new ObjectiveComponent(plan, "ObjectiveComponent", changed));
    tile(*middle, 3);

    StaticStackPanel* right = addPanel(panel, false, 0, "RightColumn");
    {
        StaticStackPanel* duration = addPanel(*right, false, 0, "DurationPanel");
        duration->marginX = 4;
        // Keeps the round named in the tooltip between 1 and 10, even if the plan reports a start
        // outside that range. The bar below gets the plan itself, not this clamped number.
        const int rounds = std::clamp(plan.startRound(), 1, 10);
        const std::string status = printfText("%s%d%s", AT_LEAST_STRING, rounds, OF_OUR_TURN_STRING);
        setTips(*duration, kTimeHelp, status);
        addTippedText(*duration, DialogMediumFont, DURATION_STRING, kTimeHelp, status);
        auto* bar = duration->addChildPanel(new DurationBar(plan));
        bar->marginX = 4;
        bar->marginY = 8;
        bar->alignment = 1;
        setTips(*bar, kTimeHelp, status);
    }
    tile(*right, 1);
    tile(*right, 2);
    {
        StaticStackPanel* estimate = addPanel(*right, false, 0, "DefenderSupportPanel");
        setTips(*estimate, DEFENDER_SUPPORT_ESTIMATE_INFO_STRING, DEFENDER_SUPPORT_ESTIMATE_PROMPT_STRING2);
        addTippedText(*estimate, DialogMediumFont, DEFENDER_SUPPORT_ESTIMATE_STRING,
                      DEFENDER_SUPPORT_ESTIMATE_INFO_STRING, DEFENDER_SUPPORT_ESTIMATE_PROMPT_STRING2);
        // The label is fixed when the button is built; a new estimate appears because
        // supportEstimateAction rebuilds the whole content.
        auto* button = estimate->addChildPanel(new WideTextButtonComponent(
            false, std::to_string(defenderSupportEstimate), false, "WideTextButton"));
        button->alignment = 1;
        setTips(*button, DEFENDER_SUPPORT_ESTIMATE_INFO_STRING, DEFENDER_SUPPORT_ESTIMATE_PROMPT_STRING2);
        button->clickAction = [this](int, bool*) { return supportEstimateAction(); };
    }
}

void CombatDialogNew::buildSupportSection(BaseStackPanel& panel)
{
    releaseInputFocus();
    panel.children.clear();
    addText(panel, DialogMediumFont, SUPPORT_STRING, 1);
    addPanel(panel, false, 0, "Spacer")->setPreferredSize(1, 10);
    addPictured(panel, combatBackground4Bitmap, "SupportGridPanel")
        ->addChildPanel(new SupportComponent(plan, "SupportComponent", [this] { contentChanged(); }));
}

// Collects the inputs of netOdds and of the table in one place, so both work from the same
// numbers. Attacker figures come from the plan and most defender figures from the target hex's
// stack, while the defender's support is the player's own estimate.
OddsFigures CombatDialogNew::oddsFigures() const
{
    OddsFigures f;
    f.assaultAp = cutAt(static_cast<int>(plan.modifiedAttackerStrength(1)));
    f.assaultAt = cutAt(static_cast<int>(plan.modifiedAttackerStrength(0)));
    // Support is the part that the flag adds to the strength: 50 with it and 35 without it give
    // 15.
    f.support = cutAt(plan.attackerStrength(true, 1) - plan.attackerStrength(false, 1));
    f.defence = plan.attackerStrength(true, 4);
    f.armourDefence = plan.attackerStrength(true, 5);
    f.defenderAp = hexStackStrength(plan.column, plan.row, 23);
    f.defenderAt = hexStackStrength(plan.column, plan.row, 22);
    f.defenderDefence = hexStackStrength(plan.column, plan.row, 26);
    f.defenderArmourDefence = hexStackStrength(plan.column, plan.row, 27);
    f.defenderSupport = defenderSupportEstimate;
    return f;
}

// Each column is a heading over an attacker and a defender cell. Figures read from the target hex
// are replaced by the unknown text while the current side cannot see it.
void CombatDialogNew::buildOddsTable(BaseStackPanel& panel)
{
    releaseInputFocus();
    panel.children.clear();
    setTips(panel, ODDS_PANEL_INFO_STRING, ODDS_PANEL_PROMPT_STRING);
    const OddsFigures f = oddsFigures();
    const bool seen = isHexVisibleToSide(plan.column, plan.row, currentSide);
    const std::string unknown = UNKNOWN_STRING;
    // Every defender number taken from the hex must pass through here, or the table would give
    // away an unseen stack. The defender's support is printed directly, since the player entered
    // it.
    auto figure = [&](int value) { return seen ? std::to_string(value) : unknown; };
    const int other = currentSide == 0 ? 1 : 0;
    struct Column {
        const char* heading;
        std::string attacker;
        std::string defender;
        bool net;
    };
    // The fifth column shows defence without its armour part, the same split netOdds makes: 40
    // with 10 of armour reads 30, and the 10 stands in the next column. The last column holds the
    // net odds in the attacker's cell and only a label in the defender's. The odds are hidden with
    // the hex, because they are computed from its strengths.
    const Column columns[] = {
        {COMBAT_PLANNER_ODDS_HEADING1_STRING, printfText("%s %s", std::string(forceName(currentSide)).c_str(), ATTACKER_STRING),
         printfText("%s %s", std::string(forceName(other)).c_str(), DEFENDER_STRING), false},
        {COMBAT_PLANNER_ODDS_HEADING2_STRING, std::to_string(f.assaultAp), figure(f.defenderAp), false},
        {COMBAT_PLANNER_ODDS_HEADING3_STRING, std::to_string(f.assaultAt), figure(f.defenderAt), false},
        {COMBAT_PLANNER_ODDS_HEADING4_STRING, std::to_string(f.support), std::to_string(f.defenderSupport), false},
        {COMBAT_PLANNER_ODDS_HEADING5_STRING, std::to_string(f.defence - f.armourDefence),
         figure(f.defenderDefence - f.defenderArmourDefence), false},
        {COMBAT_PLANNER_ODDS_HEADING6_STRING, std::to_string(f.armourDefence), figure(f.defenderArmourDefence), false},
        {COMBAT_PLANNER_ODDS_HEADING7_STRING, seen ? printfText("%.3f", static_cast<double>(netOdds(f))) : unknown,
         ODDS_STRING, true},
    };
    for (const Column& c : columns) {
        const std::string tip = c.net ? ODDS_COLUMN_INFO_STRING : ODDS_PANEL_INFO_STRING;
        const std::string status = c.net ? ODDS_COLUMN_PROMPT_STRING : ODDS_PANEL_PROMPT_STRING;
        StaticStackPanel* column = addPanel(panel, false, 0, "OddsColumn");
        column->marginX = 4;
        setTips(*column, tip, status);
        addTippedText(*column, TextButtonFont, c.heading, tip, status);
        addTippedText(*column, DialogMediumFont, c.attacker, tip, status);
        addTippedText(*column, DialogMediumFont, c.defender, tip, status);
    }
}

// The attack is printed as two strengths joined by a plus sign, so 50 and 20 read "50+20" and are
// not summed.
void CombatDialogNew::buildOwnStrengths(BaseStackPanel& panel)
{
    panel.children.clear();
    setTips(panel, DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
    addTippedText(panel, DialogMediumFont,
                  printfText("%s %d+%d", "Our Attack:", plan.attackerStrength(true, 1), plan.attackerStrength(true, 0)),
                  DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
    addTippedText(panel, DialogMediumFont, printfText("%s %d", "Our Defense:", plan.attackerStrength(false, 4)),
                  DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
}

// Follows the same visibility rule as the odds table. For a visible hex the figures end in a
// question mark; for an unseen one no strength is read at all.
void CombatDialogNew::buildEnemyStrengths(BaseStackPanel& panel)
{
    panel.children.clear();
    setTips(panel, DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
    std::string attack;
    std::string defence;
    if (isHexVisibleToSide(plan.column, plan.row, currentSide)) {
        attack = printfText("%s %d+%d?", "Enemy Attack:", hexStackStrength(plan.column, plan.row, 1),
                            hexStackStrength(plan.column, plan.row, 0));
        defence = printfText("%s %d?", "Enemy Defense:", hexStackStrength(plan.column, plan.row, 4));
    } else {
        attack = printfText("%s %s", "Enemy Attack:", UNKNOWN_STRING);
        defence = printfText("%s %s", "Enemy Defense:", UNKNOWN_STRING);
    }
    addTippedText(panel, DialogMediumFont, attack, DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
    addTippedText(panel, DialogMediumFont, defence, DEFENDER_STRENGTHS_INFO_STRING, DEFENDER_STRENGTHS_PROMPT_STRING);
}

// The texts come from fillContent instead of being worked out again, and the plan supplies a
// maximum width for each. The prophecy stands between the two strength panels, so the order of
// these calls is the order on screen.
void CombatDialogNew::buildProphecyRow(BaseStackPanel& panel, const std::string& success, const std::string& loss)
{
    releaseInputFocus();
    panel.children.clear();
    buildOwnStrengths(*addPanel(panel, false, 0, "OwnStrengths"));
    StaticStackPanel* prophecy = addPictured(panel, combatBackground3Bitmap, "ProphecyPanel");
    prophecy->paddingLeft = prophecy->paddingRight = 8;
    setTips(*prophecy, PROPHECY_INFO_STRING, PROPHECY_PROMPT_STRING);
    addTippedText(*prophecy, DialogMediumFont, loss, PROPHECY_INFO_STRING, PROPHECY_PROMPT_STRING,
                  plan.lossTextWidth());
    addTippedText(*prophecy, DialogMediumFont, success, PROPHECY_INFO_STRING,
                  PROPHECY_PROMPT_STRING, plan.successTextWidth());
    buildEnemyStrengths(*addPanel(panel, false, 0, "EnemyStrengths"));
}

void CombatDialogNew::buildButtonRow(BaseStackPanel& panel)
{
    releaseInputFocus();
    panel.children.clear();
    const int mode = mapOptions.unitIconKind;
    // Modes 1 to 4 show the strength picture and all others the movement picture. Only mode 5 has
    // a movement help text, so mode 0, for example, shows the movement picture with an empty
    // status line.
    const bool strengths = mode >= 1 && mode <= 4;
    auto* icons =
        panel.addChildPanel(new StandardLargeButtonComponent(strengths ? kStrengthIconsPicture : kMovementIconsPicture,
                                                             false));
    icons->setToolTipText(UNIT_ICON_MODE_HELP);
    icons->setToolTipStatus(strengths                    ? UNIT_ICONS_STRENGTH_HELP
                            : mode == kMovementIconMode ? UNIT_ICONS_MOVEMENT_HELP
                                                        : "");
    icons->addHotKey('M');
    icons->clickAction = [this](int, bool*) { return cycleIconModeAction(); };

    struct Step {
        int picture;
        const char* help;
        bool (CombatDialogNew::*action)();
    };
    // The table pairs each picture with its handler, so a further button needs only one more row.
    const Step steps[] = {
        {kPreviousCombatPicture, "Show previous combat", &CombatDialogNew::previousCombatAction},
        {kNextCombatPicture, "Show next combat", &CombatDialogNew::nextCombatAction},
        {kAllCombatsPicture, "Show all combats", &CombatDialogNew::allCombatsAction},
    };
    for (const Step& s : steps) {
        auto* button = panel.addChildPanel(new StandardLargeButtonComponent(s.picture, false));
        button->setToolTipText(s.help);
        // The handler is copied into the lambda because the table is local and gone by the time
        // the button is clicked.
        button->clickAction = [this, action = s.action](int, bool*) { return (this->*action)(); };
    }

    auto* exit = panel.addChildPanel(new StandardLargeButtonComponent(0, false));
    exit->setLayout(kExitButtonId, 7, -1, -1, 50, 50);
    // The casts give the three keys one type, which the braced list needs. Escape, Return and P
    // all close the planner.
    for (int key : {static_cast<int>(platform::VK_ESCAPE), static_cast<int>(platform::VK_RETURN), static_cast<int>('P')})
        exit->addHotKey(key);
    exit->setToolTipText(EXIT_COMBAT_DIALOG_HELP);
    exit->setToolTipStatus(EXIT_INFO);
    exit->clickAction = [](int, bool*) {
        closeDialog(nullptr, 0, 0);
        return true;
    };
}

// Only an answer from 0 to 10000 is stored: 250 replaces the estimate, while -1 leaves it alone.
// The content is rebuilt in either case, which brings the button label, the odds table and the net
// odds into line with the stored value.
bool CombatDialogNew::supportEstimateAction()
{
    const int answer = promptForNumber(DEFENDER_SUPPORT_ESTIMATE_STRING, DEFENDER_SUPPORT_ESTIMATE_PROMPT_STRING,
                                       defenderSupportEstimate, 0, kLargestEstimate);
    // A prompt left without an answer keeps the estimate.
    if (answer >= 0 && answer <= kLargestEstimate)
        defenderSupportEstimate = answer;
    contentChanged();
    return true;
}

// The icon mode is shared by the whole map, not kept in the planner. Rebuilding the content picks
// the picture and help that fit the new mode.
bool CombatDialogNew::cycleIconModeAction()
{
    cycleUnitIconMode();
    contentChanged();
    return true;
}

// Moves to another attackable hex by opening a new planner in place of this one. The search starts
// from the plan's hex and openingUnit, and is told whether Shift is held. If it returns no valid
// unit, this planner stays open unchanged.
bool CombatDialogNew::stepCombat(bool forward)
{
    int column = plan.column;
    int row = plan.row;
    CUnitType* unit = forward ? nextAttackableHex(openingUnit, column, row, shiftHeld() ? 1 : 0)
                              : previousAttackableHex(openingUnit, column, row, shiftHeld() ? 1 : 0);
    if (!isValidUnit(unit))
        return true;
    selectUnit(unit, true, true);
    // Whoever waits for the planner waits for the one that takes its place.
    std::function<void()> waiting = std::move(onClosed);
    // A moved-from std::function may still hold something, so it is emptied explicitly. Otherwise
    // closing this planner could run the callback that now belongs to its successor.
    onClosed = nullptr;
    // The pointer target is the picture of the button that led here, so the new planner is opened
    // with the same button as its target and the player can keep stepping.
    openCombatDialog(unit, column, row, true, forward ? kPreviousCombatPicture : kNextCombatPicture,
                     std::move(waiting));
    return true;
}

// The value true makes stepCombat use nextAttackableHex and name the previous-combat picture as
// pointer target; nextCombatAction does the reverse. The two choices belong together, so change
// them as a pair.
bool CombatDialogNew::previousCombatAction() { return stepCombat(true); }

bool CombatDialogNew::nextCombatAction() { return stepCombat(false); }

bool CombatDialogNew::allCombatsAction()
{
    // The list is shown here: nobody waits for the planner to bring it back.
    onClosed = nullptr;
    // The list receives the plan's hex, so it opens with the place the player was planning for.
    replaceTopDialog(std::make_shared<AllPlannedCombats>(plan.column, plan.row, true, 0, kNoPointerTarget));
    return true;
}

// Opens a planner either on top of the current dialogs or in place of the top one. A valid unit is
// used as given. Otherwise the first attacker of the hex is tried and selected, and after that the
// search for the next attackable hex, starting from the selected unit.
void openCombatDialog(CUnitType* unit, int column, int row, bool replaceTop, int cursorButton,
                      std::function<void()> onClosed)
{
    if (!isValidUnit(unit)) {
        unit = firstAttackerOfHex(column, row);
        if (isValidUnit(unit)) {
            selectUnit(unit, true, true);
        } else {
            unit = nextAttackableHex(selectedUnit, column, row, shiftHeld() ? 1 : 0);
            if (!isValidUnit(unit)) {
                // No planner will open, so the callback runs now; a caller waiting for the dialog
                // to close would otherwise never hear back.
                if (onClosed)
                    onClosed();
                return;
            }
        }
    }
    auto dialog = std::make_shared<CombatDialogNew>(unit, column, row, cursorButton);
    if (replaceTop) {
        // When replacing, the callback has to be on the new dialog before it is put in place,
        // since replaceTopDialog is not given one. showDialog takes it as an argument instead.
        if (onClosed)
            dialog->onClosed = std::move(onClosed);
        replaceTopDialog(dialog);
        return;
    }
    showDialog(dialog, std::move(onClosed));
}
