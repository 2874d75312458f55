// The cursor pictures compiled into the program, as the bytes of ".cur" files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The bytes of the built-in cursor named `resource` (a name of the cursor table's built-in
// pictures); empty when the program holds none by that name.
std::span<const std::uint8_t> builtInCursorBytes(std::string_view resource);
