// Tick-count timers and the soft timers served by one window timer of the main window.
#include "model/game_timers.h"

#include "base/game_host.h"

namespace {

// Keeps start times in fixed slots and measures the time since then on the host's clock. Soft
// timers also hold a delay, where 0 means switched off, and the first ask that finds one due
// switches it off.
std::uint32_t tickStart[kTimerSlots];
std::uint32_t softStart[kTimerSlots];
std::uint32_t softDelay[kTimerSlots];
bool softPending[kTimerSlots];
SoftTimerStarter softTimerStarter = nullptr;

std::uint32_t now()
{
    // Milliseconds wrap at 32 bits; every difference is taken unsigned.
    return static_cast<std::uint32_t>(gameHost().tickCount());
}

int slotOf(int id)
{
    // Ids share slots by remainder: 23 uses slot 3, and a negative remainder goes to slot 0.
    const int slot = id % kTimerSlots;
    return slot < 0 ? 0 : slot;
}

}  // namespace

void startTickTimer(int id)
{
    tickStart[slotOf(id)] = now();
}

bool tickTimerElapsed(int id, std::uint32_t ms)
{
    if (id < 0 || id >= kTimerSlots)
        return true;
    // Unsigned subtraction survives the wrap: a start at 4294967290 and a time of 10 give 16 ms.
    return now() - tickStart[id] >= ms;
}

std::uint32_t ticksSinceTimer9()
{
    return now() - tickStart[9];
}

void startSoftTimer(int id, std::uint32_t delayMs)
{
    const int slot = slotOf(id);
    softStart[slot] = now();
    softDelay[slot] = delayMs;
    softPending[slot] = false;
    // The extra 10 ms lets the window timer ask after the delay has run out, not just before.
    if (softTimerStarter != nullptr)
        softTimerStarter(delayMs + 10);
}

void stopSoftTimer(int id)
{
    softDelay[slotOf(id)] = 0;
}

bool softTimerExpired(int id)
{
    if (id < 0)
        return true;
    const int slot = slotOf(id);
    if (softDelay[slot] == 0)
        return false;
    if (now() - softStart[slot] < softDelay[slot])
        return false;
    softDelay[slot] = 0;
    return true;
}

void setSoftTimerStarter(SoftTimerStarter starter)
{
    softTimerStarter = starter;
}
