// The order-of-battle list of formations.
#include "dialogs/units/formation_list.h"

#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/list_sort_keys.h"
#include "dialogs/units/formation_dialog_actions.h"
#include "dialogs/units/unit_list_columns.h"
#include "engine/formation_order_cycle.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <span>

namespace {

// Shows the current side's formations as a sortable list and lets the player edit their
// activation, orders and emphasis from the rows. The panel fills a fixed-length vector with the
// listed formations first and null after them, and the row count relies on that order. It works
// out the sort keys once on opening; each header click sorts again with them through
// withFormationOrder, which also serves single comparisons. Row buttons write to the formation
// record and then refresh their own captions. The move button closes the dialog, runs the computer
// for the selected formation and opens a new list.
constexpr int kMovePicture = 1510;
constexpr int kMovePlanningMovePicture = 1509;

// A column value with the direction folded in, then the index upward: one integer to compare.
std::uint64_t leadThenIndex(std::int32_t value, bool ascending, int index)
{
    // The value fills the high 32 bits and the index the low 32. If directed returns 5, index 3
    // gives 5 * 2^32 + 3 = 21474836483, which sorts after value 5 with index 2 and before value 6
    // with index 0. The index does not pass through directed, so turning the direction round
    // leaves ties in table order.
    return (std::uint64_t{directed(value, ascending)} << 32) | static_cast<std::uint32_t>(index);
}

// Works out the column's records of `entries` once, then hands them with their order to `use`;
// a whole sort and a single comparison go through it alike. Formations equal in the column keep
// their table order (by index) in both directions; names equal in natural order count as equal,
// so the order never contradicts itself. Unlisted entries order after every listed one.
template <typename Entries, typename Use>
void withFormationOrder(const Entries& entries, int column, bool ascending, const FormationListKeys* kept, Use use)
{
    // With kept keys the answer comes from the stored table, not from the units. The pointer must
    // match as well as the index, because both forces use the same indexes. A null formation is
    // given an index one past the table, which fails the range test.
    auto isListed = [kept](const FormationRecord* formation) {
        if (kept == nullptr)
            return isListedFormation(formation);
        const auto index = formation != nullptr ? static_cast<std::size_t>(formationIndex(formation)) : kept->listed.size();
        return index < kept->listed.size() && kept->listed[index] == formation;
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    // isListed checks the index against the length of listed only, so the ranks may be read
    // without a further check just when both vectors have the same length.
    if (column == kFormationNameColumn && kept != nullptr && kept->nameRanks.size() == kept->listed.size()) {
        // The kept ranks order as the names do: one integer per entry.
        auto records = entryRecords<LeadRecord>(entries, isListed, [&](const FormationRecord* formation, LeadRecord& r) {
            const int index = formationIndex(formation);
            r.lead = leadThenIndex(static_cast<std::int32_t>(kept->nameRanks[static_cast<std::size_t>(index)]),
                                   ascending, index);
        });
        use(records, leadBefore);
        return;
    }
    if (column == kFormationNameColumn) {
        // The comparison handed to use holds references to names and entries, so it is valid only
        // until use returns.
        NameSortKeys names(count, ascending);
        auto records = entryRecords<NameSortRecord>(entries, isListed, [&](const FormationRecord* formation, NameSortRecord& r) {
            names.key(r, formationName(formation));
        });
        // Equal names are rare: their indexes are looked up when met.
        use(records, [&names, &entries](const NameSortRecord& a, const NameSortRecord& b) {
            // Unlisted is 0 or 1, so listed records come first. Two unlisted ones count as equal
            // and must leave before the name comparison, since their entries may be null and have
            // no name.
            if (a.unlisted != b.unlisted)
                return a.unlisted < b.unlisted;
            if (a.unlisted != 0)
                return false;
            // The direction was given to names when it was constructed, so the result is not
            // reversed again here.
            if (const int order = names.compare(a, b); order != 0)
                return order < 0;
            return formationIndex(entries[a.entry]) < formationIndex(entries[b.entry]);
        });
        return;
    }
    // The orders texts depend on the orders code alone: each code's text ranked once. Codes are
    // small numbers; a file may hold any, which go through the list of codes met.
    constexpr int kDirectCodes = 64;
    // Maps an orders code to the number of its text, with -1 for a code not met yet.
    std::int32_t direct[kDirectCodes];
    std::fill(std::begin(direct), std::end(direct), -1);
    std::vector<std::pair<int, std::uint32_t>> codes;
    SortTexts codeBlock(column == kOrdersColumn ? 16 : 0);
    std::vector<SortText> codeTexts;
    // Numbers the orders texts in the order their codes are met. If the first formations have
    // codes 7, 3 and 7, they get 0, 1 and 0, the last straight from direct[7]. A code of 200 or -1
    // has no slot in direct and is searched for in codes each time.
    auto codeId = [&](const FormationRecord* formation) {
        const int code = formationOrders(formation);
        std::int32_t* slot = code >= 0 && code < kDirectCodes ? &direct[code] : nullptr;
        if (slot != nullptr && *slot >= 0)
            return static_cast<std::uint32_t>(*slot);
        auto found = std::find_if(codes.begin(), codes.end(), [code](const auto& c) { return c.first == code; });
        if (found == codes.end()) {
            // The number is the size of codeTexts before the text is added, so it is also the
            // text's position there and later its position in ranks.
            codes.emplace_back(code, static_cast<std::uint32_t>(codeTexts.size()));
            codeTexts.push_back(codeBlock.addBytes(formationOrdersText(formation)));
            found = codes.end() - 1;
        }
        if (slot != nullptr)
            *slot = static_cast<std::int32_t>(found->second);
        return found->second;
    };
    auto records = entryRecords<LeadRecord>(entries, isListed, [&](const FormationRecord* formation, LeadRecord& r) {
        const int index = formationIndex(formation);
        if (column == kActivationColumn) {
            r.lead = leadThenIndex(formationActivationSortKey(formation), ascending, index);
        } else if (column == kOrdersColumn) {
            r.lead = codeId(formation);  // ranked below, once every code is known
        } else if (column == kFormationLocationColumn) {
            const auto slot = static_cast<std::size_t>(index);
            // The kept centre saves averaging the formation's units again; without kept keys, or
            // with an index beyond them, it is worked out here.
            const FormationCentre centre =
                kept != nullptr && slot < kept->centres.size() ? kept->centres[slot] : formationAverages(formation);
            // Upward both ways: ascending leads by the centre column, descending by the centre row.
            r.lead = leadThenIndex(ascending ? centre.column : centre.row, true, index);
        }
        // Any other column has no order: only listed before unlisted.
    });
    // Second pass: until now lead holds a text number, not an order. With ranks of {1, 0}, text 0
    // becomes rank 1 and text 1 rank 0, and then direction and index are folded in. Unlisted
    // records are passed over because they carry no text number and their entry may be null.
    if (column == kOrdersColumn) {
        const std::vector<std::uint32_t> ranks = rankTexts(codeBlock, codeTexts);
        for (LeadRecord& r : records)
            if (r.unlisted == 0)
                r.lead = leadThenIndex(static_cast<std::int32_t>(ranks[r.lead]), ascending,
                                       formationIndex(entries[r.entry]));
    }
    use(records, leadBefore);
}

// Compares force and index rather than pointers. The index alone would not do, as each force
// counts its formations from 0.
bool isSameAsSelected(const FormationRecord* formation)
{
    return selectedFormation != nullptr && formationForce(selectedFormation) == formationForce(formation) &&
           formationIndex(selectedFormation) == formationIndex(formation);
}

TextListComponent* addTextCell(BaseStackPanel& row, const std::string& text, int colourMode, bool same, bool centred)
{
    auto* cell = row.addChildPanel(new TextListComponent(text, colourMode, TextButtonFont, "Text"));
    cell->updateTextSize(-1, centred ? 1 : 7, -1, -1);
    cell->useAltColour = same;
    cell->marginX = 4;
    cell->marginY = 0;
    return cell;
}

WideTextButtonComponent* addButtonCell(BaseStackPanel& row, const std::string& caption, const char* name,
                                       int alignment, bool same)
{
    auto* button = row.addChildPanel(new WideTextButtonComponent(false, caption, false, name));
    button->alignment = alignment;
    button->frameStyle = 0;
    button->altColour = same;
    return button;
}

}  // namespace

bool isListedFormation(const FormationRecord* formation)
{
    if (formation == nullptr || formationForce(formation) > 1)
        return false;
    // The second argument is true outside force editing, so what counts as listed depends on the
    // program state. Kept keys hold the answer from the moment they were built.
    return formationHasLiveUnits(formation, !isForceEditingState());
}

// A formation whose turn cannot be edited gets the shared kNoActivationKey. Outside force editing
// that is every formation, so sorting by this column then gives plain table order.
int formationActivationSortKey(const FormationRecord* formation)
{
    if (isForceEditingState() && formationActivationEditable(formation))
        return formationActivationTurn(formation);
    return kNoActivationKey;
}

// The PO and emphasis columns are left out: a header click there still toggles the sort state, but
// the entries stay in their present order.
bool isSortableFormationColumn(int column)
{
    return column == kFormationNameColumn || column == kFormationLocationColumn || column == kActivationColumn ||
           column == kOrdersColumn;
}

// Runs the two formations through the same records as a whole sort, without kept keys, so a single
// comparison agrees with the sorted list while the formations are unchanged. For a column without
// an order it is true only when a is listed and b is not.
bool formationOrdersBefore(int column, bool ascending, const FormationRecord* a, const FormationRecord* b)
{
    const FormationRecord* pair[] = {a, b};
    bool before = false;
    withFormationOrder(std::span<const FormationRecord* const>(pair), column, ascending, nullptr,
                       [&before](const auto& records, auto less) { before = less(records[0], records[1]); });
    return before;
}

// The tables are indexed by the formation's own index, not by its list position, so they stay
// valid however the entries are reordered.
FormationListKeys keepFormationListKeys(const std::vector<FormationRecord*>& entries)
{
    FormationListKeys kept;
    kept.listed.assign(kFormationsPerForce, nullptr);
    kept.centres.assign(kFormationsPerForce, FormationCentre{-1, -1, 0});
    // A formation with an index past the tables is skipped, and withFormationOrder then treats it
    // as unlisted.
    for (const FormationRecord* formation : entries)
        if (isListedFormation(formation))
            if (const auto index = static_cast<std::size_t>(formationIndex(formation)); index < kept.centres.size()) {
                kept.listed[index] = formation;
                kept.centres[index] = formationAverages(formation);
            }
    SortTexts block(kept.listed.size());
    std::vector<SortText> names;
    // Remembers which table index each gathered name came from. With listed indexes 0, 4 and 9 and
    // ranks {2, 0, 1}, nameRanks[4] becomes 0, nameRanks[9] becomes 1 and nameRanks[0] becomes 2.
    std::vector<std::size_t> at;
    for (std::size_t index = 0; index < kept.listed.size(); ++index)
        if (kept.listed[index] != nullptr) {
            names.push_back(block.addNatural(formationName(kept.listed[index])));
            at.push_back(index);
        }
    const std::vector<std::uint32_t> ranks = rankTexts(block, names);
    // Unlisted indexes keep rank 0. This cannot be mistaken for the first name, because isListed
    // rejects them before the rank is read.
    kept.nameRanks.assign(kept.listed.size(), 0);
    for (std::size_t n = 0; n < at.size(); ++n)
        kept.nameRanks[at[n]] = ranks[n];
    return kept;
}

void sortFormationEntries(std::vector<FormationRecord*>& entries, int column, bool ascending,
                          const FormationListKeys* kept)
{
    if (!isSortableFormationColumn(column))
        return;
    // With null kept keys the values are taken from the formations as they are now; otherwise
    // changes since the keys were built do not affect the order.
    withFormationOrder(entries, column, ascending, kept,
                       [&entries](auto& records, auto less) { reorderByRecords(entries, records, less); });
}

// Stops at the first entry that is not listed, so it is right only while listed entries stand in
// front. fillFormationEntries and the sort both keep them there.
int countListedFormations(const std::vector<FormationRecord*>& entries)
{
    int count = 0;
    for (const FormationRecord* formation : entries) {
        if (!isListedFormation(formation))
            break;
        ++count;
    }
    return count;
}

std::vector<FormationRecord*> fillFormationEntries(int force)
{
    std::vector<FormationRecord*> entries;
    entries.reserve(kFormationsPerForce);
    // A force other than 0 or 1 skips the table and gives a vector of nulls, which counts as zero
    // rows.
    if (force == 0 || force == 1)
        for (int i = 0; i < kFormationsPerForce; ++i)
            if (FormationRecord* formation = formationAt(force, i); isListedFormation(formation))
                entries.push_back(formation);
    // Padding with null gives the vector the same length for every force; countListedFormations
    // finds the real end.
    entries.resize(kFormationsPerForce, nullptr);
    return entries;
}

// Force editing opens every row. In play and move planning a row is open unless its orders are
// held or garrison, and in other states none is.
bool isEditableFormationRow(const FormationRecord* formation)
{
    if (isForceEditingState())
        return true;
    if (programState != kStatePlay && programState != kStateMovePlanning)
        return false;
    const int orders = formationOrders(formation);
    return !isHeldOrders(orders) && orders != kOrdersGarrison;
}

// The low 16 bits hold the current orders and the high 16 the ones to return to. Orders 5 become
// 0x00050000 | kOrdersManual, and the next toggle shifts them back to 5. Going manual overwrites
// the high half, and coming back leaves it zero.
void toggleFormationManual(FormationRecord* formation)
{
    const std::uint32_t orders = formation->orders;
    if ((orders & 0xFFFF) == kOrdersManual)
        formation->orders = orders >> 16;
    else
        formation->orders = kOrdersManual | ((orders & 0xFFFF) << 16);
}

// In play and move planning any button takes a manual formation back to its remembered orders.
// Otherwise button 0 steps to the next orders, and another button sets manual; on a formation
// already manual outside those two states, that other button changes nothing.
void clickFormationOrders(FormationRecord* formation, int button)
{
    const bool manual = formationOrders(formation) == kOrdersManual;
    if (manual && (programState == kStatePlay || programState == kStateMovePlanning))
        formation->orders >>= 16;
    else if (button == 0)
        nextFormationOrders(formation);
    else if (!manual)
        toggleFormationManual(formation);
}

void stepFormationEmphasis(FormationRecord* formation)
{
    formation->emphasis = nextEmphasis(formation->emphasis);
}

AllFormationsPanel::AllFormationsPanel(FormationRecord* first, AllFormations* dialog)
    : PlainRowsListPanel(0, -1, -1, 0, kFormationListVisibleRows, true, "unitStack"),
      firstFormation(first),
      dialog(dialog)
{
    // The sort column must be set before the sort below. The steps after it depend on each other
    // too: the keys are built from the entries, and the sort uses both.
    toggleSort(kFormationLocationColumn);
    entries = fillFormationEntries(currentSide);
    kept = keepFormationListKeys(entries);
    sortFormationEntries(entries, sortColumn, isSortAscending(), &kept);
    const int rows = rowCount();
    int count = 0;
    if (first != nullptr) {
        const int wanted = formationIndex(first);
        // A formation that is not in the list leaves count at rows, and the clamp below then shows
        // the last page. With no formation given, count stays 0.
        while (count < rows && formationIndex(entries[static_cast<std::size_t>(count)]) != wanted)
            ++count;
    }
    if (count < firstRow || count >= firstRow + visibleRows)
        firstRow = count;
    // With 30 rows, 10 visible and the wanted row 25, firstRow becomes 25 and is drawn back to 20,
    // so the page stays full. The inner max keeps the upper limit from going below 0 in a short
    // list, which std::clamp does not allow.
    firstRow = std::clamp(firstRow, 0, std::max(0, rows - visibleRows));
    buildListBody(*this);
}

int AllFormationsPanel::rowCount() const { return countListedFormations(entries); }

const char* AllFormationsPanel::columnTitle(int column) const
{
    switch (column) {
    case kFormationNameColumn: return FORMATION_STRING;
    case kFormationLocationColumn: return LOCATION_STRING;
    case kActivationColumn: return ACTIVATION_TURN_STRING;
    case kPoColumn: return PO_ENABLED_TITLE_STRING;
    case kOrdersColumn: return ORDERS_STRING;
    case kEmphasisColumn: return EMPHASIS_STRING;
    default: return nullptr;
    }
}

// A column out of range gets an empty function. The handler holds the panel's own pointer, so it
// must not be called after the panel is gone.
ClickFunction AllFormationsPanel::sortHandler(int column)
{
    if (column < 0 || column >= kFormationColumnCount)
        return {};
    return [this, column](int, int, int, bool*) {
        toggleSort(column);
        sortFormationEntries(entries, sortColumn, isSortAscending(), &kept);
        rowCountCache = -1;
        // With a selected unit the list scrolls to its formation after the sort, putting that row
        // on top as far as the clamp allows. Without one the scroll position is kept.
        if (isUnitInTable(selectedUnit)) {
            const int rows = rowCount();
            for (int i = 0; i < rows; ++i)
                if (isSameAsSelected(entries[static_cast<std::size_t>(i)]))
                    firstRow = i;
            firstRow = std::clamp(firstRow, 0, std::max(0, rows - visibleRows));
        }
        rebuildVisibleRows();
        refreshTopDialog();
        return true;
    };
}

void AllFormationsPanel::buildRowCells(BaseStackPanel& row, int index)
{
    // This checks against the padded length. Only rows below rowCount() hold a formation; the
    // entries after them may be null, so callers must stay below that count.
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    FormationRecord* formation = entries[static_cast<std::size_t>(index)];
    const bool same = isSameAsSelected(formation);
    const int colourMode = same ? 2 : 0;
    const int state = programState;

    if (formationIndex(formation) == kNoFormation) {
        addTextCell(row, UNASSIGNED_STRING, colourMode, same, false);
    } else {
        auto* name = addButtonCell(row, std::string(formationName(formation)), "WideTextButton", 7, same);
        name->captionColour = colourMode;
        // Button 0 leaves the list for the formation's dialog. Another button selects the
        // formation's first live unit and stays: the rows are rebuilt to move the highlight, and
        // the buttons because the move button depends on the selected formation.
        name->clickAction = [this, formation](int button, bool*) {
            if (button == 0) {
                closeDialog();
                openFormationDialog(formation);
                return true;
            }
            selectUnit(firstLiveFormationUnit(formation), true, true);
            rebuildVisibleRows();
            if (dialog != nullptr)
                dialog->buildButtons();
            refreshTopDialog();
            return true;
        };
    }
    addTextCell(row, formationLocationText(formation), colourMode, same, false);

    const int orders = formationOrders(formation);
    if (isEditableFormationRow(formation)) {
        if (formationActivationEditable(formation)) {
            auto* activation = addButtonCell(row, formationActivationText(formation), "ActivationButton", 1, same);
            activation->setToolTipText(FORMATION_ACTIVATION_HELP);
            activation->setToolTipStatus(formationActivationStatusText(formation));
            activation->clickAction = [formation, activation](int, bool*) {
                promptFormationActivation(formation);
                activation->caption = formationActivationText(formation);
                refreshTopDialog();
                return false;
            };
        } else {
            // An empty cell holds the activation column's place when the turn cannot be edited.
            addTextCell(row, "", 2, same, true)->font = &DialogMediumFont;
        }
        // The PO state has no field of its own: the box is checked whenever the orders are not
        // manual, so it must be refreshed after every change of orders.
        auto* check = row.addChildPanel(new CheckBoxComponent(7, orders != kOrdersManual, "PO Enabled Checkbox"));
        check->setOffsetY(4);
        check->setToolTipStatus(PO_ENABLED_INFO_STRING);
        check->setToolTipText(PO_ENABLED_PROMPT_STRING);
        auto* ordersButton = addButtonCell(row, formationOrdersText(formation), "OrdersButton", 1, same);
        ordersButton->setToolTipText(FORMATION_ORDERS_HELP);
        ordersButton->setToolTipStatus(formationOrdersStatusText(formation));
        ordersButton->setToolTipText(ORDERS_PROMPT);
        // Both the box and the button change the orders; each shows the other's change.
        auto update = [formation, check, ordersButton] {
            ordersButton->caption = formationOrdersText(formation);
            ordersButton->textAlignX = 1;
            ordersButton->setToolTipText(FORMATION_ORDERS_HELP);
            ordersButton->setToolTipStatus(formationOrdersStatusText(formation));
            check->isChecked = formationOrders(formation) != kOrdersManual;
            refreshTopDialog();
        };
        // The box ignores which button was pressed and just toggles, so it brings back the
        // remembered orders in every state. The orders button passes the button on, and
        // clickFormationOrders decides by the program state.
        check->clickAction = [formation, update](int, bool*) {
            toggleFormationManual(formation);
            update();
            return false;
        };
        ordersButton->clickAction = [formation, update](int button, bool*) {
            clickFormationOrders(formation, button);
            update();
            return false;
        };
    } else {
        // The turn is shown only for held orders, which are the ones waiting for it; garrison and
        // the rest get a blank cell. The box after it is unchecked whatever the orders and has no
        // click action.
        addTextCell(row, isHeldOrders(orders) ? formationActivationText(formation) : std::string(), 2, same, true);
        row.addChildPanel(new CheckBoxComponent(7, false, "PO Enabled Checkbox"))->setOffsetY(4);
        addTextCell(row, formationOrdersText(formation), 2, same, true);
    }

    // The test asks for the state alone and not for isEditableFormationRow, so emphasis can be
    // changed even where held or garrison orders are fixed.
    if (state == kStatePlay || isForceEditingState() || state == kStateMovePlanning) {
        auto* left = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 2, "leftPanel"));
        left->marginX = 8;
        left->marginY = 0;
        left->horizontal = false;
        auto* emphasis = addButtonCell(*left, formationEmphasisText(formation), "EmphasisButton", 1, same);
        emphasis->setToolTipText(FORMATION_EMPHASIS_HELP);
        emphasis->setToolTipStatus(formationOrdersStatusText(formation));
        emphasis->clickAction = [formation, emphasis](int, bool*) {
            stepFormationEmphasis(formation);
            emphasis->caption = formationEmphasisText(formation);
            emphasis->setToolTipText(FORMATION_EMPHASIS_HELP);
            // The status text names the emphasis as well as the orders, so it is rebuilt together
            // with the caption.
            emphasis->setToolTipStatus(formationOrdersStatusText(formation));
            refreshTopDialog();
            return false;
        };
    } else {
        addTextCell(row, "", 2, same, false);
    }
}

