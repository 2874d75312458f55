// The reference exports of the equipment tables and the scenario's equipment XML files.
#include "equipment/equipment_exports.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "equipment/effective_values.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "equipment/equipment_xml_files.h"
#include "equipment/naval_classes.h"
#include "equipment/units_database_xml.h"
#include "base/file_names.h"
#include "base/xml_helpers.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "text/game_text.h"

namespace {

// Writes the equipment tables out as reference files at startup and as scenario files on request.
// Startup stores the switch and folder kept here, derives the effective values of every record,
// and only then, if the switch is on, writes two XML files and a text dump whose lines are joined
// with "~". Saving a scenario's files takes its own folder and ignores the switch. Startup
// failures go to the log alone, while a scenario save also alerts the player.
bool exportsEnabled = false;
std::filesystem::path exportFolder = ".";

// Each text of a dump line was built in a buffer of 132 bytes, and the line in one of 256.
constexpr std::size_t kDumpTextLimit = 131;
// Both limits leave one byte of the old buffer for the terminating zero.
constexpr std::size_t kDumpLineLimit = 255;

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool languageIsEnglish() {
    return std::string_view(LANGUAGE) == "English";
}

std::string antiArmorTypeText(const EquipmentRecord& r) {
    if (r.AT == 0) {
        return NONE_STRING;
    }
    // Any weapon without the kinetic flag is listed as HEAT.
    std::string text = hasEquipmentFlag(r, EquipmentFlag::KineticAntiArmor) ? KINETIC_STRING : HEAT1_STRING;
    // Only the lowest optics level counts.
    if (hasEquipmentFlag(r, EquipmentFlag::Optics1)) {
        text += TARGETING_1_STRING;
    } else if (hasEquipmentFlag(r, EquipmentFlag::Optics2)) {
        text += TARGETING_2_STRING;
    } else if (hasEquipmentFlag(r, EquipmentFlag::Optics3)) {
        text += TARGETING_3_STRING;
    } else if (hasEquipmentFlag(r, EquipmentFlag::Optics4)) {
        text += TARGETING_4_STRING;
    }
    return cutUtf8(text, kDumpTextLimit);
}

std::string armorText(const EquipmentRecord& r) {
    if (!hasEquipmentFlag(r, EquipmentFlag::Armored)) {
        return NONE_STRING;
    }
    // Widened because the multiplications below could overflow 32 bits.
    const std::int64_t armor = r.ARMOR;
    std::int64_t a = armor;
    std::int64_t b = armor;
    // The first figure is the general one, the second the value against HEAT. ARMOR 100 gives 110
    // and 150 as composite, 120 and 200 as laminate; composite wins if both flags are set.
    if (hasEquipmentFlag(r, EquipmentFlag::CompositeArmor)) {
        a = armor * 11 / 10;
        b = armor * 15 / 10;
    } else if (hasEquipmentFlag(r, EquipmentFlag::LaminateArmor)) {
        a = armor * 12 / 10;
        b = armor * 2;
    }
    // Adds only to the HEAT figure, so plain armor of 100 becomes 100 and 130.
    if (hasEquipmentFlag(r, EquipmentFlag::ReactiveArmor)) {
        b += 30;
    }
    const std::int32_t first = clampToInt32(a);
    const std::int32_t second = clampToInt32(b);
    // Equal figures are printed once, without the HEAT label.
    if (first == second) {
        return std::to_string(first);
    }
    return cutUtf8(formatText("%d, %d %s", first, second, VS_HEAT_STRING), kDumpTextLimit);
}

// Relative cross section bias: 100 for the "no volume" mark 999, else the square root of VOL/24
// in hundredths. A negative volume has no size at all.
std::int32_t rcsb(const EquipmentRecord& r) {
    if (r.VOL == 999) {
        return 100;
    }
    if (r.VOL <= 0) {
        return 0;
    }
    // VOL 24 gives 100, 96 gives 200 and 12 gives 70, the fraction being dropped.
    return static_cast<std::int32_t>(std::sqrt(r.VOL * 0.041666666666666664) * 100.0);
}

std::string notesText(const EquipmentRecord& r) {
    // Other languages get only the range, or nothing when it is 0.
    if (!languageIsEnglish()) {
        return r.ARTY_RNG != 0 ? std::to_string(r.ARTY_RNG) : std::string();
    }
    std::string text;
    // Bit 0 (invalid) and the last three bits of the second word are never listed.
    for (int n = 1; n <= 60; ++n) {
        if (hasEquipmentFlag(r, static_cast<EquipmentFlag>(n))) {
            if (!text.empty()) {
                text += ',';
            }
            text += std::to_string(n);
        }
    }
    if (r.ARTY_RNG != 0) {
        text += formatText(", range=%d, shell weight=%dkg", r.ARTY_RNG, r.SHELL_W);
    }
    if (r.SAM_RNG != 0) {
        text += formatText(", aa range=%d", r.SAM_RNG);
    }
    // The "~" starts a further column after the notes. It is part of this text, so the cut below
    // can remove it when the notes are long.
    if (hasEquipmentFlag(r, EquipmentFlag::Armored)) {
        const std::int32_t size = rcsb(r);
        if (size != 0) {
            text += formatText("~%d", size);
        }
    } else {
        text += "~n/a";
    }
    return cutUtf8(text, kDumpTextLimit);
}

bool writeReferenceFile(const char* fileName, const std::string& content, std::string& error) {
    return writeEquipmentXmlFile(exportFolder / fileName, content, error);
}

// Only logs, so a failed reference export does not interrupt the start.
void logExportFailure(const std::string& error) {
    gameHost().logLine("Start    :", "EQP Reference export failed: " + error);
}

}  // namespace

