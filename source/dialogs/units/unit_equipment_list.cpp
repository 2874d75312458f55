// The unit dialog's equipment lists.
#include "dialogs/units/unit_equipment_list.h"

#include "dialogs/units/equipment_dialog.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_list_columns.h"
#include "dialogs/units/unit_value_editing.h"
#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "graphics/equipment_lines.h"
#include "model/country_flags.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "base/text_helpers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/dialog_services.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Shows a unit's equipment slots and the folding list of every equipment type, and carries out a
// dismount on the slots. Both lists hold components only for the rows in view: rebuildVisibleRows
// empties the data panel and makes them anew from the first row on. Clicks that change the unit
// then have the owner's panels rebuilt and the top dialog refreshed. Such a rebuild can destroy
// the clicked component, so the count buttons copy what they need beforehand. A dismount is
// applied when an equipment list is constructed, before its first rows are made.
constexpr int kMostItems = 9999;
constexpr const char* kHowMany = " : how many?";
constexpr const char* kEnterNumber = "Please enter a number using the keyboard.";

// Gives nullptr for a type outside the table, so the result has to be tested before use. Code that
// needs a type a unit can hold also tests against kEquipmentTypeCount.
const EquipmentRecord* recordOf(int type)
{
    return type >= 0 && type < kEquipmentTableSize ? &equipmentTable[type] : nullptr;
}

// The name sits in a field of fixed size; the size is passed along so that reading ends with the
// field.
std::string nameOf(const EquipmentRecord& record) { return std::string(boundedText(record.NAME, sizeof record.NAME)); }

// Records with this flag are the category headings that stand between the types in the table, not
// equipment.
bool isHeader(const EquipmentRecord& record) { return hasEquipmentFlag(record, EquipmentFlag::Invalid); }

// The transport flag alone is not enough; one of the three motorized movement flags must come with
// it.
bool isMotorizedTransport(const EquipmentRecord& record)
{
    return hasEquipmentFlag(record, EquipmentFlag::Transport) &&
           (hasEquipmentFlag(record, EquipmentFlag::MotorizedMovement) ||
            hasEquipmentFlag(record, EquipmentFlag::SlowMotorizedMovement) ||
            hasEquipmentFlag(record, EquipmentFlag::FastMotorizedMovement));
}

void moveSlotToPool(CUnitType* unit, EquipmentSlot& slot)
{
    // Without a force of 0 or 1, or with a type the pools do not cover, the slot keeps its items.
    const int force = unitForce(unit);
    if (force < 0 || force > 1 || slot.type < 0 || slot.type >= kEquipmentTypeCount)
        return;
    ReplacementNode& pool = replacementPools[force][slot.type];
    // Lost to the pool's stock when the unit is cut off; ready to hand out when supplied.
    if ((unit->characteristics & kCharInSupply) != 0)
        pool.available += slot.number;
    else
        pool.inventory += slot.number;
    // Only the count is cleared. Type and maximum stay, so the slot is still listed, and a second
    // call adds 0 to the pool.
    slot.number = 0;
}

// After a count changed in the editors: the unit's allowance follows, then its dialog.
void afterCountChange(UnitDialogNew* owner, CUnitType* unit)
{
    // Movement left is set to the whole new allowance, unlike toggleUnitDismount, which keeps the
    // share already used. Both are stored before the panels are rebuilt, so that the panels show
    // them.
    const int allowance = computeUnitMovementAllowance(unit);
    unit->fullMovement = allowance;
    unit->movementLeft = allowance;
    if (owner != nullptr)
        owner->rebuildPanels();
    refreshTopDialog();
}

WideButtonComponent* addCountButton(BaseStackPanel& row, const std::string& caption)
{
    auto* button = row.addChildPanel(new WideButtonComponent("WideButton", caption));
    button->alignment = 7;
    return button;
}

}  // namespace

