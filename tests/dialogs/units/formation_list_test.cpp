// The formations list: its listing and comparators with the index tie-break, the in-row edits
// of orders, the computer-player box, emphasis and activation, and the list through the window:
// opening order and row, title clicks, right clicks, the prompt, the move button and the keys.
#include "dialogs/units/formation_list.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/formation_dialog.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/unit_texts.h"
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvonne::test {
namespace {

// Shares five formations with units and one without, chosen so that ties, unlisted entries and
// both sort directions show up. The comparator tests call the list's functions on the records
// directly, while the window tests open the dialog and reach its cells through list() and cellOf.
class FormationListTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since add works through the inherited builder.
        ListDialogTest::SetUp();
        add(0, "Bravo", kOrdersAttack, 5, 2);
        add(1, "Alpha", kOrdersDefend, 3, 8);
        add(2, "Alpha", kOrdersHold, 3, 1);
        add(3, "Charlie", kOrdersStatic, -1, -1);
        add(4, "Delta", kOrdersGarrison, 8, 4);
        // Index 5 gets a name but no unit, so it stays out of the listing in play and in the
        // editors alike.
        nameFormation(0, 5, "Empty");
        // untilTurn is one less than the turn that is sorted and shown: 9 here means turn 10, and
        // the 4 below means turn 5.
        formationAt(0, 2)->untilTurn = 9;
        formationAt(0, 3)->untilTurn = 4;
    }
    // Names the formation, gives it one unit and sets its orders. A negative column puts the unit
    // off the map, and the row is then ignored. With a single unit, the formation's centre is that
    // unit's own place.
    void add(int index, const char* name, int orders, int column, int row)
    {
        nameFormation(0, index, name);
        CUnitType* unit = column < 0 ? builder->addUnitOffMap(0) : builder->addUnit(0, column, row);
        builder->inFormation(unit, index);
        formationAt(0, index)->orders = static_cast<std::uint32_t>(orders);
    }
    static FormationRecord* f(int index) { return formationAt(0, index); }

    std::shared_ptr<AllFormations> open(FormationRecord* formation = nullptr)
    {
        auto dialog = std::make_shared<AllFormations>(formation, false, kNoPointerTarget);
        pushDialog(dialog);
        return dialog;
    }
    // Works only while an AllFormations dialog is on top of the stack, as the cast is not checked.
    // Once a click has put another dialog there, look at dialogStack() directly.
    static AllFormationsPanel& list() { return *std::static_pointer_cast<AllFormations>(dialogStack().back())->list; }
    // The cell of a named kind in the shown row of the formation.
    template <typename T>
    static T* cellOf(const FormationRecord* formation, const char* name)
    {
        // Child 0 is not an entry's row, so the loop starts at 1, and child i shows entry firstRow
        // + i - 1. With firstRow 17, child 1 is entry 17. A formation scrolled out of view
        // therefore gives null, just as a missing cell does.
        const auto& rows = list().dataPanel->children;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const int entry = list().firstRow + static_cast<int>(i) - 1;
            if (list().entries[static_cast<std::size_t>(entry)] != formation)
                continue;
            T* found = nullptr;
            // Returning the component ends the search at the first match, and returning null
            // carries it on. Both the type and the name must fit, so a row that shows plain text
            // instead of a button gives null.
            rows[i]->findComponent(rows[i], [&](const ComponentPtr& c) {
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && std::string(c->name) == name)
                    found = t;
                return found != nullptr ? c : nullptr;
            });
            return found;
        }
        return nullptr;
    }
};

