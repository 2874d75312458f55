// Opening and writing the equipment and naval XML files, with failures returned to the caller.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>

// Equipment files come with downloaded scenarios; a real one is a few megabytes.
inline constexpr std::uintmax_t kMaxEquipmentXmlFileSize = 64u * 1024u * 1024u;

// Reads and parses the file and finds its first element, which must be named `root` (names
// ignore case). On failure returns false with `error` set to the text the user is shown ("|"
// between lines) and an empty document; nothing is reported here, so the caller says it once.
// `acceptBareAttributeValues` first puts quotes around attribute values written without them, as
// older naval files were.
bool loadEquipmentXml(pugi::xml_document& document, const std::filesystem::path& path, std::string_view root,
                      pugi::xml_node& top, std::string& error, bool acceptBareAttributeValues = false);

// The text with every attribute value that stands without quotes (name=value) put in double
// quotes; comments, quoted values and text between elements are left as they are.
std::string quoteBareAttributeValues(std::string_view text);

// Writes `content` as the whole new file at `path`: the old file is replaced only when the new
// one is complete. A path longer than the supported length is refused, never cut. False with
// `error` set on any failure.
bool writeEquipmentXmlFile(const std::filesystem::path& path, std::string_view content, std::string& error);
