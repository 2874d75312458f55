// The planned combats list "PLANNED COMBATS": one row per hex the side to move has ordered an
// attack on, with the estimates of the attack, sortable by every column; a combat's hex opens the
// attack planning and brings the list back anchored at that hex.
#pragma once

#include "combat/planned_combat_estimates.h"
#include "dialogs/units/list_dialog_parts.h"
#include "ui/base_dialog.h"

#include <cstdint>
#include <vector>

inline constexpr int kPlannedCombatColumns = 6;
inline constexpr int kPlannedCombatRows = 17;
// The column the list opens sorted by (ascending): the assault ratio.
inline constexpr int kPlannedCombatOpeningColumn = 3;

// The sort keys of a hex for the side to move; each depends only on the hex and that side.
struct PlannedCombatKeys {
    int column = 0;
    int row = 0;
    int success = 0;        // predicted success
    int assaultRatio = 0;   // -1 when the ratio is not 0 but the defenders show no strength
    int cooperation = 0;    // 100, 83 or 67
    int timeExpended = 0;   // 0..10
};

// One target hex and the largest share of the turn (tenths) a unit attacking it has used.
struct PlannedCombat {
    int column = 0;
    int row = 0;
    int timeUsed = 0;
    // The estimates of this hex (each scans the force), worked out when the list opens and kept
    // with the entry so that its sorts and cells only read them; `knownKeys` (estimate bits) says
    // which are in `figures` and, as sort keys, in `keys`.
    HexCombatEstimates figures;
    PlannedCombatKeys keys;
    unsigned knownKeys = 0;
};

// Only the key that `sortColumn` orders by is worked out (each asks the combat estimates); the
// others stay 0.
PlannedCombatKeys plannedCombatKeys(int column, int row, int sortColumn);
// The keys from the estimates: the ratio becomes -1 when it is not 0 and the stack strength is 0;
// the time is held to 0..10.
PlannedCombatKeys makePlannedCombatKeys(int column, int row, int success, int ratio, int stackStrength,
                                        int cooperation, int time);
// True when `a` orders strictly before `b` under the column's ordering. Column 0 orders upward
// both ways: by column when ascending, by row otherwise.
bool plannedCombatBefore(const PlannedCombatKeys& a, const PlannedCombatKeys& b, int column, bool ascending);
// Works out every column's key of every entry that lacks one, in one pass over the units. The
// list does it when it opens, so that its sorts only read keys.
void estimatePlannedCombats(std::vector<PlannedCombat>& combats);
// An unstable sort of the entries by the column's ordering. A key not worked out yet is, once,
// and kept in the entry for the next sort.
void sortPlannedCombats(std::vector<PlannedCombat>& combats, int column, bool ascending);
// The target hexes of the side to move's attack orders, in the order they first appear.
std::vector<PlannedCombat> collectPlannedCombats();
// Selects in turn every attacker of the combat's hex, each followed by a redraw around it.
void selectFirstCombatAttacker(const PlannedCombat& combat);

class AllPlannedCombatsPanel : public PlainRowsListPanel {
public:
    // The list of the side to move; `anchorColumn` -1 when it was opened without a hex.
    AllPlannedCombatsPanel(int anchorColumn, int anchorRow, int firstVisibleRow);

    const char* typeName() const override { return "AllPlannedCombatPanel"; }
    int rowCount() const override { return static_cast<int>(combats.size()); }
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    bool sortByColumn(int column);
    // The left click on a combat's hex opens the attack planning, the right one anchors at once.
    bool locationAction(const PlannedCombat& combat, int button);

    std::vector<PlannedCombat> combats;
    int anchorColumn;
    int anchorRow;
};

class AllPlannedCombats : public BaseDialog {
public:
    AllPlannedCombats(int column, int row, bool restorePointerOnClose, int firstVisibleRow, int pointerTargetId);

    int dialogId() const override { return 6; }
    void buildPanels() override;

    AllPlannedCombatsPanel* list = nullptr;
    int column;
    int row;
    int firstVisibleRow;
};

// The list without a hex, from its key: pushed, not waited for.
void openPlannedCombatsList();
// The same with the row of a hex marked (-1, -1: none).
void openPlannedCombatsList(int column, int row);
