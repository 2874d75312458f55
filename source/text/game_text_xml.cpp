// Reading GameText.xml: texts in slot order, and menus built from its "menus" element.
#include "text/game_text_xml.h"

#include "base/xml_helpers.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "text/game_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The parse options of every language file. Without parse_wconv_attribute and parse_eol the
// parser keeps raw CR, LF and tabs in attribute values: texts written into report files end their
// lines with CR LF, and the file written for translators carries them as they are.
constexpr unsigned kLanguageParseOptions = pugi::parse_cdata | pugi::parse_escapes;

// The file as the last notice described it, so a broken file is announced once and not again at
// every menu switch.
struct FileStamp {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp lastReportedFile;

void logStart(const std::string& line)
{
    gameHost().logLine(kStartLogCategory, cutUtf8(line, kGameTextMaxBytes));
}

const char* parseErrorText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_no_document_element: return "No elements found";
    case pugi::status_unrecognized_tag: return "Invalid tag found";
    case pugi::status_bad_start_element: return "Missing start tag name";
    case pugi::status_bad_end_element: return "Missing end tag name";
    case pugi::status_end_element_mismatch: return "Unmatched end tag";
    case pugi::status_bad_attribute: return "Unmatched quote";
    case pugi::status_out_of_memory: return "Out of memory";
    default: return "Unexpected token found";
    }
}

std::string captionOf(pugi::xml_node element)
{
    // A missing caption is an empty one.
    const char* caption = getStringAttribute(element, "s", "");
    return cutUtf8(caption, kMenuCaptionLimit);
}

// Appends the entries of `element` to `entries`. `depth` is the depth of the list being filled
// (1 for the bar's popups); `budget` counts down the entries one menu may still take.
void fillMenuEntries(pugi::xml_node element, std::vector<MenuEntry>& entries, int depth, int& budget,
                     std::string_view menuName)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (budget <= 0) {
            // Said once per menu, however deep the cut falls.
            if (budget == 0)
                logStart("Language menu cut short : " + std::string(menuName));
            budget = -1;
            return;
        }
        --budget;
        MenuEntry entry;
        // Popups come from the element name alone, upper case as written; the flags of a file
        // never make one.
        if (std::string_view(child.name()) == "MENU") {
            if (depth > kMenuDepthLimit) {
                logStart("Language menu nested too deep : " + std::string(menuName));
                continue;
            }
            entry.kind = MenuEntry::Kind::popup;
            entry.text = captionOf(child);
            fillMenuEntries(child, entry.children, depth + 1, budget, menuName);
        } else {
            const std::int32_t flags = getIntAttribute(child, "t", 0);
            // Of the item flags only the separator is honoured: the others (owner drawing,
            // bitmaps, breaks, popups by handle) would take numbers from the file as handles.
            if ((flags & kMenuSeparatorFlag) != 0) {
                entry.kind = MenuEntry::Kind::separator;
            } else {
                entry.kind = MenuEntry::Kind::command;
                entry.id = getIntAttribute(child, "id", 0);
                entry.text = captionOf(child);
            }
        }
        entries.push_back(std::move(entry));
    }
}

bool sameFileAsReported(const FileStamp& stamp)
{
    return stamp == lastReportedFile;
}

}  // namespace

std::string withoutControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            out += c;
    }
    return out;
}

LanguageFileStatus loadLanguageDocument(const std::string& path, std::string_view rootName, pugi::xml_document& document,
                                        pugi::xml_node& root, std::string& problem)
{
    document.reset();
    root = pugi::xml_node();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return LanguageFileStatus::absent;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        problem = "Error: File not found";
        return LanguageFileStatus::malformed;
    }
    if (size > kLanguageFileLimit) {
        problem = "Error: File too large";
        return LanguageFileStatus::malformed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "Error: File cannot be read";
        return LanguageFileStatus::malformed;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.empty()) {
        problem = "Error: No XML data";
        return LanguageFileStatus::malformed;
    }
    // No DTD is read and no entity beyond the five predefined ones is expanded.
    const pugi::xml_parse_result result =
        document.load_buffer(content.data(), content.size(), kLanguageParseOptions, pugi::encoding_auto);
    if (!result) {
        int line = 0;
        int column = 0;
        lineAndColumn(content, result.offset, line, column);
        problem = std::string("Error: ") + parseErrorText(result.status) + " at line " + std::to_string(line) +
                  ", column " + std::to_string(column);
        document.reset();
        return LanguageFileStatus::malformed;
    }
    root = childElement(document, rootName);
    if (!root) {
        problem = "First Tag should be '" + std::string(rootName) + "'";
        document.reset();
        return LanguageFileStatus::malformed;
    }
    return LanguageFileStatus::loaded;
}

