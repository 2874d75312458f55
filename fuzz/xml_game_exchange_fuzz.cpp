// Fuzz target: a hostile game or map exchange file through the whole reader, over a small scenario.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "files/equipment_setup.h"
#include "files/new_scenario.h"
#include "files/xml_game_reader.h"
#include "base/game_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        newScenario();
        resetEquipmentTables();
        return true;
    }();
    (void)ready;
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
