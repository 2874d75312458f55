// The inventory and replacements list: every equipment type the side's units use, with the
// side's replacement pool for it and, in play, how much of it stands on the map. The editors edit
// the pool numbers and switch the side.
#pragma once

#include "dialogs/information/change_list.h"
#include "model/scenario_records.h"

#include <string>
#include <vector>

inline constexpr int kReplacementsDialogId = 57;
inline constexpr int kInventoryVisibleRows = 15;
inline constexpr int kInventoryColumnCount = 6;
inline constexpr int kInventorySwitchSidesPicture = 102;

enum ReplacementField : int {
    kAvailableField = 0,
    kRateField = 1,
    kStartField = 2,
    kEndField = 3,
};

// Play is program states 0 and 6; every other state is an editor.
bool isInventoryPlay();
const char* inventoryColumnTitle(int column, bool play);
// The prompt of a pool field (0..4), also the tooltip of its cells.
const char* replacementFieldPrompt(int field);

// The usable types the side's units hold slots of, in ascending order. In play `onMapCounts`
// (one per type) gets the items standing on the map; in the editors the pools' inventories are
// counted afresh.
std::vector<int> collectReplacementTypes(int force, bool play, std::vector<int>& onMapCounts);

// The sort key of columns 1 to 5 (kind = column - 1).
int replacementColumnValue(int force, int type, int kind, const std::vector<int>& onMapCounts);
// "Turns" in play: "--", "%d", "%d+" or "%d-%d" (turns numbered from 1), and its status line.
struct PeriodText {
    std::string text;
    std::string status;
};
PeriodText replacementPeriodText(const ReplacementNode& node);
// True when type `a` orders strictly before type `b`; unusable types after usable ones.
bool replacementTypeOrdersBefore(int column, bool ascending, int force, int a, int b,
                                 const std::vector<int>& onMapCounts);

class ReplacementsStackPanel : public ChangeListPanel<int> {
public:
    ReplacementsStackPanel();
    const char* typeName() const override { return "ReplacementsStack"; }
    void sortEntries() override;
    // Sorts again after building once a number was edited, so the edited number takes its place
    // at the next rebuild; a plain scroll keeps the order as it is.
    void rebuildVisibleRows() override;

    // The edit of a pool field by its number button; never a handled click.
    bool editReplacementField(int type, int field);

    std::vector<int> onMapCounts;
    bool play;
    int force;
    bool editedSinceSort = false;

protected:
    bool listed(const int& type) const override;
    void buildEntryRow(BaseStackPanel& rowPanel, const int& type) override;
};

class ReplacementsDialog : public ChangeListDialog {
public:
    ReplacementsDialog(bool restorePointerOnClose, int pointerTargetId);
    int dialogId() const override { return kReplacementsDialogId; }

    ReplacementsStackPanel* list = nullptr;

protected:
    void addList(BaseStackPanel& unitPanel) override;
    void addMoreButtons(BaseStackPanel& buttonRow) override;
};

void buildReplacementRow(int type, BaseStackPanel& row, ReplacementsStackPanel& list);
// The editors' switch-sides button: the same list for the other side in this one's place.
bool switchReplacementSides(ReplacementsDialog& dialog);

void openReplacementsDialog();
