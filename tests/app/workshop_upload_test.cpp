// Workshop sharing does not exist here: the command says so once and touches no file.
#include "app/workshop_upload.h"

#include "base/game_host.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks that the workshop commands leave the disk alone and that a workshop record survives being
// written and read. The first test counts the entries under the document and install folders
// before and after the export command and compares the sums, so a new folder would be noticed as
// well as a new file. The second test works on one record file, and its steps depend on their
// order: what one step leaves at the path is what the next one overwrites or expects to find
// unchanged.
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
    // The headless host takes the notices while no game host is set, and it is shared, so alerts
    // from earlier tests would spoil the count of one.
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

TEST(WorkshopRecordTest, RoundTripTwoLineFileMissingFileAndBadNames)
{
    ShellTestFolder folder;
    const fs::path path = folder.doc(kWorkshopRecordName);
    EXPECT_EQ(readWorkshopRecord(path), std::nullopt);

    // Both ids are the largest values of 64 and 32 unsigned bits; a signed or narrower conversion
    // on either way would change them.
    const WorkshopRecord full{"Verrin Crossing.sce", "Tutorials", 18446744073709551615ULL, 4294967295U};
    ASSERT_TRUE(writeWorkshopRecord(path, full));
    // Binary mode keeps the \r\n pairs as they are on disk.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "Verrin Crossing.sce\r\nTutorials\r\n18446744073709551615\r\n4294967295\r\n");
    const std::optional<WorkshopRecord> back = readWorkshopRecord(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileName, full.fileName);
    EXPECT_EQ(back->tagFolderName, full.tagFolderName);
    EXPECT_EQ(back->publishedId, full.publishedId);
    EXPECT_EQ(back->accountId, full.accountId);

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read. Bare \n and a missing last line end are accepted, and absent ids stay empty.
    std::ofstream(path, std::ios::binary) << "Raid.sce\nCampaigns";
    const std::optional<WorkshopRecord> two = readWorkshopRecord(path);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->fileName, "Raid.sce");
    EXPECT_EQ(two->tagFolderName, "Campaigns");
    EXPECT_EQ(two->publishedId, std::nullopt);
    EXPECT_EQ(two->accountId, std::nullopt);

    // An overlong name is cut to the limit and an id that is no number is left empty; neither
    // makes the read fail.
    std::ofstream(path, std::ios::binary) << std::string(2000, 'n') << "\r\nT\r\nnot a number\r\n";
    const std::optional<WorkshopRecord> longLine = readWorkshopRecord(path);
    ASSERT_TRUE(longLine);
    EXPECT_EQ(longLine->fileName.size(), kWorkshopRecordLineLimit);
    EXPECT_EQ(longLine->publishedId, std::nullopt);

    std::ofstream(path, std::ios::binary) << "only one line\r\n";
    EXPECT_EQ(readWorkshopRecord(path), std::nullopt);

    // A line break inside a name would shift the lines after it, so the write is refused before
    // the earlier file is touched.
    EXPECT_FALSE(writeWorkshopRecord(path, WorkshopRecord{"two\r\nlines.sce", "Tutorials", {}, {}}));
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "only one line\r\n");
}
