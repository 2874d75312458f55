// Dialog catalogue: names and ids line up, classes that share an id share a rectangle, and the
// settings the classes take.
#include "support/dialog_fixture.h"

#include "ui/dialog_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace zarvonne::test {
namespace {

// Checks the table that ties dialog class names to ids, names and settings, and what opening a
// dialog makes of it. Walking the whole table proves that class names are unique and ids are in
// range, while an id may serve several classes. Single rows are then compared with expected
// settings. The last tests apply the entries to real dialogs: the rectangle is remembered by id,
// so classes with one id share it, and class settings are laid over those the caller passed.
TEST(DialogCatalogue, EveryClassHasANamedIdAndTheUnusedIdsStayFree)
{
    std::set<int> used;
    std::set<std::string_view> classes;
    for (const DialogClassEntry& e : dialogClasses()) {
        ASSERT_GE(e.id, 0);
        ASSERT_LT(e.id, kDialogIdCount);
        EXPECT_FALSE(dialogName(e.id).empty()) << e.className;
        EXPECT_TRUE(classes.insert(e.className).second) << "listed twice: " << e.className;
        used.insert(e.id);
    }
    for (int free : {4, 41, 43, 44, 47, 48, 49, 58})
        EXPECT_EQ(used.count(free), 0U) << free;
    // The loop above shows the eight ids to be free, and this sum shows that there are no others:
    // every remaining id below the limit has at least one class.
    EXPECT_EQ(used.size() + 8, static_cast<std::size_t>(kDialogIdCount));
    // A free id can still have a name, as 58 does. Numbers outside the table, 75 and -1 here, give
    // an empty name and no failure.
    EXPECT_EQ(dialogName(58), "RoundsLeftDialog");
    EXPECT_EQ(dialogName(74), "WeatherDialog");
    EXPECT_EQ(dialogName(75), "");
    EXPECT_EQ(dialogName(-1), "");
}

TEST(DialogCatalogue, SharedIdsAndSettings)
{
    struct Case {
        std::string_view className;
        int id;
        bool modal;
        int mode;
        bool closeBox;
    };
    // The first two rows share id 6, so looking up by class name is the way to tell them apart;
    // the id alone cannot.
    const Case cases[] = {
        {"AllBattlesDialog", 6, true, 1, false},    {"AllPlannedCombats", 6, true, 1, false},
        {"VersionWarning", 34, true, 1, false},     {"PasswordDialog", 50, true, 1, false},
        {"MapPanelStatusLine", 63, false, 4, false}, {"MapPanelUnitInfo", 70, false, 5, false},
        {"BigMapPanelMicroview", 8, true, 1, false}, {"StartDialog", 64, false, 1, false},
        {"FlagSelectDialog", 27, true, 1, true},    {"TypeIconSelectDialog", 68, true, 1, true},
        {"VCRDialog", 73, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className));
        const DialogClassEntry* e = dialogClass(c.className);
        // Stops the test on an unknown class, since the pointer is dereferenced in the next
        // checks.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, c.id);
        EXPECT_EQ(e->settings.modal, c.modal);
        EXPECT_EQ(e->settings.placementMode, c.mode);
        EXPECT_EQ(e->keepsCloseBox, c.closeBox);
    }
    EXPECT_EQ(dialogIdOfClass("NoSuchDialog"), -1);
    int closeBoxes = 0;
    // Counts over the whole catalogue, so a class outside the table above that starts to keep its
    // close box is noticed too.
    for (const DialogClassEntry& e : dialogClasses())
        closeBoxes += e.keepsCloseBox ? 1 : 0;
    EXPECT_EQ(closeBoxes, 5) << "only the picture choosers keep the close square";
}

class CatalogueRectangles : public DialogTest {};

TEST_F(CatalogueRectangles, TheBattleListOpensWhereThePlannedCombatListWas)
{
    // Both classes resolve to id 6. The place is stored under that id, so the position the first
    // dialog had when it closed is where the second one opens.
    const auto plannedId = dialogIdOfClass("AllPlannedCombats");
    auto planned = boxDialog(plannedId, 300, 200);
    pushDialog(planned, [] {});
    // Moved after opening and before closing; (40, 60) is then the place to be remembered, not the
    // one the dialog opened at.
    planned->moveRootTo(40, 60);
    closeDialog(planned);
    auto battles = boxDialog(dialogIdOfClass("AllBattlesDialog"), 300, 200);
    pushDialog(battles, [] {});
    EXPECT_EQ(battles->rootBox().left, 40);
    EXPECT_EQ(battles->rootBox().top, 60);
    // The shared id carries a single name, so the battle list answers with that of the planned
    // combats.
    EXPECT_EQ(dialogName(battles->dialogId()), "AllPlannedCombats");
}

TEST_F(CatalogueRectangles, ClassSettingsKeepWhatTheCallerGave)
{
    // Both values are given on purpose, so that a class which overwrites them can be told from one
    // that leaves them.
    DialogSettings caller;
    caller.restorePointerOnClose = false;
    caller.pointerTargetId = 102;
    TestDialog unit(69, caller);
    // This class sets nothing for the pointer, so the caller's false and 102 survive, while its
    // own flags for refreshing, recentring and the close box are added.
    applyClassSettings(unit, *dialogClass("UnitDialogNew"));
    EXPECT_FALSE(unit.restorePointerOnClose);
    EXPECT_EQ(unit.pointerTargetId, 102);
    EXPECT_TRUE(unit.refreshPanelsOnClose);
    EXPECT_TRUE(unit.recentreOnClose);
    EXPECT_FALSE(unit.showCloseBox);

    TestDialog legend(16, caller);
    // A class with pointer settings of its own wins over the caller: false becomes true and 102
    // becomes 1401.
    applyClassSettings(legend, *dialogClass("CombatChartLegend"));
    EXPECT_TRUE(legend.restorePointerOnClose);
    EXPECT_EQ(legend.pointerTargetId, 1401);
}

}  // namespace
}  // namespace zarvonne::test
