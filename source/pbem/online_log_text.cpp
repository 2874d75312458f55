// Blanking secrets and control characters out of log texts.
#include "pbem/online_log_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Prepares text for the log without keeping any state between calls. `redactSecrets` walks the
// text once, looks for a key ending in "password", works out from the quotation mark and separator
// after it how its value is written, and copies everything but the value. `withoutControlChars` is
// a separate filter on single bytes. Matching ignores letter case and fails, without reading past
// the end, when too little text is left.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (at > text.size() || text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The quotation mark as it is written at each level the secrets travel in.
constexpr std::array<std::string_view, 3> kQuotes = {"%22", "\\\"", "\""};

// Returns the length of the mark (3, 2 or 1) so that callers can step over it, or 0 when there is
// none.
std::size_t quoteAt(std::string_view text, std::size_t at)
{
    for (std::string_view q : kQuotes)
        if (startsWithNoCase(text, at, q))
            return q.size();
    return 0;
}

// Where the string value that opened with `quote` closes: the next such quote that is not escaped
// one level further down; the end of the text when it never closes.
std::size_t closingQuote(std::string_view text, std::size_t from, std::string_view quote)
{
    for (std::size_t i = from; i < text.size();) {
        // A backslash takes the next character with it, so in a\"b" the value ends at the last
        // mark, not at the escaped one.
        if (quote == "\"" && text[i] == '\\') {
            i += 2;
            continue;
        }
        if (quote == "\\\"" && startsWithNoCase(text, i, "\\\\")) {
            i += 2;
            continue;
        }
        if (quote == "%22" && startsWithNoCase(text, i, "%5C")) {
            i += 6;
            continue;
        }
        if (startsWithNoCase(text, i, quote))
            return i;
        ++i;
    }
    return text.size();
}

bool endsBareValue(std::string_view text, std::size_t at, bool query)
{
    const char c = text[at];
    if (std::isspace(static_cast<unsigned char>(c)) != 0)
        return true;
    // In a query, commas and brackets belong to the value; only "&" or white space ends it.
    if (query)
        return c == '&';
    return c == ',' || c == '}' || c == ']' || c == '&' || startsWithNoCase(text, at, "%2C") ||
           startsWithNoCase(text, at, "%7D") || startsWithNoCase(text, at, "\\\"") || c == '"';
}

}  // namespace

std::string redactSecrets(std::string_view text)
{
    constexpr std::string_view kKey = "password";
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!startsWithNoCase(text, at, kKey)) {
            ++at;
            continue;
        }
        std::size_t p = at + kKey.size();
        p += quoteAt(text, p);  // the key's closing quotation mark
        bool query = false;
        if (p < text.size() && text[p] == '=') {
            query = true;
            ++p;
        } else {
            while (p < text.size() && text[p] == ' ')
                ++p;
            if (p < text.size() && text[p] == ':')
                ++p;
            else if (startsWithNoCase(text, p, "%3A"))
                p += 3;
            else {
                // The word is not followed by "=" or a colon, so it is ordinary text. It stays
                // uncopied for now and goes out with the next piece.
                at += kKey.size();
                continue;
            }
            while (p < text.size() && text[p] == ' ')
                ++p;
        }
        std::size_t valueStart = p;
        std::size_t valueEnd = p;
        const std::size_t quoteLength = query ? 0 : quoteAt(text, p);
        if (quoteLength > 0) {
            valueStart = p + quoteLength;
            valueEnd = closingQuote(text, valueStart, text.substr(p, quoteLength));
        } else {
            while (valueEnd < text.size() && !endsBareValue(text, valueEnd, query))
                ++valueEnd;
        }
        // Copies up to and including the opening mark. For password=abc&x=1 the value spans 9 to
        // 12, so "password=" and "***" go out and copying resumes at "&x=1".
        out.append(text.substr(copied, valueStart - copied));
        out += "***";
        copied = valueEnd;
        // The search resumes behind the value, so the word "password" inside a value is not taken
        // for another key.
        at = std::max(valueEnd, at + kKey.size());
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

std::string withoutControlChars(std::string_view text, bool keepLineBreaks)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // As a signed char, a byte of a UTF-8 sequence would be negative, count as below 32 and be
        // dropped.
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 32 || byte == 127;
        if (!control || (keepLineBreaks && (c == '\n' || c == '\r' || c == '\t')))
            out += c;
    }
    return out;
}
