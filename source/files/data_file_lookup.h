// Finding a data file of the scenario by name in the data folders, with a cache of the answers.
//
// Incomplete: this holds only what the equipment loading needs. The folders are the list the
// caller sets (by default the active scenario folder alone); the graphics-set folders, year folders,
// name prefixes and folder numbers of the full lookup are still to come.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The folders searched, in order (an empty list: the active scenario folder); empties the cache.
void setDataFileFolders(std::vector<std::filesystem::path> folders);
// Forgets every remembered answer (found paths and misses).
void clearDataFileIndex();

// Looks `name` up in the folders in order and sets `foundPath` to the first regular file of that
// name; false, with `foundPath` empty, when no folder has it. Answers are remembered until the
// cache is emptied. A name that is not one plain file name (folders, "..", control characters) is
// never found: names come from scenario files.
bool findDataFile(std::string_view name, std::string& foundPath);
