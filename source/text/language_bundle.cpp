// Reading language bundles: strings by slot and menus, from a data-only XML file.
#include "text/language_bundle.h"

#include "base/xml_helpers.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "text/game_text.h"
#include "text/game_text_xml.h"

#include <unordered_set>

namespace {

void logStart(const std::string& line)
{
    gameHost().logLine(kStartLogCategory, cutUtf8(line, kGameTextMaxBytes));
}

// The string id of a slot is the slot number: decimal digits only, no sign, no blanks.
bool parseSlotId(std::string_view text, int& slot)
{
    // Five digits at most keep the value at 99999 or below, so the sum cannot overflow an int;
    // "00042" is accepted and gives 42. On any refusal the caller's slot is left unwritten.
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    slot = value;
    return true;
}

}  // namespace

bool readLanguageBundle(const std::string& path, LanguageBundle& bundle)
{
    pugi::xml_document document;
    pugi::xml_node root;
    std::string problem;
    const LanguageFileStatus status = loadLanguageDocument(path, kBundleRootName, document, root, problem);
    if (status == LanguageFileStatus::absent)
        return false;
    if (status == LanguageFileStatus::malformed || getIntAttribute(root, "version", 0) != kBundleVersion) {
        // No notice: an old library of that name is no fault of the user's.
        logStart("Language library is not a language bundle : " + withoutControlCharacters(path) +
                 (problem.empty() ? std::string() : " : " + problem));
        return false;
    }
    // Filled apart from the caller's bundle and moved over at the end, so the early returns above
    // leave that bundle untouched.
    LanguageBundle loaded;
    loaded.path = path;
    std::unordered_set<int> seen;
    const pugi::xml_node strings = childElement(root, "strings");
    for (pugi::xml_node node = childElement(strings, "s"); node; node = nextElement(node, "s")) {
        int slot = -1;
        // The parser yields no negative number, so only the upper bound needs a test. A bad id
        // skips its own string, not the whole bundle.
        if (!parseSlotId(getStringAttribute(node, "id", ""), slot) || slot >= kGameTextKeyedCount) {
            logStart("Language library string without a text slot : " +
                     withoutControlCharacters(cutUtf8(getStringAttribute(node, "id", ""), 32)));
            continue;
        }
        // Later strings with an id already taken are dropped without a log line.
        if (!seen.insert(slot).second)
            continue;
        loaded.strings.emplace_back(slot, getStringAttribute(node, "v", ""));
    }
    const pugi::xml_node menus = childElement(root, "menus");
    // Menus are stored in the order of kMenuNames, whatever their order in the file.
    for (std::string_view name : kMenuNames) {
        MenuDefinition menu;
        if (buildMenuFromXml(menus, name, menu))
            loaded.menus.push_back(std::move(menu));
    }
    bundle = std::move(loaded);
    return true;
}

int applyBundleTexts(const LanguageBundle& bundle)
{
    int written = 0;
    for (const auto& [slot, text] : bundle.strings) {
        // Indexing GameTextKeys below relies on readLanguageBundle having kept each slot under
        // kGameTextKeyedCount.
        if (writeTextSlot(slot, text))
            ++written;
        else
            logStart("Language library text refused : " + std::string(GameTextKeys[slot]));
    }
    return written;
}

const MenuDefinition* bundleMenu(const LanguageBundle& bundle, std::string_view name)
{
    // The comparison below is exact, so the caller's spelling is first brought to the canonical
    // one.
    const std::string_view canonical = canonicalMenuName(name);
    for (const MenuDefinition& menu : bundle.menus)
        if (menu.name == canonical)
            return &menu;
    return nullptr;
}
