// Looking at game files: the magics, the header reading, the probe of a path and the load entry.
#include "files/scenario_loading.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "files/scenario_file_stream.h"
#include "base/utf16_conversion.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// Recognises game files by magic and version and reads their front part through a
// ScenarioFileReader in stored order: header first, then whatever summary the version carries. A
// header in the old form is first read at the current size, only to learn its version, and then
// read again from the start of the file. The probe goes one block further to show that the file
// decodes, and answers with a size class, while the load entry only opens the stream and passes it
// to the global scenarioFile.
struct MagicRow {
    std::string_view magic;
    int sizeClass;
    int unitLayout;
};

// Size class and unit layout agree in every row but one: "ZRVC NM scenario" has class 3 with
// layout 4, "ZRVC M scenario" class 3 with layout 3. No row holds a 0, which leaves 0 free to mean
// an unknown magic in both lookups.
constexpr MagicRow kMagics[] = {
    {"ZRV huge scenario", 2, 2},   {"ZRV scenario", 1, 1},       {"ZRV huge scenario T", 2, 2},
    {"ZRV scenario T", 1, 1},      {"ZRV huge scenario K", 2, 2}, {"ZRV scenario K", 1, 1},
    {"ZRVP H scenario", 2, 2},     {"ZRVP scenario", 1, 1},      {"ZRVP H scenario T", 2, 2},
    {"ZRVP scenario T", 1, 1},     {"ZRVP H scenario K", 2, 2},  {"ZRVP scenario K", 1, 1},
    {"ZRVC NM scenario", 3, 4},    {"ZRVC M scenario", 3, 3},    {"ZRVC H scenario", 2, 2},
    {"ZRVC scenario", 1, 1},       {"ZRVC H scenario T", 2, 2},  {"ZRVC scenario T", 1, 1},
    {"ZRVC H scenario K", 2, 2},   {"ZRVC scenario K", 1, 1},
};

const MagicRow* findMagic(std::string_view magic)
{
    for (const MagicRow& row : kMagics) {
        if (row.magic == magic) {
            return &row;
        }
    }
    return nullptr;
}

// The first three are the program's own; the rest repeat their frames with a palette of fills.
std::array<UnitColorSet, kUnitColorSetCount> defaultUnitColors()
{
    std::array<UnitColorSet, kUnitColorSetCount> colors{};
    colors[0] = {0x00005285, 0x00DE0029, 0x00EFEFEF, 0x00ECECEC};
    colors[1] = {0x00005285, 0x00840000, 0x00FFFF9C, 0x00ECECEC};
    colors[2] = {0x00005285, 0x000000FF, 0x00F7F7F7, 0x00ECECEC};
    constexpr std::int32_t kFills[] = {0x00008000, 0x00808000, 0x00800080, 0x00008080, 0x00404040,
                                       0x000080FF, 0x00FF8000, 0x00408080, 0x00804000, 0x00606060};
    // Set 3 takes kFills[3], 0x00008080, because the index is not shifted by the three fixed sets.
    // Odd sets get 0x00FFFF9C as third value and even ones 0x00F7F7F7; fills repeat after ten
    // sets.
    for (int i = 3; i < kUnitColorSetCount; ++i) {
        colors[i] = {0x00005285, kFills[i % 10], i % 2 == 0 ? 0x00F7F7F7 : 0x00FFFF9C, 0x00ECECEC};
    }
    return colors;
}

void copyText(char* field, std::size_t size, const char* source, std::size_t sourceSize)
{
    copyBoundedText(field, size, boundedText(source, sourceSize));
}