TEST_F(FormationListTest, ListingAndComparators_EqualKeysByIndex_UnlistedLast)
{
    struct Case {
        int state;
        int column;
        bool ascending;
        int a;
        int b;
        bool before;
        const char* why;
    };
    // Each case asks whether formation a comes before formation b. Location changes its key with
    // the direction: upward it compares columns, downward it compares rows, and the smaller value
    // comes first in both.
    const Case cases[] = {
        {kStatePlay, kFormationNameColumn, true, 1, 0, true, "Alpha before Bravo"},
        {kStatePlay, kFormationNameColumn, false, 0, 1, true, "downward"},
        {kStatePlay, kFormationNameColumn, true, 1, 2, true, "same names by index"},
        {kStatePlay, kFormationNameColumn, false, 1, 2, true, "... in both directions"},
        {kStatePlay, kFormationNameColumn, false, 2, 1, false, "... in both directions"},
        {kStatePlay, kFormationLocationColumn, true, 1, 0, true, "column 3 before column 5"},
        {kStatePlay, kFormationLocationColumn, true, 1, 2, true, "equal columns: index, not row"},
        {kStatePlay, kFormationLocationColumn, false, 2, 0, true, "row 1 before row 2"},
        {kStatePlay, kFormationLocationColumn, false, 0, 2, false, "upward downward too"},
        {kStatePlay, kActivationColumn, true, 1, 2, true, "999999 for all in play: index"},
        {kStatePlay, kActivationColumn, false, 2, 1, false, "index both ways"},
        {kStateMapEditor, kActivationColumn, true, 3, 2, true, "turn 5 before turn 10"},
        {kStateMapEditor, kActivationColumn, true, 2, 0, true, "an editable turn before the rest"},
        {kStateMapEditor, kActivationColumn, false, 0, 2, true, "the rest first downward"},
        {kStatePlay, kOrdersColumn, true, 0, 1, true, "Attack before Defend"},
        {kStatePlay, kOrdersColumn, false, 4, 1, true, "Garrison first downward"},
        {kStatePlay, kPoColumn, true, 1, 0, false, "no order"},
        {kStatePlay, kFormationNameColumn, true, 3, 0, false, "off the map: not listed in play"},
        {kStatePlay, kFormationNameColumn, false, 0, 3, true, "... so after every listed one"},
        {kStateMapEditor, kFormationNameColumn, true, 3, 4, true, "listed in the editors"},
        {kStateMapEditor, kFormationNameColumn, true, 4, 5, true, "no units: never listed"},
    };
    for (const Case& c : cases) {
        programState = c.state;
        EXPECT_EQ(formationOrdersBefore(c.column, c.ascending, f(c.a), f(c.b)), c.before) << c.why;
    }
    programState = kStatePlay;
    // Bravo, both Alphas and Delta are listed in play. The editors add Charlie, whose unit is off
    // the map, which makes 5 further down.
    EXPECT_EQ(countListedFormations(fillFormationEntries(0)), 4);
    EXPECT_EQ(formationActivationSortKey(f(3)), kNoActivationKey);
    programState = kStateMapEditor;
    EXPECT_EQ(countListedFormations(fillFormationEntries(0)), 5);
    EXPECT_EQ(formationActivationSortKey(f(3)), 5);
    // A null entry ranks as unlisted: it does not come before a listed formation, and a listed
    // formation comes before it.
    EXPECT_FALSE(formationOrdersBefore(kFormationNameColumn, true, nullptr, f(0)));
    EXPECT_TRUE(formationOrdersBefore(kFormationNameColumn, true, f(0), nullptr));
}

// The orders in plain terms: names through alphanumCompare, orders texts byte by byte, equal
// keys by index; for the check that the sort's packed keys and ranks give the same order.
bool plainFormationBefore(int column, bool ascending, const FormationRecord* a, const FormationRecord* b)
{
    // Testing a first makes two unlisted entries tie, since the answer is false whichever way
    // round they are given. std::sort needs that: answering true both ways would break its
    // ordering rule.
    if (!isListedFormation(a))
        return false;
    if (!isListedFormation(b))
        return true;
    const bool byIndex = formationIndex(a) < formationIndex(b);
    // A tie goes to the index before the direction is looked at, so equal keys keep rising indexes
    // in a downward sort too. Otherwise a negative order puts a first upward and a positive one
    // puts a first downward.
    auto directed = [&](int order) { return order == 0 ? byIndex : ascending ? order < 0 : order > 0; };
    switch (column) {
    case kFormationNameColumn:
        return directed(alphanumCompare(formationName(a), formationName(b)));
    case kFormationLocationColumn: {
        const FormationCentre ca = formationAverages(a);
        const FormationCentre cb = formationAverages(b);
        // Downward means sorting by row instead of column, not reversing, so the comparison below
        // stays "less than" in both cases. Alpha at 3,8 leads Bravo at 5,2 upward, but Bravo leads
        // downward because 2 < 8.
        const int x = ascending ? ca.column : ca.row;
        const int y = ascending ? cb.column : cb.row;
        return x != y ? x < y : byIndex;
    }
    case kActivationColumn:
        // The difference of the two tests is -1, 0 or 1. Keys 5 and 10 give 0 - 1 = -1, so the
        // first goes ahead upward.
        return directed((formationActivationSortKey(a) > formationActivationSortKey(b)) -
                        (formationActivationSortKey(a) < formationActivationSortKey(b)));
    case kOrdersColumn:
        return directed(formationOrdersText(a).compare(formationOrdersText(b)));
    default:
        return false;
    }
}

