// Reading the online service's replies without trusting their shape.
#include "pbem/online_reply.h"

#include "base/crc32.h"

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>

std::uint32_t crc32OfString(std::string_view text)
{
    if (text.empty())
        return 0;
    std::uint32_t acc = 0;
    crc32Reset(acc);
    crc32AddBytes(acc, text.data(), text.size());
    return ~acc;
}

std::string escapeUrlText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 128)
            out += c;
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

ReplyParts splitReply(std::string_view raw)
{
    const std::size_t lf = raw.find('\n');
    const std::size_t cr = raw.find('\r');
    if (lf == std::string_view::npos && cr == std::string_view::npos)
        return {std::string(raw), {}};
    const std::size_t first = std::min(lf, cr);
    // A CR LF (or LF CR) pair ends the line as one break; a lone CR or LF is the break by itself,
    // so a line break later in the JSON text never cuts its beginning off.
    const std::size_t other = std::max(lf, cr);
    const std::size_t jsonStart = other == first + 1 ? other : first;
    return {std::string(raw.substr(0, first)), std::string(raw.substr(jsonStart))};
}

bool parseJsonText(std::string_view text, Json::Value& root)
{
    root = Json::Value();
    try {
        Json::Reader reader;
        if (reader.parse(text.data(), text.data() + text.size(), root, true))
            return true;
    } catch (const std::exception&) {
        // The reader throws when the nesting passes its depth limit.
    }
    root = Json::Value();
    return false;
}

const Json::Value& jsonMember(const Json::Value& object, const char* key)
{
    static const Json::Value null;
    if (!object.isObject())
        return null;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found != nullptr ? *found : null;
}

std::string jsonText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return value.asString();
    default: return {};
    }
}

bool jsonFlag(const Json::Value& value)
{
    switch (value.type()) {
    case Json::booleanValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: return value.asBool();
    default: return false;
    }
}

namespace {

// Leading blanks, a sign and the digits up to the first other character; false without digits
// or past `limit` (the digits are counted beyond it only to know it was passed).
bool leadingNumber(std::string_view text, bool& negative, std::uint64_t& value, std::uint64_t limit)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0)
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > limit)
            return false;
    }
    return i > digits;
}

}  // namespace

std::int32_t toIntOrZero(std::string_view text)
{
    bool negative = false;
    std::uint64_t value = 0;
    constexpr std::uint64_t kLimit = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    if (!leadingNumber(text, negative, value, kLimit))
        return 0;
    if (!negative && value == kLimit)
        return 0;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value)) : static_cast<std::int32_t>(value);
}

std::uint32_t toUnsignedOrZero(std::string_view text)
{
    bool negative = false;
    std::uint64_t value = 0;
    if (!leadingNumber(text, negative, value, std::numeric_limits<std::uint32_t>::max()) || negative)
        return 0;
    return static_cast<std::uint32_t>(value);
}

ServiceError readServiceError(std::string_view jsonTextOfReply)
{
    Json::Value root;
    if (!parseJsonText(jsonTextOfReply, root))
        return {};
    const Json::Value& holder = root.isArray() ? (root.empty() ? Json::Value::nullSingleton() : root[0]) : root;
    return {jsonText(jsonMember(holder, "ErrorCode")), jsonText(jsonMember(holder, "ErrorComment"))};
}