// Works out kCanDismount afresh from the slots and, for a dismounted unit, empties the affected
// slots into the pools. A transport slot sets the flag even when its count is 0, so a dismounted
// unit keeps its check box and can be mounted again. Running this twice moves nothing more,
// because the emptied slots hold 0.
void applyDismountToSlots(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    unit->characteristics2 &= ~kCanDismount;
    const bool dismounted = (unit->characteristics2 & kDismounted) != 0;
    for (EquipmentSlot& slot : unit->slots) {
        const EquipmentRecord* record = recordOf(slot.type);
        if (record == nullptr)
            continue;
        if (isMotorizedTransport(*record)) {
            unit->characteristics2 |= kCanDismount;
            if (dismounted)
                moveSlotToPool(unit, slot);
        }
    }
    // Static equipment goes along with the transport, but does not set kCanDismount: a unit with
    // static equipment and no motorized transport is not offered a dismount.
    if (dismounted) {
        for (EquipmentSlot& slot : unit->slots) {
            const EquipmentRecord* record = recordOf(slot.type);
            if (record != nullptr && hasEquipmentFlag(*record, EquipmentFlag::Static))
                moveSlotToPool(unit, slot);
        }
    }
    // Done last, when all slots have been dealt with: a unit left without equipment does not stay
    // in its hex.
    if (!unitHasEquipment(unit) && isUnitOnMap(unit))
        liftUnitFromHex(unit, false, true);
}

// Keeps a pointer to the slot, not a copy, so painting shows the counts as they are then. The slot
// is read here at once: it must not be null and has to outlive the button.
UnitEquipmentIconButtonComponent::UnitEquipmentIconButtonComponent(const EquipmentSlot* shown)
    : BaseButtonComponent(false, "EqIconButton"), slot(shown)
{
    setToolTipText(WEAPON_SYSTEM_INFO_HELP);
    const EquipmentRecord* record = recordOf(slot->type);
    if (record != nullptr)
        setToolTipStatus(nameOf(*record));
}

void UnitEquipmentIconButtonComponent::setUnitEquipmentButtonSize()
{
    alignment = 1;
    id = -1;
    cursorTarget = false;
    const TextExtent line = dialogTextExtent(EquipmentDialogMediumFont, "", 26);
    // The height is that of a text line but never below 20: a line of 16 gives 20, a line of 24
    // gives 24.
    setPreferredSize(std::max(55, 84 + line.width), std::max(20, dialogTextExtent(EquipmentDialogMediumFont, "W").height));
}

void UnitEquipmentIconButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // The record is looked up from the slot at each paint, so a slot that has taken another type
    // is drawn with the right one.
    drawEquipmentLineWithPlate(recordOf(slot->type), dx, dy, effectiveWidth(), effectiveHeight(), slot->number,
                               slot->max, slot->damage, EquipmentDialogMediumFont);
}

// A null record is accepted here and leaves the status line unset. The font is kept by address, so
// it must outlive the button.
EquipmentIconButtonComponent::EquipmentIconButtonComponent(const EquipmentRecord* shown, GameFont& lineFont)
    : BaseButtonComponent(false, "EqIconButton"), record(shown), font(&lineFont)
{
    setToolTipText(WEAPON_SYSTEM_INFO_HELP);
    if (record != nullptr)
        setToolTipStatus(nameOf(*record));
}

void EquipmentIconButtonComponent::setEquipmentButtonSize(int newAlignment)
{
    alignment = newAlignment;
    // Measured from a fixed alphabet, not from the record's name, so all buttons with the same
    // font get the same width: an alphabet 200 wide gives 304.
    setPreferredSize(std::max(55, 104 + dialogTextExtent(*font, "abcdefghijklmnopqrstuvwxyz").width),
                     std::max(20, dialogTextExtent(*font, "W").height));
}

void EquipmentIconButtonComponent::draw(int parentX, int parentY, int layer)
{
    int dx = 0;
    int dy = 0;
    if (!beginDraw(parentX, parentY, layer, dx, dy))
        return;
    // A type from the table has no count, maximum or damage of its own, so all three figures are
    // given as kNameOnlyCount.
    drawEquipmentLineWithPlate(record, dx, dy, effectiveWidth(), effectiveHeight(), kNameOnlyCount, kNameOnlyCount,
                               kNameOnlyCount, *font);
}

UnitDialogListPanel::UnitDialogListPanel(UnitDialogNew* ownerDialog, const char* name)
    : BaseScrollingStackPanel(1, -1, -1, 0, kEquipmentListRows, false, name), owner(ownerDialog)
{
}

void UnitDialogListPanel::measurePass()
{
    // Rows of different shapes (headings, types with and without a flag, count rows) share no
    // columns; a shared table would also give the rows it never saw a width of 0.
    BaseStackPanel::measurePass();
}

std::shared_ptr<BaseStackPanel> UnitDialogListPanel::createDataPanel()
{
    return std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "dataPanel");
}

