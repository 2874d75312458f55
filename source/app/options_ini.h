// The player's options file "Zarvo 4.ini" (section "Options" in the document folder): reading
// every option at start-up, writing them back, and the readers and writers of single keys.
#pragma once

#include "options/options_file.h"
#include "options/player_options.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The document folder's "Zarvo 4.ini".

// Reads every option in its fixed order, creating an empty file when there is none. Option
// names given as whole words on the command line (outside a quoted file path) switch flags on.
void loadOptionsIni(const std::string& commandLine);
// Writes the 72 kept keys; false when the file could not be read or written. The old file stays
// until the new one is complete.
bool saveOptionsIni();

// A colour value 0x00BBGGRR written as "0x" and RRGGBB in upper case.
bool writeOptionColor(std::string_view key, std::uint32_t color);

// The readers of the five kinds, each reading the file anew.
// Flag: on when the key is a word of the command line, else on unless the value is exactly
// "N"; a missing or empty value takes `defaultText` ("Y" or "N").
bool readOptionFlag(const std::string& commandLine, std::string_view key, std::string_view defaultText);
// Yes-flag: on only for "Y"; the default when missing or empty.
bool readOptionBool(std::string_view key, bool defaultValue);
// The leading decimal number; the default when missing, empty, not a number or beyond 32 bits.
int readOptionInt(std::string_view key, int defaultValue);
// "0xRRGGBB" (the prefix optional) as a colour value 0x00BBGGRR; the default text otherwise.
std::uint32_t readOptionColor(std::string_view key, std::string_view defaultText);
std::string readOptionText(std::string_view key, std::string_view defaultText);

// Whether `key` stands as a whole word in the command line, alone or after "-" or "--"; text in
// double quotes (a file path) never counts, nor does a word that only contains the key.
bool commandLineNamesOption(std::string_view commandLine, std::string_view key);

// The option keys a command-line word switches on (the flags), in the options file's order.
std::vector<std::string> commandLineOptionNames();

// Colour texts: "0xRRGGBB" to 0x00BBGGRR (false for junk), and back.
bool parseOptionColor(std::string_view text, std::uint32_t& color);
std::string formatOptionColor(std::uint32_t color);

// The password scramble: each byte exclusive-or the key byte at its position modulo the key
// length, then the top bit inverted; applying it twice gives the text back. An empty key leaves
// the text unchanged.
std::string scrambleString(std::string_view text, std::string_view key);

// The default-options command: "Updated Defaults" or "Classic Defaults" set the tooltip and menu
// delays and the double-click planner; "Cancel" changes nothing. Nothing is written here.
void chooseDefaultOptions();
// The two presets by choice (0 updated, 1 classic; anything else changes nothing).
void applyDefaultOptionsPreset(int choice);

// The options the rules read through the core's hooks.
// The debug option ("marrowby"): the situation report's "DEBUG:" lines.
bool debugReportsOn();
// "combatReportingNumber": the detail of the combat reports (0 off).
int detailedCombatReportsOption();
// "nodelay": no pause after a retreat or a critical naval hit. The replay sets it while it steps
// through a recorded phase.
