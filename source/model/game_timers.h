// Tick-count timers and the soft timers served by one window timer of the main window.
#pragma once

#include <cstdint>

constexpr int kTimerSlots = 20;

void startTickTimer(int id);
// True once `ms` milliseconds have passed since the slot's start; true for an id outside 0..19.
bool tickTimerElapsed(int id, std::uint32_t ms);
std::uint32_t ticksSinceTimer9();

// Soft timers fire once: the first ask after the delay answers true and switches it off.
void startSoftTimer(int id, std::uint32_t delayMs);
void stopSoftTimer(int id);
bool softTimerExpired(int id);

// The shell's window timer that asks softTimerExpired; started with period delay + 10 ms.
using SoftTimerStarter = void (*)(std::uint32_t periodMs);
void setSoftTimerStarter(SoftTimerStarter starter);
