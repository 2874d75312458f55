// The checksum, the escaping and the number readers of the client.
#include "pbem/online_reply.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace {

// Checks the client's small text helpers against fixed expectations, and its checksum also against
// zlib as an independent reference. 0xCBF43926 is the well-known check value of CRC-32 for the
// digits 1 to 9. The generator has a fixed seed, so a failing length fails again on the next run.
TEST(OnlineReply, Crc32_IsTheStandardChecksum)
{
    EXPECT_EQ(crc32OfString("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32OfString(""), 0u);
    std::mt19937 random(7);
    for (int length : {1, 2, 255, 4096}) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        EXPECT_EQ(crc32OfString(bytes), ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
    }
}

TEST(OnlineReply, Escaping_KeepsOnlyUnreservedBytes)
{
    EXPECT_EQ(escapeUrlText("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(escapeUrlText("a b&c?d/e..\\=+%"), "a%20b%26c%3Fd%2Fe..%5C%3D%2B%25");
    EXPECT_EQ(escapeUrlText(std::string("\0\r\n\xC3\xA9", 5)), "%00%0D%0A%C3%A9");
}

TEST(OnlineReply, Split_AtTheFirstLineBreak)
{
    struct Case {
        std::string raw;
        std::string line;
        std::string json;
    };
    // Of two different break characters in a row the first is dropped, while a single one stays in
    // front of the JSON: 0\r\n{} leaves \n{}, and 0\r{} leaves \r{}. Users of jsonText must expect
    // that leading break, which JSON treats as white space.
    const Case cases[] = {
        {"0", "0", ""}, {"0\r\n{}", "0", "\n{}"}, {"0\n{}", "0", "\n{}"}, {"0\r{}", "0", "\r{}"},
        {"0\n\r{}", "0", "\r{}"}, {"0\n{}\r\n", "0", "\n{}\r\n"}, {"0\r{\n}", "0", "\r{\n}"},
        {"", "", ""}, {"\r\n", "", "\n"}, {"\n", "", "\n"},
    };
    for (const Case& c : cases) {
        const ReplyParts parts = splitReply(c.raw);
        EXPECT_EQ(parts.resultLine, c.line) << c.raw;
        EXPECT_EQ(parts.jsonText, c.json) << c.raw;
    }
}

TEST(OnlineReply, Numbers_LeadingDigitsOnly_ZeroOutsideTheRange)
{
    EXPECT_EQ(toIntOrZero("  42abc"), 42);
    EXPECT_EQ(toIntOrZero("\t-42"), -42);
    EXPECT_EQ(toIntOrZero("2147483647"), 2147483647);
    EXPECT_EQ(toIntOrZero("2147483648"), 0);
    EXPECT_EQ(toIntOrZero("-2147483649"), 0);
    EXPECT_EQ(toIntOrZero("99999999999999999999999"), 0);
    EXPECT_EQ(toIntOrZero("x1"), 0);
    EXPECT_EQ(toUnsignedOrZero("4294967295"), 4294967295u);
    EXPECT_EQ(toUnsignedOrZero("4294967296"), 0u);
    EXPECT_EQ(toUnsignedOrZero("-1"), 0u);
}

TEST(OnlineReply, ServiceError_FromTheObjectOrTheArraysFirstElement)
{
    EXPECT_EQ(readServiceError("\n[{\"ErrorCode\":7,\"ErrorComment\":\"bad\"},{\"ErrorCode\":8}]").code, "7");
    EXPECT_EQ(readServiceError("{\"ErrorComment\":\"no\"}").comment, "no");
    // The search goes one level deep: the first element is itself an array here, so no error is
    // read.
    EXPECT_EQ(readServiceError("[[{\"ErrorCode\":7}]]").code, "");
    EXPECT_EQ(readServiceError("{\"ErrorCode\":1.5}").code, "1.5");
    // 5000 open brackets must end in an empty code, not in an exception or an exhausted stack.
    EXPECT_EQ(readServiceError(std::string(5000, '[')).code, "");
}

}  // namespace
