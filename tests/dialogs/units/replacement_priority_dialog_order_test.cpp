// The replacement priority list's rules on their own: which units it lists, the priority and
// reconstitution cycles with values a file may bring from outside their range, the captions, and
// the column orders in both directions.
#include "dialogs/units/replacement_priority_dialog_order.h"

#include "list_dialog_fixture.h"

#include "model/unit_table.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Checks the replacement list's rules without opening a window, on lists that
// fillReplacementEntries builds from the unit table. Two helpers turn such a list into unit names
// so that an order can be compared as text: one skips null and unlisted entries, the other first
// sorts a copy it receives by value. The caller's list therefore keeps its own order, and each
// expected result starts from the same point, which is what shows how ties fall. The tests write
// priorities and characteristic bits straight into the units, so later checks in a test build on
// values set earlier in it.
class ReplacementOrderTest : public ListDialogTest {
protected:
    static std::vector<std::string> names(const std::vector<CUnitType*>& entries)
    {
        std::vector<std::string> found;
        for (const CUnitType* unit : entries)
            if (isReplacementListed(unit))
                found.emplace_back(unitName(unit));
        return found;
    }
    static std::vector<std::string> sorted(std::vector<CUnitType*> entries, int column, bool ascending)
    {
        sortReplacementEntries(entries, column, ascending);
        return names(entries);
    }
};

TEST_F(ReplacementOrderTest, ListsEveryUnitWithEquipment_OnTheMapOrNot_InTableOrder)
{
    OrderOfBattle oob(*builder);
    builder->addUnit(1, 9, 9);  // the other force
    for (int state : {kStatePlay, kStateMapEditor}) {
        programState = state;
        const std::vector<CUnitType*> entries = fillReplacementEntries(0);
        // The list has one slot per unit of the force however few are listed. Here 8 units count,
        // so code that walks the whole vector must expect entries that are null or not listed.
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(kUnitsPerForce));
        EXPECT_EQ(countReplacementListed(entries), 8);
        EXPECT_EQ(names(entries), (std::vector<std::string>{"2nd Bn 10", "2nd Bn 9", "Alpha", "Alpha/2", "Alpha/1", "Zulu",
                                                            "A Coy", "Reserve"}));
    }
    EXPECT_FALSE(isReplacementListed(oob.empty));
    EXPECT_FALSE(isReplacementListed(nullUnit));
    EXPECT_FALSE(isReplacementListed(nullptr));
    EXPECT_EQ(countReplacementListed(fillReplacementEntries(7)), 0) << "no such force";
}

TEST_F(ReplacementOrderTest, PriorityCyclesThroughSixNames_AndAValueFromOutsideTheRangeStartsAgainAtNormal)
{
    OrderOfBattle oob(*builder);
    CUnitType* unit = oob.zulu;
    unit->replacementPriority = 0;
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(replacementPriorityName(unit));
        stepReplacementPriority(unit);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Normal", "High", "Very High", "None", "Very Low", "Low"}));
    EXPECT_EQ(unit->replacementPriority, 0) << "six steps come back to the start";

    // Each value is tested for range before it is stepped: 6 or -1 shows as index 3, "None", yet
    // steps to 0 and not to 4. Plain addition on 2147483647 would overflow. The lowest int is
    // written as a subtraction because the literal 2147483648 does not fit an int.
    for (int stored : {6, 9, -1, -2147483647 - 1, 2147483647}) {
        unit->replacementPriority = stored;
        EXPECT_EQ(replacementPriorityName(unit), "None") << stored;
        EXPECT_EQ(shownReplacementPriority(unit), 3) << stored;
        stepReplacementPriority(unit);
        EXPECT_EQ(unit->replacementPriority, 0) << stored;
    }
}

TEST_F(ReplacementOrderTest, ReconstitutionCyclesYesFixedNo_OnBits29And31_AndNamesTheFixedHex)
{
    OrderOfBattle oob(*builder);
    CUnitType* unit = oob.bn9;  // in "1st Div"
    formationAt(0, 0)->objectives[0][0] = {12, 7, 1};
    // Two unrelated bits stay set during the whole cycle, so a step that overwrote the word
    // instead of changing its own two bits would fail the comparison.
    constexpr std::uint32_t kOtherBits = kCharVeteran | kCharInSupply;
    unit->characteristics = kOtherBits;
    struct Step {
        std::uint32_t bits;
        Reconstitution shown;
        const char* caption;
    };
    const Step steps[] = {
        {0, Reconstitution::Yes, "Yes"},
        {kCharFixedReconstitution, Reconstitution::Fixed, "Fixed:12,7"},
        {kCharFixedReconstitution | kCharWithdrawn, Reconstitution::No, "No"},
        {0, Reconstitution::Yes, "Yes"},
    };
    // The state is checked before each step, so a row describes what the previous step left. The
    // fourth row equals the first and proves that the third step cleared both bits.
    for (const Step& s : steps) {
        EXPECT_EQ(unit->characteristics, kOtherBits | s.bits) << s.caption;
        EXPECT_EQ(reconstitutionOf(unit), s.shown) << s.caption;
        EXPECT_EQ(reconstitutionCaption(unit), s.caption);
        stepReconstitution(unit);
    }
    // Withdrawn alone is "No" too; it goes back to "Yes".
    unit->characteristics = kCharWithdrawn;
    EXPECT_EQ(reconstitutionCaption(unit), "No");
    stepReconstitution(unit);
    EXPECT_EQ(unit->characteristics, 0u);

    oob.loose->characteristics = kCharFixedReconstitution;
    EXPECT_EQ(reconstitutionCaption(oob.loose), "Fixed") << "no formation, no hex to name";
}