// The sort works out each entry's keys once (the location keys once per open list); it puts the
// entries where a sort with the comparator itself puts them, the unlisted ones included, and
// where the orders in plain terms put them. Two names equal only in natural order and longer
// than the words compared first, and an orders code outside the usual range, are among them.
TEST_F(FormationListTest, KeyedSortsGiveTheComparatorSortsOrder)
{
    // In natural order 012 and 12 are the same number, so these two names tie and index 1 must
    // stay ahead of index 2 in both directions.
    nameFormation(0, 1, "Alphabet Bde 012");
    nameFormation(0, 2, "Alphabet Bde 12");
    formationAt(0, 4)->orders = 100;
    for (int state : {kStatePlay, kStateMapEditor}) {
        programState = state;
        std::vector<FormationRecord*> entries = fillFormationEntries(0);
        std::reverse(entries.begin(), entries.end());  // nulls and unlisted entries first
        // Breaks up the plain reversed order, so that the sorts don't start from a neatly
        // descending run.
        std::swap(entries[entries.size() - 1], entries[entries.size() - 3]);
        // Formations that are not listed among the nulls, as when units left the map while the
        // list was open: they tie with the nulls, never by their index.
        entries[1] = f(5);
        // Formations 7 and 9 are given no units by this fixture, so they count as unlisted
        // although their entries are not null.
        entries[3] = f(7);
        entries[6] = f(9);
        // The keys are taken after the state is set and the entries are replaced, because whether
        // a formation is listed depends on both. The same kept keys then serve every column and
        // direction below.
        const FormationListKeys kept = keepFormationListKeys(entries);
        for (int column = kFormationNameColumn; column < kFormationColumnCount; ++column)
            for (bool ascending : {true, false}) {
                // Every sort starts from its own copy of the same entries. std::sort promises no
                // order among ties, so the unlisted entries can only be compared place by place if
                // each sort begins from the same arrangement.
                std::vector<FormationRecord*> compared = entries;
                // For a column without an order the copy stays as it was, so the check below
                // requires the keyed sort to leave the entries alone.
                if (isSortableFormationColumn(column))
                    std::sort(compared.begin(), compared.end(), [&](const FormationRecord* a, const FormationRecord* b) {
                        return formationOrdersBefore(column, ascending, a, b);
                    });
                std::vector<FormationRecord*> keyed = entries;
                sortFormationEntries(keyed, column, ascending);
                EXPECT_EQ(keyed, compared) << state << " " << column << " " << ascending;
                keyed = entries;
                sortFormationEntries(keyed, column, ascending, &kept);
                EXPECT_EQ(keyed, compared) << state << " " << column << " " << ascending << " with the listing and centres kept";
                // plainFormationBefore moves unlisted entries to the end whatever the column, so
                // it can't stand for a column whose click must change nothing.
                if (!isSortableFormationColumn(column))
                    continue;
                std::vector<FormationRecord*> plain = entries;
                std::sort(plain.begin(), plain.end(), [&](const FormationRecord* a, const FormationRecord* b) {
                    return plainFormationBefore(column, ascending, a, b);
                });
                EXPECT_EQ(keyed, plain) << state << " " << column << " " << ascending << " in plain terms";
            }
    }
    programState = kStatePlay;
}

