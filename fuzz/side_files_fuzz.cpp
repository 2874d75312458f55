// Fuzz target: any bytes as a side text file or an editor side file must be read or refused, never
// crash; read over a small open game.
#include "base/game_host.h"
#include "files/editor_side_files.h"
#include "files/side_text_files.h"
#include "small_open_game.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    keepOpenGameSmall();
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zarvonne-side-fuzz-" + std::to_string(getpid()));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string name = path.string();
    readEventFile(name);
    readOobFile(name);
    readUnitColorDocument(name);
    readAiDocument(name);
    readUnitSideFile(path);
    readOobSideFile(path);
    readMapSideFile(path);
    // What the readers told the player is dropped: kept, it would grow from run to run, and a run
    // that ends with more memory than it began with costs a whole leak check.
    headlessHost().clear();
    return 0;
}
