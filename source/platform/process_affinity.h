// The processors the process may run on, as a bit mask (bit n: processor n, the first 64).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// False with the system's error text when the mask cannot be read.
bool getProcessAffinity(std::uint64_t& mask, std::string& error);
// False when the system refuses the mask (an empty mask always is refused).
bool setProcessAffinity(std::uint64_t mask);

}  // namespace platform