// The 33,100-byte header of the old form, over a new scenario's header.
bool readOldHeader(ScenarioHeader& header, ScenarioFileReader& reader)
{
    // The offsets are the stored layout and must not follow changes to ScenarioHeader. The four
    // texts start at 292 and end at 292 + 4 * 8192 = 33060, where firstPlayer begins; the names at
    // 33064 and 33081 take 17 bytes each.
    std::vector<char> old(kOldHeaderSize);
    if (!reader.rewind() || !reader.read(old.data(), old.size())) {
        return false;
    }
    std::memcpy(header.magic, old.data(), sizeof header.magic);
    copyText(header.name, sizeof header.name, old.data() + 20, 261);
    std::memcpy(&header.version, old.data() + 284, 4);
    std::memcpy(&header.fileType, old.data() + 288, 4);
    char* texts[4] = {header.description, header.outcomesWin, header.outcomesLose, header.outcomesDraw};
    for (int i = 0; i < 4; ++i) {
        // The target is one byte longer than the stored text, leaving room for a terminator after
        // a text that fills all 8192 bytes.
        copyText(texts[i], 8193, old.data() + 292 + i * 8192, 8192);
    }
    std::memcpy(&header.firstPlayer, old.data() + 33060, 4);
    copyText(header.forceName1, sizeof header.forceName1, old.data() + 33064, 17);
    copyText(header.forceName2, sizeof header.forceName2, old.data() + 33081, 17);
    return true;
}

void newScenarioHeader(ScenarioHeader& header)
{
    // The copy below brings only the characters of the magic, so any zero after it comes from this
    // fill, as do the empty description and outcome texts.
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.magic, kCurrentMagic.data(), kCurrentMagic.size());
    copyUtf8Cut(header.name, sizeof header.name, NEW_SCENARIO_STRING);
    header.version = kCurrentFileVersion;
    copyUtf8Cut(header.forceName1, sizeof header.forceName1, forceName(0));
    copyUtf8Cut(header.forceName2, sizeof header.forceName2, forceName(1));
}

bool readSummary(int version, ScenarioSummary& summary, ScenarioFileReader& reader)
{
    // Below version 148 no summary is stored: nothing is consumed, the result is still true, and
    // `summary` keeps what the caller put there.
    if (version >= 149) {
        return reader.readBlock(&summary, sizeof summary);
    }
    if (version == 148) {
        std::array<std::uint8_t, kOldSummarySize> old{};
        if (!reader.readBlock(old.data(), old.size())) {
            return false;
        }
        summary.fromOldSummary(old);
    }
    return true;
}

}  // namespace

bool hasOldHeaderForm(int version)
{
    // Versions 46 and 60 are old form, for example, while 47 to 56 and 63 upwards are not.
    return version < 47 || (version >= 57 && version <= 62);
}

int scenarioMagicSizeClass(std::string_view magic)
{
    const MagicRow* row = findMagic(magic);
    return row != nullptr ? row->sizeClass : 0;
}

int scenarioMagicUnitLayout(std::string_view magic)
{
    const MagicRow* row = findMagic(magic);
    return row != nullptr ? row->unitLayout : 0;
}

std::string_view headerMagic(const ScenarioHeader& header)
{
    const void* end = std::memchr(header.magic, 0, sizeof header.magic);
    return {header.magic, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - header.magic)
                                         : sizeof header.magic};
}

void ScenarioFile::resetHeader()
{
    // The per-unit lookup table of the unit model is rebuilt by the load; nothing is kept here.
    for (AiThresholds& force : aiThresholds) {
        force = {30, 20, 10, 20, 10, 5};
    }
    const auto colors = defaultUnitColors();
    std::copy(colors.begin(), colors.end(), unitColorSets);
    newScenarioHeader(header);
}

void ScenarioFile::titleFromFileName()
{
    const std::string_view file = boundedText(fileName, sizeof fileName);
    // Cuts four characters whatever they are, so "Kursk.sce" gives "Kursk". A shorter file name
    // leaves the title unchanged.
    if (file.size() >= 4) {
        copyBoundedText(header.name, sizeof header.name, file.substr(0, file.size() - 4));
    }
}

