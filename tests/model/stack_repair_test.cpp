// The rebuild of hex stacks after loading, on broken links of every kind.
#include "model/stack_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

// Lists the table indexes of a hex's units in the order forEachUnitInHex visits them, so a direct
// comparison pins the order of the stack as well as its members. Tests that don't care about the
// order sort the result first.
std::vector<int> stackOf(int column, int row)
{
    std::vector<int> units;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { units.push_back(getUnitIndex(unit)); });
    return units;
}

TEST(StackRepair, EmptyHeadsAreRebuiltAndChainsCombined)
{
    zarvonne::test::ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 2, 2);
    CUnitType* b = builder.addUnit(0, 2, 2);
    CUnitType* c = builder.addUnit(1, 4, 4);
    // addUnit has already linked the units into stacks, so the heads are wiped only after all
    // three are placed. The fill value must be kNoUnit and not 0, because 0 is the index of a real
    // unit. With the links of a and b cut as well, only the column and row of each unit are left
    // to rebuild from.
    std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
    a->next = kNoUnit;
    b->next = kNoUnit;
    repairUnitLocations();
    EXPECT_EQ(stackOf(2, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(stackOf(4, 4), (std::vector<int>{getUnitIndex(c)}));
}

TEST(StackRepair, CirclesJoinsAndForeignLinksEndInWellFormedStacks)
{
    zarvonne::test::ScenarioBuilder builder;
    CUnitType* u[6];
    for (int i = 0; i < 6; ++i) {
        u[i] = builder.addUnit(0, i < 4 ? 3 : 7, 3);
    }
    // Units 0 to 3 stand in (3, 3), units 4 and 5 in (7, 3). The links lead 0 -> 1 -> 2 -> 3 -> 0,
    // while 4 joins that circle from outside and 5 leads nowhere but to itself.
    u[0]->next = 1;
    u[1]->next = 2;
    u[2]->next = 3;
    u[3]->next = 0;  // a circle
    u[4]->next = 2;  // a second link into unit 2, from another hex
    u[5]->next = 5;  // itself
    repairUnitLocations();
    auto first = stackOf(3, 3);
    // Which link of the circle gets cut decides the order of the rebuilt stack, so only its
    // membership is compared.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3}));
    auto second = stackOf(7, 3);
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<int>{4, 5}));
}

