// Fuzz target: a hostile game or map exchange file through the whole reader, over a small scenario.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/game_host.h"
#include "files/xml_game_reader.h"
#include "small_open_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    keepOpenGameSmall();
    static const std::string path = "/tmp/zarvonne-xml-exchange-fuzz-" + std::to_string(::getpid()) + ".gam";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    readGameExchangeFile(path);
    headlessHost().clear();
    std::remove(path.c_str());
    return 0;
}