int readScenarioHeader(ScenarioFile& file, ScenarioHeader& header, ScenarioSummary& summary, ScenarioFileReader& reader)
{
    bool read = reader.read(&header, sizeof header);
    // Kept in a local because newScenarioHeader() below overwrites the field with the current
    // version.
    const int version = header.version;
    if (read) {
        read = readSummary(version, summary, reader);
    }
    // Reading the summary before this step does no harm: old-form versions all lie below 148, so
    // readSummary() took nothing from the stream. The new header underneath supplies the fields
    // that the old form does not store.
    if (read && hasOldHeaderForm(version)) {
        newScenarioHeader(header);
        read = readOldHeader(header, reader);
    }
    if (!read) {
        return 0;
    }
    // A readable header is not enough: without a known magic the version is dropped, the stream
    // goes back to its start and the header is replaced.
    if (scenarioMagicSizeClass(headerMagic(header)) != 0) {
        return header.version;
    }
    reader.rewind();
    newScenarioHeader(header);
    const std::string_view name = boundedText(file.fileName, sizeof file.fileName);
    if (name.size() >= 4) {
        copyBoundedText(header.name, sizeof header.name, name.substr(0, name.size() - 4));
    }
    return 0;
}

int probeScenarioFile(std::string_view path)
{
    if (path.empty()) {
        return 0;
    }
    ScenarioFileReader reader;
    // Going through u8string makes the path's bytes count as UTF-8 instead of the platform's
    // narrow encoding.
    if (!reader.open(std::filesystem::path(std::u8string(path.begin(), path.end())))) {
        gameHost().logLine("General  :", "Invalid File");
        gameHost().logLine("General  :", path);
        gameHost().logLine("General  :", std::strerror(errno));
        return 0;
    }
    // On the heap because the header's four texts alone take more than 32 KB.
    auto header = std::make_unique<ScenarioHeader>();
    if (!reader.read(header.get(), sizeof *header) || header->version > kCurrentFileVersion) {
        return 0;
    }
    if (hasOldHeaderForm(header->version) && !readOldHeader(*header, reader)) {
        return 0;
    }
    // Taken again because readOldHeader() replaces the version with the one at its own offset, so
    // both limits are tested on the final value. Below 47 only version 46 passes.
    const int version = header->version;
    if (version < kOldestReadableVersion || version > kCurrentFileVersion) {
        return 0;
    }
    std::string magic(headerMagic(*header));
    if (version <= 99) {
        // The branch before version 100 wrote the magics without the C.
        static constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
            {"ZRV huge scenario", "ZRVC H scenario"},     {"ZRV scenario", "ZRVC scenario"},
            {"ZRV huge scenario T", "ZRVC H scenario T"}, {"ZRV scenario T", "ZRVC scenario T"},
            {"ZRV huge scenario K", "ZRVC H scenario K"}, {"ZRV scenario K", "ZRVC scenario K"},
        };
        for (const auto& [from, to] : kRenamed) {
            if (magic == from) {
                magic = to;
                break;
            }
        }
    }
    auto summary = std::make_unique<ScenarioSummary>();
    // Versions before 148 leave the summary untouched, so it needs defined contents first.
    summary->reset();
    std::array<std::uint8_t, kGameBlockSize> block{};
    // The contents are not used. Both reads must succeed in this order, so a file that ends early
    // or whose first block does not decode to kGameBlockSize bytes counts as unreadable.
    if (!readSummary(version, *summary, reader) || !reader.readGameBlock(block.data())) {
        return 0;
    }
    return scenarioMagicSizeClass(magic);
}

bool loadScenarioFile(std::string_view path, int mode)
{
    ScenarioFileReader reader;
    if (!reader.open(std::filesystem::path(std::u8string(path.begin(), path.end())))) {
        return false;  // nothing was read: the open game and its region labels stay as they are
    }
    if (!scenarioFile.read(std::filesystem::path(std::u8string(path.begin(), path.end())), reader, mode))
        return false;
    // Cleared only after a complete load; a failed one leaves the mark as it was.
    gameChangedMark = false;
    return true;
}
