// The benchmark battlefield measures what it claims to: one computer move on it plans an
// Independent formation's support (the path similarity of formation lines), an air unit's mission
// and a ship's naval objective, besides the ground formations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "support/computer_battlefield.h"
#include "support/po_log_capture.h"

namespace {

constexpr int kIconFighter = 41;
constexpr int kIconDestroyer = 75;

// Searches by table index and returns the first match, or null when the force has no such unit.
// Validity is tested before the force and icon are read.
const CUnitType* firstUnitWithIcon(int force, int icon)
{
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isValidUnit(unit) && unitForce(unit) == force && iconTypeOf(unit->iconId) == icon)
            return unit;
    }
    return nullptr;
}

// Both texts must stand in the same line; two lines holding one each do not count.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& first, const std::string& second = "")
{
    for (const std::string& line : lines)
        if (line.find(first) != std::string::npos && line.find(second) != std::string::npos)
            return true;
    return false;
}

// Judges the move purely by what the computer player logs, so rewording one of these log messages
// fails the test even if the planning is unchanged.
TEST(ComputerBattlefield, MovePlansIndependentAirAndNavalUnits)
{
    zarvonne::test::buildComputerBattlefield({60, 20});
    zarvonne::test::PoLogCapture log("computer_battlefield");
    unitPoLogOn = true;
    const CUnitType* fighter = firstUnitWithIcon(0, kIconFighter);
    const CUnitType* ship = firstUnitWithIcon(0, kIconDestroyer);
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(ship, nullptr);
    // The names are copied before the move, so the searches afterwards do not depend on what the
    // move did to the units.
    const std::string fighterName(unitName(fighter));
    const std::string shipName(unitName(ship));

    currentSide = 0;
    computerSides = 2;
    // Raised just for this one run and lowered right after it, so the takeover does not carry over
    // into later tests.
    computerTakeover = 1;
    runComputerPlayer(true, -1);
    computerTakeover = 0;
    // Closed before the lines are read back, so that the log is complete when it is searched.
    closePoLog();

    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(anyLineHas(lines, "will support formation", "Path similarity value="))
        << "no unit of an Independent formation chose a formation to support";
    EXPECT_TRUE(anyLineHas(lines, "PO unit " + fighterName + " objective"))
        << "the air unit was not planned";
    EXPECT_TRUE(anyLineHas(lines, "Try to find " + shipName + " naval support objective"))
        << "the ship was not planned";
}

}  // namespace
