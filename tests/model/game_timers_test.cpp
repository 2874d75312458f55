// Tests of the tick and soft timers over the host's clock.
#include "model/game_timers.h"

#include <gtest/gtest.h>

#include "base/game_host.h"

namespace {

// The starter lambda captures nothing and leaves its argument here, so the test can read which
// period was asked for.
std::uint32_t startedPeriod = 0;

TEST(TickTimers, ElapsedOverTheHostClock)
{
    setGameHost(nullptr);
    HeadlessHost& host = headlessHost();
    host.ticks = 1000;
    startTickTimer(9);
    host.ticks = 1499;
    EXPECT_FALSE(tickTimerElapsed(9, 500));
    host.ticks = 1500;
    EXPECT_TRUE(tickTimerElapsed(9, 500));
    EXPECT_EQ(ticksSinceTimer9(), 500u);
    // Neither 20 nor -1 was started here, yet both report elapsed at clock 1500, even for a period
    // of 100000.
    EXPECT_TRUE(tickTimerElapsed(20, 100000));
    EXPECT_TRUE(tickTimerElapsed(-1, 100000));
}

TEST(SoftTimers, FireOnceAndStartTheWindowTimer)
{
    setGameHost(nullptr);
    HeadlessHost& host = headlessHost();
    setSoftTimerStarter([](std::uint32_t period) { startedPeriod = period; });
    host.ticks = 50;
    startSoftTimer(3, 200);
    // The window timer is asked for 210, ten more than the soft timer's 200.
    EXPECT_EQ(startedPeriod, 210u);
    host.ticks = 249;
    EXPECT_FALSE(softTimerExpired(3));
    host.ticks = 250;
    EXPECT_TRUE(softTimerExpired(3));
    EXPECT_FALSE(softTimerExpired(3));
    startSoftTimer(23, 10);  // id 23 shares slot 3
    // Stopping slot 3 also stops id 23, so it stays unexpired at 1000, long past its due tick 260.
    stopSoftTimer(3);
    host.ticks = 1000;
    EXPECT_FALSE(softTimerExpired(23));
    EXPECT_TRUE(softTimerExpired(-5));
    setSoftTimerStarter(nullptr);
}

}  // namespace
