// A temporary program tree for the scenario browser's tests: installation and user folders with
// their "Scenarios/Tutorials", and gzip scenario files of the current version with empty tables.
#pragma once

#include <gtest/gtest.h>

#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "files/scenario_summary.h"
#include "model/scenario_state.h"
#include "support/temp_folder.h"
#include "files/loader_test_support.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zarvonne::test {

struct ScenarioFileSpec {
    std::string name;
    int fileType = 2;
    std::string description;
    std::string force1 = "Northern";
    std::string force2 = "Southern";
};

class ScenarioTree {
public:
    ScenarioTree()
        : savedInstall_(installFolder()),
          savedDocument_(documentFolder()),
          savedActive_(getActiveScenarioFolder()),
          base_(std::filesystem::file_time_type::clock::now() - std::chrono::hours(1000))
    {
        std::filesystem::create_directories(installTutorials());
        std::filesystem::create_directories(userTutorials());
        setProgramFolders((root() / "install").string(), (root() / "user").string());
    }
    ~ScenarioTree()
    {
        setProgramFolders(savedInstall_, savedDocument_);
        setActiveScenarioFolder(savedActive_);
    }
    ScenarioTree(const ScenarioTree&) = delete;
    ScenarioTree& operator=(const ScenarioTree&) = delete;

    const std::filesystem::path& root() const { return folder_.path(); }
    std::filesystem::path installScenarios() const { return root() / "install" / "Scenarios"; }
    std::filesystem::path installTutorials() const { return installScenarios() / "Tutorials"; }
    std::filesystem::path userTutorials() const { return root() / "user" / "Scenarios" / "Tutorials"; }

    // A plain scenario file (header and summary) written `age` seconds after the tree's base time.
    void scenario(const std::filesystem::path& path, const ScenarioFileSpec& spec, int age)
    {
        std::filesystem::create_directories(path.parent_path());
        // A whole file of the current version with empty tables: the probe reads through it.
        loader_test::FileImage image = loader_test::zeroFileImage({151, 3, 4}, "ZRVC NM scenario", false);
        auto* header = reinterpret_cast<ScenarioHeader*>(image.bytes.data());
        std::strncpy(header->name, spec.name.c_str(), sizeof header->name - 1);
        header->fileType = spec.fileType;
        std::strncpy(header->description, spec.description.c_str(), sizeof header->description - 1);
        std::strncpy(header->forceName1, spec.force1.c_str(), sizeof header->forceName1 - 1);
        std::strncpy(header->forceName2, spec.force2.c_str(), sizeof header->forceName2 - 1);
        loader_test::writeGzip(path, image.bytes);
        std::filesystem::last_write_time(path, base_ + std::chrono::seconds(age));
        // A scenario folder is dated by the folder itself.
        std::filesystem::last_write_time(path.parent_path(), base_ + std::chrono::seconds(age));
    }
    void scenario(const std::filesystem::path& path, const std::string& name, int age)
    {
        ScenarioFileSpec spec;
        spec.name = name;
        scenario(path, spec, age);
    }
    // A ".SCE" that is no game file.
    void garbage(const std::filesystem::path& path)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "this is not a scenario";
    }

private:
    TempFolder folder_{"zarvonne-scenarios"};
    std::string savedInstall_;
    std::string savedDocument_;
    std::string savedActive_;
    std::filesystem::file_time_type base_;
};

}  // namespace zarvonne::test