// The selected formation's row is drawn in the highlighted letters, every other row in the plain.
TEST_F(FormationListTest, TheSelectedFormationsRowIsDrawnHighlighted)
{
    // The selection is set before the list opens, so the first drawing of the rows already has it.
    selectedFormation = f(0);
    open();
    // The location cells: text in the row's colour.
    TextListComponent* selected = cellOf<TextListComponent>(f(0), "Text");
    TextListComponent* plain = cellOf<TextListComponent>(f(4), "Text");
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(pixelsNear(*selected, kSelectedText), 0);
    EXPECT_EQ(pixelsNear(*selected, kPlainText), 0);
    EXPECT_GT(pixelsNear(*plain, kPlainText), 0);
    EXPECT_EQ(pixelsNear(*plain, kSelectedText), 0);
}

TEST_F(FormationListTest, OrdersEdits_ManualAndBack_CyclesByState_Emphasis)
{
    FormationRecord* x = f(0);
    x->orders = kOrdersAttack;
    // The second argument is the mouse button: 1 for right, 0 for left. Manual goes into the low
    // 16 bits and the former orders into the bits above them, which is how they can be brought
    // back.
    clickFormationOrders(x, 1);
    EXPECT_EQ(x->orders, kOrdersManual | (kOrdersAttack << 16)) << "right click: Manual, Attack saved";
    toggleFormationManual(x);
    EXPECT_EQ(x->orders, static_cast<std::uint32_t>(kOrdersAttack)) << "the box gives the saved orders back alone";
    toggleFormationManual(x);
    // A left click on Manual restores Attack and stops there; it does not also step on to Secure,
    // the next orders in the cycle.
    clickFormationOrders(x, 0);
    EXPECT_EQ(x->orders, static_cast<std::uint32_t>(kOrdersAttack)) << "in play any click ends Manual";

    struct Cycle {
        int state;
        std::vector<int> orders;
    };
    // Each list begins with the starting orders and ends by repeating them, so the last click
    // proves that the cycle closes. In play it runs through six orders and passes over Hold,
    // Static and Garrison; in the deployment editor it takes the codes 0 to 11 in turn.
    const Cycle cycles[] = {
        {kStatePlay, {kOrdersDefend, kOrdersAttack, kOrdersSecure, kOrdersScreen, kOrdersIndependent, kOrdersAdvance, kOrdersDefend}},
        {kStateDeploymentEditor, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
    };
    for (const Cycle& c : cycles) {
        programState = c.state;
        x->orders = static_cast<std::uint32_t>(c.orders.front());
        for (std::size_t i = 1; i < c.orders.size(); ++i) {
            clickFormationOrders(x, 0);
            EXPECT_EQ(formationOrders(x), c.orders[i]) << c.state << " step " << i;
        }
    }
    x->emphasis = 0;
    std::vector<int> emphases;
    for (int i = 0; i < 4; ++i) {
        stepFormationEmphasis(x);
        emphases.push_back(x->emphasis);
    }
    EXPECT_EQ(emphases, (std::vector<int>{1, 2, 0, 1}));
    // A value outside 0 to 2 goes back to 0 instead of being counted up to 78.
    x->emphasis = 77;
    stepFormationEmphasis(x);
    EXPECT_EQ(x->emphasis, 0);

    struct Editable {
        int state;
        int orders;
        bool editable;
    };
    // Hold appears twice because the state decides: it is fixed in play but open to change in the
    // map editor. In a replay even Attack can't be edited.
    const Editable rows[] = {
        {kStatePlay, kOrdersAttack, true},      {kStatePlay, kOrdersManual, true},
        {kStatePlay, kOrdersHold, false},       {kStatePlay, kOrdersGarrison, false},
        {kStateMovePlanning, kOrdersStatic, false}, {kStateMapEditor, kOrdersHold, true},
        {kStateReplay, kOrdersAttack, false},
    };
    for (const Editable& r : rows) {
        programState = r.state;
        x->orders = static_cast<std::uint32_t>(r.orders);
        EXPECT_EQ(isEditableFormationRow(x), r.editable) << r.state << " " << r.orders;
    }
}

TEST_F(FormationListTest, OpensByLocation_TitleClicksReorder_CountShown)
{
    open();
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"Alpha", "Alpha", "Bravo", "Delta"}));
    // The cells read "Alpha" for both formations 1 and 2, so only the records themselves show
    // which one came first.
    EXPECT_EQ(list().entries[0], f(1)) << "equal centre columns by index";
    // The list opens sorted upward by location, so this first click already turns the direction
    // and the rows decide: 1 for formation 2, then 2 for Bravo.
    leftClick(*title("Location"));
    EXPECT_EQ(list().entries[0], f(2)) << "then by row, still upward";
    EXPECT_EQ(list().entries[1], f(0));
    // A click on another column starts upward, and the second click on it turns the order round.
    leftClick(*title("Formation"));
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"Alpha", "Alpha", "Bravo", "Delta"}));
    leftClick(*title("Formation"));
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"Delta", "Bravo", "Alpha", "Alpha"}));
    EXPECT_EQ(list().entries[2], f(1)) << "same names by index downward too";
    // A copy is needed here, as a reference would follow any reordering and the comparison would
    // prove nothing.
    const std::vector<FormationRecord*> before = list().entries;
    leftClick(*title("PO?"));
    EXPECT_EQ(list().entries, before);
    EXPECT_NE(std::find(texts().begin(), texts().end(), "4 formations are in theater."), texts().end());
}

