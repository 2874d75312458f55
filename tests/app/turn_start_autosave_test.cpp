// The turn start's autosave of a game started from the command line: written once the first map
// frame is on screen and before the first input is taken, and holding the game as it then stands.
#include "real_startup_fixture.h"

#include "app/shell_files.h"

#include <zlib.h>

#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

std::vector<char> gunzipped(const std::filesystem::path& path)
{
    std::vector<char> bytes;
    gzFile file = gzopen(path.string().c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char chunk[1 << 16];
    for (int n = 0; (n = gzread(file, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    gzclose(file);
    return bytes;
}

class TurnStartAutosaveTest : public RealStartupTest {};

TEST_F(TurnStartAutosaveTest, WrittenOnceTheMapIsShown_BeforeAnyInput_AsTheGameStands)
{
    bool looked = false;
    ASSERT_NO_FATAL_FAILURE(startPlayingSample([&] {
        looked = true;
        // The side start's notice waits for its first key, over the map already shown.
        EXPECT_NE(topDialog(), nullptr);
        EXPECT_TRUE(firstMapFrameShown());
        EXPECT_FALSE(autosaveOwed());
        const std::filesystem::path path = debugSavePath("auto");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const std::vector<char> written = gunzipped(path);
        ASSERT_FALSE(written.empty());
        // The game as it stands, saved again under the same name: the same bytes.
        std::filesystem::rename(path, path.string() + ".first");
        saveDebugGame("auto");
        EXPECT_TRUE(written == gunzipped(path)) << "the autosave is not the game as it stands";
    }));
    EXPECT_TRUE(looked);
    EXPECT_FALSE(startQuestions.empty());
}

}  // namespace

#endif
