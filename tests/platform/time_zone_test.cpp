// The time-zone bias: the test override and the machine's own value within the zones that exist.
#include "platform/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(TimeZoneBias, OverrideWinsAndClears)
{
    for (int minutes : {-60, 0, 300, -345}) {
        platform::setTimeZoneBiasOverride(minutes);
        EXPECT_EQ(platform::timeZoneBiasMinutes(), minutes);
    }
    platform::setTimeZoneBiasOverride(std::nullopt);
    // UTC-12 to UTC+14: a bias of -840 to +720 minutes.
    const int bias = platform::timeZoneBiasMinutes();
    EXPECT_GE(bias, -14 * 60);
    EXPECT_LE(bias, 12 * 60);
}

TEST(TimeZoneBias, StandardTimeOfTheZoneInTheEnvironment)
{
    // New York: five hours behind in standard time; summer time is left out.
    const char* saved = std::getenv("TZ");
    const std::string before = saved != nullptr ? saved : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    const int bias = platform::timeZoneBiasMinutes();
    if (saved != nullptr)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(bias, 300);
}

}  // namespace
