// Build-time generator of the built-in equipment catalogue from the data files in data/equipment.
//
// Usage: equipgen --keys <game_texts_*.tsv ...> --out-table <file.cpp> --out-sources <file.cpp>
//                 --catalogue <*.eqd ...>
//
// The text key files, taken in name order, give the text slots: line i of the concatenation is
// slot i, "KEY<TAB>TEXT". Every catalogue file declares the stretch of rows it holds; together the
// files must tile rows 0..2099 exactly. Any error stops the build with "file:line: message".

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRows = 2100;

// The value columns of a row, in the order of the data files and of the record.
enum Field {
    EQUIP1, EQUIP2, FLAG0, FLAG1, FLAG2, FLAG3, FLAG4, FLAG5, FLAG6, FLAG7,
    AT, AP, AA, DF, ARTY_RNG, EARLY_RNG, SAM_RNG, NUKE, VOL, WEIGHT, SHELL_W, ARMOR,
    kFieldCount
};

struct FieldSpec {
    const char* name;
    std::int64_t max;
};

// Largest value a field may hold: the silhouette and image numbers index name tables, flag bytes
// are bytes, everything else is a non-negative 32-bit value.
constexpr std::int64_t kInt32Max = 2147483647;
constexpr std::array<FieldSpec, kFieldCount> kFields = {{
    {"EQUIP1", 278}, {"EQUIP2", 386},
    {"FLAG0", 255}, {"FLAG1", 255}, {"FLAG2", 255}, {"FLAG3", 255},
    {"FLAG4", 255}, {"FLAG5", 255}, {"FLAG6", 255}, {"FLAG7", 255},
    {"AT", kInt32Max}, {"AP", kInt32Max}, {"AA", kInt32Max}, {"DF", kInt32Max},
    {"ARTY_RNG", kInt32Max}, {"EARLY_RNG", kInt32Max}, {"SAM_RNG", kInt32Max},
    {"NUKE", kInt32Max}, {"VOL", kInt32Max}, {"WEIGHT", kInt32Max},
    {"SHELL_W", kInt32Max}, {"ARMOR", kInt32Max},
}};

struct Row {
    bool listed = false;
    std::string nameKey;    // empty: no text
    std::string groupKey;
    std::uint32_t nameSlot = 0;
    std::uint32_t groupSlot = 0;
    std::array<std::int64_t, kFieldCount> values{};
    std::uint32_t chosenMask = 0;  // bit f set: field f is chosen, not stated
    std::string englishName;
    std::string where;  // file:line, for messages
};

struct Stretch {
    int first;
    int last;
    std::string file;
};

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw Failure{where + ": " + message};
}

bool validKeySyntax(const std::string& key) {
    if (key.empty() || key.size() > 100 || !(key[0] >= 'A' && key[0] <= 'Z')) {
        return false;
    }
    return std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                return false;  // no control characters in a name
            }
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xc0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::optional<std::int64_t> parseNumber(const std::string& token) {
    if (token.empty() || token.size() > 12) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Splits a line into whitespace-separated tokens; the last column may be a quoted text with \" and
// \\ escapes. Returns false on an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::optional<std::string>& quoted) {
    tokens.clear();
    quoted.reset();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::string text;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                }
                text += line[i++];
            }
            if (i >= line.size()) {
                return false;
            }
            ++i;
            // Nothing but blanks may follow the quoted text.
            while (i < line.size()) {
                if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                    return false;
                }
                ++i;
            }
            quoted = text;
            return true;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        tokens.push_back(line.substr(start, i - start));
    }
    return true;
}

struct KeyTable {
    std::unordered_map<std::string, std::uint32_t> slots;
};

KeyTable readKeys(std::vector<std::string> files) {
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    KeyTable table;
    std::uint32_t slot = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fail(file, "cannot open the text key file");
        }
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            const auto tab = line.find('\t');
            const std::string key = line.substr(0, tab);
            const std::string where = file + ":" + std::to_string(lineNo);
            if (!validKeySyntax(key)) {
                fail(where, "bad text key '" + key + "'");
            }
            if (!table.slots.emplace(key, slot).second) {
                fail(where, "text key '" + key + "' occurs twice");
            }
            ++slot;
        }
    }
    return table;
}