TEST_F(ReplacementOrderTest, ColumnsOrderByTheirKeysBothWays_UnlistedLast_EqualKeysKeepTheirOrder)
{
    OrderOfBattle oob(*builder);
    programState = kStateMapEditor;
    std::vector<CUnitType*> entries = fillReplacementEntries(0);
    // The unit without equipment sits among the others; it goes to the end whichever the way.
    entries.insert(entries.begin() + 2, oob.empty);
    // The insert made the vector one longer. Dropping the last slot, which holds no listed unit,
    // brings it back to one slot per unit.
    entries.pop_back();

    // Numbers inside names compare by value, so "2nd Bn 9" comes before "2nd Bn 10", which a plain
    // character comparison would reverse.
    EXPECT_EQ(sorted(entries, kReplacementUnitColumn, true),
              (std::vector<std::string>{"2nd Bn 9", "2nd Bn 10", "A Coy", "Alpha", "Alpha/1", "Alpha/2", "Reserve", "Zulu"}));
    EXPECT_EQ(sorted(entries, kReplacementUnitColumn, false),
              (std::vector<std::string>{"Zulu", "Reserve", "Alpha/2", "Alpha/1", "Alpha", "A Coy", "2nd Bn 10", "2nd Bn 9"}));
    // names() hides unlisted entries, so the tail is read from the sorted vector itself: 8 listed
    // units fill slots 0 to 7, then comes the unit without equipment, then null, even in
    // descending order.
    std::vector<CUnitType*> byName = entries;
    sortReplacementEntries(byName, kReplacementUnitColumn, false);
    EXPECT_EQ(byName[8], oob.empty);
    EXPECT_EQ(byName[9], nullptr);

    // "1st Div", "2nd Div" and "[unassigned]" (no formation, sorted by its shown name).
    EXPECT_EQ(sorted(entries, kReplacementFormationColumn, true),
              (std::vector<std::string>{"2nd Bn 10", "2nd Bn 9", "Alpha", "Alpha/2", "Alpha/1", "Zulu", "A Coy", "Reserve"}));
    // Descending is not the ascending result read backwards. The groups change places, but "A Coy"
    // still precedes "Reserve" and "Alpha" still precedes "Alpha/2", as in the unsorted list.
    EXPECT_EQ(sorted(entries, kReplacementFormationColumn, false),
              (std::vector<std::string>{"A Coy", "Reserve", "Alpha", "Alpha/2", "Alpha/1", "Zulu", "2nd Bn 10", "2nd Bn 9"}));

    // Priorities by percent: None 0, Very Low 20, Low 40, Normal 60, High 80, Very High 100.
    const std::pair<CUnitType*, int> priorities[] = {{oob.bn10, 2}, {oob.bn9, 1}, {oob.alpha, 0}, {oob.alpha2, 5},
                                                     {oob.alpha1, 4}, {oob.zulu, 3}, {oob.loose, 0}, {oob.offMap, 9}};
    for (const auto& [unit, priority] : priorities)
        unit->replacementPriority = priority;
    // The key is the percentage, not the stored number: Zulu with 3 and Reserve with the
    // out-of-range 9 both count as 0 and lead, while "2nd Bn 10" with 2 counts as 100 and ends the
    // list.
    EXPECT_EQ(sorted(entries, kReplacementPriorityColumn, true),
              (std::vector<std::string>{"Zulu", "Reserve", "Alpha/1", "Alpha/2", "Alpha", "A Coy", "2nd Bn 9", "2nd Bn 10"}));
    EXPECT_EQ(sorted(entries, kReplacementPriorityColumn, false),
              (std::vector<std::string>{"2nd Bn 10", "2nd Bn 9", "Alpha", "A Coy", "Alpha/2", "Alpha/1", "Zulu", "Reserve"}));

    // No 0, Yes 1, Fixed 2.
    oob.bn9->characteristics |= kCharWithdrawn;
    oob.alpha->characteristics |= kCharFixedReconstitution;
    oob.zulu->characteristics |= kCharFixedReconstitution | kCharWithdrawn;
    // Zulu has both bits and sorts as "No" beside "2nd Bn 9", which has only the withdrawn bit.
    // Alpha, with the fixed bit alone, is the one unit with key 2.
    EXPECT_EQ(sorted(entries, kReplacementReconstituteColumn, true),
              (std::vector<std::string>{"2nd Bn 9", "Zulu", "2nd Bn 10", "Alpha/2", "Alpha/1", "A Coy", "Reserve", "Alpha"}));
    EXPECT_EQ(sorted(entries, kReplacementReconstituteColumn, false),
              (std::vector<std::string>{"Alpha", "2nd Bn 10", "Alpha/2", "Alpha/1", "A Coy", "Reserve", "2nd Bn 9", "Zulu"}));

    EXPECT_TRUE(replacementOrdersBefore(kReplacementUnitColumn, true, oob.bn9, oob.bn10));
    // A unit must not order before itself: the standard sorts require a strict comparison, and a
    // true answer for equal keys would break them.
    EXPECT_FALSE(replacementOrdersBefore(kReplacementUnitColumn, true, oob.bn9, oob.bn9));
    EXPECT_TRUE(replacementOrdersBefore(kReplacementUnitColumn, false, oob.zulu, oob.empty));
    EXPECT_FALSE(replacementOrdersBefore(kReplacementUnitColumn, false, oob.empty, oob.zulu));
}

}  // namespace
}  // namespace zarvonne::test
