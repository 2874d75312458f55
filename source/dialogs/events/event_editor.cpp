// The event editor dialog and its list of event rows.
#include "dialogs/events/event_editor.h"

#include "dialogs/events/event_rows.h"
#include "dialogs/options/option_editor_parts.h"
#include "engine/undo_snapshot.h"
#include "fonts/font_table.h"
#include "graphics/graphics_release.h"
#include "model/event_editing.h"
#include "model/scenario_state.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <functional>

namespace {

// Length limit handed to the search input.
constexpr int kSearchChars = 10;
// Given to the search input both through setSize and as its id, and the two must agree for the
// input to find itself.
constexpr int kSearchInputId = 1;
constexpr int kCopyPicture = 108;
constexpr int kCutPicture = 109;
// Used twice: for the paste button in a row, which appears only while the clipboard holds an
// event, and for the insert button under the list.
constexpr int kInsertPicture = 1112;
constexpr int kSortTriggerPicture = 1500;
constexpr int kSortEffectPicture = 1501;
constexpr int kSortNumberPicture = 1212;
// The current row's buttons stand on the framework's second caption plate, the others on the first.
constexpr int kCurrentRowStyle = 1;

// Adds a nested panel and returns it so that the caller can go on filling it. The one margin value
// is used for both directions.
StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name, int margin)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
    panel->marginX = margin;
    panel->marginY = margin;
    return panel;
}

// Built anew on each call from the event table. With 12 events defined and the last one numbered
// 15, the numbers come out as "12, " after the first phrase and "15." after the second.
std::string countLineText()
{
    return std::string(EVENTS_DEFINED_STRING) + std::to_string(definedEventCount()) + ", " + LAST_EVENT_STRING +
           std::to_string(lastDefinedEvent()) + ".";
}

// A text button of the row: shown and clickable only with a label.
void addRowButton(BaseStackPanel& panel, const EventButtonTexts& texts, int style, std::function<void(int)> action)
{
    // The button is added even when its label is empty; the lines below then hide and disable it.
    auto* button = panel.addChildPanel(new WideTextButtonComponent(false, texts.label, false, "WideTextButton"));
    button->setLayout(-1, 1, -1, -1, 136, 22);
    button->frameStyle = style;
    button->marginX = 1;
    button->marginY = 1;
    button->setToolTipText(texts.tooltip);
    button->setToolTipStatus(texts.status);
    button->visible = !texts.label.empty();
    // Follows visible, so a hidden button cannot take a click.
    button->enabled = button->visible;
    // Passes on the first click argument, which lets the trigger and effect buttons tell one kind
    // of click from another. The action is moved into the closure because the button outlives this
    // call.
    button->clickAction = [action = std::move(action)](int which, bool*) {
        action(which);
        return true;
    };
}

// Like addRowButton, but for picture buttons, whose action does not depend on the kind of click.
// The status text is the event's number, so the status line shows which row the button belongs to.
void addSmallButton(BaseStackPanel& panel, int picture, const char* tooltip, const std::string& status,
                    std::function<void()> action)
{
    auto* button = panel.addChildPanel(new StandardButtonComponent(picture));
    button->marginX = 1;
    button->marginY = 1;
    button->setToolTipText(tooltip);
    button->setToolTipStatus(status);
    button->clickAction = [action = std::move(action)](int, bool*) {
        action();
        return true;
    };
}

// The trigger or effect popup at the pointer; the chosen code, or -1 when dismissed.
int chooseEventCode(const EventRecord& event, bool effects)
{
    const auto menu = eventCodeMenu(event, effects);
    const int id = trackEditorMenu(*menu, platform::popupCenterAlign);
    // Menu ids are the code plus one, which leaves 0 free to mean that nothing was chosen. Id 5
    // gives code 4, id 1 gives code 0, and id 0 gives -1.
    return id > 0 ? id - 1 : -1;
}

}  // namespace

// ---- The list ----

EventStackPanel::EventStackPanel(EventsDialogNew& owner)
    : BaseScrollingStackPanel(0, -1, -1, 0, kEventRowsShown, false, "unitStack"), owner(owner)
{
}

void EventStackPanel::setSelectedRow(int row)
{
    // The inner max keeps the upper bound from falling below 0 when there are no rows, as
    // std::clamp needs its bounds in order. With 8 rows, row 12 becomes 7; with none, any row
    // becomes 0.
    currentEventRow = std::clamp(row, 0, std::max(0, cachedRowCount() - 1));
}

