// Build-time generator of the text table: reads the key/text lists and writes the C++ tables.
//
//   textgen <output-folder> <list.tsv>...
//
// Each list line is KEY<TAB>TEXT; the lists are read in the order given, and line order is slot
// order. TEXT is UTF-8 with the escapes \r \n \t \\ and becomes Windows-1252 bytes in the table.
// Any fault stops the build with file:line and what is wrong.
#include "base/text_conversion.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These must agree with source/text/game_text.h; the generated files include it and check.
constexpr std::size_t kSlotCount = 10000;
constexpr std::size_t kKeyedCount = 6914;
constexpr std::size_t kMaxTextBytes = 254;
constexpr std::size_t kMaxKeyLength = 53;
constexpr std::size_t kMaxErrors = 50;

struct Entry {
    std::string key;
    std::string utf8;   // unescaped
    std::string ansi;   // Windows-1252
    std::string file;
    std::size_t line = 0;
};

struct Reader {
    std::vector<Entry> entries;
    std::vector<std::string> errors;

    void fail(const std::string& file, std::size_t line, const std::string& what)
    {
        if (errors.size() < kMaxErrors)
            errors.push_back(file + ":" + std::to_string(line) + ": " + what);
    }
};

bool isKeyChar(char ch)
{
    // Upper-case words, digits and "_"; equipment keys keep one lower-case vowel where the
    // name has an accented letter.
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == 'a' ||
           ch == 'e' || ch == 'i' || ch == 'o' || ch == 'u';
}

bool unescape(const std::string& raw, std::string& out, std::string& why)
{
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        if (ch == '\t') {
            why = "tab inside the text (write \\t)";
            return false;
        }
        if (ch == '\r') {
            why = "carriage return inside the line (write \\r; the lists end lines with LF only)";
            return false;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (i + 1 >= raw.size()) {
            why = "backslash at the end of the text (write \\\\)";
            return false;
        }
        switch (raw[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default:
            why = std::string("unknown escape \\") + raw[i] + " (only \\r \\n \\t \\\\)";
            return false;
        }
    }
    return true;
}

void readList(Reader& reader, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reader.fail(path, 0, "cannot open the file");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    if (content.empty())
        return;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            reader.fail(path, lineNumber, "no tab between key and text");
            continue;
        }
        Entry entry;
        entry.file = path;
        entry.line = lineNumber;
        entry.key = line.substr(0, tab);
        if (entry.key.empty() || entry.key.size() > kMaxKeyLength) {
            reader.fail(path, lineNumber, "key must have 1 to 53 characters");
            continue;
        }
        if (!std::all_of(entry.key.begin(), entry.key.end(), isKeyChar) ||
            (entry.key[0] >= '0' && entry.key[0] <= '9')) {
            reader.fail(path, lineNumber,
                        "key '" + entry.key + "' holds characters other than A-Z, 0-9, _ and a "
                        "lower-case vowel, or starts with a digit");
            continue;
        }
        std::string why;
        if (!unescape(line.substr(tab + 1), entry.utf8, why)) {
            reader.fail(path, lineNumber, entry.key + ": " + why);
            continue;
        }
        if (!isValidUtf8(entry.utf8)) {
            reader.fail(path, lineNumber, entry.key + ": text is not valid UTF-8");
            continue;
        }
        if (!tryUtf8ToAnsi(entry.utf8, entry.ansi)) {
            reader.fail(path, lineNumber, entry.key + ": text holds a character Windows-1252 lacks");
            continue;
        }
        if (entry.ansi.size() > kMaxTextBytes) {
            reader.fail(path, lineNumber,
                        entry.key + ": text has " + std::to_string(entry.ansi.size()) +
                            " bytes in Windows-1252, at most 254 fit a slot");
            continue;
        }
        reader.entries.push_back(std::move(entry));
    }
}

// A C++ string literal of raw bytes; anything outside printable ASCII is a three-digit octal
// escape, which no following character can extend.
std::string literal(const std::string& bytes)
{
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    out += '"';
    return out;
}

// Writes a file only when its content changes, so an unchanged list rebuilds nothing.
bool writeIfChanged(const std::string& path, const std::string& content)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == content)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

const char* kBanner = "// Generated by tools/textgen from data/text/game_texts_*.tsv. Do not edit.\n";

