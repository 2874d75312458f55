// The preferences file: one table of fields in file order, walked by one reader and one writer.
#include "app/preferences.h"

#include "options/player_options.h"
#include "app/text_log.h"
#include "files/program_folders.h"
#include "base/replacing_file.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "platform/process_affinity.h"
#include "platform/window_placement.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

// Turns the live option variables into a fixed 597-byte record and back. Check values stand among
// the fields: a read compares them all before storing anything, and a write goes ahead only while
// the copies in memory still match. The window placement takes its own path: a read keeps it here,
// storedWindowPlacement hands it out, and a write takes a fresh one from the window or the caller.
// A reset restores defaults and valid check values, so a save can follow.
bool preferencesRead = false;

namespace {

// Our own reference values of the check fields: distinct and never zero, so neither an empty
// nor a foreign file of the right size passes.
constexpr std::int32_t checkReference(int index)
{
    // Index 0 gives 0x5A520101 and index 26 gives 0x5A521B1B.
    return 0x5A52'0000 + (index + 1) * 0x0101;
}

// Filled at start, so a save is accepted even before the first read.
std::array<std::int32_t, kPreferenceChecks> checkValues = [] {
    std::array<std::int32_t, kPreferenceChecks> values{};
    for (int i = 0; i < kPreferenceChecks; ++i)
        values[i] = checkReference(i);
    return values;
}();

platform::WindowPlacement placementRead;
bool placementSound = false;

constexpr std::size_t kFolderField = 261;

enum class Field { Check, Int, Placement, GameOptions, Zero8, Folder };

struct FieldSpec {
    Field kind;
    std::int32_t* value = nullptr;  // Int fields
    int check = 0;                  // Check fields: 0-based number
};

// The table counts from 1, the array from 0: check(27) is compared with checkReference(26).
FieldSpec check(int number) { return {Field::Check, nullptr, number - 1}; }
FieldSpec value(std::int32_t& variable) { return {Field::Int, &variable, 0}; }

// The file's fields in their order; every integer little-endian.
std::vector<FieldSpec> fieldTable()
{
    MapOptions& m = mapOptions;
    ShellPreferences& s = shellPreferences;
    static_assert(sizeof(pictureOptions.textContrast) == 4);
    // The sizes must add up to kPreferencesFileSize: 27 checks and 24 integers take 204 bytes, the
    // folder 261 and the zeros 8, which leaves 124 for the placement and the game options.
    // Swapping two integers would still pass the checks, but load older files into the wrong
    // variables.
    return {check(1), value(m.possession), check(2), value(m.unitIconKind), check(3), value(m.placeNames), check(4),
            {Field::Placement}, check(5), value(m.formationHighlight), check(6), value(m.grid), check(7),
            value(m.movementPaths), check(8), value(m.spareDisplayOption), check(9), value(s.mapViewMode), check(10),
            value(m.supply), check(11), value(m.weather), check(12), value(m.reservedDisplayOption), check(13),
            value(s.backgroundSoundMode), check(14), value(s.soundEffectsMode), check(15), value(m.bases3d),
            check(16), value(m.airfields), check(17), value(m.ports), check(18), value(m.objectives), check(19),
            value(m.unitVisibility), check(20), {Field::GameOptions}, check(21), {Field::Zero8}, check(22),
            value(s.noIntroOption), check(23), value(pictureOptions.textContrast),
            check(24), value(s.simpleRules), check(25), {Field::Folder}, check(26), value(m.battleResults),
            value(m.plannedBattles), value(m.battleTimeStamps), check(27)};
}

std::size_t fieldSize(Field kind)
{
    switch (kind) {
    case Field::Placement: return platform::windowPlacementSize;
    case Field::GameOptions: return sizeof(GameOptions);
    case Field::Zero8: return 8;
    case Field::Folder: return kFolderField;
    default: return 4;
    }
}

std::int32_t readInt(const std::uint8_t* bytes)
{
    // The top byte is widened first, since shifting 0x80 or more by 24 would overflow a signed
    // int. Bytes 01 01 52 5A give 0x5A520101.
    const std::uint32_t v = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(v);
}

void putInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Lowest byte first: -2 goes out as FE FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::string preferencesPath()
{
    return userDataFilePath("zrv.cfg");
}

}  // namespace

std::int32_t* preferenceCheckValues()
{
    return checkValues.data();
}

bool preferencesCheckValuesMatch()
{
    for (int i = 0; i < kPreferenceChecks; ++i)
        if (checkValues[i] != checkReference(i))
            return false;
    return true;
}

