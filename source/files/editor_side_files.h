// The scenario editor's binary side files: one unit (.unt), both orders of battle (.ool) and the
// map (.mal), written through the game-file streams.
#pragma once

#include <filesystem>

#include "model/unit_record.h"

// Layout of the side files. Each begins with the file version; the large parts are blocks of the
// game-file stream (imploded behind their length with "UseOldSave", else raw inside one gzip stream).
//
// .unt  int32 version (151, ignored on reading) | CUnitType, 500 bytes (raw, not a block)
// .ool  int32 version | int32 units (20,000) | block unitTable (10,000,000) |
//       block formationTable (24,560,000) | block forceNames (128) | block replacementPools (200,000)
// .mal  int32 version (at least 30) | int32 columns - 1 (699) | int32 rows - 1 (699) |
//       block terrainGrid (23,520,000) | block placeNames (144,000) | int32 mapMaxColumn | int32 mapMaxRow
inline constexpr int kSideFileVersion = 151;
inline constexpr int kOldestMapSideFileVersion = 30;

// The unit read from the last .unt file; the force editor takes it over.
extern CUnitType loadedUnitRecord;

// Writers: false (after telling the user) when the file cannot be created or written; an old file
// of that name is replaced only by a complete new one. The encoding follows "UseOldSave".
//
// A copy of the unit, off the map and not deployed; the unit in the game keeps its place.
bool writeUnitSideFile(const std::filesystem::path& path, const CUnitType* unit);
bool writeOobSideFile(const std::filesystem::path& path);
bool writeMapSideFile(const std::filesystem::path& path);

// Readers: both encodings are read whatever "UseOldSave" says. The whole file is read and checked
// before anything changes; a file of the wrong size or version, cut short or damaged is reported
// to the user and changes nothing. True when the file was taken.
//
// Into loadedUnitRecord.
bool readUnitSideFile(const std::filesystem::path& path);
// Replaces both orders of battle, the force records and the replacement pools; every unit is then
// off the map, side 0 is to move and formations keep only units of the order of battle.
bool readOobSideFile(const std::filesystem::path& path);
// Replaces the map, its place names and bounds; then (unless deployments are kept) every unit is
// off the map and every hex objective value is 0.
bool readMapSideFile(const std::filesystem::path& path);

// Sets the objective value of every hex within the map bounds to 0.
void clearHexObjectiveValues();

// The debug option "marrowby": a map read from a side file keeps the units where they are, with
// a caution to check them. Off unless the shell sets it.
void setKeepDeploymentsOnMapLoad(bool keep);
bool keepDeploymentsOnMapLoad();
