// Opening and writing the equipment and naval XML files, with failures returned to the caller.
#include "equipment/equipment_xml_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "base/file_names.h"
#include "base/plain_file.h"
#include "base/replacing_file.h"
#include "base/xml_helpers.h"

namespace {

// Builds the message shared by the failures of reading. Failures that have no place in the text,
// such as a missing or oversized file, pass 0 for line and column.
std::string parseFailure(const std::filesystem::path& path, std::string_view what, int line, int column) {
    std::string text = "XML Parsing error inside file '" + path.string() + "'.|";
    text += what;
    text += "|At line " + std::to_string(line) + ", column " + std::to_string(column) + ".";
    return text;
}

// Appends to `content`, so the caller hands in an empty string. On failure `content` may hold part
// of the file and must not be used.
bool readWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    // A failed size query is passed over here, because opening the file below gives the error for
    // a missing file.
    if (!failed && size > kMaxEquipmentXmlFileSize) {
        error = parseFailure(path, "Error: File too large", 0, 0);
        return false;
    }
    PlainFile file;
    if (!file.openForReading(path)) {
        error = parseFailure(path, "Error: File not found", 0, 0);
        return false;
    }
    char piece[65536];
    // The limit is checked again after each piece, since the size query may have failed or the
    // file may have grown. Reading thus stops at most one 64 KB piece past the limit.
    for (std::size_t got; (got = file.readSome(piece, sizeof piece)) > 0;) {
        content.append(piece, got);
        if (content.size() > kMaxEquipmentXmlFileSize) {
            error = parseFailure(path, "Error: File too large", 0, 0);
            return false;
        }
    }
    return true;
}

}  // namespace

// Copies the text in one pass and only adds quotes: <A X=5 Y="6"/> becomes <A X="5" Y="6"/>.
std::string quoteBareAttributeValues(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        // A comment is copied whole, so a "<" or "=" inside it is not taken for a tag. An unclosed
        // comment runs to the end of the text.
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", i + 4);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 3;
            out.append(text, i, stop - i);
            i = stop;
            continue;
        }
        if (text[i] != '<' || text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            out += text[i++];
            continue;
        }
        // Inside a start or end tag up to its '>'.
        char quote = 0;
        while (i < text.size()) {
            const char c = text[i];
            out += c;
            ++i;
            // Inside a quoted value ">" and "=" are plain text, and only the same quote character
            // that opened the value closes it.
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                }
                continue;
            }
            if (c == '>') {
                break;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                continue;
            }
            if (c != '=') {
                continue;
            }
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
                out += text[i++];
            }
            // The quote is left unread here; the next turn of the loop copies it and records it in
            // `quote`.
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                continue;
            }
            out += '"';
            // A slash ends the value only as part of "/>", so X=a/b gives X="a/b" while X=5/>
            // gives X="5"/>. An empty value, as in X=>, becomes X="".
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>' &&
                   text.compare(i, 2, "/>") != 0 && text[i] != '"' && text[i] != '<') {
                out += text[i++];
            }
            out += '"';
        }
    }
    return out;
}

bool loadEquipmentXml(pugi::xml_document& document, const std::filesystem::path& path, std::string_view root,
                      pugi::xml_node& top, std::string& error, bool acceptBareAttributeValues) {
    // Cleared before anything can fail, so no early return leaves the caller with nodes of a
    // former document.
    document.reset();
    top = pugi::xml_node();
    std::string content;
    if (!readWholeFile(path, content, error)) {
        return false;
    }
    if (acceptBareAttributeValues) {
        content = quoteBareAttributeValues(content);
    }
    // The default parse keeps the five predefined entities and character references only; a
    // DOCTYPE is skipped, never expanded.
    const pugi::xml_parse_result result =
        document.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        int line = 0;
        int column = 0;
        // The offset belongs to the parsed text, so it is looked up in `content`, which includes
        // any quotes added above.
        lineAndColumn(content, result.offset, line, column);
        error = parseFailure(path, std::string("Error: ") + result.description(), line, column);
        document.reset();
        return false;
    }
    const pugi::xml_node first = document.document_element();
    // Comparing with the first element refuses a file where the wanted root only follows some
    // other element.
    if (!first || !childElement(document, root) || childElement(document, root) != first) {
        error = parseFailure(path, "Error: First Tag not found", 0, 0) + "|First Tag should be '" +
                std::string(root) + "'.";
        document.reset();
        return false;
    }
    top = first;
    return true;
}

bool writeEquipmentXmlFile(const std::filesystem::path& path, std::string_view content, std::string& error) {
    const std::string name = path.string();
    // Checked before the write, so a refused path leaves the disk untouched.
    if (!isSupportedPathLength(name)) {
        error = "The path '" + name + "' is too long.";
        return false;
    }
    if (!replaceFileContent(path, content.data(), content.size())) {
        error = "Could not write '" + name + "'.";
        return false;
    }
    return true;
}
