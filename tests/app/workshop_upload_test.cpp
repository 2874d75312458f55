// Workshop sharing does not exist here: the command says so once and touches no file.
#include "app/workshop_upload.h"

#include "base/game_host.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::size_t fileCount(const fs::path& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder))
        ++n;
    return n;
}

TEST(WorkshopUploadTest, TheCommand_ShowsOneNotice_AndWritesNothing)
{
    ShellTestFolder folder;
    setGameHost(nullptr);
    headlessHost().alerts.clear();
    const std::size_t before = fileCount(folder.doc()) + fileCount(folder.install());
    exportToWorkshopCommand();
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].text, "Workshop sharing is not available in this version.");
    EXPECT_EQ(fileCount(folder.doc()) + fileCount(folder.install()), before);
    EXPECT_FALSE(uploadScenarioToWorkshop());
    refreshSubscribedItems();
    EXPECT_TRUE(getWorkshopItemList().empty());
}

}  // namespace