AllFormations::AllFormations(FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId)
    : OrderOfBattleListDialog({.restorePointerOnClose = restorePointerOnClose,
                               .refreshPanelsOnClose = true,
                               .anchorAtSelectedUnit = true,
                               .pointerTargetId = pointerTargetId}),
      firstFormation(formation)
{
    showCloseBox = false;
    // With a formation the anchor is its centre. Without one the anchor stays as the base dialog
    // set it.
    if (formation != nullptr) {
        const FormationCentre centre = formationAverages(formation);
        anchorColumn = centre.column;
        anchorRow = centre.row;
    }
}

void AllFormations::addList(BaseStackPanel& unitPanel)
{
    // The pointer is kept because buildButtons takes the number of formations from the list.
    list = unitPanel.addChildPanel(new AllFormationsPanel(firstFormation, this));
}

void AllFormations::buildTitle()
{
    if (!clearRow(titlePanel))
        return;
    // Force editing builds its own title column so that the button for renaming the force can
    // stand beneath the title; other states use the shared title block.
    if (!isForceEditingState()) {
        addForceTitleBlock(*titlePanel, ALL_FORMATIONS_TITLE_STRING, true);
        return;
    }
    auto* column = titlePanel->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, "titlePanel"));
    column->addChildPanel(new TitleComponent(2, TitleFont, "Title", ALL_FORMATIONS_TITLE_STRING));
    column->addChildPanel(new TopFixedDividerComponent());
    addForceRenameButton(*column);
}

