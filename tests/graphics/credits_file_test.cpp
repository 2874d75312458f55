// The credits beside the program are what the about box reads: Windows-1252 text with CR LF line
// ends, at most 999 lines of at most 131 characters, with headings marked by "*" and "%".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/files_test_support.h"

#ifdef ZARVONNE_GRAPHICS_DIR

TEST(CreditsFile, FitsWhatTheAboutBoxReads)
{
    const auto bytes = files_test::readWholeFile(std::filesystem::path(ZARVONNE_GRAPHICS_DIR).parent_path() / "Credits.txt");
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = bytes[i];
        if (c == '\r') {
            ASSERT_LT(i + 1, bytes.size());
            ASSERT_EQ(bytes[i + 1], '\n') << "CR LF at byte " << i;
            lines.push_back(line);
            line.clear();
            ++i;
            continue;
        }
        ASSERT_NE(c, '\n') << "a bare LF at byte " << i;
        // Bytes Windows-1252 leaves without a character, and controls, never appear.
        EXPECT_TRUE(c >= 32 && c != 127 && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << "byte " << i;
        line += char(c);
    }
    EXPECT_TRUE(line.empty()) << "the last line ends with CR LF";
    EXPECT_LE(lines.size(), 999u);
    int headings = 0, subheadings = 0;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 131u) << l;
        headings += !l.empty() && l[0] == '*';
        subheadings += !l.empty() && l[0] == '%';
    }
    EXPECT_GT(headings, 0);
    EXPECT_GT(subheadings, 0);
}

#endif
