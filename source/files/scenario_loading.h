// Looking at game files: the magics, the header reading, the probe of a path and the load entry.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/scenario_file.h"

inline constexpr std::size_t kOldHeaderSize = 33100;  // versions below 47 and 57 to 62
inline constexpr int kOldestReadableVersion = 46;

// Size class (1 normal, 2 huge, 3 current) and unit layout (1 to 4) of a magic; 0 when the magic
// is none of the twenty. Exact, case-sensitive comparison of the text up to its terminator.
int scenarioMagicSizeClass(std::string_view magic);
int scenarioMagicUnitLayout(std::string_view magic);
// The magic of a file's header field, which a file need not terminate.
std::string_view headerMagic(const ScenarioHeader& header);

// Reads the header (either form) and the summary the version has into the given buffers:
// the version, or 0 when the file is no readable game file (the header then holds a new
// scenario's, titled after `file`'s file name). Changes nothing else and shows nothing.
int readScenarioHeader(ScenarioFile& file, ScenarioHeader& header, ScenarioSummary& summary, ScenarioFileReader& reader);
// Whether the version stores the header in its old form, which is read over a new scenario's
// header and so takes the force names in memory.
bool hasOldHeaderForm(int version);

// The size class of a readable game file of versions 46 to 151 at `path` (UTF-8), else 0.
int probeScenarioFile(std::string_view path);

// Opens `path` (UTF-8) and loads it in `mode`; false when nothing was loaded (the messages are
// the loader's).
bool loadScenarioFile(std::string_view path, int mode);
