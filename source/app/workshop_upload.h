// Sharing scenarios on the Steam Workshop. Its vendor's kit does not exist on this platform:
// nothing is uploaded and no Workshop scenario is listed; the record an upload keeps beside a
// scenario ("workshopitem.txt") is read and written all the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kWorkshopNotAvailable = "Workshop sharing is not available in this version.";

// An installed Workshop scenario, as the scenario browser lists them (there are none here).
struct WorkshopItem {
    std::string installFolder;
    std::string scenarioFileName;
    std::string tagFolderName;
};

// Always false: there is no Workshop to upload to.
bool uploadScenarioToWorkshop();
void refreshSubscribedItems();
std::vector<std::shared_ptr<WorkshopItem>> getWorkshopItemList();

// The "Export to Steam..." command: one notice, nothing saved, no file written.
void exportToWorkshopCommand();

// The record of an uploaded scenario: its file name and the folder it is listed under, then the
// item's published id and the uploading account, which an older record may lack.
inline constexpr const char* kWorkshopRecordName = "workshopitem.txt";
inline constexpr std::size_t kWorkshopRecordLineLimit = 1023;
struct WorkshopRecord {
    std::string fileName;
    std::string tagFolderName;
    std::optional<std::uint64_t> publishedId;
    std::optional<std::uint32_t> accountId;
};
// Nothing when the file is missing or lacks the first two lines; lines are cut at 1,023 bytes
// and lose only their line end; a number that does not read leaves its field empty.
std::optional<WorkshopRecord> readWorkshopRecord(const std::filesystem::path& path);
// Writes the lines that are set, each ending in CR LF; the old record stays until the new one is
// complete. False for a name with a line end or longer than the limit (nothing written).
bool writeWorkshopRecord(const std::filesystem::path& path, const WorkshopRecord& record);