std::uint32_t chosenMaskFrom(const std::string& token, const std::string& where) {
    if (token == "given") {
        return 0;
    }
    const std::string prefix = "chosen:";
    if (token.rfind(prefix, 0) != 0 || token.size() == prefix.size()) {
        fail(where, "source column must be 'given' or 'chosen:FIELD,...', not '" + token + "'");
    }
    std::uint32_t mask = 0;
    std::stringstream list(token.substr(prefix.size()));
    std::string name;
    while (std::getline(list, name, ',')) {
        bool found = false;
        for (int f = 0; f < kFieldCount; ++f) {
            if (name == kFields[static_cast<std::size_t>(f)].name) {
                mask |= 1u << f;
                found = true;
            }
        }
        if (name == "FLAGS") {  // every flag byte
            for (int f = FLAG0; f <= FLAG7; ++f) {
                mask |= 1u << f;
            }
            found = true;
        }
        if (!found) {
            fail(where, "unknown field '" + name + "' in the source column");
        }
    }
    return mask;
}

std::uint32_t slotOf(const KeyTable& keys, const std::string& key, const std::string& where) {
    if (!validKeySyntax(key)) {
        fail(where, "bad text key syntax '" + key + "'");
    }
    const auto it = keys.slots.find(key);
    if (it == keys.slots.end()) {
        fail(where, "unknown text key '" + key + "'");
    }
    if (it->second == 0) {
        fail(where, "text key '" + key + "' is slot 0, which stands for no text");
    }
    return it->second;
}

