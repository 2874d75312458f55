// The fonts and colours ini file: where it lives, reading it into the fonts and the display
// settings (completing it with defaults), and writing it from the settings in force.
#pragma once

#include "options/ini_file.h"
#include "fonts/font_table.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* kFontsIniName = "Zarvo 4 Fonts.ini";
// Longest full path accepted for the file. A longer one is treated as no file at all (defaults,
// nothing written) rather than cut to a different path.
inline constexpr std::size_t kMaxFontsIniPath = 260;

// The user's document folder, set once at start-up (tests point it at a temporary folder).
// Until it is set there is no file: the fonts take their defaults and nothing is written.
void setFontsIniFolder(std::string documentFolder);
// The drawing-context variable the fonts draw through, handed to every font when it is read; the
// screen's drawing target (initialDrawDc) unless a test names another.
void setFontDrawTarget(DrawTargetHolder holder);
// The file's full path; "" when no folder is set or the path would be too long.
std::string fontsIniPath();

// The value of the key; when it is missing or empty, the default, which is also set into ini.
std::string getIniValue(CIniFile& ini, std::string_view section, std::string_view key, std::string_view defaultText);
void setIniValue(CIniFile& ini, std::string_view section, std::string_view key, std::string_view value);

// Reads the sections "Colors", "Scaling" and "Unicode" into the display settings.
void readDisplaySettings(CIniFile& ini);
// Reads one font's section (its defaults from the entry) into its font object and builds it.
void readFontEntry(DrawTargetHolder holder, CIniFile& ini, const FontEntry& entry);
// At start-up and on every graphics reload: releases the fonts, reads the whole file, and writes
// it back completed, unless the file exists but could not be read. True when it was written.
bool loadFontSettings();

// Sets every key of the display settings and of the 39 fonts into ini, from the values in force.
void writeFontsIni(CIniFile& ini);
// Replaces the file by one holding exactly the settings in force (comments and unknown keys are
// not kept). The old file stays whole until the new one is complete. True when written.
bool saveFontsIni();