std::string keysHeader(const std::vector<Entry>& entries)
{
    std::string out = kBanner;
    out += "// One named pointer per text slot, bearing the slot's key; each designates its slot for\n"
           "// the whole run, so a replaced text shows through every copy of the pointer.\n"
           "#pragma once\n\n";
    for (const Entry& e : entries)
        out += "extern const char* const " + e.key + ";\n";
    return out;
}

std::string tableSource(const std::vector<Entry>& entries)
{
    std::string out = kBanner;
    out += "// The built-in texts (Windows-1252 bytes until the start-up conversion) and their keys.\n"
           "#include \"text/game_text.h\"\n\n"
           "char GameTextTable[kGameTextSlotCount][kGameTextSlotSize] = {\n";
    for (const Entry& e : entries)
        out += "    " + literal(e.ansi) + ",\n";
    out += "};\n\nconst char GameTextKeys[kGameTextSlotCount][kGameTextKeySize] = {\n";
    for (const Entry& e : entries)
        out += "    " + literal(e.key) + ",\n";
    out += "};\n";
    return out;
}

std::string pointersSource(const std::vector<Entry>& entries)
{
    std::string out = kBanner;
    out += "// Constant-initialized, so tables of other files may copy them during static initialization.\n"
           "#include \"text/game_text.h\"\n\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += "constinit const char* const " + entries[i].key + " = GameTextTable[" +
               std::to_string(i) + "];\n";
    return out;
}

std::string defaultsSource(const std::vector<Entry>& entries)
{
    std::string out = kBanner;
    out += "// The built-in texts in UTF-8, to restore them, and the slots in key order, to find a key.\n"
           "#include \"text/game_text.h\"\n\n"
           "#include <cstdint>\n\n"
           "extern const char* const GameTextBuiltIn[kGameTextKeyedCount];\n"
           "extern const std::uint16_t GameTextSlotsByKey[kGameTextKeyedCount];\n\n"
           "const char* const GameTextBuiltIn[kGameTextKeyedCount] = {\n";
    for (const Entry& e : entries)
        out += "    " + literal(e.utf8) + ",\n";
    out += "};\n\n";

    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Byte order, as strcmp compares at run time.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return entries[a].key < entries[b].key; });
    out += "const std::uint16_t GameTextSlotsByKey[kGameTextKeyedCount] = {\n";
    for (std::size_t i = 0; i < order.size(); ++i)
        out += (i % 16 == 0 ? "    " : " ") + std::to_string(order[i]) + "," +
               (i % 16 == 15 || i + 1 == order.size() ? "\n" : "");
    out += "};\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: textgen <output-folder> <list.tsv>...\n";
        return 2;
    }
    const std::string outDir = argv[1];
    Reader reader;
    for (int i = 2; i < argc; ++i)
        readList(reader, argv[i]);

    if (reader.errors.empty()) {
        if (reader.entries.size() != kKeyedCount) {
            reader.errors.push_back("the lists hold " + std::to_string(reader.entries.size()) +
                                    " keys; the table has exactly " + std::to_string(kKeyedCount));
        }
        // Keys compare case-sensitively: STR_STURMGESCHUTZ_III42 and STR_STURMGESCHuTZ_III42
        // are two keys.
        std::set<std::string> seen;
        for (const Entry& e : reader.entries) {
            if (!seen.insert(e.key).second)
                reader.fail(e.file, e.line, "key '" + e.key + "' appears a second time");
        }
    }
    static_assert(kKeyedCount < kSlotCount);
    if (!reader.errors.empty()) {
        for (const std::string& e : reader.errors)
            std::cerr << e << "\n";
        std::cerr << "textgen: the text lists are faulty, no table written\n";
        return 1;
    }

    const bool ok = writeIfChanged(outDir + "/text/game_text_keys.h", keysHeader(reader.entries)) &&
                    writeIfChanged(outDir + "/game_text_table.cpp", tableSource(reader.entries)) &&
                    writeIfChanged(outDir + "/game_text_pointers.cpp", pointersSource(reader.entries)) &&
                    writeIfChanged(outDir + "/game_text_defaults.cpp", defaultsSource(reader.entries));
    return ok ? 0 : 1;
}
