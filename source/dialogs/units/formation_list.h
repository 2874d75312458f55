// The order-of-battle list of formations: every formation of the side to move with its centre,
// activation turn, computer-player switch, orders and emphasis, edited in place.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "model/formation_figures.h"
#include "model/formation_record.h"

#include <memory>
#include <string>
#include <vector>

class StaticStackPanel;
class AllFormations;

inline constexpr int kAllFormationsDialogId = 5;
inline constexpr int kFormationListVisibleRows = 17;
inline constexpr int kNoActivationKey = 999999;

enum FormationListColumn : int {
    kFormationNameColumn = 0,
    kFormationLocationColumn = 1,
    kActivationColumn = 2,
    kPoColumn = 3,
    kOrdersColumn = 4,
    kEmphasisColumn = 5,
    kFormationColumnCount = 6,
};

// A formation with a live unit (on the map in play; any unit with equipment in the editors).
bool isListedFormation(const FormationRecord* formation);
// The activation turn + 1 where the editors may change it; 999999 everywhere else.
int formationActivationSortKey(const FormationRecord* formation);
bool isSortableFormationColumn(int column);
// True when `a` orders strictly before `b`; unlisted entries order after every listed one, and
// formations equal in the column order by their index.
bool formationOrdersBefore(int column, bool ascending, const FormationRecord* a, const FormationRecord* b);
// What an open list keeps of its entries, by formation index: the listed formation there (else
// null) and its weighted centre, the location column's key. Nothing the list edits moves a
// formation or changes which are listed, so an open list works them out once.
struct FormationListKeys {
    std::vector<const FormationRecord*> listed;
    std::vector<FormationCentre> centres;
};
FormationListKeys keepFormationListKeys(const std::vector<FormationRecord*>& entries);
// Without `kept` the listing and the location keys are worked out for this sort.
void sortFormationEntries(std::vector<FormationRecord*>& entries, int column, bool ascending,
                          const FormationListKeys* kept = nullptr);
int countListedFormations(const std::vector<FormationRecord*>& entries);
// The listed formations of the force in table order, padded with nulls to 2000.
std::vector<FormationRecord*> fillFormationEntries(int force);

// The in-row edits. A row of a formation the player may command edits; others only show.
bool isEditableFormationRow(const FormationRecord* formation);
// The check box: Manual and back to the orders saved when it was set.
void toggleFormationManual(FormationRecord* formation);
// The orders button: left steps the orders, right hands the formation to the player (Manual);
// in play a Manual formation goes back to its saved orders on either button.
void clickFormationOrders(FormationRecord* formation, int button);
// 0, 1, 2, 0 ...
void stepFormationEmphasis(FormationRecord* formation);

class AllFormationsPanel : public PlainRowsListPanel {
public:
    AllFormationsPanel(FormationRecord* first, AllFormations* dialog);

    const char* typeName() const override { return "AllFormationStack"; }
    int rowCount() const override;
    const char* columnTitle(int column) const override;
    ClickFunction sortHandler(int column) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

    std::vector<FormationRecord*> entries;
    FormationListKeys kept;
    FormationRecord* firstFormation;
    AllFormations* dialog;
};

class AllFormations : public OrderOfBattleListDialog {
public:
    AllFormations(FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId);

    int dialogId() const override { return kAllFormationsDialogId; }
    void buildTitle() override;
    void buildButtons() override;

    FormationRecord* firstFormation;
    AllFormationsPanel* list = nullptr;

protected:
    const char* rootName() const override { return "AllFormationsDialog"; }
    void addList(BaseStackPanel& unitPanel) override;
};

// Opens the list over the map, at the row of the formation when one is given.
void openAllFormationsList(FormationRecord* formation);