// One catalogue file: "@rows FIRST LAST" (optionally followed by "incomplete") before any row, then
// one line per row:
//   ROW NAME_KEY GROUP_KEY EQUIP1 EQUIP2 F0:F1:F2:F3:F4:F5:F6:F7 AT AP AA DF ARTY_RNG EARLY_RNG
//   SAM_RNG NUKE VOL WEIGHT SHELL_W ARMOR SOURCE "English name"
void readCatalogueFile(const std::string& file, const KeyTable& keys, std::vector<Row>& rows,
                       std::vector<Stretch>& stretches) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(file, "cannot open the catalogue file");
    }
    std::string line;
    int lineNo = 0;
    int first = -1;
    int last = -1;
    bool complete = true;
    int previous = -1;
    std::vector<std::string> tokens;
    std::optional<std::string> quoted;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = file + ":" + std::to_string(lineNo);
        const auto firstChar = line.find_first_not_of(" \t\r");
        if (firstChar == std::string::npos || line[firstChar] == '#') {
            continue;
        }
        if (!tokenize(line, tokens, quoted)) {
            fail(where, "unterminated or misplaced quoted name");
        }
        if (!tokens.empty() && tokens[0] == "@rows") {
            if (first >= 0) {
                fail(where, "second @rows line");
            }
            if (tokens.size() < 3 || tokens.size() > 4 || quoted) {
                fail(where, "expected '@rows FIRST LAST [incomplete]'");
            }
            const auto a = parseNumber(tokens[1]);
            const auto b = parseNumber(tokens[2]);
            if (!a || !b || *a > *b || *b >= kRows) {
                fail(where, "bad row stretch");
            }
            if (tokens.size() == 4) {
                if (tokens[3] != "incomplete") {
                    fail(where, "expected 'incomplete' after the row stretch");
                }
                complete = false;
            }
            first = static_cast<int>(*a);
            last = static_cast<int>(*b);
            continue;
        }
        if (first < 0) {
            fail(where, "row before the @rows line");
        }
        constexpr std::size_t kTokens = 3 + 2 + 1 + 12 + 1;  // row and keys, EQUIP1/2, flags, AT..ARMOR, source
        if (tokens.size() != kTokens || !quoted) {
            fail(where, "expected " + std::to_string(kTokens) + " columns and a quoted name, found " +
                            std::to_string(tokens.size()) + (quoted ? " and a name" : " and no name"));
        }
        const auto rowNumber = parseNumber(tokens[0]);
        if (!rowNumber || *rowNumber < first || *rowNumber > last) {
            fail(where, "row '" + tokens[0] + "' is outside this file's stretch " + std::to_string(first) +
                            ".." + std::to_string(last));
        }
        const int index = static_cast<int>(*rowNumber);
        if (index <= previous) {
            fail(where, "row " + tokens[0] + " is not after row " + std::to_string(previous));
        }
        if (complete && index != previous + 1 && !(previous < 0 && index == first)) {
            fail(where, "row " + std::to_string(previous < 0 ? first : previous + 1) + " is missing");
        }
        previous = index;
        Row& row = rows[static_cast<std::size_t>(index)];
        row.listed = true;
        row.where = where;
        row.englishName = *quoted;

        const std::string& nameKey = tokens[1];
        const std::string& groupKey = tokens[2];
        if ((nameKey == "-") != (groupKey == "-")) {
            fail(where, "a row has both text keys or neither");
        }
        if (nameKey != "-") {
            row.nameKey = nameKey;
            row.groupKey = groupKey;
            row.nameSlot = slotOf(keys, nameKey, where);
            row.groupSlot = slotOf(keys, groupKey, where);
            if (row.englishName.empty()) {
                fail(where, "a row with a name key needs its English name");
            }
        } else if (!row.englishName.empty()) {
            fail(where, "a row without text keys has no name");
        }
        if (!validUtf8(row.englishName)) {
            fail(where, "the name is not valid UTF-8 text");
        }

        std::size_t t = 3;
        for (int f = EQUIP1; f <= EQUIP2; ++f) {
            const auto v = parseNumber(tokens[t++]);
            if (!v || *v > kFields[static_cast<std::size_t>(f)].max) {
                fail(where, std::string(kFields[static_cast<std::size_t>(f)].name) + " must be 0.." +
                                std::to_string(kFields[static_cast<std::size_t>(f)].max));
            }
            row.values[static_cast<std::size_t>(f)] = *v;
        }
        {
            std::stringstream bytes(tokens[t++]);
            std::string part;
            int f = FLAG0;
            while (std::getline(bytes, part, ':')) {
                const auto v = parseNumber(part);
                if (f > FLAG7 || !v || *v > 255) {
                    fail(where, "flags must be eight bytes 0..255 joined by ':'");
                }
                row.values[static_cast<std::size_t>(f++)] = *v;
            }
            if (f != FLAG7 + 1) {
                fail(where, "flags must be eight bytes 0..255 joined by ':'");
            }
        }
        for (int f = AT; f <= ARMOR; ++f) {
            const auto v = parseNumber(tokens[t++]);
            if (!v || *v > kFields[static_cast<std::size_t>(f)].max) {
                fail(where, std::string(kFields[static_cast<std::size_t>(f)].name) + " must be a number 0.." +
                                std::to_string(kFields[static_cast<std::size_t>(f)].max));
            }
            row.values[static_cast<std::size_t>(f)] = *v;
        }
        row.chosenMask = chosenMaskFrom(tokens[t++], where);
    }
    if (first < 0) {
        fail(file, "no @rows line");
    }
    if (complete && previous != last) {
        fail(file + ":" + std::to_string(lineNo), "rows " + std::to_string(previous + 1) + ".." +
                                                      std::to_string(last) + " are missing");
    }
    stretches.push_back({first, last, file});
}

void checkStretches(std::vector<Stretch> stretches) {
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.first < b.first; });
    int next = 0;
    for (const auto& s : stretches) {
        if (s.first > next) {
            fail(s.file, "no file holds rows " + std::to_string(next) + ".." + std::to_string(s.first - 1));
        }
        if (s.first < next) {
            fail(s.file, "row " + std::to_string(s.first) + " is held by another file too");
        }
        next = s.last + 1;
    }
    if (next != kRows) {
        fail("data/equipment", "no file holds rows " + std::to_string(next) + ".." + std::to_string(kRows - 1));
    }
}

