// Air war figures of the briefings and the air war table.
#include "combat/air_war_figures.h"

#include "combat/air_campaign.h"
#include "files/scenario_file.h"
#include "model/random_numbers.h"
#include "base/text_helpers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int airSuperiorityStrength(int force) { return airSuperiorityFromSum(sideAirValue(force)); }

int airSuperiorityFromSum(int sum)
{
    // Widened, so the largest sum does not wrap when it is taken up.
    return static_cast<int>((static_cast<std::int64_t>(sum) + 199) / 200);
}

int airLossClaimFactor()
{
    const std::string_view title = boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name);
    return 3 + computeSideTurnSeed(title) % 3;
}

int claimedAirLosses(int losses, int factor)
{
    const std::int64_t claimed = static_cast<std::int64_t>(losses) * factor / 2;
    return static_cast<int>(
        std::clamp<std::int64_t>(claimed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
