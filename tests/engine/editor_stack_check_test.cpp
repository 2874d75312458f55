// Tests of the editors' stack repair as the status lines run it: after writes of every kind between
// two runs it answers, changes and logs what the whole repair does, with the page watch and without.
#include "engine/editor_stack_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_host.h"
#include "engine/undo_snapshot.h"
#include "equipment/equipment_record.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/stack_repair.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Everything a repair may change or say.
struct Outcome {
    int corrected = 0;
    std::uint64_t lines = 0;
    std::vector<unsigned char> units;
    std::vector<unsigned char> heads;
};

std::vector<unsigned char> bytesOf(const void* begin, std::size_t bytes)
{
    const auto* at = static_cast<const unsigned char*>(begin);
    return {at, at + bytes};
}

Outcome runRepair(const std::function<int()>& repair)
{
    Outcome o;
    const std::uint64_t before = stackLinesLogged();
    o.corrected = repair();
    o.lines = stackLinesLogged() - before;
    o.units = bytesOf(unitTable, sizeof unitTable);
    o.heads = bytesOf(hexUnitHead, sizeof hexUnitHead);
    return o;
}

// Puts back the bytes that differ, and only those: a page the repair left alone stays unwritten.
void putBack(const std::vector<unsigned char>& bytes, void* table)
{
    auto* at = static_cast<unsigned char*>(table);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (at[i] != bytes[i])
            at[i] = bytes[i];
}

// One hover: the checked repair on the tables as they are, the tables put back, then the whole
// repair on the same tables. The checked one goes first so that it meets no write of the test's
// own. The whole repair's outcome is answered.
Outcome hoverAndCompare(const char* when)
{
    SCOPED_TRACE(when);
    const std::vector<unsigned char> units = bytesOf(unitTable, sizeof unitTable);
    const std::vector<unsigned char> heads = bytesOf(hexUnitHead, sizeof hexUnitHead);
    const Outcome checked = runRepair([] { return repairHexStacksUnlessUnchanged(); });
    putBack(units, unitTable);
    putBack(heads, hexUnitHead);
    const Outcome whole = runRepair([] { return repairHexStacks(); });
    EXPECT_EQ(checked.corrected, whole.corrected);
    EXPECT_EQ(checked.lines, whole.lines);
    EXPECT_TRUE(checked.units == whole.units);
    EXPECT_TRUE(checked.heads == whole.heads);
    return whole;
}

// Writes each byte with the value it holds: the watch sees a write, the game nothing.
void rewrite(void* begin, std::size_t bytes)
{
    volatile unsigned char* at = static_cast<unsigned char*>(begin);
    for (std::size_t i = 0; i < bytes; ++i)
        at[i] = at[i];
}

// The units of a case: a stack of two at (5,5), units 0 and 1, and whatever the case adds.
struct Stage {
    CUnitType* top = nullptr;
    CUnitType* below = nullptr;
    CUnitType* other = nullptr;  // a unit of the other force, far in the table
    CUnitType* extra = nullptr;
};

// Reads the bytes into the memory by the kernel, as a file read does.
void readByKernel(void* into, const void* bytes, std::size_t count)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int fd = fileno(file);
    ASSERT_EQ(write(fd, bytes, count), static_cast<ssize_t>(count));
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(read(fd, into, count), static_cast<ssize_t>(count));
    std::fclose(file);
}

constexpr int kFarEquipment = 4000;

class EditorStackCheck : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { farEquipment_ = equipmentTable[kFarEquipment]; }
    void TearDown() override
    {
        equipmentTable[kFarEquipment] = farEquipment_;
        setUndoWriteTracking(true);
    }

private:
    EquipmentRecord farEquipment_{};
};