std::shared_ptr<BaseStackPanel> EventStackPanel::createDataPanel()
{
    auto panel = std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "VStackPanel");
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

void EventStackPanel::buildAllRows(BaseStackPanel& panel)
{
    // Stops at the end of the list when it comes before the end of the window. With 10 rows,
    // firstRow 8 and 5 visible rows, only rows 8 and 9 are built.
    const int end = std::min(cachedRowCount(), firstRow + visibleRows);
    for (int row = firstRow; row < end; ++row)
        buildRowCells(*addRowPanel(panel), row);
}

void EventStackPanel::rebuildVisibleRows()
{
    // Drops the cached count, since an edit, a paste or a new search may have changed the number
    // of rows; the clamp below needs the new one.
    rowCountCache = -1;
    keepCurrentVisible();
    // Runs after keepCurrentVisible, which may scroll too far down. With 10 rows, 4 visible and
    // row 9 current, firstRow is first set to 8 and then pulled back to 6, so rows 6 to 9 fill the
    // window and the current row stays in it.
    firstRow = std::clamp(firstRow, 0, std::max(0, cachedRowCount() - visibleRows));
    BaseScrollingStackPanel::rebuildVisibleRows();
}

// Scrolls only when the current row lies outside the window, and then leaves one row above it as
// context. With rows 0 to 4 shown and row 7 current, firstRow becomes 6; for row 0 it stays at 0
// instead of going negative.
void EventStackPanel::keepCurrentVisible()
{
    if (currentEventRow < firstRow || currentEventRow >= firstRow + visibleRows)
        firstRow = std::max(0, currentEventRow - 1);
}

// Takes an event's index in the table, not a row: the two differ as soon as the list is sorted or
// searched. An event without a row falls back to its own index, kept within the table.
void EventStackPanel::selectEvent(int event)
{
    const int row = rowOfEvent(event);
    currentEventRow = row >= 0 ? row : std::clamp(event, 0, kEventCount - 1);
}

void EventStackPanel::insertNewEvent()
{
    const int k = currentEventIndex();
    // Asked before the snapshot, so a refused insert leaves no undo step behind.
    if (planEventInsert(k).refused) {
        // Opening a place would push the last event off the table without a word.
        showAlert(EVENT_EDITOR_STRING, textOrDefault("EVENT_LIST_FULL_STRING", "The event list is full."),
                  CONTINUE_STRING);
        return;
    }
    saveUndoSnapshot();
    // The plan is taken before the insert changes the table, because its slot tells which event to
    // select afterwards.
    const EventInsertPlan plan = planEventInsert(k);
    insertNewEventAt(k);
    selectEvent(plan.slot);
}

