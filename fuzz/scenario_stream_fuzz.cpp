// Fuzz target: a hostile game file read through the stream reader in both encodings.
#include "files/scenario_file_stream.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One temporary file per process, rewritten for every input.
const std::string& scratchPath()
{
    static const std::string path = [] {
        std::string p = "/tmp/zarvonne-stream-fuzz-" + std::to_string(::getpid());
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* out = std::fopen(scratchPath().c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    static std::vector<std::uint8_t> target(1 << 20);
    for (bool forcePlain : {false, true}) {
        ScenarioFileReader reader;
        if (!reader.open(scratchPath(), forcePlain)) {
            continue;
        }
        // Walk it like a game file: a magic, a size word, then blocks of sizes the file suggests.
        std::uint8_t magic[8];
        std::uint32_t blockSize = 0;
        if (!reader.read(magic, sizeof magic) || !reader.read(&blockSize, sizeof blockSize)) {
            continue;
        }
        reader.readGameBlock(target.data());
        reader.readBlock(target.data(), 1 + blockSize % target.size());
        reader.readBlock(target.data(), 448);
        reader.rewind();
        reader.read(magic, 3);
    }
    std::remove(scratchPath().c_str());
    return 0;
}
