// Small helpers every XML reader and writer of the program uses on top of pugixml.
#include "base/xml_helpers.h"

#include "base/text_helpers.h"

#include "base/plain_file.h"
#include "base/replacing_file.h"
#include "base/game_host.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Walks `a` up to its terminator and `b` by its length, so `b` needs no terminator. Both must end
// together: "Name" against "names" leaves the loop with i = 4 while b.size() is 5, which is no
// match. The casts matter because std::tolower is undefined for the negative values a plain char
// can have for bytes above 0x7F.
bool sameName(const char* a, std::string_view b)
{
    std::size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= b.size() ||
            std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == b.size();
}

// The search begins with `node` itself, which is why childElement passes the first child and
// nextElement passes the following sibling. Text, comments and other nodes that are not elements
// are stepped over. An empty node ends the loop at once and comes back empty, so chained lookups
// need no checks in between.
pugi::xml_node nextMatching(pugi::xml_node node, std::string_view name)
{
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && sameName(node.name(), name)) {
            return node;
        }
    }
    return {};
}

// The kit's error texts, as near as pugixml's statuses come to them.
const char* errorText(pugi::xml_parse_status status)
{
    // Statuses without a text of their own, such as running out of memory, end in the default.
    switch (status) {
    case pugi::status_file_not_found:
    case pugi::status_io_error: return "Error: File not found";
    case pugi::status_no_document_element: return "Error: No elements found";
    case pugi::status_unrecognized_tag: return "Error: Invalid tag found";
    case pugi::status_bad_start_element: return "Error: Missing start tag name";
    case pugi::status_bad_end_element: return "Error: Missing end tag name";
    case pugi::status_end_element_mismatch: return "Error: Unmatched end tag";
    case pugi::status_bad_attribute: return "Error: Unmatched quote";
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
    case pugi::status_bad_pcdata: return "Error: Unexpected token found";
    default: return "Unknown";
    }
}

// A line of 0 means that the failure has no place in the text: the log then leaves the position
// out, while the alert still prints the zeros. A non-empty `expectedTag` adds the wanted tag to
// both messages; loadXmlDocument passes one only when the file parsed but its top element was not
// found.
void reportParseError(const std::filesystem::path& path, const char* error, int line, int column,
                      std::string_view expectedTag)
{
    std::string text = "XML Parsing error inside file '" + path.string() + "'.\n" + error + "\nAt line " +
                       std::to_string(line) + ", column " + std::to_string(column) + ".\n";
    std::string logged = std::string("XML file not read: ") + error;
    if (line > 0) {
        logged += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    if (!expectedTag.empty()) {
        logged += ": the first tag should be " + std::string(expectedTag);
    }
    gameHost().logLine("Start    :", logged);
    if (!expectedTag.empty()) {
        text += "First Tag should be '";
        text += expectedTag;
        text += "'.\n";
    }
    gameHost().showAlert("XML Parsing error", text);
}

}  // namespace

// Counts the line feeds before `offset`, which is first held between 0 and the length of the
// content. For "ab\ncd" and offset 4 the first search finds the line feed at 2, so line becomes 2
// and lineStart 3; the next search finds nothing and column is 1 + (4 - 3) = 2. Columns count
// bytes, so a UTF-8 character of several bytes advances the column by more than one.
void lineAndColumn(std::string_view content, std::ptrdiff_t offset, int& line, int& column)
{
    // Found with the C library's searches: a hostile file is refused at its end as often as not,
    // and a byte-by-byte walk over all of it was a large part of each refusal.
    const std::size_t end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)), content.size());
    std::size_t lineStart = 0;
    line = 1;
    while (lineStart < end) {
        // The search stops short of `end`, so an offset that points at a line feed still belongs
        // to the line which that line feed closes.
        const void* found = std::memchr(content.data() + lineStart, '\n', end - lineStart);
        if (found == nullptr) {
            break;
        }
        ++line;
        lineStart = static_cast<std::size_t>(static_cast<const char*>(found) - content.data()) + 1;
    }
    column = 1 + static_cast<int>(end - lineStart);
}

pugi::xml_node childElement(pugi::xml_node parent, std::string_view name)
{
    return nextMatching(parent.first_child(), name);
}

pugi::xml_node nextElement(pugi::xml_node previous, std::string_view name)
{
    return nextMatching(previous.next_sibling(), name);
}

// Each candidate is judged by the first attribute of that name alone, since findAttribute returns
// no other. An attribute that is present but empty matches an empty `value`; an absent one matches
// nothing.
pugi::xml_node childWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attribute,
                                  std::string_view value)
{
    for (pugi::xml_node child = childElement(parent, name); child; child = nextElement(child, name)) {
        const pugi::xml_attribute a = findAttribute(child, attribute);
        if (a && sameName(a.value(), value)) {
            return child;
        }
    }
    return {};
}

pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name)
{
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (sameName(a.name(), name)) {
            return a;
        }
    }
    return {};
}

// Looks at direct children only, so text inside a nested element is not found. The pointer refers
// to the document's own storage and must not outlive it. An empty CDATA section counts as a text
// and gives "", which getChildIntValue turns into 0 instead of the fallback.
const char* firstText(pugi::xml_node element)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            return child.value();
        }
    }
    return nullptr;
}

namespace {

// The magnitude of a decimal text: leading blanks, an optional sign, then digits up to the first
// other character. A magnitude past `limit` is held at `limit`; further digits cannot matter then.
std::uint64_t decimalMagnitude(std::string_view text, std::uint64_t limit, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    negative = false;
    // A sign must stand directly before the digits: in "- 5" the blank after it ends the number
    // before it starts, and the result is 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // This cannot overflow: before each step value is at most limit, and both callers pass a
        // limit of no more than 2^32, so ten times that plus a digit fits easily in 64 bits.
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > limit) {
            return limit;
        }
    }
    return value;
}

}  // namespace

// The limit is 2^31, one more than INT32_MAX, so that the magnitude of INT32_MIN survives.
// "-2147483648" is negated in 64 bits, where 2^31 has a positive form, and then fits; "2147483648"
// without the sign is brought down to INT32_MAX.
std::int32_t parseDecimalInt(std::string_view text)
{
    bool negative = false;
    constexpr std::uint64_t kPastLargest = std::uint64_t{INT32_MAX} + 1;  // the magnitude of INT32_MIN
    const std::uint64_t magnitude = decimalMagnitude(text, kPastLargest, negative);
    if (negative) {
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

// The limit lies one past UINT32_MAX so that a magnitude too large can be told from the largest
// one that fits. "-4294967295" is still negated and gives 1, while "-4294967296" reaches the limit
// and gives UINT32_MAX. "-1" gives 4294967295.
std::uint32_t parseDecimalUnsigned(std::string_view text)
{
    bool negative = false;
    const std::uint64_t magnitude = decimalMagnitude(text, std::uint64_t{UINT32_MAX} + 1, negative);
    if (magnitude > UINT32_MAX) {
        return UINT32_MAX;  // whatever the sign
    }
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? 0u - value : value;
}

std::int32_t getIntAttribute(pugi::xml_node element, std::string_view name, std::int32_t fallback)
{
    const pugi::xml_attribute a = findAttribute(element, name);
    return a ? parseDecimalInt(a.value()) : fallback;
}

// The result points either into the document or at the caller's own `fallback`; nothing is copied,
// so whichever it is must stay alive while the result is used.
const char* getStringAttribute(pugi::xml_node element, std::string_view name, const char* fallback)
{
    const pugi::xml_attribute a = findAttribute(element, name);
    return a ? a.value() : fallback;
}

// A missing child and a child without text both arrive here as nullptr, because firstText accepts
// the empty node that childElement returns.
std::int32_t getChildIntValue(pugi::xml_node element, std::string_view name, std::int32_t fallback)
{
    const char* text = firstText(childElement(element, name));
    return text != nullptr ? parseDecimalInt(text) : fallback;
}

// The id is turned into text once and compared as text, so attribute values are never parsed:
// "07", "+7" or " 7" do not match 7. Only the value is compared exactly; the names still ignore
// case.
pugi::xml_node findChildById(pugi::xml_node element, std::string_view name, std::int32_t id)
{
    const std::string wanted = std::to_string(id);
    for (pugi::xml_node child = childElement(element, name); child; child = nextElement(child, name)) {
        const pugi::xml_attribute a = findAttribute(child, "ID");
        if (a && wanted == a.value()) {
            return child;
        }
    }
    return {};
}

std::string formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

// Goes byte by byte, which leaves UTF-8 intact because the bytes of a multi-byte character are all
// above 0x7F and fall to the default case. The text a<b followed by a zero byte becomes a&lt;b
// when controls are dropped, and a&lt;b? when they are shown.
std::string xmlEscapedText(std::string_view text, XmlControlCharacters controls)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Without the cast, bytes above 0x7F would be negative where char is signed and would
            // be handled as control characters.
            if (static_cast<unsigned char>(c) >= 0x20) {
                out += c;
            } else if (controls == XmlControlCharacters::shownAsQuestionMarks) {
                out += '?';
            } else if (c == '\t' || c == '\n' || c == '\r') {
                out += c;
            }
        }
    }
    return out;
}

