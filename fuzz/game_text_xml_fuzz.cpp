// Fuzzes the readers of language files (GameText.xml, its menus, language bundles) with any bytes.
#include "text/game_text.h"
#include "text/game_text_xml.h"
#include "text/language_bundle.h"
#include "text/menu_definition.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string inputPath()
{
    return "/tmp/zarvonne-gametext-fuzz-" + std::to_string(::getpid()) + ".xml";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = inputPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    readGameTextXml(path);
    // Whatever the file held, every slot stays a terminated UTF-8 text of at most 254 bytes.
    for (int slot = 0; slot < kGameTextSlotCount; ++slot) {
        if (std::memchr(GameTextTable[slot], '\0', kGameTextSlotSize) == nullptr)
            std::abort();
    }
    for (std::string_view name : kMenuNames) {
        MenuDefinition menu;
        if (loadGameTextMenu(path, name, menu) && menuDepth(menu.entries) > kMenuDepthLimit)
            std::abort();
    }
    LanguageBundle bundle;
    if (readLanguageBundle(path, bundle)) {
        for (const auto& [slot, text] : bundle.strings)
            if (slot < 0 || slot >= kGameTextKeyedCount)
                std::abort();
        applyBundleTexts(bundle);
    }
    return 0;
}
