// The localized text file GameText.xml: its texts over the text table, and its menus.
#pragma once

#include "text/menu_definition.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kGameTextFileName = "GameText.xml";
// The log category of everything the language files report.
inline constexpr std::string_view kStartLogCategory = "Start    :";
// Longest menu caption kept from a file, in bytes (cut at a whole character).
inline constexpr std::size_t kMenuCaptionLimit = 499;
// Entries of one menu, popups included, beyond which a file's menu is cut short.
inline constexpr int kMenuEntryLimit = 4096;
// Text and bundle files larger than this are refused: a full file of every text is well under 2 MB.
inline constexpr std::size_t kLanguageFileLimit = 32u << 20;

// How a language file came out of loading.
enum class LanguageFileStatus {
    absent,     // no such regular file: nothing to do, nothing said
    malformed,  // unreadable, too large, empty, not well-formed XML, or without the wanted root
    loaded,
};

// Reads and parses a language file, finding its first top-level element named `rootName`
// (ignoring case). Attribute values keep raw carriage returns, line feeds and tabs, as the texts
// hold them. `problem` describes a malformed file.
LanguageFileStatus loadLanguageDocument(const std::string& path, std::string_view rootName, pugi::xml_document& document,
                                        pugi::xml_node& root, std::string& problem);

// Tells the user once (per file, size and time of change) that a text file is broken and the
// built-in texts and menus stay in use; logs the problem every time.
void reportBrokenLanguageFile(const std::string& path, const std::string& problem);

// Replaces texts of the table from the file's "strings", in slot order, stopping with one log
// line at the first node out of place or with another key. A text that the table refuses (a
// format text whose conversions differ from the built-in one's, or text that is not UTF-8) keeps
// the slot's text and is logged. A broken file is reported and changes nothing. Returns the
// status of the file.
LanguageFileStatus readGameTextXml(const std::string& path);

// Builds the menu `name` (ignoring case) from a "menus" element. False when it holds no MENU of
// that name; `menu` is then left as it was. Popups deeper than kMenuDepthLimit are dropped.
bool buildMenuFromXml(pugi::xml_node menus, std::string_view name, MenuDefinition& menu);

// The menu `name` from the text file at `path`: false when the file is absent or broken (broken
// files are reported), has no "menus", or no menu of that name.
bool loadGameTextMenu(const std::string& path, std::string_view name, MenuDefinition& menu);

// `text` without control characters, so that a value from a file cannot forge log lines.
std::string withoutControlCharacters(std::string_view text);
