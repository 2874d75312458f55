// The scenario text dump for designers, and the string dump for translators.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/scenario_completeness.h"

struct CUnitType;

// The "stringdump" option: the dump command writes the translators' string dump instead.
bool stringDumpOption();
void setStringDumpOption(bool on);

// Builds the dump of the scenario in memory. Texts are written as held (UTF-8), lines end in
// "\r\n"; each formatted line is cut at 1023 bytes (16383 in the header section) at a whole
// character. Reads the game state only.
class ScenarioDumpWriter {
public:
    // `combinationAllowed` decides which events carry the warning that their trigger and effect
    // do not go together; without one, the event engine's rules.
    explicit ScenarioDumpWriter(EventCombinationCheck combinationAllowed = nullptr);

    // The whole dump: the string dump alone while the option is set, else the report.
    void write();

    void writeHeaderSection();
    void writeEventsSection();
    void writeValuedObjectives();
    void writeSupplyPoints();
    void writeStringDump();

    // The section of one force (0 or 1).
    void writeForce(int force);
    void writeFormationReport(int force, int formation);
    void writeUnitReport(const CUnitType* unit);
    void writeInventory(int force);
    void writeCompleteInventory(int force);

    // Appends a text unchanged.
    void writeText(std::string_view text) { out_.append(text); }

    const std::string& output() const { return out_; }

private:
    void line(std::size_t limit, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void writeEvent(int index);

    EventCombinationCheck combinationAllowed_;
    std::string out_;
};

// "  Resulting climate area temperatures: ...\r\n" one step colder (effect 6) or warmer (others).
std::string climateTemperatureLine(int effect);

// The dump of the scenario in memory as one text.
std::string scenarioDumpText();
// Writes the dump to `path`; the old file stays until the new one is complete. False when the
// file could not be created or written; the caller tells the user.
bool writeScenarioDump(const std::filesystem::path& path);
