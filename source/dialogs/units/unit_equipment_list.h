// The equipment lists of the unit dialog: the unit's own slots (with editable counts in the
// editors), whose building also sends a dismounted unit's transport and towed equipment to the
// pools, and the editors' folding list of every equipment type under its category.
#pragma once

#include "model/unit_record.h"
#include "ui/button_components.h"
#include "ui/scrolling_stack_panel.h"

#include <vector>

struct EquipmentRecord;
class GameFont;
class UnitDialogNew;

inline constexpr int kEquipmentListRows = 14;

// Recomputes the can-dismount bit from the transport in the slots and, for a dismounted unit,
// moves motorized transport and equipment that needs it into the force's pools (available when
// supplied, else inventory). A unit left without items is taken off the map.
void applyDismountToSlots(CUnitType* unit);

// One slot of a unit as a line of the list: picture, counts, readiness and name.
class UnitEquipmentIconButtonComponent : public BaseButtonComponent {
public:
    explicit UnitEquipmentIconButtonComponent(const EquipmentSlot* slot);
    const char* typeName() const override { return "Button"; }
    void draw(int parentX, int parentY, int layer) override;
    void setUnitEquipmentButtonSize();

    const EquipmentSlot* slot;
};

// One equipment type as a line: picture and name.
class EquipmentIconButtonComponent : public BaseButtonComponent {
public:
    EquipmentIconButtonComponent(const EquipmentRecord* record, GameFont& font);
    const char* typeName() const override { return "Button"; }
    void draw(int parentX, int parentY, int layer) override;
    void setEquipmentButtonSize(int alignment);

    const EquipmentRecord* record;
    GameFont* font;
};

// What both lists share: 14 rows of a column without selection, refilled by their own rows.
class UnitDialogListPanel : public BaseScrollingStackPanel {
public:
    UnitDialogListPanel(UnitDialogNew* owner, const char* name);
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    // Rows keep their own sizes: no shared column table, so measuring builds no rows.
    void measurePass() override;

    UnitDialogNew* owner;
};

class EquipmentStackPanel : public UnitDialogListPanel {
public:
    EquipmentStackPanel(UnitDialogNew* owner, CUnitType* unit);
    int rowCount() const override;
    void rebuildVisibleRows() override;

    CUnitType* unit;

private:
    void addEditorRow(BaseStackPanel& rows, EquipmentSlot& slot);
};

class EquipmentAvailableStackPanel : public UnitDialogListPanel {
public:
    explicit EquipmentAvailableStackPanel(UnitDialogNew* owner);
    int rowCount() const override;
    void rebuildVisibleRows() override;

    void collapseAllCategories();
    void expandAllCategories();
    void toggleCategory(int category);
    struct Entry {
        int category;
        int record;
    };
    // A type before the first heading belongs to no category and is always shown, first.
    bool isShown(std::size_t entry) const;
    bool isShown(const Entry& entry) const;
    // Shown entries first, by group and within a group in table order; the hidden ones after
    // them are all equal, so the order is a strict weak one.
    bool comesBefore(const Entry& a, const Entry& b) const;
    // The unit the list gives equipment to: the dialog's.
    CUnitType* receivingUnit() const;

    struct Category {
        int record;
        bool expanded = false;
    };
    std::vector<Entry> entries;
    std::vector<Category> categories;

private:
    // Shown entries first, each group in its order; then the first row (-1: the heading of
    // `category`).
    void refold(int row, int category = -1);
    // The entries again from the table order: whole open groups, the headings of shut ones, the
    // rest after them.
    void partitionEntries();
    // Where each group's entries run in the table order: from its heading to the next one.
    std::size_t groupBegin(std::size_t category) const;
    std::size_t groupEnd(std::size_t category) const;

    std::vector<Entry> tableOrder_;
    std::vector<std::size_t> headingAt_;
    std::vector<Entry> hidden_;
};