std::string cString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view(" -()/.,+&'!:;_#*=<>[]{}%$@^~|`").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);  // octal: never swallows the next digit
            out += buffer;
        }
    }
    return out + "\"";
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            fail(path, "cannot write the generated file");
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        fail(path, "cannot write the generated file: " + error.message());
    }
}

std::string tableSource(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "// Generated by equipgen from data/equipment; do not edit.\n"
           "#include \"equipment/equipment_record.h\"\n\n"
           "// Constant-initialized, so the catalogue is complete before any start-up code runs.\n"
           "constinit const EquipmentRecord defaultEquipmentTable[kDefaultEquipmentTableSize] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const auto& v = r.values;
        std::uint32_t word1 = 0;
        std::uint32_t word2 = 0;
        for (int b = 0; b < 4; ++b) {
            word1 |= static_cast<std::uint32_t>(v[static_cast<std::size_t>(FLAG0 + b)]) << (8 * b);
            word2 |= static_cast<std::uint32_t>(v[static_cast<std::size_t>(FLAG4 + b)]) << (8 * b);
        }
        char flags[40];
        std::snprintf(flags, sizeof flags, "0x%08xu, 0x%08xu", word1, word2);
        out << "    {" << r.nameSlot << "u, " << r.groupSlot << "u, " << v[EQUIP1] << ", " << v[EQUIP2] << ", "
            << flags;
        for (int f = AT; f <= ARMOR; ++f) {
            out << ", " << v[static_cast<std::size_t>(f)];
        }
        out << ", {}, {}, 0, 0, 0},  // " << i;
        if (!r.nameKey.empty()) {
            out << ' ' << r.nameKey;
        }
        out << '\n';
    }
    out << "};\n";
    return out.str();
}

std::string sourcesSource(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "// Generated by equipgen from data/equipment; do not edit.\n"
           "#include \"equipment/default_equipment_catalogue.h\"\n\n"
           "constinit const DefaultEquipmentRowSource defaultEquipmentRowSources[kDefaultEquipmentTableSize] = {\n";
    for (const Row& r : rows) {
        out << "    {" << cString(r.nameKey) << ", " << cString(r.groupKey) << ", " << cString(r.englishName)
            << ", 0x" << std::hex << r.chosenMask << std::dec << "u, " << (r.listed ? "true" : "false") << "},\n";
    }
    out << "};\n";
    return out.str();
}

int run(int argc, char** argv) {
    std::vector<std::string> keyFiles;
    std::vector<std::string> catalogueFiles;
    std::string outTable;
    std::string outSources;
    std::vector<std::string>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keys") {
            list = &keyFiles;
        } else if (arg == "--catalogue") {
            list = &catalogueFiles;
        } else if (arg == "--out-table" && i + 1 < argc) {
            outTable = argv[++i];
            list = nullptr;
        } else if (arg == "--out-sources" && i + 1 < argc) {
            outSources = argv[++i];
            list = nullptr;
        } else if (list != nullptr) {
            list->push_back(arg);
        } else {
            std::cerr << "equipgen: unexpected argument '" << arg << "'\n";
            return 2;
        }
    }
    if (keyFiles.empty() || catalogueFiles.empty() || outTable.empty() || outSources.empty()) {
        std::cerr << "usage: equipgen --keys FILE... --out-table FILE --out-sources FILE --catalogue FILE...\n";
        return 2;
    }
    const KeyTable keys = readKeys(keyFiles);
    std::sort(catalogueFiles.begin(), catalogueFiles.end());
    std::vector<Row> rows(kRows);
    std::vector<Stretch> stretches;
    for (const auto& file : catalogueFiles) {
        readCatalogueFile(file, keys, rows, stretches);
    }
    checkStretches(stretches);
    writeFile(outTable, tableSource(rows));
    writeFile(outSources, sourcesSource(rows));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const Failure& failure) {
        std::cerr << failure.message << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "equipgen: " << error.what() << '\n';
        return 1;
    }
}
