// The options file "Zarvo 4.ini" in the document folder, and single keys written to it at once.
#pragma once

#include <string>
#include <string_view>

std::string optionsIniPath();

// Single keys, written at once (the display-mode setters use them). False when the file is
// missing or cannot be written.
bool writeOptionString(std::string_view key, std::string_view value);
bool writeOptionBool(std::string_view key, bool on);  // "Y" or "N"
bool writeOptionInt(std::string_view key, int value);