bool readPreferencesFile()
{
    // Append mode creates a missing file yet leaves the content of an existing one alone.
    const std::string path = preferencesPath();
    { std::ofstream create(path, std::ios::app | std::ios::binary); }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::array<std::uint8_t, kPreferencesFileSize> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // A newly created or cut-off file stops here; bytes beyond the 597th are not looked at.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        preferencesRead = false;
        return false;
    }
    // The values are checked before any reaches its variable: a foreign file changes nothing.
    std::size_t offset = 0;
    for (const FieldSpec& field : fieldTable()) {
        if (field.kind == Field::Check && readInt(&bytes[offset]) != checkReference(field.check))
            return false;
        offset += fieldSize(field.kind);
    }
    offset = 0;
    for (const FieldSpec& field : fieldTable()) {
        const std::uint8_t* at = &bytes[offset];
        switch (field.kind) {
        case Field::Check: checkValues[field.check] = readInt(at); break;
        case Field::Int: *field.value = readInt(at); break;
        // An unsound placement does not fail the read; it only makes storedWindowPlacement return
        // null.
        case Field::Placement: placementSound = platform::parsePlacement(at, fieldSize(field.kind), placementRead); break;
        case Field::GameOptions:
            // Twenty values fill 80 bytes, while the step to the next field is
            // sizeof(GameOptions), so the two have to agree.
            for (int i = 0; i < 20; ++i)
                gameOptions.option[i] = readInt(at + 4 * i);
            break;
        case Field::Zero8: break;
        case Field::Folder:
            // An unterminated folder ends at 260 characters.
            setActiveScenarioFolder(boundedText(reinterpret_cast<const char*>(at), kFolderField));
            break;
        }
        offset += fieldSize(field.kind);
    }
    preferencesRead = true;
    return preferencesCheckValuesMatch();
}

bool writePreferencesFile()
{
    platform::WindowPlacement placement;
    if (!platform::getWindowPlacement(mainWindow, placement))
        return false;
    return writePreferencesFile(placement);
}

bool writePreferencesFile(const platform::WindowPlacement& placement)
{
    if (!preferencesCheckValuesMatch())
        return false;
    std::vector<std::uint8_t> out;
    out.reserve(kPreferencesFileSize);
    for (const FieldSpec& field : fieldTable()) {
        switch (field.kind) {
        case Field::Check: putInt(out, checkValues[field.check]); break;
        case Field::Int: putInt(out, *field.value); break;
        case Field::Placement: {
            const auto bytes = platform::serializePlacement(placement);
            out.insert(out.end(), bytes.begin(), bytes.end());
            break;
        }
        case Field::GameOptions:
            for (std::int32_t option : gameOptions.option)
                putInt(out, option);
            break;
        case Field::Zero8: out.insert(out.end(), 8, 0); break;
        case Field::Folder: {
            // Zeroed first, so a short folder name is padded and the field keeps its full 261
            // bytes.
            char folder[kFolderField] = {};
            copyBoundedText(folder, sizeof folder, getActiveScenarioFolder());
            out.insert(out.end(), folder, folder + sizeof folder);
            break;
        }
        }
    }
    // The size is tested first, so a table that no longer fits the constant leaves the old file
    // alone.
    return out.size() == kPreferencesFileSize && replaceFileContent(preferencesPath(), out.data(), out.size());
}

void resetPreferences()
{
    // Without this, a changed check value would keep later saves refused.
    for (int i = 0; i < kPreferenceChecks; ++i)
        checkValues[i] = checkReference(i);
    mapOptions = MapOptions{};
    shellPreferences = ShellPreferences{};
    pictureOptions.textContrast = 0;
    // From here storedWindowPlacement gives null until another complete read, though placementRead
    // keeps its content.
    preferencesRead = false;
    placementSound = false;
    setActiveScenarioFolder("");
    resetGameOptions();
    resetPlayerOptions();
}

const platform::WindowPlacement* storedWindowPlacement()
{
    // Points at the variable held here, which a later read can overwrite.
    return preferencesRead && placementSound ? &placementRead : nullptr;
}

void restrictProcessAffinity()
{
    // Leaves before the file is opened, so an earlier affinity.txt stays as it was. startProgram
    // loads the options before this runs.
    if (shellFileOptions.multiCpu)
        return;
    // Opening empties an earlier file; if that fails, the processor mask is not changed either.
    std::FILE* file = std::fopen(userDataFilePath("affinity.txt").c_str(), "w");
    if (file == nullptr)
        return;
    std::uint64_t mask = 0;
    std::string error;
    if (!platform::getProcessAffinity(mask, error)) {
        logCategoryLine(2, error);
    } else if (mask != 1) {
        // Mask 1 is already the first processor alone. A mask of 15, four processors, is recorded
        // and then cut to 1.
        std::fprintf(file, "Starting Affinity : %llu\n", static_cast<unsigned long long>(mask));
        platform::setProcessAffinity(1);
        // Read back instead of assumed, so the line shows the mask really in force.
        if (platform::getProcessAffinity(mask, error))
            std::fprintf(file, "Ending Affinity : %llu\n", static_cast<unsigned long long>(mask));
    }
    std::fclose(file);
}