// The position of each name is its flag's bit number. The dump prints those numbers in the notes
// and explains them from this list, so entries must not be reordered.
const std::array<const char*, 64> characteristicNames = {
    "invalid", "armored", "active defender", "reconnaissance", "static (no movement unless transported)",
    "engineer", "horse movement", "fixed (no movement)", "transport", "slow movement", "motorized movement",
    "helicopter movement", "high altitude anti air capability", "long range", "light naval", "medium naval",
    "heavy naval", "carrier naval", "low altitude aircraft", "high altitude aircraft", "amphibious",
    "naval aircraft", "riverine movement", "high/low altitude anti air capability", "all weather",
    "anti shipping", "fast horse movement", "major fording support", "rail movement", "anti shipping only",
    "slow motorized movement", "fast motorized movement", "composite armor", "laminate armor",
    "nbc protection", "nuclear capability", "kinetic anti-armor", "precision guided weapons",
    "in flight refueling", "lightweight", "airborne movement allowed", "optics1 (enhanced targeting)",
    "optics2 (enhanced targeting)", "optics3 (enhanced targeting)", "optics4 (enhanced targeting)",
    "support (supply)", "command", "smoke", "reactive armor", "police (traffic control)",
    "light transport helicopter", "medium transport helicopter", "heavy transport helicopter", "agile",
    "roadbound", "capable of extended range fire", "standoff weapons", "shock cavalry", "rail repair",
    "infantry", "poor geometry", "fair geometry", "dual purpose missiles", "torpedo",
};

// Sets both values together and writes nothing itself; until it is called, exports are off and the
// folder is the current one.
void setEquipmentReferenceExports(bool enabled, std::filesystem::path documentFolder) {
    exportsEnabled = enabled;
    exportFolder = std::move(documentFolder);
}

bool equipmentReferenceExportsEnabled() {
    return exportsEnabled;
}

const std::filesystem::path& equipmentReferenceExportFolder() {
    return exportFolder;
}

