// The windowed game's functions the core calls: usual answers until registered, then the
// registered function with the caller's arguments.
#include "model/core_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// All tests share the one object that coreHooks() returns. Putting an empty one back after each
// test matters because a registered lambda may hold a reference to a local of the test, as the one
// writing to seen does.
class CoreHooksTest : public ::testing::Test {
protected:
    void TearDown() override { coreHooks() = CoreHooks{}; }
};

TEST_F(CoreHooksTest, UnregisteredHooksDoNothingAndGiveTheUsualAnswers)
{
    // Cleared here as well, so the defaults are tested whatever was registered before.
    coreHooks() = CoreHooks{};
    EXPECT_FALSE(hook::debugReportsOn());
    EXPECT_EQ(hook::detailedCombatReportsOption(), 1);
    EXPECT_FALSE(hook::noDelayOption());
    EXPECT_TRUE(hook::soundEffectsOn());
    // These calls return nothing to compare; the test passes if they come back without a
    // registered function.
    hook::sitrepLog("nobody listens");
    hook::openTurnReport("head", 0, 1, 2, 3);
    hook::animateMapEffect(1, 2, "explosion1");
}

TEST_F(CoreHooksTest, RegisteredHooksReceiveTheCallsArguments)
{
    std::string seen;
    coreHooks().addTurnReportLine = [&](int kind, int force, int column, int row, const std::string& text) {
        // The four numbers differ, so any swapped pair changes the text.
        seen = std::to_string(kind) + "/" + std::to_string(force) + "/" + std::to_string(column) + "/" +
               std::to_string(row) + " " + text;
    };
    coreHooks().detailedCombatReportsOption = [] { return 0; };
    coreHooks().noDelayOption = [] { return true; };
    hook::addTurnReportLine(7, 1, 12, 34, "Overrun");
    EXPECT_EQ(seen, "7/1/12/34 Overrun");
    EXPECT_EQ(hook::detailedCombatReportsOption(), 0);
    EXPECT_TRUE(hook::noDelayOption());
}

}  // namespace
