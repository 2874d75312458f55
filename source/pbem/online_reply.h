// The online service's replies as the client reads them: the split into result line and JSON text,
// the JSON readers that never throw whatever shape the service sends, and the checksum of a text.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

// The standard CRC-32 (the value zlib gives) of the bytes; 0 for an empty text.
std::uint32_t crc32OfString(std::string_view text);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%" and two
// upper-case hexadecimal digits, for a query value or a form field.
std::string escapeUrlText(std::string_view text);

struct ReplyParts {
    std::string resultLine;
    std::string jsonText;
};
// The reply cut at its first line break: the result line before the first CR or LF, the JSON text
// from the break's last character on (so "0\r\n{...}" gives "0" and "\n{...}", "0\n{...}\r\n"
// gives "0" and "\n{...}\r\n").
ReplyParts splitReply(std::string_view raw);

// Parses a JSON text, comments allowed; false for text that does not parse or nests too deeply.
bool parseJsonText(std::string_view text, Json::Value& root);

// A member of an object; null for a missing member and for anything that is not an object.
const Json::Value& jsonMember(const Json::Value& object, const char* key);
// A value as text: a string itself, a number in decimal, true/false, null and containers empty.
std::string jsonText(const Json::Value& value);
// A value as a truth value: a boolean itself, a number when not 0; anything else false.
bool jsonFlag(const Json::Value& value);

// The leading decimal number of a text (leading blanks and a sign allowed); 0 when there is none
// or it lies outside the 32-bit range.
std::int32_t toIntOrZero(std::string_view text);
// The same for the unsigned 32-bit checksums; a sign of minus gives 0.
std::uint32_t toUnsignedOrZero(std::string_view text);

struct ServiceError {
    std::string code;
    std::string comment;
};
// "ErrorCode" and "ErrorComment" of a reply's JSON text: from the root object, or from the first
// element of a root array. Empty when the text does not parse or holds no object there.
ServiceError readServiceError(std::string_view jsonText);
