// Small helpers every XML reader and writer of the program uses on top of pugixml.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Element and attribute names compare without regard to (ASCII) case. Every lookup that finds
// nothing returns the empty node, and every helper accepts the empty node, so lookups chain.
pugi::xml_node childElement(pugi::xml_node parent, std::string_view name);
// The next element after `previous` among its siblings with that name (walks all children of one name).
pugi::xml_node nextElement(pugi::xml_node previous, std::string_view name);
// The first child element of that name whose attribute has the value (values ignore case too).
pugi::xml_node childWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attribute,
                                  std::string_view value);
// The first attribute of that name; later attributes of the same name are never seen.
pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name);
// The first text (character data) of an element, or nullptr when it has none.
const char* firstText(pugi::xml_node element);

// Decimal text to number: leading blanks and a sign are accepted, parsing stops at the first
// character that is not a digit, no digits give 0 ("12abc" -> 12, " -3" -> -3, "" -> 0).
// Values beyond the int32 range saturate.
std::int32_t parseDecimalInt(std::string_view text);
// The same rules for a 32-bit unsigned field (the equipment flag bytes): a minus negates modulo
// 2^32, and a magnitude past 32 bits gives UINT32_MAX whatever its sign.
std::uint32_t parseDecimalUnsigned(std::string_view text);

// Absent element or attribute -> fallback; empty value -> 0; else the decimal number of the value.
std::int32_t getIntAttribute(pugi::xml_node element, std::string_view name, std::int32_t fallback);
// Absent element or attribute -> fallback; else the value (valid as long as the document).
const char* getStringAttribute(pugi::xml_node element, std::string_view name, const char* fallback);
// The first child of that name with at least one text: empty text -> 0, else its number;
// otherwise fallback.
std::int32_t getChildIntValue(pugi::xml_node element, std::string_view name, std::int32_t fallback);
// The first child of that name whose "ID" attribute is exactly the decimal text of id ("7", not "07").
pugi::xml_node findChildById(pugi::xml_node element, std::string_view name, std::int32_t id);

// printf-style formatting into a new string (numbers of the exchange files go through it).
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What escaping does with the bytes below 0x20 other than tab, line feed and carriage return,
// which XML 1.0 cannot carry: a reader refuses the whole file for one of them.
enum class XmlControlCharacters {
    dropped,               // left out; tab, line feed and carriage return stay as they are
    shownAsQuestionMarks,  // each becomes '?', and so do tab, line feed and carriage return
};

// The text with the five XML special characters escaped and its control characters handled as
// `controls` says; every other byte is copied as it is.
std::string xmlEscapedText(std::string_view text, XmlControlCharacters controls);

// 1-based line and column of a byte offset into a file's text (a parse error's place).
void lineAndColumn(std::string_view content, std::ptrdiff_t offset, int& line, int& column);

// The largest XML file read. The exchange file of the fullest scenario the program can write (a
// 700 x 700 map with every terrain byte 255, 4,000 places, 20,000 units of the longest names with
// every equipment slot, 4,000 formations with every objective track full, 10,000 events with the
// longest news all escaped) is 398,855,023 bytes; the limit leaves a third more for another
// writer's indentation and attribute order, and refuses a disk-filling file before it is read.
inline constexpr std::uintmax_t kLargestXmlFileBytes = 512u << 20;

// Reads and parses a whole file (no DTD, no entities beyond the five predefined and character
// references) and finds its top element `topTag` (any top element when empty). On any failure
// it reports "XML Parsing error" through gameHost() and returns false; `document` is then empty
// and nothing else changes.
bool loadXmlDocument(pugi::xml_document& document, const std::filesystem::path& path, std::string_view topTag,
                     pugi::xml_node& top);

// Results of saveXmlDocument.
inline constexpr int kXmlSaved = 0;
inline constexpr int kXmlCannotOpen = 16;
inline constexpr int kXmlWriteFailed = 17;

// Writes the document as UTF-8 with a byte-order mark and an XML declaration (its own, or version
// 1.0 with encoding utf-8), one element per line indented by tabs. The old file is replaced only
// when the new one is complete.
int saveXmlDocument(const pugi::xml_document& document, const std::filesystem::path& path);
