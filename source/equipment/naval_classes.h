// The naval class table: its reset and its XML file (".nqp").
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct EquipmentRecord;
struct NavalClassRecord;

// The naval class a naval type names through its WEIGHT (1..999), or nullptr: for a type without
// a naval flag, a WEIGHT outside that range (values from files are kept as read, so every use is
// checked here) or a class whose durability is 0, which counts as undefined.
const NavalClassRecord* ownNavalClass(const EquipmentRecord& record);

// Zeroes all 1000 classes, puts the six built-in classes into records 0..5 and logs the reset.
void resetNavalTable();

// A float truncated toward zero as the x86 conversion does it: NaN, infinities and values outside
// the int32 range give INT32_MIN, which the stored checksums and files expect.
std::int32_t truncatedFloatToInt(float value);

// True when `name` can stand as an element name: valid UTF-8, a letter, "_" or a character past
// ASCII first, then letters, digits, "_", "-", "." or such characters (no ":", no blanks).
bool isXmlElementName(std::string_view name);

// Reads a naval file into navalClassTable: the element at position k under NAVAL becomes class k
// (0..999), named after the element. Records 0..5 take DURABILITY, ARMOR and ACCURACY in
// millionths, the others in whole numbers. Values written with or without quotes are read alike.
// A file that cannot be read, is not well-formed or lacks the root QLMB_EXE changes nothing and
// returns false with `error` set for the caller to report.
bool readNavalXml(const std::filesystem::path& path, std::string& error);

// The naval file of the table (CR LF lines, quoted attribute values): records 0..5 always, the
// others when their durability is not 0. False with `error` set, and `out` left empty, when a
// class to be written has a name that is not an element name.
bool navalXmlText(std::string& out, std::string& error);

// Writes the naval file to `path` (the old file stays until the new one is complete). False with
// `error` set when a name cannot be written, the path is too long or the write fails.
bool exportNavalXml(const std::filesystem::path& path, std::string& error);
