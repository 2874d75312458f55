// The recent reinforcements and withdrawals list: the side's units that arrived or were withdrawn
// since the turn started; an arrived unit is selected, opened or given a new mission from its row.
#pragma once

#include "dialogs/information/change_list.h"
#include "dialogs/units/alphanum_compare.h"
#include "model/unit_record.h"

#include <string>
#include <vector>

inline constexpr int kRecentDialogId = 56;
inline constexpr int kRecentVisibleRows = 17;
// Set by the turn engine when a reinforcement is placed on the map; cleared at the turn start.
inline constexpr std::uint32_t kArrivedMark = 0x100000;
// Set when an event withdraws a unit that keeps its equipment; cleared at the turn start.
inline constexpr std::uint32_t kWithdrawnMark = kCharWithdrawnKeepingEquipment;

enum RecentColumn : int {
    kRecentUnitColumn = 0,
    kRecentMissionColumn = 1,
    kRecentLocationColumn = 2,
    kRecentIconTypeColumn = 3,
    kRecentUnitInfoColumn = 4,
    kRecentColumnCount = 5,
};

// The list's test: a unit of the table with equipment that arrived or was withdrawn.
bool isRecentChange(const CUnitType* unit);
bool hasArrived(const CUnitType* unit);

struct RecentSortKey {
    bool listed = false;
    NaturalKey name;
    std::string status;
    int column = 0;
    int row = 0;
    int strength = 0;
    int moves = 0;
};
// Only what `column` compares is filled in.
RecentSortKey recentSortKey(const CUnitType* unit, int column);
bool recentOrdersBefore(int column, bool ascending, const RecentSortKey& a, const RecentSortKey& b);

std::vector<CUnitType*> collectRecentUnits(int force);

// The name button: selects the unit; a left click closes the list, any other opens the unit's
// dialog in its place.
bool openUnitFromRecentList(CUnitType* unit, int click);
// The mission button: the status prompt; the caption follows a changed status. Never a handled
// click, so no click sound.
bool changeDeploymentFromRecentList(WideTextButtonComponent& button, CUnitType* unit);

void buildRecentRow(BaseStackPanel& row, CUnitType* unit);

class ReinforcementsRecentStackPanel : public UnitChangeListPanel<RecentSortKey> {
public:
    ReinforcementsRecentStackPanel();
    const char* typeName() const override { return "ReinforcementsRecentStack"; }
};

class ReinforcementsRecentDialogNew : public ChangeListDialog {
public:
    explicit ReinforcementsRecentDialogNew(bool restorePointerOnClose);
    int dialogId() const override { return kRecentDialogId; }

    ReinforcementsRecentStackPanel* list = nullptr;

protected:
    void addList(BaseStackPanel& unitPanel) override;
};

void openRecentReinforcements(bool restorePointerOnClose = true);
