// Fuzzes the Windows-1252 / UTF-8 conversions and the cuts at whole characters with any bytes.
#include "base/text_conversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string utf8;
    if (tryAnsiToUtf8(input, utf8)) {
        // Every defined Windows-1252 text converts to valid UTF-8 and back to itself.
        if (!isValidUtf8(utf8))
            std::abort();
        std::string back;
        if (!tryUtf8ToAnsi(utf8, back) || back != input)
            std::abort();
    }
    utf8ToAnsi(input);

    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{254}}) {
        const std::size_t cut = utf8CutLength(input, limit);
        if (cut > limit && cut != input.size())
            std::abort();
        if (cut > input.size())
            std::abort();
        // A valid text stays valid when cut.
        if (isValidUtf8(input) && !isValidUtf8(input.substr(0, cut)))
            std::abort();
        char slot[255];
        if (copyUtf8Cut(slot, limit + 1 <= sizeof slot ? limit + 1 : sizeof slot, input) > limit)
            std::abort();
    }
    return 0;
}