void reportBrokenLanguageFile(const std::string& path, const std::string& problem)
{
    logStart("XML Parsing error inside file '" + withoutControlCharacters(path) + "' : " + problem);
    FileStamp stamp;
    stamp.path = path;
    std::error_code error;
    stamp.size = std::filesystem::file_size(path, error);
    stamp.changed = std::filesystem::last_write_time(path, error);
    if (sameFileAsReported(stamp))
        return;
    lastReportedFile = stamp;
    gameHost().showAlert("XML Parsing error", "XML Parsing error inside file|'" + withoutControlCharacters(path) + "'.|" +
                                                  problem + ".|The built-in texts and menus stay in use.");
}

namespace {

// The text file's document; a malformed one is reported (once per file state).
LanguageFileStatus loadGameTextDocument(const std::string& path, pugi::xml_document& document, pugi::xml_node& root)
{
    std::string problem;
    const LanguageFileStatus status = loadLanguageDocument(path, "ZRVN", document, root, problem);
    if (status == LanguageFileStatus::malformed)
        reportBrokenLanguageFile(path, problem);
    return status;
}

}  // namespace

LanguageFileStatus readGameTextXml(const std::string& path)
{
    pugi::xml_document document;
    pugi::xml_node root;
    const LanguageFileStatus status = loadGameTextDocument(path, document, root);
    if (status != LanguageFileStatus::loaded)
        return status;
    const pugi::xml_node strings = childElement(root, "strings");
    int slot = 0;
    for (pugi::xml_node node = strings.first_child(); node && slot < kGameTextSlotCount; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string expected = "s_" + std::to_string(slot);
        if (expected != node.name()) {
            logStart("Language node not fouund : " + expected);
            break;
        }
        // The keys end with the first empty one; the pool behind it belongs to the units database.
        if (GameTextKeys[slot][0] == '\0') {
            logStart("Language node past the last text : " + expected);
            break;
        }
        const pugi::xml_attribute key = findAttribute(node, "t");
        if (!key || std::string_view(key.value()) != GameTextKeys[slot]) {
            logStart("Language node different t)ext : " + expected + ",'" + GameTextKeys[slot] + "','" +
                     withoutControlCharacters(key ? key.value() : "") + "'");
            break;
        }
        const char* value = getStringAttribute(node, "v", "");
        if (cutUtf8(value, kGameTextMaxBytes) != GameTextTable[slot] && !writeTextSlot(slot, value))
            logStart("Language node text refused : " + expected + "," + GameTextKeys[slot]);
        ++slot;
    }
    return status;
}

bool buildMenuFromXml(pugi::xml_node menus, std::string_view name, MenuDefinition& menu)
{
    const pugi::xml_node found = childWithAttribute(menus, "MENU", "s", name);
    if (!found)
        return false;
    MenuDefinition built;
    const std::string_view canonical = canonicalMenuName(name);
    built.name = canonical.empty() ? std::string(name) : std::string(canonical);
    int budget = kMenuEntryLimit;
    fillMenuEntries(found, built.entries, 1, budget, built.name);
    menu = std::move(built);
    return true;
}

bool loadGameTextMenu(const std::string& path, std::string_view name, MenuDefinition& menu)
{
    pugi::xml_document document;
    pugi::xml_node root;
    const LanguageFileStatus status = loadGameTextDocument(path, document, root);
    if (status != LanguageFileStatus::loaded)
        return false;
    return buildMenuFromXml(childElement(root, "menus"), name, menu);
}