EquipmentStackPanel::EquipmentStackPanel(UnitDialogNew* ownerDialog, CUnitType* shown)
    : UnitDialogListPanel(ownerDialog, "EqpStack"), unit(shown)
{
    // Once per list: scrolling and measuring rebuild the rows, and must not move anything.
    applyDismountToSlots(unit);
    // The child list owns the panel and this is a plain pointer to it. It has to be set before the
    // rows are built, since rebuildVisibleRows returns at once while it is null.
    dataPanel = addChildPanel(createDataPanel()).get();
    buildScrollBar(false);
    rebuildVisibleRows();
}

int EquipmentStackPanel::rowCount() const
{
    if (!isUnitInTable(unit))
        return 0;
    // Type 0 marks an empty slot. A slot emptied by a dismount keeps its type and is still
    // counted.
    return static_cast<int>(std::count_if(std::begin(unit->slots), std::end(unit->slots),
                                          [](const EquipmentSlot& s) { return s.type != 0; }));
}

void EquipmentStackPanel::rebuildVisibleRows()
{
    if (dataPanel == nullptr)
        return;
    // The old rows are destroyed here, and the input focus is given up with them, as it may belong
    // to one of them.
    dataPanel->children.clear();
    releaseInputFocus();
    if (!isUnitInTable(unit))
        return;
    const bool editing = isForceEditingState();
    // The window is cut to the slots at both ends: a negative first row starts at slot 0, and no
    // index reaches kSlotsPerUnit.
    for (int index = std::max(0, firstRow); index < std::min(kSlotsPerUnit, firstRow + kEquipmentListRows); ++index) {
        EquipmentSlot& slot = unit->slots[index];
        const EquipmentRecord* record = recordOf(slot.type);
        if (record == nullptr || slot.type >= kEquipmentTypeCount || isHeader(*record))
            continue;
        if (editing) {
            addEditorRow(*dataPanel, slot);
            continue;
        }
        auto* line = dataPanel->addChildPanel(new UnitEquipmentIconButtonComponent(&slot));
        line->setUnitEquipmentButtonSize();
        // The record points into the equipment table, not into the row, so the action does not
        // depend on the slot staying as it is.
        line->clickAction = [record](int, bool*) {
            showEquipmentDialog(record);
            return false;
        };
    }
    // The new rows may lie under a pointer that has not moved, so what it hovers over is worked
    // out again.
    updateDialogHover();
}

void EquipmentStackPanel::addEditorRow(BaseStackPanel& rows, EquipmentSlot& slot)
{
    const EquipmentRecord* record = recordOf(slot.type);
    auto* row = rows.addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "eqpPanel"));
    // Found by pointer difference, so the slot must be an element of this unit's own array.
    const int slotIndex = static_cast<int>(&slot - unit->slots);
    addCountButton(*row, std::to_string(slot.number))->clickAction = [this, slotIndex, record](int, bool*) {
        // The rebuilds below drop this button and may drop the list: keep what is needed first.
        EquipmentStackPanel* list = this;
        CUnitType* shown = unit;
        UnitDialogNew* dialog = owner;
        EquipmentSlot& counted = shown->slots[slotIndex];
        const std::string title = nameOf(*record).append(kHowMany);
        // The old count is clamped to make a valid default and the answer to make a valid count: a
        // stored 12000 is offered as 9999.
        counted.number = std::clamp(promptForNumber(title, kEnterNumber, std::clamp(counted.number, 0, kMostItems), 0,
                                                    kMostItems),
                                    0, kMostItems);
        // Sorting can move the slots, so the reference taken above may name another type
        // afterwards and is not used again.
        sortUnitEquipment(shown);
        list->rebuildVisibleRows();
        // Comes after the list's own rebuild, because rebuilding the owner's panels makes a new
        // equipment list and this one may be gone.
        afterCountChange(dialog, shown);
        return true;
    };
    auto* slash = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", "/"));
    slash->updateTextSize(-1, 7, -1, -1);
    addCountButton(*row, std::to_string(slot.max).append(" "))->clickAction = [this, slotIndex](int, bool*) {
        EquipmentStackPanel* list = this;
        CUnitType* shown = unit;
        UnitDialogNew* dialog = owner;
        // The list's unit throughout: a dialog opened above this one may have selected another.
        setEquipmentCount(shown, slotIndex, true);
        // The number of filled slots may have changed, so the cached count is dropped and the list
        // goes back to its first row.
        list->rowCountCache = -1;
        list->firstRow = 0;
        list->rebuildVisibleRows();
        afterCountChange(dialog, shown);
        return true;
    };
    auto* icon = row->addChildPanel(new EquipmentIconButtonComponent(record, EquipmentDialogMediumFont));
    icon->setEquipmentButtonSize(7);
    icon->clickAction = [record](int, bool*) {
        showEquipmentDialog(record);
        return false;
    };
}

