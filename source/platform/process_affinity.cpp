// The process's processor mask through the scheduler.
#include "platform/process_affinity.h"

#include <cerrno>
#include <cstring>

#include <sched.h>

namespace platform {

bool getProcessAffinity(std::uint64_t& mask, std::string& error)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        error = "failed with error " + std::to_string(errno) + ": " + std::strerror(errno);
        return false;
    }
    // Bit n stands for processor n, so processors 0 and 2 give 5. Processors from 64 up do not fit
    // and are left out. On failure the caller's mask stays unchanged.
    mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= std::uint64_t{1} << cpu;
    return true;
}

bool setProcessAffinity(std::uint64_t mask)
{
    // An empty mask would leave nothing to run on, so it is refused before the system is asked.
    if (mask == 0)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 64; ++cpu)
        if ((mask >> cpu) & 1)
            CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace platform