// Reads the effective values, so deriveEffectiveValues must have run for the record. An index
// outside the table gives an empty string.
std::string weaponsDumpEntry(int index) {
    if (index < 0 || index >= kEquipmentTypeCount) {
        return {};
    }
    const EquipmentRecord& r = equipmentTable[index];
    const std::string name = equipmentTextAsUtf8(fixedFieldText(r.NAME));
    // An invalid record becomes a heading: its name alone, after a blank line.
    if (!equipmentRecordIsValid(r)) {
        return "\r\n" + cutUtf8(name, kDumpTextLimit) + "\r\n";
    }
    const std::string line = formatText("%s~%s~%d~%s~%d~%d~%d~%s~%s", name.c_str(),
                                        equipmentTextAsUtf8(fixedFieldText(r.COUNTRY)).c_str(), r.AT,
                                        antiArmorTypeText(r).c_str(), r.effectiveAntiPersonnel, r.AA,
                                        r.effectiveDefense, armorText(r).c_str(), notesText(r).c_str());
    // A line that does not fit is cut, but it keeps its line end so that lines never run together.
    return cutUtf8(line, kDumpLineLimit - 2) + "\r\n";
}

// Goes through the table in index order, so headings stay above their rows. The numbered legend is
// added in English only, since other languages list no flag numbers.
std::string weaponsDumpText() {
    std::string text = EQUIPMENT_TABLE_TITLE;
    text += EQUIPMENT_TABLE_HEADER;
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        text += weaponsDumpEntry(i);
    }
    if (languageIsEnglish()) {
        text += "\r\nNotes\r\n";
        for (int n = 1; n < 64; ++n) {
            text += formatText("%d:%s\r\n", n, characteristicNames[static_cast<std::size_t>(n)]);
        }
        text += "RCSB: Relative Cross Section Bias, a measure of size.";
    }
    return text;
}

void startEquipmentDatabase(bool debugOption, std::filesystem::path documentFolder) {
    // Must come first: the writing step reads the switch and folder set here.
    setEquipmentReferenceExports(debugOption, std::move(documentFolder));
    writeEquipmentReferenceFiles();
}

void writeEquipmentReferenceFiles() {
    // Done before the switch is tested, because the derived values are needed in memory even when
    // no file is written.
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        deriveEffectiveValues(i);
    }
    if (!exportsEnabled) {
        return;
    }
    std::string error;
    // The files are independent: a failure is logged and the next one is still tried.
    if (!writeReferenceFile(kReferenceEquipmentFileName, unitsDatabaseXmlText(), error)) {
        logExportFailure(error);
    }
    std::string naval;
    // The write is skipped when the text cannot be built; either failure leaves its reason in
    // error.
    if (!navalXmlText(naval, error) || !writeReferenceFile(kReferenceNavalFileName, naval, error)) {
        logExportFailure(error);
    }
    if (!writeReferenceFile(kWeaponsDumpFileName, weaponsDumpText(), error)) {
        logExportFailure(error);
    }
}

std::string equipmentExportFileName(std::string_view title, std::string_view extension, bool cutVersion) {
    const std::string base = safeFileName(cutVersion ? titleWithoutVersion(title) : std::string(title));
    // The base name is shortened to make room for the extension, so the extension is never cut. It
    // must not be longer than the limit, or the unsigned subtraction would wrap.
    return cutUtf8(base, kMaxFileNameLength - extension.size()) + std::string(extension);
}

bool saveScenarioEquipmentFiles(const std::filesystem::path& folder, std::string_view title) {
    std::string error;
    // The naval file is tried only after the equipment file succeeds, so a failure can leave the
    // first file written without the second.
    const bool saved = exportUnitsDatabaseXml(folder / equipmentExportFileName(title, ".eqp"), error) &&
                       exportNavalXml(folder / equipmentExportFileName(title, ".nqp"), error);
    if (!saved) {
        gameHost().logLine("Start    :", "EQP " + error);
        gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
        return false;
    }
    gameHost().showAlert(EQUIPMENT_SAVED_TITLE, EQUIPMENT_SAVED_PROMPT);
    return true;
}
