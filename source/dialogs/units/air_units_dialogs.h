// The air war of the side to move: the briefing "AIR BRIEFING" (losses, air superiority,
// interdiction) and the report "AIR UNIT REPORT", a sortable list of the side's air units and
// attack helicopters on the map from which missions are changed and the Air Staff Assistant is
// switched.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "ui/base_dialog.h"

#include <string>
#include <vector>

struct CUnitType;

inline constexpr int kAirListRows = 17;
inline constexpr int kAirListColumns = 6;
inline constexpr int kAirAssistantPicture = 1103;
inline constexpr int kAirSwitchSidesPicture = 102;

// An air unit or attack helicopter on the map that holds equipment.
bool isAirListUnit(const CUnitType* unit);

// What the orders of the air list read from a unit, worked out once per sort.
struct AirUnitKeys {
    bool listed = false;
    std::string name;
    std::string mission;
    int column = 0;
    int row = 0;
    int strength = 0;  // the display strengths of kinds 13 and 4
    int range = 0;     // the fire range, or the unit's own smaller range cap
};
AirUnitKeys airUnitKeys(const CUnitType* unit);
// True when `a` orders strictly before `b`. Unlisted units order after listed ones in both
// directions; columns 3 and 4 have no order.
bool airUnitBefore(const AirUnitKeys& a, const AirUnitKeys& b, int column, bool ascending);
// An unstable sort of the units by the column's order.
void sortAirUnits(std::vector<CUnitType*>& units, int column, bool ascending);

class AirUnitStackPanel : public PlainRowsListPanel {
public:
    AirUnitStackPanel();

    const char* typeName() const override { return "AirUnitStack"; }
    int rowCount() const override { return static_cast<int>(units.size()); }
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    bool sortByColumn(int column);

    // The listed units of the side to move, in the list's order.
    std::vector<CUnitType*> units;
};

class AirDialog : public BaseDialog {
public:
    AirDialog();
    int dialogId() const override { return 1; }
    void buildPanels() override;
};

class AirUnitsDialogNew : public BaseDialog {
public:
    AirUnitsDialogNew(bool restorePointerOnClose, int pointerTargetId);
    int dialogId() const override { return 2; }
    void buildPanels() override;

    AirUnitStackPanel* list = nullptr;

private:
    void buildButtons(BaseStackPanel& row);
};

// "%d" of the count, or "None" for 0.
std::string airLossText(int losses);

// The menu commands and keys: pushed, not waited for.
void openAirBriefing();
void openAirUnitReport();