TEST_F(FormationListTest, RowEditsThroughTheWindow_ManualByRightClickAndBack_ReadOnlyHold)
{
    open();
    auto* orders = cellOf<WideTextButtonComponent>(f(0), "OrdersButton");
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->toolTipText, "Select order, Right Click for manual formation control");
    // The orders and box pointers are used again after the clicks, so these edits must update the
    // row's cells in place and not rebuild them.
    rightClick(*orders);
    EXPECT_EQ(formationOrders(f(0)), kOrdersManual);
    auto* box = cellOf<CheckBoxComponent>(f(0), "PO Enabled Checkbox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked);
    EXPECT_EQ(orders->caption, "Manual");
    leftClick(*box);
    // The whole field is compared, not just formationOrders, to show that the saved copy in the
    // upper bits is gone as well.
    EXPECT_EQ(f(0)->orders, static_cast<std::uint32_t>(kOrdersAttack));
    EXPECT_TRUE(box->isChecked);
    EXPECT_EQ(orders->caption, "Attack");
    leftClick(*orders);
    EXPECT_EQ(formationOrders(f(0)), kOrdersSecure);

    auto* emphasis = cellOf<WideTextButtonComponent>(f(0), "EmphasisButton");
    ASSERT_NE(emphasis, nullptr);
    f(0)->emphasis = 0;
    leftClick(*emphasis);
    EXPECT_EQ(emphasis->caption, "Limit Losses");
    EXPECT_NE(emphasis->toolTipStatus.find("(Limit Losses)"), std::string::npos);

    // Hold in play: shown, not edited.
    EXPECT_EQ(cellOf<WideTextButtonComponent>(f(2), "OrdersButton"), nullptr);
    // The box is still there on a row that can't be edited, but clicking it must leave Hold as it
    // is.
    auto* heldBox = cellOf<CheckBoxComponent>(f(2), "PO Enabled Checkbox");
    ASSERT_NE(heldBox, nullptr);
    leftClick(*heldBox);
    EXPECT_EQ(formationOrders(f(2)), kOrdersHold);
}

