/*
 * Writes single options to the ini file. The bool and int writers turn their value into text and
 * hand it to the string writer, which has CIniFile load, change and save the whole file on each
 * call.
 */
#include "options/options_file.h"

#include "files/program_folders.h"
#include "options/ini_file.h"

namespace {
constexpr std::string_view kFileName = "Zarvo 4.ini";
constexpr std::string_view kSection = "Options";
}  // namespace

std::string optionsIniPath()
{
    return documentFolder() + "/" + std::string(kFileName);
}

bool writeOptionString(std::string_view key, std::string_view value)
{
    return CIniFile::setValue(key, value, kSection, optionsIniPath());
}

bool writeOptionBool(std::string_view key, bool on)
{
    return writeOptionString(key, on ? "Y" : "N");
}

bool writeOptionInt(std::string_view key, int value)
{
    return writeOptionString(key, std::to_string(value));
}