TEST_P(EditorStackCheck, AnswersAsTheWholeRepairAfterEveryKindOfWrite)
{
    struct Case {
        const char* what;
        std::function<void(ScenarioBuilder&, Stage&)> setUp;  // before the click's snapshot
        std::function<void(Stage&)> afterClick;               // the click's own writes
        std::function<void(Stage&)> between;                  // the write between two hovers
        bool faultAfterWrite;                                 // the whole repair then finds or logs something
    };
    const auto noSetUp = [](ScenarioBuilder&, Stage&) {};
    // As a placement: the placed unit's record and its hex's head written after the snapshot.
    const auto placement = [](Stage& s) {
        rewrite(s.below, sizeof *s.below);
        rewrite(&hexUnitHead[hexIndex(5, 5)], sizeof(std::int16_t));
    };
    const Case cases[] = {
        {"nothing written", noSetUp, placement, [](Stage&) {}, false},
        {"a unit of the stack moved, on a page written before", noSetUp, placement,
         [](Stage& s) { s.below->column = 7; }, true},
        {"a link to itself, on a page written before", noSetUp, placement,
         [](Stage& s) { s.below->next = static_cast<std::int16_t>(getUnitIndex(s.below)); }, true},
        {"a unit on a page not written before moved into a stack", noSetUp, placement,
         [](Stage& s) {
             s.below->next = static_cast<std::int16_t>(getUnitIndex(s.other));
             s.other->column = 9;
         },
         true},
        {"a unit far in the table written alone", noSetUp, placement, [](Stage& s) { s.other->column = 9; }, true},
        {"a head written on a page written before", noSetUp, placement,
         [](Stage& s) { hexUnitHead[hexIndex(5, 5)] = static_cast<std::int16_t>(getUnitIndex(s.other)); }, true},
        {"a head far away naming a unit of another hex", noSetUp, placement,
         [](Stage& s) { hexUnitHead[hexIndex(18, 18)] = static_cast<std::int16_t>(getUnitIndex(s.top)); }, true},
        {"the first head of the map naming a unit of another hex", noSetUp, placement,
         [](Stage& s) { hexUnitHead[0] = static_cast<std::int16_t>(getUnitIndex(s.top)); }, true},
        {"the last unit record placed outside every stack", noSetUp, placement,
         [](Stage& s) {
             unitTable[kUnitCount - 1] = *s.below;
             unitTable[kUnitCount - 1].column = 9;
         },
         true},
        {"a head set to a value past the table", noSetUp, placement,
         [](Stage&) { hexUnitHead[hexIndex(5, 5)] = 25000; }, true},
        {"the same values written again", noSetUp, placement,
         [](Stage& s) {
             rewrite(s.other, sizeof *s.other);
             rewrite(hexUnitHead, sizeof hexUnitHead);
         },
         false},
        {"an undo brings back a unit missing from its stack",
         [](ScenarioBuilder&, Stage&) { hexUnitHead[hexIndex(5, 5)] = kNoUnit; },
         [](Stage& s) { hexUnitHead[hexIndex(5, 5)] = static_cast<std::int16_t>(getUnitIndex(s.top)); },
         [](Stage&) { undoLastAction(false); }, true},
        {"a unit record read from a file by the kernel", noSetUp, placement,
         [](Stage& s) {
             CUnitType moved = *s.below;
             moved.column = 8;
             readByKernel(s.below, &moved, sizeof moved);
         },
         true},
        {"a far unit record read from a file by the kernel", noSetUp, placement,
         [](Stage& s) {
             CUnitType linked = *s.below;
             linked.next = static_cast<std::int16_t>(getUnitIndex(s.below));
             readByKernel(s.below, &linked, sizeof linked);
         },
         true},
        {"a unit beside the stack logged each time",
         [](ScenarioBuilder& b, Stage& s) {
             s.extra = b.addUnit(0, 5, 5);
             s.below->next = kNoUnit;
             s.extra->next = static_cast<std::int16_t>(getUnitIndex(s.below));
         },
         placement, [](Stage&) {}, true},
        {"an aircraft's equipment no longer flies over a stack of the other force",
         [](ScenarioBuilder& b, Stage& s) {
             // A record deep in the table, on a page of its own.
             equipmentTable[kFarEquipment] = equipmentTable[kEqPlane];
             s.extra = b.addUnit(0, 8, 8);
             ScenarioBuilder::giveSlots(s.extra, {{kFarEquipment, 5}});
             b.addUnit(1, 8, 8);
             b.addUnit(1, 8, 8);
         },
         placement, [](Stage&) { equipmentTable[kFarEquipment] = equipmentTable[kEqRifle]; }, true},
        {"the map grows over a unit missing from its stack",
         [](ScenarioBuilder& b, Stage& s) {
             s.extra = b.addUnit(0, 15, 5);
             hexUnitHead[hexIndex(15, 5)] = kNoUnit;
             mapMaxColumn = 10;
         },
         placement, [](Stage&) { mapMaxColumn = 19; }, true},
        {"the force editor after the deployment editor", noSetUp, placement,
         [](Stage&) { programState = kStateForceEditor; }, false},
        {"a new scenario with a stranger in a stack", noSetUp, placement,
         [](Stage&) {
             ScenarioBuilder fresh;
             fresh.equipScenario();
             fresh.addUnit(0, 3, 3);
             fresh.addUnit(0, 3, 3)->row = 4;
             programState = kStateDeploymentEditor;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder builder;
        builder.equipScenario();
        Stage s;
        s.top = builder.addUnit(0, 5, 5);
        s.below = builder.addUnit(0, 5, 5);
        s.other = builder.addUnit(1, 12, 12);
        c.setUp(builder, s);
        programState = kStateDeploymentEditor;
        setUndoWriteTracking(GetParam());
        saveUndoSnapshot();
        ASSERT_EQ(undoWriteTrackingActive(), GetParam());
        c.afterClick(s);
        hoverAndCompare("first hover");
        hoverAndCompare("second hover, nothing written");
        c.between(s);
        const Outcome found = hoverAndCompare("hover after the write");
        EXPECT_EQ(found.corrected != 0 || found.lines != 0, c.faultAfterWrite);
        hoverAndCompare("next hover");
        c.between(s);
        hoverAndCompare("hover after the write once more");
    }
}

TEST_P(EditorStackCheck, OutsideTheEditorsNothingIsRepairedAndInsideAtOnce)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 5, 5);
    setUndoWriteTracking(GetParam());
    programState = kStatePlay;
    saveUndoSnapshot();
    ASSERT_EQ(undoWriteTrackingActive(), GetParam());
    unit->column = 6;  // a stranger, left alone outside the editors
    EXPECT_EQ(repairHexStacksUnlessUnchanged(), 0);
    EXPECT_EQ(unit->column, 6);
    programState = kStateDeploymentEditor;
    EXPECT_EQ(repairHexStacksUnlessUnchanged(), 1);
    EXPECT_EQ(unit->column, kOffMap);
}

