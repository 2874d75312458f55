// Shared set-up of the font tests: a temporary document folder, fonts and display settings back in
// their state before the first read, and the recorded log emptied.
#pragma once

#include "fonts/display_settings.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "base/game_host.h"
#include "platform/draw_target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fonts_testing {

namespace fs = std::filesystem;

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a written file without their CR LF.
inline std::vector<std::string> fileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Puts a font back as it was before any read: the load never clears the own-colour flag.
inline void resetFont(GameFont& f)
{
    f.releaseGdiFonts();
    f.hasTextColor = false;
    f.TextColor = 0;
    f.AlternateTextColor = 0;
    f.useAlternateTextColor = false;
    f.opaqueBackground = false;
}

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fonts-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setFontsIniFolder(folder_);
        setFontDrawTarget(nullptr);
        resetDisplaySettings();
        for (const FontEntry& e : FontTable)
            resetFont(*e.gameFont);
        headlessHost().clear();
    }

    void TearDown() override
    {
        releaseFonts();
        setFontsIniFolder({});
        setFontDrawTarget(initialDrawDc());
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string iniPath() const { return folder_ + "/" + kFontsIniName; }
    void writeIni(const std::string& text) const { writeBytes(iniPath(), text); }
    std::string iniBytes() const { return readBytes(iniPath()); }

    std::string folder_;
};

}  // namespace fonts_testing