EquipmentAvailableStackPanel::EquipmentAvailableStackPanel(UnitDialogNew* ownerDialog)
    : UnitDialogListPanel(ownerDialog, "WpnStack")
{
    // A heading opens a new category, and its place is noted before it is added, so headingAt_
    // points at the heading itself. The records type, heading, type, type, heading get the
    // categories -1, 0, 0, 0, 1 and headingAt_ becomes 1, 4. Every category starts folded.
    int category = -1;
    for (int record = 0; record < kEquipmentTypeCount; ++record) {
        if (isHeader(equipmentTable[record])) {
            categories.push_back({record, false});
            headingAt_.push_back(tableOrder_.size());
            ++category;
        }
        tableOrder_.push_back({category, record});
    }
    // Has to run before the first rows are built, because they are read from entries.
    partitionEntries();
    dataPanel = addChildPanel(createDataPanel()).get();
    buildScrollBar(true);
    rebuildVisibleRows();
}

bool EquipmentAvailableStackPanel::isShown(std::size_t entry) const
{
    return entry < entries.size() && isShown(entries[entry]);
}

bool EquipmentAvailableStackPanel::isShown(const Entry& e) const
{
    if (e.category < 0)
        return true;  // before the first heading: no heading can hide it
    if (e.category >= static_cast<int>(categories.size()))
        return false;
    const Category& c = categories[static_cast<std::size_t>(e.category)];
    // In a folded group only the heading passes, recognised by its record number.
    return c.expanded || c.record == e.record;
}

// Past the last heading this gives the end of the table, so groupEnd needs no special case for the
// last group. With headings at 1 and 4 in a table of 5, the groups run from 1 to 4 and from 4 to
// 5, end excluded. Without headings, groupBegin(0) covers the whole table.
std::size_t EquipmentAvailableStackPanel::groupBegin(std::size_t category) const
{
    return category < headingAt_.size() ? headingAt_[category] : tableOrder_.size();
}

std::size_t EquipmentAvailableStackPanel::groupEnd(std::size_t category) const { return groupBegin(category + 1); }

int EquipmentAvailableStackPanel::rowCount() const
{
    // The types before the first heading, then each group whole or its heading alone.
    std::size_t shown = groupBegin(0);
    // With one type before the headings and groups of 3 and 1, both folded give 1 + 1 + 1 = 3
    // rows; opening the first gives 1 + 3 + 1 = 5.
    for (std::size_t c = 0; c < categories.size() && c < headingAt_.size(); ++c)
        shown += categories[c].expanded ? groupEnd(c) - groupBegin(c) : 1;
    return static_cast<int>(shown);
}

// Shown entries come before hidden ones, then category decides, then record. Two hidden entries
// compare as equal, so their order among themselves is left open.
bool EquipmentAvailableStackPanel::comesBefore(const Entry& a, const Entry& b) const
{
    if (!isShown(a))
        return false;
    if (!isShown(b))
        return true;
    if (a.category != b.category)
        return a.category < b.category;
    return a.record < b.record;
}

void EquipmentAvailableStackPanel::partitionEntries()
{
    // Groups follow one another in the table, each from its heading: the table order filtered is
    // already the order comesBefore sorts into, with no sort.
    entries.clear();
    hidden_.clear();
    const auto from = [this](std::size_t index) { return tableOrder_.begin() + static_cast<std::ptrdiff_t>(index); };
    entries.insert(entries.end(), tableOrder_.begin(), from(groupBegin(0)));
    for (std::size_t c = 0; c < headingAt_.size(); ++c) {
        const std::size_t begin = groupBegin(c);
        const std::size_t end = groupEnd(c);
        if (c < categories.size() && categories[c].expanded) {
            entries.insert(entries.end(), from(begin), from(end));
            continue;
        }
        // A group holds at least its heading, so begin + 1 never passes the end; a group of the
        // heading alone adds nothing to the hidden ones.
        entries.push_back(tableOrder_[begin]);
        hidden_.insert(hidden_.end(), from(begin + 1), from(end));
    }
    // The hidden entries go behind all the shown ones, so the first rowCount() entries are the
    // rows. Five records with headings at 1 and 4, both folded, end up as 0, 1, 4, 2, 3.
    entries.insert(entries.end(), hidden_.begin(), hidden_.end());
}

