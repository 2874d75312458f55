// Running the art generator: the same source gives the same bytes whatever the thread count,
// a missing font stops it with a message and no file, and the program's picture lookup finds the
// generated pictures under the user's override ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/data_file_lookup.h"
#include "files/files_test_support.h"
#include "files/program_folders.h"

#ifdef ZARVONNE_ARTGEN

namespace fs = std::filesystem;
using files_test::readWholeFile;
using files_test::TempFolder;

namespace {

// Runs the generator and answers its exit status; what it prints goes to `log`.
int runArtgen(const std::string& arguments, const fs::path& log)
{
    // The offscreen platform lets Qt run without a display. The single quotes allow spaces in the
    // paths but not an apostrophe, and `arguments` goes in as it is, so callers quote their own
    // paths and wildcards. The log redirection comes before 2>&1 so that error output lands in the
    // log too.
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + ZARVONNE_ARTGEN + "' " + arguments + " > '" +
                                log.string() + "' 2>&1";
    // On POSIX this is a wait status, not the plain exit code, so callers compare it with 0 only.
    return std::system(command.c_str());
}

std::string readText(const fs::path& path)
{
    const auto bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Each name here must be matched by one of the --only patterns in the test below, or the partial
// runs won't produce it.
const char* const kSample[] = {"tiles_road.png", "s_tiles_d_forest.png", "t_tiles_misc.png", "d3_supply.bmp",
                               "h_tiles_hills_overlay.png", "bk_hills.png", "u_mapOptional3.png",
                               "innerPlaque.png", "ZRVN4_logo.png", "textButtons.png",
                               "Standardbuttons256-25px-DOWN.png", "Standardbuttons256-HOVER.png",
                               "zrvboldfont.bmp", "Cursors/NORTHEASTCURSOR.cur", "s_unitviewNew.png", "t_editor_items.png"};

}  // namespace

TEST(Artgen, OnlyPatterns_OneAndFourThreads_GiveTheBuildsBytes)
{
    TempFolder one, four;
    // The patterns mix the accepted forms: bare names, names with an extension, and wildcards,
    // quoted to keep the shell from expanding them. A bare name also finds prefixed pictures:
    // mapOptional3 yields u_mapOptional3.png. The last one, click, names a sound.
    const std::string only =
        "--only tiles_road --only s_tiles_d_forest.png --only 't_tiles_misc*' --only supply --only 'h_tiles_hills_o*' "
        "--only bk_hills --only 'mapOptional3' --only innerPlaque --only ZRVN4_logo --only textButtons --only '*-25px-DOWN' --only Standardbuttons256-HOVER "
        "--only zrvboldfont --only NORTHEASTCURSOR --only s_unitviewNew --only t_editor_items.png --only click";
    // Both runs get the same patterns and separate folders; only the thread count differs. A
    // failed run ends the test and shows the generator's log.
    for (TempFolder* run : {&one, &four})
        ASSERT_EQ(runArtgen("--out '" + run->path().string() + "' --sound '" + (*run / "Sound").string() + "' --threads " +
                                (run == &one ? "1 " : "4 ") + only,
                            *run / "log.txt"),
                  0)
            << readText(*run / "log.txt");
    const auto builtClick = readWholeFile(fs::path(ZARVONNE_SOUND_DIR) / "click.ogg");
    // An empty reference would prove nothing, since two empty results compare equal.
    ASSERT_FALSE(builtClick.empty());
    EXPECT_EQ(readWholeFile(one / "Sound/click.ogg"), builtClick);
    EXPECT_EQ(readWholeFile(four / "Sound/click.ogg"), builtClick);
    EXPECT_FALSE(fs::exists(one / "Sound/nuke.ogg")) << "only the sound asked for";
    EXPECT_NE(readText(one / "log.txt").find(" s (review"), std::string::npos) << "the run time is printed";
    for (const char* file : kSample) {
        // The reference is the build's own output, so matching it in both folders also proves the
        // two runs equal to each other.
        const auto built = readWholeFile(fs::path(ZARVONNE_GRAPHICS_DIR) / file);
        ASSERT_FALSE(built.empty()) << file;
        EXPECT_EQ(readWholeFile(one / file), built) << file;
        EXPECT_EQ(readWholeFile(four / file), built) << file;
    }
    EXPECT_FALSE(fs::exists(one / "art-manifest.tsv")) << "a partial run leaves the manifest alone";
    EXPECT_FALSE(fs::exists(one / "tiles_river.png")) << "only what was asked for";
}

TEST(Artgen, MissingFont_StopsWithItsNameAndWritesNothing)
{
    TempFolder out;
    // A subfolder that doesn't exist yet, so its absence afterwards shows that the run stopped
    // before creating any output. The log goes to the parent, which the shell needs in place
    // before the generator starts.
    const fs::path pictures = out / "Graphics";
    EXPECT_NE(runArtgen("--out '" + pictures.string() + "' --fonts '" + (out / "no-fonts").string() + "' --only tiles_road",
                        out / "log.txt"),
              0);
    const std::string log = readText(out / "log.txt");
    EXPECT_NE(log.find("missing font"), std::string::npos) << log;
    EXPECT_NE(log.find("DejaVuSans.ttf"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(pictures));
}

TEST(Artgen, UnknownPattern_StopsTheRun)
{
    TempFolder out;
    // A pattern without a match is an error, not an empty success, so a misspelt name can't pass
    // unnoticed.
    EXPECT_NE(runArtgen("--out '" + out.path().string() + "' --only no_such_picture", out / "log.txt"), 0);
    EXPECT_NE(readText(out / "log.txt").find("no picture matches"), std::string::npos);
}

TEST(Artgen, OverridePictures_WinOverTheGeneratedOnes)
{
    // The installation is the folder the build wrote "Graphics" into.
    TempFolder documents;
    const std::string install = fs::path(ZARVONNE_GRAPHICS_DIR).parent_path().string();
    // The folders are program-wide state, set here for the lookups and cleared again at the end of
    // the test.
    setProgramFolders(install, documents.path().string());
    fs::create_directories(documents / "Graphics Override");
    selectGraphicsFolder("zzzz", "");
    selectGraphicsFolder("", "");
    // The override folder is still empty, so the search has to fall through to the generated
    // picture. This result is the baseline for the rank comparison below.
    const DataFileResult ours = findDataFile("tiles_road.png");
    ASSERT_TRUE(ours.found);
    EXPECT_EQ(fs::path(ours.path), fs::path(ZARVONNE_GRAPHICS_DIR) / "tiles_road.png");
    EXPECT_TRUE(findDataFile("tiles_road.png", "h_").found);

    // The content needn't be a real picture, because the lookup is tested by path and rank and
    // nothing is decoded.
    files_test::writeWholeFile(documents / "Graphics Override/tiles_road.png", std::string("override"));
    files_test::writeWholeFile(documents / "Graphics Override/tiles_river.bmp", std::string("override"));
    // The order matters: the first lookups ran before the override files existed, so the index is
    // dropped after writing them and before searching again.
    clearDataFileIndex();
    const DataFileResult road = findDataFile("tiles_road.png");
    EXPECT_EQ(fs::path(road.path), documents / "Graphics Override/tiles_road.png");
    // A lower folder index means an earlier rank in the search.
    EXPECT_LT(road.folderIndex, ours.folderIndex);
    // A BMP in the override folder ranks before our PNG in the program's folder, so the loader,
    // which takes the PNG only when it ranks no later than the BMP, takes the user's BMP.
    const DataFileResult bmp = findDataFile("tiles_river.bmp");
    const DataFileResult png = findDataFile("tiles_river.png");
    ASSERT_TRUE(bmp.found && png.found);
    EXPECT_LT(bmp.folderIndex, png.folderIndex);
    selectGraphicsFolder("zzzz", "");
    setProgramFolders({}, {});
}

#endif