// Builds one row from left to right: tool buttons, number, trigger and effect, turn and
// probability, map position and value, news. The texts are fixed when the row is built, so a
// change shows only after the rows are rebuilt, which `edit` sees to.
void EventStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // A row with no event behind it keeps its empty panel.
    const int index = eventAtRow(row);
    if (index < 0)
        return;
    EventRecord& event = eventTable[index];
    const EventRowTexts texts = eventRowTexts(event);
    const int style = row == currentEventRow ? kCurrentRowStyle : 0;
    // Every click edits at once, makes its row current and shows the rows again.
    auto edit = [this, row, index](const std::function<void(EventRecord&)>& change) {
        // Set before the change runs, because a change may open a menu or a prompt. The event is
        // looked up by index at the click, while row and index are those of the time the row was
        // built; any reordering must therefore be followed by a rebuild of the rows.
        currentEventRow = row;
        change(eventTable[index]);
        owner.refreshRows();
    };
    // Adapts the editing functions that need only the event: the kind of click is dropped. `edit`
    // is copied into each closure, so the buttons do not refer to locals of this function.
    auto onRow = [edit](void (*change)(EventRecord&)) { return [edit, change](int) { edit(change); }; };

    auto* tools = addPanel(rowPanel, false, 1, "buttonColumn", 0);
    addSmallButton(*tools, kCopyPicture, COPY_EVENT_HELP, texts.number, [edit] {
        edit([](EventRecord& e) {
            saveUndoSnapshot();
            // The clipboard functions take an index, recovered here from the element's distance to
            // the start of the table; the third event gives 2. This holds only because `edit`
            // passes a reference into eventTable, never a copy.
            copyEventToClipboard(static_cast<int>(&e - eventTable));
        });
    });
    addSmallButton(*tools, kCutPicture, EVENT_CUT_HELP, texts.number, [edit] {
        edit([](EventRecord& e) {
            saveUndoSnapshot();
            cutEvent(static_cast<int>(&e - eventTable));
        });
    });
    // Tested each time a row is built. As copy and cut end in a refresh, the paste buttons can
    // appear right after the first copy.
    if (isClipboardEventDefined()) {
        addSmallButton(*tools, kInsertPicture, EVENT_PASTE_HELP, texts.number, [edit] {
            edit([](EventRecord& e) {
                saveUndoSnapshot();
                pasteEventBefore(static_cast<int>(&e - eventTable));
            });
        });
    }

    auto* panel0 = addPanel(rowPanel, false, 1, "panel0", 2);
    auto* number = panel0->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", texts.number));
    number->updateTextSize(-1, 7, -1, -1);

    auto* panel1 = addPanel(rowPanel, false, 1, "panel1", 2);
    // Click value 0 steps to the next valid trigger; any other value opens the popup. A dismissed
    // popup gives -1 and leaves the event as it was, as does choosing the code it already has.
    addRowButton(*panel1, texts.trigger, style, [edit](int which) {
        edit([which](EventRecord& e) {
            if (which == 0) {
                e.trigger = nextValidTrigger(e);
            } else if (const int code = chooseEventCode(e, false); code >= 0 && code != e.trigger) {
                e.trigger = code;
            }
        });
    });
    // Same handling as the trigger button, with the effect menu and the effect field.
    addRowButton(*panel1, texts.effect, style, [edit](int which) {
        edit([which](EventRecord& e) {
            if (which == 0) {
                e.effect = nextValidEffect(e);
            } else if (const int code = chooseEventCode(e, true); code >= 0 && code != e.effect) {
                e.effect = code;
            }
        });
    });
    addRowButton(*panel1, texts.triggeringEvent, style, onRow(editTriggeringEvent));

    auto* panel2 = addPanel(rowPanel, false, 1, "panel2", 2);
    addRowButton(*panel2, texts.turn, style, onRow(editTriggerTurn));
    addRowButton(*panel2, texts.range, style, onRow(editTurnRange));
    addRowButton(*panel2, texts.probability, style, onRow(editProbability));

    auto* panel3 = addPanel(rowPanel, false, 1, "panel3", 2);
    addRowButton(*panel3, texts.mapX, style, onRow(editMapX));
    addRowButton(*panel3, texts.mapY, style, onRow(editMapY));
    addRowButton(*panel3, texts.value, style, onRow(promptEventValue));

    rowPanel.addChildPanel(new VarDividerComponent());
    auto* panel4 = addPanel(rowPanel, false, 1, "panel4", 2);
    auto* news = panel4->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", texts.news));
    news->updateTextSize(-1, 7, -1, -1);
    news->setToolTipText(EVENT_NEWS_HELP);
    // The news text is a plain text component, not a button, so it is given its own click handler.
    // It still goes through `edit`, which makes its row current and refreshes the list.
    news->onClick = [edit](int, int, int, bool*) {
        edit(editEventNews);
        return true;
    };
}

// ---- The dialog ----

EventsDialogNew::EventsDialogNew()
{
    applyEditorClassSettings(*this, "EventsDialogNew");
    // Sets the row order before any panel exists; sortBy leaves the list alone while there is
    // none.
    sortByNumber(false);
}