// Without an owner the items go to the globally selected unit, looked up when the click comes.
CUnitType* EquipmentAvailableStackPanel::receivingUnit() const
{
    return owner != nullptr ? owner->unit : selectedUnit;
}

void EquipmentAvailableStackPanel::refold(int row, int category)
{
    // The number of rows has changed with the folding, so the cached count is dropped before the
    // list is scrolled.
    rowCountCache = -1;
    // From the table order, not a partition of the current order: a group opened after a later
    // one was must still stand under its own heading.
    partitionEntries();
    if (category >= 0) {
        const int heading = categories[static_cast<std::size_t>(category)].record;
        // Searched only after the new partition, since folding moves the headings. A heading is
        // shown whether its group is open or not, so it is found among the rows.
        const auto at = std::find_if(entries.begin(), entries.end(), [heading](const Entry& e) { return e.record == heading; });
        row = static_cast<int>(at - entries.begin());
    }
    scrollTo(row);
    rebuildVisibleRows();
    refreshTopDialog();
}

void EquipmentAvailableStackPanel::collapseAllCategories()
{
    for (Category& c : categories)
        c.expanded = false;
    refold(0);
}

void EquipmentAvailableStackPanel::expandAllCategories()
{
    for (Category& c : categories)
        c.expanded = true;
    refold(0);
}

void EquipmentAvailableStackPanel::toggleCategory(int category)
{
    // Checked here because refold uses the category as an index without testing its upper end.
    if (category < 0 || category >= static_cast<int>(categories.size()))
        return;
    categories[static_cast<std::size_t>(category)].expanded = !categories[static_cast<std::size_t>(category)].expanded;
    // The toggled heading comes to the top, as far as the list can scroll.
    refold(0, category);
}

void EquipmentAvailableStackPanel::rebuildVisibleRows()
{
    if (dataPanel == nullptr)
        return;
    dataPanel->children.clear();
    releaseInputFocus();
    // The shown entries stand first, in the order of the rows.
    const std::size_t shown = std::min(entries.size(), static_cast<std::size_t>(rowCount()));
    const std::size_t first = static_cast<std::size_t>(std::max(0, firstRow));
    for (std::size_t i = first; i < shown && i < first + kEquipmentListRows; ++i) {
        // Stops instead of skipping: no shown entry can follow a hidden one.
        if (!isShown(i))
            break;
        // A copy, because a click that refolds the list fills entries anew.
        const Entry entry = entries[i];
        const EquipmentRecord* record = &equipmentTable[entry.record];
        BaseStackPanel* row = addRowPanel(*dataPanel);
        row->alignment = 0;
        if (isHeader(*record)) {
            // A heading's category is never -1, since the constructor raises the number at the
            // heading itself.
            const bool expanded = categories[static_cast<std::size_t>(entry.category)].expanded;
            auto* inner = row->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "innerEqAvailPanel"));
            auto* text = inner->addChildPanel(new TextComponent(
                2, EquipmentDialogMediumFont, "Text", std::string(expanded ? "-" : "+").append(nameOf(*record))));
            text->updateTextSize(entry.category, 1, -1, std::max(20, dialogTextExtent(EquipmentDialogMediumFont, "W").height));
            text->hoverCursor = CursorId::finger;
            const int category = entry.category;
            // Toggling rebuilds the rows and destroys this text with its action, so nothing
            // captured is used after the call.
            text->onClick = [this, category](int, int, int, bool*) {
                toggleCategory(category);
                return true;
            };
            continue;
        }
        auto* icon = row->addChildPanel(new EquipmentIconButtonComponent(record, EquipmentDialogMediumFont));
        icon->setEquipmentButtonSize(1);
        icon->setToolTipText(WEAPON_ASSIGN_HELP);
        const int type = entry.record;
        // Button 1 opens the type's own dialog; any other button adds the type to the unit. This
        // list is kept while the owner's other panels are rebuilt, so its folding survives the
        // click.
        icon->clickAction = [this, record, type](int button, bool*) {
            if (button == 1)
                showEquipmentDialog(record);
            else
                addEquipmentToUnit(receivingUnit(), type);
            if (owner != nullptr)
                owner->rebuildPanels();
            refreshTopDialog();
            return true;
        };
        // The flag is looked up by the record's country name; when that gives no country flag, the
        // row has the equipment button alone.
        const int flag = iconIndexForName(boundedText(record->COUNTRY, sizeof record->COUNTRY));
        if (isCountryFlag(flag))
            row->addChildPanel(new FlagComponent(-1, flag, false, 3));
    }
    updateDialogHover();
}