// A host whose alert lets a hover run, as a message loop may.
class HoveringHost : public HeadlessHost {
public:
    int nestedAnswer = -1;
    void showNotice(std::string_view title, std::string_view text, std::string_view button) override
    {
        nestedAnswer = repairHexStacksUnlessUnchanged();
        HeadlessHost::showNotice(title, text, button);
    }
};

TEST_P(EditorStackCheck, AHoverDuringALinkCheckLeavesTheNextOneToRepair)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 7, 7);
    hexUnitHead[hexIndex(5, 5)] = kNoUnit;
    hexUnitHead[hexIndex(7, 7)] = kNoUnit;
    programState = kStateDeploymentEditor;
    setUndoWriteTracking(GetParam());
    saveUndoSnapshot();
    ASSERT_EQ(undoWriteTrackingActive(), GetParam());
    HoveringHost host;
    setGameHost(&host);
    EXPECT_TRUE(checkUnitLinks(a));
    setGameHost(nullptr);
    // The hover inside the check could check no link: b, missing from its stack, is still to do.
    EXPECT_EQ(host.nestedAnswer, 0);
    EXPECT_EQ(b->column, 7);
    EXPECT_EQ(repairHexStacksUnlessUnchanged(), 1);
    EXPECT_EQ(b->column, kOffMap);
}

INSTANTIATE_TEST_SUITE_P(, EditorStackCheck, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Watched" : "Unwatched";
                         });

}  // namespace
