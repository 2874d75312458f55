// File-name operations: extensions, path limits, and names taken from outside input.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths longer than this are refused rather than cut (a cut path names another file).
inline constexpr std::size_t kMaxPathLength = 259;
// A file name (one path component) longer than this is refused.
inline constexpr std::size_t kMaxFileNameLength = 255;

// The name without its last four characters when the fourth-last is "." (a three-letter
// extension); any other name, and names shorter than four characters, come back unchanged.
std::string stripFileExtension(std::string_view name);

// The name of the folder that holds the file `path` names (its last folder name), or the file
// name itself for the automatic save "auto.sce" (any case); empty for a path without a folder.
std::string scenarioPathFrom(std::string_view path);

// True when `path` is not longer than kMaxPathLength bytes.
bool isSupportedPathLength(std::string_view path);

// True when `name` can stand as one file name inside a folder without leaving it or naming
// something else: not empty, not "." or "..", no "/" or "\", no control characters, valid UTF-8,
// at most kMaxFileNameLength bytes. Scenario titles come from files and must pass this before they
// become part of a path.
bool isSafeFileName(std::string_view name);

// `name` made safe as one file name: separators, control characters and invalid bytes become "_",
// "." and ".." become "_", an empty name becomes "_", and the result is cut to whole characters
// within kMaxFileNameLength bytes.
std::string safeFileName(std::string_view name);

// The form of `path` for interfaces that take only narrow short paths. This platform has no short
// names, so the path itself; empty when its folder does not exist.
std::string shortPathOf(const std::filesystem::path& path);

// The title cut at its first " v." when that does not stand at its start ("Kursk v.1.2" -> "Kursk").
std::string titleWithoutVersion(std::string_view title);