void EventsDialogNew::buildPanels()
{
    // Builds the panels once. A later call must not add them again or replace the list and input
    // that the members point to.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "EventsDialog");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    root->paddingLeft += 2;
    root->paddingRight += 2;
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", EVENT_EDITOR_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    countLine = root->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", countLineText()));
    countLine->updateTextSize(-1, 1, -1, -1);

    addPanel(*root, true, 1, "topPanel", 0);
    auto* outer = addPanel(*root, true, 1, "outerPanel", 4);
    auto* main = addPanel(*outer, true, 0, "mainPanel", 0);
    auto* unit = addPanel(*main, false, 0, "unitPanel", 4);
    auto made = std::make_shared<EventStackPanel>(*this);
    // A plain pointer for later use; the panel tree shares ownership of the list through `made`.
    list = made.get();
    unit->addChildPanel(made);
    // The rows come last, after the data panel and the scroll bar have been set up.
    list->dataPanel = list->addChildPanel(list->createDataPanel()).get();
    list->buildScrollBar(false);
    list->rebuildVisibleRows();

    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* bottom = addPanel(*root, true, 1, "bottom", 0);
    auto* buttons = addPanel(*bottom, true, 1, "buttonPanel", 4);
    struct BottomButton {
        int picture;
        const char* tooltip;
        // Takes the dialog as an argument so that lambdas without captures can serve as plain
        // function pointers in the table.
        void (*action)(EventsDialogNew&);
    };
    const BottomButton table[] = {
        {kInsertPicture, EVENT_INSERT_HELP,
         [](EventsDialogNew& d) {
             // The insert may leave the rows in an order that no longer fits the table, so the
             // list is sorted by number again; the sort keeps the newly selected event current.
             d.list->insertNewEvent();
             d.sortByNumber(false);
         }},
        {kSortTriggerPicture, SORT_EVENT_TRIGGER_HELP, [](EventsDialogNew& d) { d.sortByTrigger(false); }},
        {kSortEffectPicture, SORT_EVENT_EFFECT_HELP, [](EventsDialogNew& d) { d.sortByEffect(false); }},
        {kSortNumberPicture, SORT_EVENT_ID_HELP, [](EventsDialogNew& d) { d.sortByNumber(false); }},
    };
    for (const BottomButton& b : table) {
        auto* button = buttons->addChildPanel(new StandardLargeButtonComponent(b.picture, false));
        button->setPreferredSize(50, 50);
        button->marginX = 1;
        button->marginY = 0;
        button->setToolTipText(b.tooltip);
        // Copies the function pointer out of the entry, because the table is a local that is gone
        // by the time a button is clicked.
        button->clickAction = [this, action = b.action](int, bool*) {
            // Runs before the refresh, so that the rows and the count line show the new order or
            // the new event.
            action(*this);
            refreshRows();
            return true;
        };
    }
    auto* done = addEditorExitButton(*buttons);
    // Sends the exit button through finish, so that the defined events are armed before the dialog
    // closes.
    done->clickAction = [this](int, bool*) {
        finish();
        return true;
    };

    auto* search = addPanel(*bottom, true, 1, "search", 4);
    auto* label = search->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", EVENT_SEARCH_STRING));
    label->updateTextSize(-1, 1, -1, -1);
    searchInput = search->addChildPanel(new InputComponent(searchText, kSearchChars, true, 0, DialogMediumFont, "Text"));
    // The input finds itself among its siblings by id when it takes the focus.
    searchInput->setSize(kSearchInputId, 7, -1, -1);
    searchInput->id = kSearchInputId;
    searchInput->onClick = [input = searchInput](int, int, int, bool*) { return input->setFocus(); };
    // Passes the input's `changed` flag on as `jump`, so the current row may move to a match only
    // when the input reports a change.
    searchInput->onChange = [this](InputComponent* input, bool changed) { setSearchText(input->text, changed); };
    searchInput->setFocus();
}

// Reorders the rows while keeping the same event current. With `jump`, the selection moves to the
// first match, but only if the current event does not match the search itself, so typing on does
// not pull the player away from a fitting event.
void EventsDialogNew::sortBy(EventSortMode mode, bool jump)
{
    // Has to be read before orderEventsBy, after which the same row number may stand for another
    // event.
    const int current = eventAtRow(currentEventRow);
    const EventSearch search(searchText);
    sortMode = mode;
    orderEventsBy(mode, search);
    const int row = rowOfEvent(current);
    // The event may have no row in the new order; the first row is then current.
    currentEventRow = row >= 0 ? row : 0;
    if (jump && (current < 0 || !search.matches(eventTable[current])))
        currentEventRow = std::max(0, findFirstMatchingEvent(search));
    if (list != nullptr)
        list->keepCurrentVisible();
}

void EventsDialogNew::setSearchText(const std::string& text, bool jump)
{
    searchText = text;
    // The new text must be stored first, as sortBy reads the search from searchText.
    resort(jump);
    // The input draws the dialog again once its change handler returns: one drawing a keystroke.
    if (list != nullptr)
        list->rebuildVisibleRows();
}

// The common end of the row edits and the bottom buttons. The count line is renewed too, since an
// insert, cut or paste can change the number of defined events; the drawing comes last, when the
// texts and rows are up to date.
void EventsDialogNew::refreshRows()
{
    if (countLine != nullptr)
        countLine->setTextById(-1, countLineText());
    if (list != nullptr)
        list->rebuildVisibleRows();
    refreshTopDialog();
}

void EventsDialogNew::finish()
{
    // Done once on leaving rather than after each edit, and before the dialog is closed.
    armDefinedEvents();
    closeDialog(nullptr, 0, 0);
}

// Pushes the editor and returns while it is still open.
void openEventEditor() { pushDialog(std::make_shared<EventsDialogNew>()); }
