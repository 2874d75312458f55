// Fuzz target: a hostile game file through the whole loader, in the load mode its length picks.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "files/load_settings.h"
#include "files/scenario_loading.h"
#include "base/game_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/zarvonne-load-fuzz-" + std::to_string(::getpid()) + ".sal";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    setRandomSeedOption(-1);
    loadScenarioFile(path, static_cast<int>(size % 5));
    headlessHost().clear();
    std::remove(path.c_str());
    return 0;
}
