// Captures the computer player's log in a temporary document folder, for the opponent tests.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "opponent/po_log.h"

namespace zarvonne::test {

// Sets up a document folder with "Saves", names the scenario and switches the log on; the lines
// written are read back without their time stamps. Removes the folder and switches off at the end.
class PoLogCapture {
public:
    explicit PoLogCapture(const std::string& tag, const std::string& scenarioName = "Log Test")
    {
        root_ = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Saves");
        setProgramFolders(root_.string(), root_.string());
        std::memset(scenarioFile.header.name, 0, sizeof scenarioFile.header.name);
        std::memcpy(scenarioFile.header.name, scenarioName.data(),
                    std::min(scenarioName.size(), sizeof scenarioFile.header.name - 1));
        poLogOn = true;
        path_ = root_ / "Saves" / poLogFileName(scenarioName);
    }
    ~PoLogCapture()
    {
        closePoLog();
        poLogOn = false;
        unitPoLogOn = false;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    PoLogCapture(const PoLogCapture&) = delete;
    PoLogCapture& operator=(const PoLogCapture&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string text() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The texts of the lines, "%4d:" and "  (%dms)" taken off.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(text());
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t colon = line.find(':');
            const std::size_t stamp = line.rfind("  (");
            if (colon == std::string::npos || stamp == std::string::npos || stamp < colon)
                continue;
            result.push_back(line.substr(colon + 1, stamp - colon - 1));
        }
        return result;
    }

    bool has(const std::string& text) const
    {
        for (const std::string& line : lines())
            if (line == text)
                return true;
        return false;
    }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

}  // namespace zarvonne::test