// Both outputs are emptied first and `top` is set only at the very end, so after a failure neither
// holds anything from an earlier load. The steps run from cheap to costly: open, size, read,
// parse, then the search for the top element. `top` is a handle into `document` and is valid only
// as long as that is neither reset nor destroyed.
bool loadXmlDocument(pugi::xml_document& document, const std::filesystem::path& path, std::string_view topTag,
                     pugi::xml_node& top)
{
    document.reset();
    top = pugi::xml_node();
    PlainFile file;
    if (!file.openForReading(path)) {
        reportParseError(path, "Error: File not found", 0, 0, {});
        return false;
    }
    std::string content;
    // Told before a byte is read: a file of blanks the size of a disk would otherwise be taken in
    // whole. Reserved up front below the limit: a full map is a hundred megabytes and more, and
    // growing by doubling would hold up to twice that.
    std::error_code sizeError;
    // The overload with an error code does not throw. Where no size can be had, the check and the
    // reservation are skipped and the limit inside the read loop does the work alone.
    const auto size = std::filesystem::file_size(path, sizeError);
    const std::string tooLarge = "Error: File larger than " + std::to_string(kLargestXmlFileBytes) + " bytes";
    if (!sizeError && size > kLargestXmlFileBytes) {
        reportParseError(path, tooLarge.c_str(), 0, 0, {});
        return false;
    }
    if (!sizeError) {
        content.reserve(static_cast<std::size_t>(size));
    }
    char piece[65536];
    for (std::size_t got; (got = file.readSome(piece, sizeof piece)) > 0;) {
        // A file that grows while read, or no file at all (a pipe), is held to the same limit.
        if (content.size() + got > kLargestXmlFileBytes) {
            reportParseError(path, tooLarge.c_str(), 0, 0, {});
            return false;
        }
        content.append(piece, got);
    }
    if (content.empty()) {
        reportParseError(path, "Error: No XML data", 0, 0, {});
        return false;
    }
    // parse_default keeps the five predefined entities and character references; a DOCTYPE is
    // skipped, never expanded, so entity tricks cannot grow the document.
    const pugi::xml_parse_result result =
        document.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_auto);
    // pugixml's offset is turned into a line and column while `content` is still at hand. The
    // document is reset afterwards because a failed parse can leave the part read so far in the
    // tree.
    if (!result) {
        int line = 0;
        int column = 0;
        lineAndColumn(content, result.offset, line, column);
        reportParseError(path, errorText(result.status), line, column, {});
        document.reset();
        return false;
    }
    // With a `topTag` the search covers all top-level elements, not just the first one, and
    // ignores case like the other lookups.
    pugi::xml_node found = document.document_element();
    if (!topTag.empty()) {
        found = childElement(document, topTag);
    }
    if (!found) {
        reportParseError(path, "Error: First Tag not found", 0, 0, topTag);
        document.reset();
        return false;
    }
    top = found;
    return true;
}

namespace {

// Streams the document into the open file in large pieces: a document of a full map is tens of
// megabytes, which need not be held a second time as text.
class DescriptorWriter : public pugi::xml_writer {
public:
    explicit DescriptorWriter(int descriptor) : descriptor_(descriptor) { buffer_.reserve(kPiece); }

    // Collects pugixml's small chunks until at least kPiece bytes (1,048,576) are waiting, then
    // writes them together. The result of flush() can be ignored here because ok_ stays false
    // after a failure. What remains at the end is written only by an explicit flush(), as no
    // destructor does it.
    void write(const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const char*>(data);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        if (buffer_.size() >= kPiece) {
            flush();
        }
    }
    // False once any write failed.
    bool flush()
    {
        std::size_t done = 0;
        while (ok_ && done < buffer_.size()) {
            // The system may take fewer bytes than offered, so the loop goes on from `done`. A
            // result of 0 counts as failure too, otherwise the loop might never end.
            const ssize_t put = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
            if (put <= 0) {
                ok_ = false;
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        // Emptied after a failure as well, so the rest of a large document does not pile up in
        // memory once writing has failed.
        buffer_.clear();
        return ok_;
    }

private:
    static constexpr std::size_t kPiece = 1 << 20;
    int descriptor_;
    bool ok_ = true;
    std::vector<char> buffer_;
};

}  // namespace

// The order matters: the mark and the declaration go out before the tree, and commit() is reached
// only after the last flush() has succeeded. Every earlier return leaves the new file uncommitted.
int saveXmlDocument(const pugi::xml_document& document, const std::filesystem::path& path)
{
    ReplacingFile file;
    if (!file.create(path)) {
        return kXmlCannotOpen;
    }
    DescriptorWriter out(file.descriptor());
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // The sizes are reduced by one to leave out the terminating zero that the array of a string
    // literal includes.
    out.write(kBom, sizeof kBom - 1);
    if (document.first_child().type() != pugi::node_declaration) {
        out.write(kDeclaration, sizeof kDeclaration - 1);
    }
    // format_no_declaration only keeps pugixml from adding a declaration by itself; one that is a
    // node of the document is still written, which is why the fixed one above is left out in that
    // case.
    document.save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (!out.flush()) {
        return kXmlWriteFailed;
    }
    return file.commit() ? kXmlSaved : kXmlWriteFailed;
}