void AllFormations::buildButtons()
{
    // This method runs again after a selection in the list, so the old buttons are cleared first;
    // if the row cannot be cleared, nothing is added.
    if (!clearRow(buttonPanel))
        return;
    auto* left = buttonPanel->addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "leftButtonPanel"));
    const bool planning = programState == kStateMovePlanning;
    auto* move = left->addChildPanel(new StandardLargeButtonComponent(planning ? kMovePlanningMovePicture : kMovePicture, false));
    move->setLayout(-1, 3, -1, -1, 50, 50);
    // True only for a selected formation whose orders are not of the static type; nothing selected
    // counts as not active.
    const bool selectedActive = selectedFormation != nullptr && !isStaticTypeOrders(formationOrders(selectedFormation));
    // Force editing always hides the button. Play and move planning hide it without an active
    // selection, and in other states it stays visible.
    if (isForceEditingState() || ((programState == kStatePlay || planning) && !selectedActive)) {
        move->visible = false;
        move->enabled = false;
    }
    move->setToolTipText(planning ? MOVE_FORMATION_PO_PROMPT : SHOW_PO_MOVE_HELP2);
    move->setToolTipStatus(planning ? MOVE_FORMATION_PO_INFO : SHOW_PO_MOVE_BUTTON_HELP2);
    // The program state is read again at the click, and outside move planning the click does
    // nothing. In planning the dialog closes before the computer moves, and selectedFormation is
    // read once for the run and once more for the new list, which so follows any change of
    // selection during the move.
    move->clickAction = [](int, bool*) {
        if (programState != kStateMovePlanning)
            return false;
        closeDialog();
        runComputerForFormation(selectedFormation != nullptr ? formationIndex(selectedFormation) : kNoFormation);
        // The list closed above; a new one takes its place with the pointer on this button.
        pushDialog(std::make_shared<AllFormations>(selectedFormation, true, kMovePicture));
        return true;
    };
    addOrderOfBattleExitButton(*buttonPanel);
    // The count falls back to 0 when no list has been added yet.
    addListCountText(*buttonPanel, list != nullptr ? list->rowCount() : 0, FORMATIONS_IN_THEATER_STRING);
}

void openAllFormationsList(FormationRecord* formation)
{
    // Pointer restoring on close is on, but no pointer target is given, unlike the reopening after
    // a computer move.
    pushDialog(std::make_shared<AllFormations>(formation, true, kNoPointerTarget));
}
