// Sharing scenarios on the Steam Workshop. Its vendor's kit does not exist on this platform:
// nothing is uploaded, no Workshop scenario is listed, and "workshopitem.txt" is neither read
// nor written.
#pragma once

#include <memory>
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
