// The air war figures of the briefings: superiority taken up to the next 200, the claim factor
// fixed for a side's turn, and the claimed losses.
#include "combat/air_war_figures.h"

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <climits>

namespace zarvonne::test {
namespace {

// Checks the integer arithmetic behind the briefing figures at its rounding edges and at INT_MAX,
// then the claim factor over a run of turns. The first two tests call pure functions with tables
// of cases. The last one drives the shared calendar and current side, which the factor depends on.
TEST(AirWarFigures, SuperiorityIsTheSumTakenUpToTheNext200)
{
    struct Case {
        int sum;
        int strength;
    };
    // 201 / 200 is taken up to 2, while 200 stays 1. Adding 199 before dividing would overflow for
    // INT_MAX.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{200, 1}, Case{201, 2}, Case{399, 2}, Case{INT_MAX, 10737419}})
        EXPECT_EQ(airSuperiorityFromSum(c.sum), c.strength) << c.sum;
}

TEST(AirWarFigures, ClaimedLossesAreTheTrueOnesTimesTheFactorHalved)
{
    struct Case {
        int losses;
        int factor;
        int claimed;
    };
    // Halves are dropped: 7 x 5 = 35 gives 17. INT_MAX x 5 / 2 does not fit an int and stops at
    // INT_MAX.
    const Case cases[] = {{7, 3, 10}, {7, 4, 14}, {7, 5, 17}, {0, 5, 0}, {1, 3, 1}, {INT_MAX, 5, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(claimedAirLosses(c.losses, c.factor), c.claimed) << c.losses << " x " << c.factor;
}

TEST(AirWarFigures, TheClaimFactorIsThreeToFiveAndFixedForASidesTurn)
{
    ScenarioBuilder b;
    std::vector<int> seen;
    for (int turn = 0; turn < 12; ++turn) {
        scenarioCalendar.currentTurn = turn;
        for (int side : {0, 1}) {
            currentSide = side;
            const int factor = airLossClaimFactor();
            EXPECT_GE(factor, 3);
            EXPECT_LE(factor, 5);
            EXPECT_EQ(airLossClaimFactor(), factor) << "asked again in the same turn";
            seen.push_back(factor);
        }
    }
    currentSide = 0;
    // At least one of the 24 factors must differ from the first.
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), static_cast<long>(seen.size()))
        << "the factor changes with the turn";
}

}  // namespace
}  // namespace zarvonne::test
