// Incomplete: the built-in cursor pictures arrive with the program's own interface art; until
// then there are none and the cursor loader falls back to the system's shapes.
#include "graphics/built_in_cursors.h"

#include "model/stand_in_calls.h"

std::span<const std::uint8_t> builtInCursorBytes(std::string_view)
{
    noteStandInCall("builtInCursorBytes");
    return {};
}
