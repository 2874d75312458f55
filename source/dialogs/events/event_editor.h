// The event editor: the scenario's event script as a list of three rows at a time, sorted by
// number, trigger or effect, searched by number or news text, with per-row copy, cut and insert
// and the bottom buttons that insert a new event, sort, and close.
#pragma once

#include "dialogs/events/event_order.h"
#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <memory>
#include <string>

class EventsDialogNew;
class InputComponent;
class TextComponent;

inline constexpr int kEventEditorDialogId = 26;
inline constexpr int kEventRowsShown = 3;

class EventStackPanel : public BaseScrollingStackPanel {
public:
    explicit EventStackPanel(EventsDialogNew& owner);
    const char* typeName() const override { return "EventStack"; }

    int rowCount() const override { return eventListRowCount(); }
    int selectedRow() const override { return currentEventRow; }
    void setSelectedRow(int row) override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    // Only the shown rows are measured: every row has the same buttons at the same sizes.
    void buildAllRows(BaseStackPanel& panel) override;
    void rebuildVisibleRows() override;

    int currentEventIndex() const { return eventAtRow(currentEventRow); }
    // The row showing the event becomes current (the index itself when no row shows it).
    void selectEvent(int event);
    // Inserts an empty event by the current one; refuses with an alert when the list is full.
    void insertNewEvent();
    // The current row in view: when it lies before the first shown row or past the shown ones,
    // the list starts one row above it.
    void keepCurrentVisible();

    EventsDialogNew& owner;
};

class EventsDialogNew : public BaseDialog {
public:
    EventsDialogNew();
    int dialogId() const override { return kEventEditorDialogId; }
    void buildPanels() override;

    void sortByNumber(bool jump) { sortBy(EventSortMode::byNumber, jump); }
    void sortByTrigger(bool jump) { sortBy(EventSortMode::byTrigger, jump); }
    void sortByEffect(bool jump) { sortBy(EventSortMode::byEffect, jump); }
    void resort(bool jump) { sortBy(sortMode, jump); }
    // What a change of the search box does: the new text, a sort, the rows rebuilt (the box then
    // draws the dialog).
    void setSearchText(const std::string& text, bool jump);
    // Done: every defined event armed, then the dialog closes.
    void finish();
    // The rows and the count line again from the table, and the dialog redrawn.
    void refreshRows();

    std::string searchText;
    EventSortMode sortMode = EventSortMode::byNumber;
    EventStackPanel* list = nullptr;
    TextComponent* countLine = nullptr;
    InputComponent* searchInput = nullptr;

private:
    void sortBy(EventSortMode mode, bool jump);
};

// Pushes the editor (the caller goes on).
void openEventEditor();
