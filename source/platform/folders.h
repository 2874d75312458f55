// Files and folders: the user's documents folder, the program's folder, folder trees, file search
// with wildcards, copy, delete and existence tests. Paths are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The user's documents folder (XDG_DOCUMENTS_DIR, else $HOME/Documents), without a trailing "/".
std::string documentsFolder();
// The folder holding the running program, without a trailing "/".
std::string executableFolder();
// The running program's file, absolute with its links resolved, whatever argv[0] and the current
// folder are; where the system cannot say (no /proc), `argv0` made absolute against the current
// folder. Called before anything changes the current folder.
std::string executablePath(const char* argv0);

// Creates the folder and every missing parent. True when the folder exists afterwards.
bool createFolders(const std::string& path);
bool fileExists(const std::string& path);    // a regular file
bool folderExists(const std::string& path);

// Copies a file. With failIfExists an existing target is kept and false returned. The copy is
// written beside the target and renamed over it only when complete, so a failed copy never
// leaves a damaged target.
bool copyFile(const std::string& from, const std::string& to, bool failIfExists);
bool deleteFile(const std::string& path);

// Matches a name against a pattern of "*" (any run) and "?" (any one character), by characters
// not bytes; caseInsensitive compares as Windows file names do.
bool wildcardMatch(const std::string& name, const std::string& pattern, bool caseInsensitive);

// Names (not paths) of the regular files in a folder matching the pattern, sorted. Empty when
// the folder cannot be read.
std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern, bool caseInsensitive = true);

// One entry of a folder listing: its name (not its path), whether it is a folder (links
// followed), and its last write time in seconds since 1970 (0 when unknown).
struct FolderEntry {
    std::string name;
    bool isFolder = false;
    std::int64_t lastWriteTime = 0;
};
// The files and folders in a folder whose names match the pattern ("*" and "?", ignoring case),
// sorted by name; an entry that cannot be examined is left out. Empty when the folder cannot be
// read.
std::vector<FolderEntry> listFolder(const std::string& folder, const std::string& pattern = "*");

// The existing path whose components equal the given ones ignoring case ("data/Maps/x.PNG"
// finds "Data/maps/X.png"); an exact match wins. Empty when nothing matches.
std::string findPathIgnoringCase(const std::string& path);

}  // namespace platform
