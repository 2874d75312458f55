// Writing NewGameText.xml in the exact layout that GameText.xml is read in.
#include "text/new_game_text_xml.h"

#include "base/replacing_file.h"
#include "base/xml_helpers.h"
#include "text/game_text.h"

namespace {

// Two blanks per level, none at the bar and none deeper than three levels.
std::string_view indentation(int depth)
{
    static constexpr std::string_view blanks = "      ";
    if (depth <= 0 || depth > 3)
        return {};
    return blanks.substr(0, static_cast<std::size_t>(depth) * 2);
}

}  // namespace

// Attribute values: control characters are dropped, while line ends and tabs stay as a
// translation needs them.
std::string escapedLanguageText(std::string_view text)
{
    return xmlEscapedText(text, XmlControlCharacters::dropped);
}

void writeMenuXml(std::string& out, std::string_view name, const std::vector<MenuEntry>& entries, int depth)
{
    const std::string_view indent = indentation(depth);
    out += indent;
    out += "<MENU s=\"";
    out += name;
    out += "\">\n";
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::popup:
            writeMenuXml(out, escapedLanguageText(entry.text), entry.children, depth + 1);
            break;
        case MenuEntry::Kind::separator:
            out += indent;
            out += "<I id=\"0\" t=\"2048\" s=\"\" />\n";
            break;
        case MenuEntry::Kind::command:
            out += indent;
            out += "<I id=\"" + std::to_string(entry.id) + "\" t=\"0\" s=\"" + escapedLanguageText(entry.text) + "\" />\n";
            break;
        }
    }
    out += indent;
    out += "</MENU>\n";
}

std::string newGameTextXml(const MenuSource& menus)
{
    std::string out;
    out.reserve(1u << 20);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZRVN>\n<strings>\n";
    for (int slot = 0; slot < kGameTextSlotCount && GameTextKeys[slot][0] != '\0'; ++slot) {
        out += "<s_" + std::to_string(slot) + " t=\"" + GameTextKeys[slot] + "\" v=\"" +
               escapedLanguageText(GameTextTable[slot]) + "\"/>\n";
    }
    out += "</strings>\n<menus>\n";
    for (std::string_view name : kMenuNames) {
        // The bar's name is a resource name, written as it is.
        const MenuDefinition menu = menus ? menus(name) : MenuDefinition{};
        writeMenuXml(out, name, menu.entries, 0);
    }
    out += "</menus>\n</ZRVN>\n";
    return out;
}

bool writeNewGameTextXml(const std::string& path, const MenuSource& menus)
{
    const std::string content = newGameTextXml(menus);
    return replaceFileContent(path, content.data(), content.size());
}
