// Writing the whole game into a game file: the item walk and what is stamped around it.
#include "files/scenario_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "equipment/checksums.h"
#include "files/game_file_layout.h"
#include "files/scenario_completeness.h"
#include "files/scenario_file_stream.h"
#include "files/turn_passwords.h"
#include "model/formation_table.h"
#include "model/objective_tracks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace {

// The texts that a file without the UTF-8 marker stores in the ANSI code page. Each is converted
// in place for the write and its original bytes are put back afterwards, so a text the code page
// cannot hold still comes back whole in memory.
class AnsiTextsForWriting {
public:
    explicit AnsiTextsForWriting(ScenarioHeader& header)
    {
        convert(header.description, kDescriptionSize);
        convert(header.outcomesWin, kDescriptionSize);
        convert(header.outcomesLose, kDescriptionSize);
        convert(header.outcomesDraw, kDescriptionSize);
        convert(header.forceName1, sizeof header.forceName1);
        convert(header.forceName2, sizeof header.forceName2);
        for (int i = 0; i < kUnitCount; ++i) {
            convert(unitTable[i].name, kUnitNameSize);
        }
        for (auto& force : formationTable) {
            for (FormationRecord& formation : force) {
                convert(formation.name, sizeof formation.name);
            }
        }
        for (ForceRecord& force : forceNames) {
            convert(force.name, 17);  // stored names hold 16 characters
        }
        for (PlaceRecord& place : placeNames) {
            convert(place.name, 25);
        }
        for (EventRecord& event : eventTable) {
            convert(event.news, sizeof event.news);
        }
    }
    AnsiTextsForWriting(const AnsiTextsForWriting&) = delete;
    AnsiTextsForWriting& operator=(const AnsiTextsForWriting&) = delete;
    ~AnsiTextsForWriting()
    {
        for (const Saved& saved : saved_) {
            std::memcpy(saved.field, originals_.data() + saved.at, saved.size);
        }
    }

private:
    struct Saved {
        char* field;
        std::size_t at;
        std::size_t size;
    };

    void convert(char* field, std::size_t size)
    {
        const std::string_view text = boundedText(field, size);
        if (text.empty()) {
            return;
        }
        saved_.push_back({field, originals_.size(), size});
        originals_.insert(originals_.end(), field, field + size);
        const std::string ansi = utf8ToAnsi(text);
        const std::size_t n = std::min(ansi.size(), size - 1);
        std::memcpy(field, ansi.data(), n);
        std::memset(field + n, 0, size - n);
    }

    std::vector<Saved> saved_;
    std::vector<char> originals_;
};

bool marksUtf8(const ScenarioHeader& header)
{
    const std::string_view description = boundedText(header.description, sizeof header.description);
    return description.find("utf-8") != std::string_view::npos || description.find("UTF-8") != std::string_view::npos;
}

void setMagic(ScenarioHeader& header, std::string_view magic)
{
    std::memset(header.magic, 0, sizeof header.magic);
    std::memcpy(header.magic, magic.data(), magic.size());
}

bool writeField(ScenarioFileWriter& writer, const GameFileField& field, const FileTarget& target,
                std::vector<std::uint8_t>& scratch)
{
    if (field.kind == ItemKind::reportBlocks) {
        for (const auto& list : turnReportLists) {
            for (const TurnReport& report : list) {
                if (!writer.writeBlock(&report, sizeof report)) {
                    return false;
                }
            }
        }
        return true;
    }
    std::span<const std::uint8_t> bytes;
    if (isCurrentForm(target) || field.oldForm == nullptr) {
        bytes = field.memory();
    } else {
        scratch.assign(field.oldForm->size(target), 0);
        field.oldForm->toFile(target, scratch);
        bytes = scratch;
    }
    return field.kind == ItemKind::raw ? writer.write(bytes.data(), bytes.size())
                                       : writer.writeBlock(bytes.data(), bytes.size());
}

bool writeFields(ScenarioFileWriter& writer, const FileTarget& target, bool withGameTail)
{
    std::vector<std::uint8_t> scratch;
    for (const GameFileField& field : gameFileFields()) {
        if (field.part == FilePart::gameTail && !withGameTail) {
            continue;
        }
        if (fieldPresent(field, target) && !writeField(writer, field, target, scratch)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ScenarioFile::write(ScenarioFileWriter& writer, int type, std::string_view target)
{
    const int version = versionOfTarget(target);
    // The older versions are scenarios only: their unit numbering cannot hold a game in progress.
    if (version == 0 || (version != kCurrentFileVersion && type != kFileScenario)) {
        return false;
    }
    return writeInForm(writer, type, targetForVersion(version),
                       version == kCurrentFileVersion ? kCurrentMagic : kOldTargetMagic);
}

bool ScenarioFile::writeInForm(ScenarioFileWriter& writer, int type, const FileTarget& form, std::string_view magic)
{
    const int version = form.version;
    const bool knownType = type == kFileScenario || type == kFileSavedGame || type == kFileTurn;
    const bool withGameTail = type == kFileSavedGame || type == kFileTurn;
    // The header and unit records of the oldest forms, the shorter summary of 148 and the unit
    // colours that a game of 141 keeps after its tail are read but never written.
    const bool writable = version > 62 && version != 148 && !(version == 141 && withGameTail) &&
                          version <= kCurrentFileVersion;
    if (!knownType || !writable || !writer.isOpen() || magic.size() >= sizeof header.magic) {
        return false;
    }
    // A password still held as text (the default, or an older file's) leaves as its derived form.
    if (withGameTail && !deriveClearTurnPasswords(game)) {
        return false;
    }

    const std::uint32_t flags =
        computeScenarioFlagWord(boundedText(header.description, sizeof header.description), eventCombinationAllowed);
    header.fileType = (flags & kCriticalScenarioFlags) != 0 ? 0 : 2;
    compactObjectiveTracks();

    if (type != kFileSavedGame) {
        block.equipmentChecksum = equipmentTableCrc() + navalTableCrc();
    }
    if (withGameTail) {
        stageGameTail();
        game.reserved = 0;
        std::memset(game.fileNotice, 0, sizeof game.fileNotice);
        std::memcpy(game.fileNotice, kFileNotice.data(), kFileNotice.size());
        game.pbemActive = type == kFileTurn ? 1 : 0;
        gameOptions.option[kOptionAdvancedRulesOff] = advancedRulesOff != 0 ? 1 : 0;
    }

    const int storedVersion = header.version;
    bool written = false;
    {
        std::optional<AnsiTextsForWriting> ansi;
        if (!marksUtf8(header)) {
            ansi.emplace(header);
        }
        header.version = version;
        setMagic(header, magic);
        if (version == kCurrentFileVersion) {
            // Built from the texts as the file stores them.
            summary.reset();
            summary.build(type, writer.path().string(), header);
        }
        written = writeFields(writer, form, withGameTail);
    }

    // The file carries the older form; the game in memory stays a current one.
    if (!isCurrentForm(form)) {
        header.version = storedVersion;
        setMagic(header, kCurrentMagic);
    }
    return written;
}
