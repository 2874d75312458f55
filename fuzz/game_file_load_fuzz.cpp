// Fuzz target: a hostile game file through the whole loader, in the load mode its length picks,
// over a small open game as a player would have it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/game_host.h"
#include "files/load_settings.h"
#include "files/scenario_loading.h"
#include "small_open_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    keepOpenGameSmall();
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
