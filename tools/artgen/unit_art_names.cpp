// Reading the picture names from the text lists.
#include "unit_art_names.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "art_canvas.h"

namespace {

// Loads three tab-separated text lists into one shared map on first use and serves picture names
// from it by picture number. Each public list is built on its first call, by asking numberedNames
// for consecutive keys, and the reference handed out stays valid until the program ends. A list
// file that cannot be opened, or a key that is absent, throws ArtError; the name list is then left
// unset, so the next call tries again.
const std::map<std::string, std::string>& texts()
{
    static std::once_flag once;
    static std::map<std::string, std::string> all;
    std::call_once(once, [] {
        // ZARVONNE_ARTGEN_TEXTS names another folder of text lists (the generator's own tests).
        const char* folder = std::getenv("ZARVONNE_ARTGEN_TEXTS");
        const std::string texts = folder != nullptr ? folder : std::string(ZARVONNE_DATA_DIR) + "/text";
        for (const char* list : {"game_texts_0000.tsv", "game_texts_2179.tsv", "game_texts_4787.tsv"}) {
            const std::string path = texts + "/" + list;
            std::ifstream in(path);
            if (!in)
                throw ArtError("missing text list " + path);
            std::string line;
            while (std::getline(in, line)) {
                // Splits at the first tab only, so later tabs stay in the text. A line without a
                // tab is skipped, and emplace keeps the first text of a repeated key.
                const size_t tab = line.find('\t');
                if (tab != std::string::npos)
                    all.emplace(line.substr(0, tab), line.substr(tab + 1));
            }
        }
    });
    return all;
}

std::vector<std::string> numberedNames(const std::string& prefix, int count, int lastNamed)
{
    std::vector<std::string> names;
    for (int n = 0; n < count; ++n) {
        // Numbers past lastNamed reuse its text: with 278 as the last, picture 285 reads
        // ICON_STRING_278.
        const std::string key = prefix + std::to_string(std::min(n, lastNamed));
        const auto it = texts().find(key);
        if (it == texts().end())
            throw ArtError("no text " + key + " for picture " + std::to_string(n));
        names.push_back(it->second);
    }
    return names;
}

}  // namespace

const std::vector<std::string>& equipmentIconNameList()
{
    // Icons 279 and up are spare slots named by the last text.
    static const std::vector<std::string> names = numberedNames("ICON_STRING_", 300, 278);
    return names;
}

const std::vector<std::string>& d3PictureNameList()
{
    static const std::vector<std::string> names = numberedNames("IMAGE_STRING_", 387, 386);
    return names;
}