int countLogLinesContaining(std::string_view text)
{
    // Counts entries, not occurrences: a line that holds the text twice adds one.
    int count = 0;
    for (const auto& entry : headlessHost().log) {
        if (entry.line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// Every stack on the map is well formed: heads and links lead to placed units of the hex, and
// every placed unit is in exactly one stack.
void expectWellFormedStacks()
{
    // Counts how often the walk over all heads meets each unit. It is compared at the end, since a
    // unit listed in two stacks shows up only once both have been walked.
    std::vector<int> seen(kUnitCount, 0);
    for (int c = 0; c <= kLargestMapIndex; ++c) {
        for (int r = 0; r <= kLargestMapIndex; ++r) {
            int at = hexUnitHead[hexIndex(c, r)];
            for (int steps = 0; at != kNoUnit; ++steps) {
                // A stack without a circle holds at most kUnitCount units, so reaching that many
                // steps proves a repeat. A failed ASSERT returns from this function only, and the
                // calling test goes on to its next case.
                ASSERT_LT(steps, kUnitCount) << "circle at " << c << "," << r;
                // The range is checked before the table is indexed with the link. These must stay
                // ASSERTs: with EXPECT the lines below would read outside unitTable.
                ASSERT_GE(at, 0);
                ASSERT_LT(at, kUnitCount);
                EXPECT_EQ(unitTable[at].column, c);
                EXPECT_EQ(unitTable[at].row, r);
                ++seen[at];
                at = unitTable[at].next;
            }
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        // Units off the map or without equipment need not be in a stack. For the others 0 means
        // the rebuild lost the unit, and 2 or more that it is listed twice.
        if (isUnitOnMap(&unitTable[i]) && unitHasEquipment(&unitTable[i])) {
            EXPECT_EQ(seen[i], 1) << "unit " << i;
        }
    }
}

// Broken link tables, each given as the next field of units 0..n-1 (all in force 1) and the
// hexes they stand in; the rebuild must end with well-formed stacks.
struct BrokenLinks {
    const char* name;
    std::vector<std::pair<int, int>> places;  // column, row of each unit
    std::vector<int> next;
    std::vector<std::pair<int, int>> heads;   // hex (by unit index's place) -> head value
};

TEST(StackRepair, RebuildEndsInWellFormedStacksForEveryKindOfBrokenLink)
{
    // Links and heads name units by their place in the case. In "head in another hex" the pair {0,
    // 1} sets the head at unit 0's hex, (2, 2), to unit 1, which stands in (3, 3). In "long chain
    // ending in a circle" the links run 0 -> 1 -> 2 -> 3 -> 4 -> 2, so a walk from the head goes
    // round 2, 3 and 4 without end.
    const BrokenLinks cases[] = {
        {"two-unit circle", {{2, 2}, {2, 2}}, {1, 0}, {{0, 0}}},
        {"circle across hexes", {{2, 2}, {3, 3}, {4, 4}}, {1, 2, 0}, {{0, 0}, {1, 1}, {2, 2}}},
        {"self links everywhere", {{2, 2}, {2, 2}, {5, 5}}, {0, 1, 2}, {{0, 0}, {2, 2}}},
        {"negative head and links", {{2, 2}, {2, 2}}, {-1, -7}, {{0, -5}}},
        {"links past the table", {{2, 2}, {2, 2}}, {kUnitCount + 5, 32000}, {{0, 30000}}},
        {"unit in two stacks", {{2, 2}, {3, 3}, {2, 2}}, {2, 2, kNoUnit}, {{0, 0}, {1, 1}}},
        {"head in another hex", {{2, 2}, {3, 3}}, {kNoUnit, kNoUnit}, {{0, 1}, {1, 1}}},
        {"long chain ending in a circle", {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}}, {1, 2, 3, 4, 2}, {{0, 0}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new scenario for each case makes its units take the indexes 0 to n-1 again, which the
        // next values of the table rely on.
        zarvonne::test::ScenarioBuilder builder;
        std::vector<CUnitType*> units;
        for (const auto& [c, r] : test.places) {
            units.push_back(builder.addUnit(0, c, r));
        }
        // The order matters: addUnit writes heads and links itself, so the broken values go in
        // only after the last unit is placed. Hexes that the case doesn't mention keep an empty
        // head.
        std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
        for (std::size_t i = 0; i < units.size(); ++i) {
            units[i]->next = test.next[i];
        }
        for (const auto& [unit, head] : test.heads) {
            // The first number of the pair picks a unit, and that unit's column and row pick the
            // hex. Heads are 16 bits wide, so a head value in the table must fit that range, as
            // 30000 and -5 do.
            hexUnitHead[hexIndex(units[unit]->column, units[unit]->row)] = static_cast<std::int16_t>(head);
        }
        repairUnitLocations(true);
        expectWellFormedStacks();
    }
}

TEST(StackRepair, SelfLinkIsLoggedOnceAndOffMapSelfLinkOnlyWithDebug)
{
    // Both values of debug are held to the same result: the two self links are cut, and the log
    // has two lines with the first text and none with the second.
    for (const bool debug : {false, true}) {
        // Made anew in each round, because the expected count of 2 holds in the second round only
        // if the log starts empty again.
        zarvonne::test::ScenarioBuilder builder;
        CUnitType* placed = builder.addUnit(0, 2, 2);
        CUnitType* away = builder.addUnitOffMap(1);
        placed->next = getUnitIndex(placed);
        away->next = getUnitIndex(away);
        // One self link belongs to a unit on the map and one to a unit off it, so the repair has
        // to look at the link of a unit that no hex could lead to.
        repairUnitLocations(debug);
        EXPECT_EQ(placed->next, kNoUnit);
        EXPECT_EQ(away->next, kNoUnit);
        EXPECT_EQ(countLogLinesContaining("ambiguities:|"), 2);  // both records of pass 2
        EXPECT_EQ(countLogLinesContaining("ambiguities2:"), 0);
    }
}

class EditorStackRepair : public ::testing::Test {
protected:
    zarvonne::test::ScenarioBuilder builder;
    // Runs after the builder member is constructed, which matters because a new scenario leaves
    // the editors, and outside them repairHexStacks changes nothing.
    void SetUp() override { programState = kStateForceEditor; }
    // programState is global and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { programState = kStatePlay; }
};

TEST_F(EditorStackRepair, UnitListedInAnotherHexLeavesTheMapAndDebugShowsTheCount)
{
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    CUnitType* c = builder.addUnit(0, 5, 5);
    // The position is written directly, without touching any link, so the stack of (5, 5) still
    // runs a -> b -> c while b claims to stand in (6, 6).
    b->column = 6;
    b->row = 6;
    // Drops whatever building the scenario reported, so the last notice below can only come from
    // the repair.
    headlessHost().clear();
    // A lower bound, because the answer may also count corrections of links on top of the unit
    // taken off. The notice below, by contrast, gives the exact number of units.
    EXPECT_GE(repairHexStacks(true), 1);
    EXPECT_EQ(b->column, kOffMap);
    EXPECT_EQ(unitStatus(b), kStatusNotDeployed);
    EXPECT_EQ(b->next, kNoUnit);
    // The unit above the removed one must take over its link: a -> b -> c becomes a -> c. Cutting
    // at b instead would lose c.
    EXPECT_EQ(stackOf(5, 5), (std::vector<int>{getUnitIndex(a), getUnitIndex(c)}));
    ASSERT_FALSE(headlessHost().notices.empty());
    EXPECT_EQ(headlessHost().notices.back().title, "NOTIFICATION");
    EXPECT_EQ(headlessHost().notices.back().text, "Corrected location|ambiguities:|1 unit(s).");
}

TEST_F(EditorStackRepair, StrangerAtTheHeadGivesTheHeadToTheUnitBelow)
{
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    // Only the column changes, so a now claims (9, 5) while the head of (5, 5) still names it. No
    // unit lies above a whose link could be joined, so the head itself has to move on to b.
    a->column = 9;
    EXPECT_GE(repairHexStacks(), 1);
    EXPECT_EQ(a->column, kOffMap);
    EXPECT_EQ(stackOf(5, 5), (std::vector<int>{getUnitIndex(b)}));
    // Without the debug argument the same kind of correction raises no notice.
    EXPECT_TRUE(headlessHost().notices.empty());
}

TEST_F(EditorStackRepair, CirclesSelfLinksAndNegativeHeadsEndWithoutHanging)
{
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    CUnitType* c = builder.addUnit(0, 7, 7);
    CUnitType* d = builder.addUnit(0, 8, 8);
    b->next = getUnitIndex(a);                            // a -> b -> a
    c->next = getUnitIndex(c);                            // itself
    hexUnitHead[hexIndex(8, 8)] = -3;                     // no unit of the table
    d->next = kNoUnit;
    // That this call returns is the main check: a walk without a bound would go round a and b, or
    // stay on c, and the test would hang.
    repairHexStacks();
    // The four units were added first to force 0, so they are records 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const CUnitType* u = &unitTable[i];
        EXPECT_NE(u->next, getUnitIndex(u)) << i;
    }
    EXPECT_EQ(d->column, kOffMap);  // its hex has no head: taken off as a bad unit
}

TEST_F(EditorStackRepair, DoesNothingOutsideTheEditors)
{
    CUnitType* a = builder.addUnit(0, 5, 5);
    a->column = 6;
    // Overrides the state from SetUp. In an editor a would be taken off the map, since the head of
    // (5, 5) names a unit that claims (6, 5).
    programState = kStatePlay;
    EXPECT_EQ(repairHexStacks(true), 0);
    EXPECT_EQ(a->column, 6);
}

TEST_F(EditorStackRepair, LinkCheckFindsEachFault)
{
    struct Case {
        const char* name;
        // Damages the stack after it has been built. The lambdas below capture nothing, which lets
        // them convert to this plain function pointer; what they need must come in through the
        // parameters or globals.
        void (*breakIt)(CUnitType* top, CUnitType* below, CUnitType* other);
        const char* message;  // nullptr: no correction
        bool takenOff;
    };
    // The two broken cases end differently. A unit whose hex has no head is taken off the map
    // itself, while a link that leaves the hex costs only the link and the checked unit stays.
    const Case cases[] = {
        {"sound stack", [](CUnitType*, CUnitType*, CUnitType*) {}, nullptr, false},
        {"hex without head",
         [](CUnitType* top, CUnitType*, CUnitType*) { hexUnitHead[hexIndex(top->column, top->row)] = kNoUnit; },
         "Corrected bad unit|ambiguities:(5, 5)|", true},
        {"link into another hex", [](CUnitType*, CUnitType* below, CUnitType* other) {
             below->next = static_cast<std::int32_t>(getUnitIndex(other));
         },
         "Corrected location|ambiguities:(5, 5)|", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        zarvonne::test::ScenarioBuilder fresh;
        // Needed in each round, because the new scenario has just left the editor state that SetUp
        // had set.
        programState = kStateForceEditor;
        CUnitType* top = fresh.addUnit(0, 5, 5);
        CUnitType* below = fresh.addUnit(0, 5, 5);
        CUnitType* other = fresh.addUnit(0, 6, 6);
        test.breakIt(top, below, other);
        EXPECT_EQ(checkUnitLinks(top), test.message != nullptr);
        if (test.message != nullptr) {
            ASSERT_FALSE(headlessHost().log.empty());
            // rfind with position 0 can match only at the start of the line, so this compares a
            // prefix. What follows the hex in the log line is left open, and the whole line is
            // printed on failure.
            EXPECT_EQ(headlessHost().log.back().line.rfind(test.message, 0), 0u) << headlessHost().log.back().line;
            ASSERT_FALSE(headlessHost().notices.empty());
            EXPECT_EQ(headlessHost().notices.back().title, "Parent Unit Error");
        }
        EXPECT_EQ(top->column == kOffMap, test.takenOff);
    }
}

TEST_F(EditorStackRepair, LinkIntoAnotherHexIsCutWhereItLeavesTheHex)
{
    CUnitType* top = builder.addUnit(0, 5, 5);
    CUnitType* below = builder.addUnit(0, 5, 5);
    CUnitType* other = builder.addUnit(0, 6, 6);
    // The stack now runs top -> below -> other, with other in (6, 6). The check starts at top but
    // has to cut one link further down, at below, to give top -> below and nothing after it.
    below->next = getUnitIndex(other);
    EXPECT_TRUE(checkUnitLinks(top));
    EXPECT_EQ(top->next, getUnitIndex(below));  // the unit below stays in the stack
    EXPECT_EQ(below->next, kNoUnit);
}

TEST_F(EditorStackRepair, ElevenUnitsInAHexAnswerTrueWithoutChange)
{
    std::vector<CUnitType*> units;
    for (int i = 0; i < 11; ++i) {
        units.push_back(builder.addUnit(0, 5, 5));
    }
    const auto before = stackOf(5, 5);
    headlessHost().clear();
    // True does not always mean that something was corrected: a stack of this height gives the
    // same answer with links, log and notices untouched. A caller that counts true answers
    // therefore counts this stack as well.
    EXPECT_TRUE(checkUnitLinks(units[0]));
    EXPECT_EQ(stackOf(5, 5), before);
    EXPECT_TRUE(headlessHost().log.empty());
    EXPECT_TRUE(headlessHost().notices.empty());
}

TEST_F(EditorStackRepair, CircleBelowTheUnitIsBounded)
{
    // Only three units stand here, so the check can reach its bound on links only by going round b
    // and c repeatedly.
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    CUnitType* c = builder.addUnit(0, 5, 5);
    c->next = getUnitIndex(b);  // a -> b -> c -> b
    EXPECT_TRUE(checkUnitLinks(a));  // ten links in the hex: stops
}

// A host whose alert runs another check, as a message loop may.
class ReenteringHost : public HeadlessHost {
public:
    CUnitType* other = nullptr;
    // Starts as true so that a false after the test proves the nested check was really made and
    // refused.
    bool nestedAnswer = true;
    void showNotice(std::string_view title, std::string_view text, std::string_view button) override
    {
        // Called while the outer checkUnitLinks is still waiting for its alert to return. The
        // answer is kept and compared later, and the base class then records the notice as usual.
        nestedAnswer = checkUnitLinks(other);
        HeadlessHost::showNotice(title, text, button);
    }
};

TEST_F(EditorStackRepair, NestedLinkCheckAnswersFalseAndChangesNothing)
{
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 7, 7);
    hexUnitHead[hexIndex(5, 5)] = kNoUnit;
    hexUnitHead[hexIndex(7, 7)] = kNoUnit;  // b would be taken off too
    ReenteringHost host;
    host.other = b;
    // The host is a local object, so it has to be taken out again before the test ends, or the
    // global pointer would dangle. The check in between is an EXPECT for that reason: a failing
    // ASSERT would return early and skip the reset.
    setGameHost(&host);
    EXPECT_TRUE(checkUnitLinks(a));
    setGameHost(nullptr);
    EXPECT_FALSE(host.nestedAnswer);
    EXPECT_EQ(b->column, 7);
}

TEST(StackWalks, NextUnitInStackAndForceUnitInHex)
{
    zarvonne::test::ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 4, 4);
    CUnitType* b = builder.addUnit(1, 4, 4);
    CUnitType* away = builder.addUnitOffMap(0);
    EXPECT_EQ(nextUnitInStack(a), b);
    // A unit off the map is its own successor, not nullUnit. A loop that waits only for nullUnit
    // would not end on it.
    EXPECT_EQ(nextUnitInStack(away), away);
    EXPECT_EQ(findForceUnitInHex(1, 4, 4), b);
    EXPECT_EQ(findForceUnitInHex(0, 4, 4), a);
    // An empty hex, a negative column and coordinates past the map all answer nullUnit, so the
    // caller needs no range check of its own.
    EXPECT_EQ(findForceUnitInHex(0, 5, 5), nullUnit);
    EXPECT_EQ(findForceUnitInHex(0, -1, 4), nullUnit);
    EXPECT_EQ(findForceUnitInHex(0, 999, 999), nullUnit);
    b->next = getUnitIndex(a);  // a circle: the walk is bounded
    EXPECT_EQ(findForceUnitInHex(1, 4, 4), b);
    hexUnitHead[hexIndex(4, 4)] = -2;
    EXPECT_EQ(findForceUnitInHex(0, 4, 4), nullUnit);
}

}  // namespace

// The loader's repair looks only at the used records of each force and the heads of the square
// its file wrote. Over units of both forces, with links between the forces and into records past
// the used ones, it must leave the units, the heads and the log exactly as the whole repair does.
struct BrokenLinksOfBothForces {
    const char* name;
    std::vector<std::array<int, 3>> units;  // force, column, row
    std::vector<int> next;                  // 0..n-1 name the case's units; other values as they stand
    std::vector<std::pair<int, int>> heads; // unit of the case whose hex takes the head, head value (as next)
};

TEST(StackRepair, RepairWithinUsedRecordsAndWrittenHeadsEqualsTheWholeRepair)
{
    const BrokenLinksOfBothForces cases[] = {
        {"circle in the second force", {{1, 2, 2}, {1, 2, 2}, {1, 2, 2}}, {1, 2, 0}, {{0, 0}}},
        {"links across the forces", {{0, 3, 3}, {1, 3, 3}, {0, 3, 3}, {1, 4, 4}}, {1, 2, 3, kNoUnit}, {{0, 0}, {3, 3}}},
        {"join from both forces", {{0, 5, 5}, {1, 5, 5}, {1, 6, 6}}, {1, kNoUnit, 1}, {{0, 0}, {2, 2}}},
        {"link to a blank record past the used ones", {{1, 2, 2}, {0, 2, 2}}, {kUnitsPerForce + 7, 500}, {{0, 1}}},
        {"head naming a unit of the other force elsewhere", {{0, 2, 2}, {1, 7, 7}}, {kNoUnit, kNoUnit}, {{0, 1}}},
        {"self links and chains leaving the hex", {{1, 1, 1}, {1, 1, 1}, {0, 4, 1}, {1, 4, 1}}, {0, 2, 3, 1}, {{0, 1}, {2, 2}}},
        {"head naming the lower unit in the last column written", {{1, 7, 7}, {1, 7, 7}}, {1, kNoUnit}, {{0, 1}}},
    };
    // The cases place their units in columns and rows 0 to 7, within this extent. A new case with
    // a head further out would no longer be one that the narrowed repair is expected to match.
    constexpr MapExtent kWritten{8, 8};
    struct Result {
        std::vector<std::uint8_t> units;
        std::vector<std::int16_t> heads;
        std::vector<std::string> log;
        bool changed;
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Builds the damaged scenario from nothing on every call, so the whole and the narrowed
        // repair start from the same state and neither sees what the other left.
        auto repaired = [&test](bool withinUsed) {
            zarvonne::test::ScenarioBuilder builder;
            std::vector<CUnitType*> units;
            int used[2] = {0, 0};
            for (const auto& [force, c, r] : test.units) {
                units.push_back(builder.addUnit(force, c, r));
                // Counts the units per force; the narrowed repair takes these counts as the extent
                // of the used records.
                ++used[force];
            }
            auto index = [&](int value) {
                // Values below the number of units in the case become real table indexes, which is
                // needed because units of force 1 don't start at record 0. Other values pass
                // unchanged: with two units, 1 means the second unit, but 500 means record 500 and
                // kNoUnit stays kNoUnit.
                return value >= 0 && value < static_cast<int>(units.size()) ? getUnitIndex(units[value]) : value;
            };
            std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
            for (std::size_t i = 0; i < units.size(); ++i) {
                units[i]->next = index(test.next[i]);
            }
            for (const auto& [unit, head] : test.heads) {
                hexUnitHead[hexIndex(units[unit]->column, units[unit]->row)] = static_cast<std::int16_t>(index(head));
            }
            headlessHost().clear();
            // Taken after the broken heads are written, so a difference later on is the work of
            // the repair and not of the setup.
            const std::vector<std::int16_t> headsBefore(std::begin(hexUnitHead), std::end(hexUnitHead));
            if (withinUsed) {
                repairUnitLocations(used, true, kWritten);
            } else {
                repairUnitLocations(true);
            }
            Result result;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(unitTable);
            // Compares the raw bytes of all records, used or not, so a change to any field of any
            // unit counts as a difference.
            result.units.assign(bytes, bytes + sizeof(CUnitType) * kUnitCount);
            result.heads.assign(std::begin(hexUnitHead), std::end(hexUnitHead));
            for (const auto& entry : headlessHost().log) {
                result.log.push_back(entry.line);
            }
            result.changed = !result.log.empty() || result.heads != headsBefore;
            return result;
        };
        const Result whole = repaired(false);
        const Result withinUsed = repaired(true);
        // Wrapped in EXPECT_TRUE so that a failure doesn't print both tables; the log lines below
        // are short enough for EXPECT_EQ.
        EXPECT_TRUE(whole.units == withinUsed.units);
        EXPECT_TRUE(whole.heads == withinUsed.heads);
        EXPECT_EQ(whole.log, withinUsed.log);
        // If neither repair had anything to do, the comparisons above would pass without proving
        // anything. This makes such a case fail.
        EXPECT_TRUE(whole.changed) << "the case repairs nothing";
    }
}

namespace {

namespace reference {

// The editors' repair as it was before empty columns were passed over: every head of the grid
// walked, then every record's links checked. Kept to compare results on hostile layouts.
CUnitType* linked(int index)
{
    // Turns every value outside the table into nullptr, negative ones included, so the walks below
    // have a single end condition and don't index unitTable with a bad link.
    return index >= 0 && index < kUnitCount ? &unitTable[index] : nullptr;
}

void takeOff(CUnitType* unit)
{
    // Cuts the unit's own link but not the head or link that leads to it. The caller has to read
    // unit->next and join the stack around the unit before calling this.
    unit->column = kOffMap;
    unit->next = kNoUnit;
    if (unitStatus(unit) != kStatusNotDeployed) {
        replaceUnitStatus(unit, kStatusNotDeployed);
    }
}

int removeStrangers()
{
    int removed = 0;
    for (int c = kLargestMapIndex; c >= 0; --c) {
        for (int r = kLargestMapIndex; r >= 0; --r) {
            std::int16_t& head = hexUnitHead[hexIndex(c, r)];
            // The last unit found to belong to the hex. While it is nullptr the walk is still at
            // the head, and a removal must change the head instead of a link.
            CUnitType* above = nullptr;
            CUnitType* unit = linked(head);
            // The limit of ten steps ends walks on circles, where each unit may well belong to the
            // hex. A unit without equipment ends the walk too.
            for (int depth = 0; depth < 10 && unit != nullptr && unitHasEquipment(unit); ++depth) {
                if (unit->column == c && unit->row == r) {
                    above = unit;
                    unit = linked(unit->next);
                    continue;
                }
                ++removed;
                if (above == nullptr) {
                    CUnitType* below = linked(unit->next);
                    // The head passes to the unit below only if that is a different record with
                    // equipment. A stranger linking to itself would otherwise stay at the head
                    // after being taken off.
                    head = static_cast<std::int16_t>(
                        below != nullptr && below != unit && unitHasEquipment(below) ? unit->next : kNoUnit);
                    takeOff(unit);
                    // The new head has not been checked yet; the next pass over the grid does
                    // that.
                    break;
                }
                // A stranger linking to itself has nothing below it, and copying its link would
                // make the unit above point back at it.
                above->next = unit->next == getUnitIndex(unit) ? kNoUnit : unit->next;
                takeOff(unit);
                unit = linked(above->next);
            }
        }
    }
    return removed;
}

int repairHexStacks()
{
    int corrected = 0;
    // Repeats until a pass removes nothing, because a removal at a head leaves the rest of that
    // stack for the next pass. The bound ends the loop even if removals keep turning up.
    for (int pass = 0; pass <= kUnitCount; ++pass) {
        const int removed = removeStrangers();
        corrected += removed;
        if (removed == 0) {
            break;
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        // Calls the same checkUnitLinks that repairHexStacks is tested with elsewhere here, so the
        // comparison says something about the walk over the heads but nothing independent about
        // the link check.
        if (checkUnitLinks(&unitTable[i])) {
            ++corrected;
        }
    }
    return corrected;
}

}  // namespace reference

struct RepairOutcome {
    int corrected = 0;
    std::vector<std::int16_t> heads;
    std::vector<std::array<int, 3>> units;  // column, row, next of every record
    bool operator==(const RepairOutcome&) const = default;
};

RepairOutcome outcomeOf(int corrected)
{
    // The argument is evaluated before this body runs, so outcomeOf(repairHexStacks()) copies the
    // tables as the repair left them.
    RepairOutcome outcome{corrected, std::vector<std::int16_t>(std::begin(hexUnitHead), std::end(hexUnitHead)), {}};
    for (const CUnitType& unit : unitTable) {
        outcome.units.push_back({unit.column, unit.row, unit.next});
    }
    return outcome;
}

TEST_F(EditorStackRepair, PassingEmptyColumnsOverChangesNoResult)
{
    struct Case {
        const char* name;
        void (*layout)(zarvonne::test::ScenarioBuilder& builder);
    };
    const Case cases[] = {
        {"head outside the map bounds, last hex of the grid",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* a = b.addUnit(0, 3, 3);
             // Unit a stays in its own stack and is now also named by a far hex where it does not
             // stand. The walk from the last column down meets the far head first, and a is a
             // stranger there.
             hexUnitHead[hexIndex(kLargestMapIndex, kLargestMapIndex)] = static_cast<std::int16_t>(getUnitIndex(a));
         }},
        {"head outside the map bounds, first row of the last column",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* a = b.addUnit(1, 4, 4);
             hexUnitHead[hexIndex(kLargestMapIndex, 0)] = static_cast<std::int16_t>(getUnitIndex(a));
         }},
        {"head at the end of a block of rows",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* a = b.addUnit(0, 2, 2);
             hexUnitHead[hexIndex(300, 639)] = static_cast<std::int16_t>(getUnitIndex(a));
         }},
        {"head at the start of the last rows",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* a = b.addUnit(0, 2, 2);
             hexUnitHead[hexIndex(0, 640)] = static_cast<std::int16_t>(getUnitIndex(a));
         }},
        {"stranger deep in a stack",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* deep = nullptr;
             // Later units go below earlier ones, so deep ends as the bottom of the stack. With
             // eight units it is still within the ten steps of the walk.
             for (int i = 0; i < 8; ++i) {
                 deep = b.addUnit(0, 6, 6);
             }
             deep->column = 7;
         }},
        {"stranger deep in a stack linking to itself",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* deep = nullptr;
             for (int i = 0; i < 6; ++i) {
                 deep = b.addUnit(0, 6, 6);
             }
             deep->column = 9;
             deep->next = getUnitIndex(deep);
         }},
        {"unit linking to itself",
         [](zarvonne::test::ScenarioBuilder& b) {
             CUnitType* a = b.addUnit(1, 5, 5);
             a->next = getUnitIndex(a);
         }},
        {"heads naming no record, near the empty value",
         [](zarvonne::test::ScenarioBuilder& b) {
             b.addUnit(0, 1, 1);
             // Neither -1 nor kNoUnit + 1 names a record, yet both differ from kNoUnit, so a test
             // for empty columns must not pass them over as empty without the result staying the
             // same.
             hexUnitHead[hexIndex(10, 10)] = -1;
             hexUnitHead[hexIndex(11, 699)] = kNoUnit + 1;
             hexUnitHead[hexIndex(12, 64)] = static_cast<std::int16_t>(kNoUnit - 1);  // the last record
         }},
        {"head naming a unit of the other force's end of the table",
         [](zarvonne::test::ScenarioBuilder& b) {
             b.addUnit(0, 1, 1);
             // Written straight into the table without addUnit, so no stack lists this record
             // except through the head set below.
             CUnitType* last = &unitTable[kUnitCount - 1];
             last->column = 1;
             last->row = 1;
             hexUnitHead[hexIndex(650, 650)] = static_cast<std::int16_t>(kUnitCount - 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zarvonne::test::ScenarioBuilder fresh;
        c.layout(fresh);
        programState = kStateDeploymentEditor;  // a fresh scenario leaves the editors
        const std::vector<std::int16_t> heads(std::begin(hexUnitHead), std::end(hexUnitHead));
        const std::vector<CUnitType> units(std::begin(unitTable), std::end(unitTable));
        const RepairOutcome expected = outcomeOf(reference::repairHexStacks());
        // Puts heads and units back as they were before the first repair, so both start from the
        // same damage. Log and notices are not rewound and not compared.
        std::copy(heads.begin(), heads.end(), std::begin(hexUnitHead));
        std::copy(units.begin(), units.end(), std::begin(unitTable));
        const RepairOutcome actual = outcomeOf(repairHexStacks());
        EXPECT_EQ(actual.corrected, expected.corrected);
        EXPECT_TRUE(actual.heads == expected.heads);
        for (std::size_t i = 0; i < actual.units.size(); ++i) {
            EXPECT_EQ(actual.units[i], expected.units[i]) << "unit " << i;
        }
    }
}

TEST(StackHeadColumn, EmptyOnlyWhenEveryHeadWithinTheRowsNamesNoUnit)
{
    struct Case {
        int column;
        int row;  // -1: no head set
        int value;
        int rows;
        bool empty;
    };
    // Only kNoUnit counts as empty: -1 and -20000 name no unit either, but they make the column
    // non-empty. The number of rows is exclusive, so a head in row 100 is seen with 101 rows and
    // missed with 100. Columns outside the map count as empty, and their row of -1 keeps the loop
    // from writing a head there.
    const Case cases[] = {
        {5, -1, 0, kMapSize, true},
        {5, 0, 0, kMapSize, false},
        {5, 63, -1, kMapSize, false},
        {5, 64, kNoUnit + 1, kMapSize, false},
        {5, 639, kNoUnit - 1, kMapSize, false},
        {5, 640, -20000, kMapSize, false},
        {kLargestMapIndex, kLargestMapIndex, 7, kMapSize, false},
        {kLargestMapIndex, kLargestMapIndex, 7, kLargestMapIndex, true},  // past the rows asked for
        {0, 100, 7, 101, false},
        {0, 100, 7, 100, true},
        {0, 0, 7, 0, true},
        {-1, -1, 0, kMapSize, true},
        {kMapSize, -1, 0, kMapSize, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " = " << c.value << " rows " << c.rows);
        std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
        if (c.row >= 0) {
            hexUnitHead[hexIndex(c.column, c.row)] = static_cast<std::int16_t>(c.value);
        }
        EXPECT_EQ(stackHeadColumnEmpty(c.column, c.rows), c.empty);
    }
    // No ScenarioBuilder is used here to reset the map, so the last head set is cleared by hand
    // for later tests.
    std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
}

}  // namespace