TEST_F(FormationListTest, EditorActivationPromptTakesUpTo1999)
{
    programState = kStateMapEditor;
    open();
    auto* activation = cellOf<WideTextButtonComponent>(f(3), "ActivationButton");
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->caption, "Activate 5");
    // The prompt takes the turn as shown and stores one less: 1500 becomes 1499. 5000 is cut to
    // 1999 and stored as 1998.
    for (const auto& [typed, turn] : std::vector<std::pair<std::string, int>>{{"1500", 1499}, {"5000", 1998}}) {
        // The keys are queued before the click because the prompt has to be answered by the time
        // leftClick returns. The capture makes a copy of its own, since C++17 does not let a
        // lambda capture a structured binding directly.
        script.add([typed = typed] {
            // Five backspaces clear a prefilled number of up to five digits, enough for the 1500
            // left by the first round.
            for (int i = 0; i < 5; ++i)
                ScriptedSteps::pressKey(platform::VK_BACK);
            type(typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
        leftClick(*activation);
        EXPECT_EQ(f(3)->untilTurn, turn) << typed;
        EXPECT_EQ(activation->caption, "Activate " + std::to_string(turn + 1));
    }
    EXPECT_EQ(cellOf<WideTextButtonComponent>(f(0), "ActivationButton"), nullptr) << "Attack orders: no activation";
}

TEST_F(FormationListTest, OpensAtTheGivenFormation_The18thScrolledIntoView)
{
    // Thirty more formations in columns 15 to 29, two to a column, join the four listed ones to
    // make the 34 rows expected below.
    for (int i = 10; i < 40; ++i) {
        char name[17];
        std::snprintf(name, sizeof name, "Brigade %d", i);
        add(i, name, kOrdersDefend, 10 + i / 2, 5);
    }
    open();
    const int rows = list().rowCount();
    ASSERT_EQ(rows, 34);
    EXPECT_EQ(list().firstRow, 0);
    // The records are noted while the list is open, as its entries can't be read after closing.
    // They belong to the formation table and can be handed to the next list.
    FormationRecord* eighteenth = list().entries[17];
    FormationRecord* last = list().entries[static_cast<std::size_t>(rows - 1)];
    closeAllDialogs();
    open(eighteenth);
    EXPECT_EQ(list().firstRow, 17);
    closeAllDialogs();
    open(last);
    // With 34 rows and 17 to a page, firstRow can't go beyond 34 - 17 = 17. The last formation, at
    // entry 33, therefore opens on the same page as the eighteenth.
    EXPECT_EQ(list().firstRow, rows - 17) << "the last page stays full";
}

TEST_F(FormationListTest, NameClicks_MoveButton_ExitKeys)
{
    open();
    leftClick(*buttonCaptioned("Bravo"));
    ASSERT_EQ(dialogCount(), 1) << "the formation dialog in the list's place";
    // The cast is a checked one because the top dialog is no longer the list, so list() must not
    // be used here.
    auto* shown = dynamic_cast<FormationDialogNew*>(dialogStack().back().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->formation, f(0));
    closeAllDialogs();

    open();
    EXPECT_FALSE(picture(1510)->visible) << "no formation selected";
    rightClick(*buttonCaptioned("Bravo"));
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(selectedFormation, f(0));
    // The right click selects a unit along with the formation, and that unit has to belong to
    // formation 0.
    EXPECT_EQ(unitFormationIndex[getUnitIndex(selectedUnit)], 0);
    EXPECT_TRUE(picture(1510)->visible) << "the move button follows the selection";
    leftClick(*picture(1510));
    EXPECT_EQ(dialogCount(), 1) << "outside move planning the button does nothing";
    closeAllDialogs();

    // Bravo is still selected from the right click above, and the move button needs that
    // selection.
    programState = kStateMovePlanning;
    recordComputerRuns();
    open();
    ASSERT_NE(picture(1509), nullptr);
    // Holding the shared pointer keeps the old dialog alive, so a new one can't be given the same
    // address and the comparison below is sound.
    const auto first = dialogStack().back();
    leftClick(*picture(1509));
    EXPECT_EQ(computerRuns, (std::vector<std::pair<bool, int>>{{true, 0}}));
    EXPECT_EQ(computerMoving, 0);
    EXPECT_EQ(executeMovesUsed, 1) << "the phase end knows the computer moved";
    // Put back by hand so that the count from this run does not carry over.
    executeMovesUsed = 0;
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_NE(dialogStack().back(), first);
    EXPECT_EQ(dialogStack().back()->pointerTargetId, 1510);
    closeAllDialogs();

    programState = kStatePlay;
    // Each key gets a freshly opened list, as the one before has closed it. int{'O'} gives the
    // braced list a single element type, which the loop needs to deduce it.
    for (int k : {platform::VK_ESCAPE, platform::VK_RETURN, int{'O'}}) {
        open();
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
    }
}

}  // namespace
}  // namespace zarvonne::test
