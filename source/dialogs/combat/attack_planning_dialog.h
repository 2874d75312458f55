// The "Combat Planner": one planned attack of the side to move on one target hex, with the
// attackers by direction, the supporters, the defenders, the odds and estimates and the share of
// the turn the attack uses. Every change rebuilds the whole content from the unit states.
#pragma once

#include "combat/attack_plans.h"
#include "ui/base_dialog.h"
#include "ui/stack_panels.h"

#include <functional>
#include <string>

struct CUnitType;

inline constexpr int kCombatDialogId = 13;

// Buttons of the dialog by picture; the pointer is placed on the one a caller names.
inline constexpr int kPreviousCombatPicture = 1;
inline constexpr int kNextCombatPicture = 2;
inline constexpr int kAllCombatsPicture = 100;

// The root: it keeps the target hex (column -1: none). The battle report's root is one too,
// named for its own dialog id.
class CombatDialogStackPanel : public DialogStackPanel {
public:
    CombatDialogStackPanel(int column, int row, int dialogId = kCombatDialogId);
    const char* typeName() const override { return "CombatDialogStackPanel"; }
    // The target is ringed on the map before the tree is drawn, on the first show as on every
    // refresh, so the ring stays while the planner is up.
    void drawTree(bool local) override;

    int targetColumn;
    int targetRow;
    // Set while the planner's refresh draws the tree: the refresh shows the ring's rectangle
    // itself after the dialog is drawn, so the ring asks for no present of the whole screen.
    bool ringShownByRefresh = false;
};

// The net odds of the odds table (single precision, a quotient with divisor 0 counts 0):
// attacker assault AP and AT, support, defence and armour defence against the defender's
// adjusted figures and the support estimate.
struct OddsFigures {
    int assaultAp = 0;      // AP
    int assaultAt = 0;      // AT
    int support = 0;        // SUP
    int defence = 0;        // AD
    int armourDefence = 0;  // AA
    int defenderAp = 0;     // DP
    int defenderAt = 0;     // DT
    int defenderDefence = 0;        // DD
    int defenderArmourDefence = 0;  // DA
    int defenderSupport = 0;        // E
};
float netOdds(const OddsFigures& f);
// The escarpment lines of a target: "Losses x3: " and "Losses x2: " with the directions (0 top,
// clockwise) whose hexsides carry the major or minor escarpment; empty when none.
struct EscarpmentLines {
    std::string triple;
    std::string twofold;
};
EscarpmentLines escarpmentLines(int column, int row);

class CombatDialogNew : public BaseDialog {
public:
    CombatDialogNew(CUnitType* unit, int column, int row, int cursorButton);
    int dialogId() const override { return kCombatDialogId; }
    void buildPanels() override;
    // The base refresh, then the ring's rectangle of the map shown with the dialog as drawn.
    void RefreshDialog(bool unused = false) override;

    // Empties the content panel and builds every section again from the plan.
    void fillContent();
    // The change function every component calls: the content again, then the refresh.
    void contentChanged();
    // The map beneath drawn again where the plan's orders show, and read again under the planner.
    void showOrdersBeneath();

    void buildTitle(BaseStackPanel& panel);
    void buildHexDiagram(BaseStackPanel& panel);
    void buildSupportSection(BaseStackPanel& panel);
    void buildOddsTable(BaseStackPanel& panel);
    // The estimates are the content's own, worked out once for its tooltips and this row.
    void buildProphecyRow(BaseStackPanel& panel, const std::string& success, const std::string& loss);
    void buildOwnStrengths(BaseStackPanel& panel);
    void buildEnemyStrengths(BaseStackPanel& panel);
    void buildButtonRow(BaseStackPanel& panel);

    bool supportEstimateAction();
    bool cycleIconModeAction();
    bool previousCombatAction();
    bool nextCombatAction();
    bool allCombatsAction();

    OddsFigures oddsFigures() const;

    AttackPlan plan;
    int defenderSupportEstimate = 0;
    CUnitType* openingUnit;
    StaticStackPanel* contentPanel = nullptr;

private:
    bool stepCombat(bool forward);
    // Whether the content as it now stands lays out to another size than the picture drawn last
    // (the refresh then reads the background anew).
    bool sizeChangesAtRefresh();
};

// Finds or chooses the planned combat and shows the planner: without a unit, the hex's first
// attacker (made the selected unit), else the side's next attackable hex; nothing opens when
// there is none. `replaceTop` takes the place of the top dialog inside the loop already running;
// otherwise the planner is shown and waited for. `onClosed` runs once the planner (or the one
// that replaced it by its previous and next buttons) has gone, at once when none opened.
void openCombatDialog(CUnitType* unit, int column, int row, bool replaceTop, int cursorButton,
                      std::function<void()> onClosed = {});
