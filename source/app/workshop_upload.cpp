// The Workshop entry points with no Workshop behind them.
#include "app/workshop_upload.h"

#include "base/game_host.h"

bool uploadScenarioToWorkshop() { return false; }

void refreshSubscribedItems() {}

std::vector<std::shared_ptr<WorkshopItem>> getWorkshopItemList() { return {}; }

void exportToWorkshopCommand()
{
    gameHost().showAlert("STEAM", kWorkshopNotAvailable);
}
