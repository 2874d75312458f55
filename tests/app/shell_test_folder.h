// A temporary document (and installation) folder for the shell's file tests; the program's
// folders point at it while it lives.
#pragma once

#include "files/program_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Makes a uniquely named tree under the system's temporary directory, with install and doc/Saves
// in it, and directs the program's folders there. The destructor first restores the previous
// folders and then deletes the tree. The path helpers only build names; write and read handle
// whole files as bytes.
class ShellTestFolder {
public:
    ShellTestFolder()
        : savedInstall_(installFolder()), savedDocument_(documentFolder())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvonne-shell-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern must be writable and afterwards
        // holds the real folder name.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ / "install");
        std::filesystem::create_directories(root_ / "doc" / "Saves");
        setProgramFolders((root_ / "install").string(), (root_ / "doc").string());
    }
    ~ShellTestFolder()
    {
        setProgramFolders(savedInstall_, savedDocument_);
        // With an error code, a failed delete does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same tree a second time.
    ShellTestFolder(const ShellTestFolder&) = delete;
    ShellTestFolder& operator=(const ShellTestFolder&) = delete;

    std::filesystem::path doc(const std::string& name = {}) const { return root_ / "doc" / name; }
    std::filesystem::path install(const std::string& name = {}) const { return root_ / "install" / name; }

    static std::string read(const std::filesystem::path& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string savedInstall_;
    std::string savedDocument_;
    std::filesystem::path root_;
};
