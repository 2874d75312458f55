// Shared set-up of the localization tests: temporary folders, fixture paths and a clean table.
#pragma once

#include "base/game_host.h"
#include "text/game_text.h"
#include "text/language_switch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace language_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvonne-text-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

inline std::string fixture(const std::string& name)
{
    return std::string(ZARVONNE_TEST_DATA_DIR) + "/text/" + name;
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void copyFixture(const std::string& name, const std::string& to)
{
    writeFile(to, readFile(fixture(name)));
}

// A text file holding slots 0..count-1 with their keys and built-in texts, but for `values`.
inline std::string textFileWith(int count, const std::map<int, std::string>& values = {})
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZRVN>\n<strings>\n";
    for (int slot = 0; slot < count; ++slot) {
        const auto found = values.find(slot);
        const std::string value = found != values.end() ? found->second : std::string(builtInText(slot));
        std::string escaped;
        for (char c : value) {
            switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
            }
        }
        out += "<s_" + std::to_string(slot) + " t=\"" + GameTextKeys[slot] + "\" v=\"" + escaped + "\"/>\n";
    }
    out += "</strings>\n</ZRVN>\n";
    return out;
}

// Built-in texts, an empty log, the program's own menus, and folders of its own for each test.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        convertTextsToUtf8();
        restoreBuiltInTexts();
        unloadLanguageBundle();
        headlessHost().clear();
        LanguageFolders folders;
        folders.documentFolder = documents.path();
        folders.workingFolder = working.path();
        folders.dataFolders = {scenarioData.path(), working.path()};
        setLanguageFolders(folders);
    }

    void TearDown() override
    {
        restoreBuiltInTexts();
        unloadLanguageBundle();
        setLanguageFolders({});
        headlessHost().clear();
    }

    const std::vector<HeadlessHost::LogEntry>& log() const { return headlessHost().log; }
    const std::vector<HeadlessHost::Alert>& alerts() const { return headlessHost().alerts; }

    TempFolder documents;
    TempFolder working;
    TempFolder scenarioData;
};

}  // namespace language_test
