// The folders of source/ stack in the layers of source/layers.txt: no include points upwards, and
// only the platform layer includes the toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LayerTable {
    std::map<std::string, int> layerOf;  // folder name to layer number, 0 lowest
    std::vector<std::string> exceptions;  // lines that try to let one include point upwards
};

// Each line that names a folder is one layer, counted from 0, and folders on the same line share
// its number: "model" followed by "engine combat" gives model 0 and the other two 1. Blank lines
// and lines with only a comment use up no number. A file that cannot be opened gives an empty
// table, which layerViolations reports.
LayerTable readLayerTable(const fs::path& table)
{
    LayerTable result;
    std::map<std::string, int>& layerOf = result.layerOf;
    std::ifstream in(table);
    std::string line;
    int layer = 0;
    while (std::getline(in, line)) {
        // Without a '#' the search gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        // The old "~ file include" lines excused single upward includes; none is left and none may come back.
        if (line.find('~') != std::string::npos) {
            // Cutting off the comment can leave blanks at the end; they are trimmed so the
            // reported text ends with the last word. The '~' ensures there is a character to find.
            result.exceptions.push_back(line.substr(0, line.find_last_not_of(" \t") + 1));
            continue;
        }
        std::string folder;
        bool any = false;
        while (words >> folder) {
            // A folder named on two lines keeps the number of the later one.
            layerOf[folder] = layer;
            any = true;
        }
        if (any)
            ++layer;
    }
    return result;
}

// Every include of source/ that breaks the layering, as "file: include (why)", and every line of
// the table that tries to excuse one.
std::vector<std::string> layerViolations(const fs::path& sourceRoot)
{
    const LayerTable table = readLayerTable(sourceRoot / "layers.txt");
    const std::map<std::string, int>& layerOf = table.layerOf;
    std::vector<std::string> found;
    // Added before the check for an empty table, so a table holding nothing but such lines still
    // has them reported.
    for (const std::string& line : table.exceptions)
        found.push_back("layers.txt: " + line + " (no include may point upwards)");
    // Without this early return every source file would be reported as lying in a folder without a
    // layer, instead of the one message that matters.
    if (layerOf.empty()) {
        found.push_back("layers.txt: no layers");
        return found;
    }
    // Group 1 is the whole path and group 2 its first folder: "combat/fire.h" gives combat. An
    // include without a slash does not match. The raw string needs its own delimiter because the
    // pattern itself contains a bracket followed by a quote.
    const std::regex quoted(R"re(^\s*#\s*include\s*"(([^"/]+)/[^"]+)")re");
    // The name must be followed by a slash, a closing bracket or a dot, which covers <QWidget>,
    // <QtCore/QString> and <jpeglib.h>.
    const std::regex toolkit(R"(^\s*#\s*include\s*<(Q[A-Za-z]*|SDL[^>]*|jpeglib)[/>.])");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const fs::path relative = fs::relative(entry.path(), sourceRoot);
        const std::string ext = entry.path().extension().string();
        // A path relative to the root with fewer than two parts is a file directly in the root; it
        // belongs to no folder and so to no layer.
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || std::distance(relative.begin(), relative.end()) < 2)
            continue;
        // The first part of the path decides, so files in deeper subfolders count for their top
        // folder.
        const std::string folder = relative.begin()->string();
        const auto own = layerOf.find(folder);
        if (own == layerOf.end()) {
            // Reported once for each file, and its includes are then skipped because there is no
            // layer to compare them with.
            found.push_back(relative.generic_string() + ": folder " + folder + " has no layer in layers.txt");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // A cheap test that spares most lines the two regular expressions.
            if (line.find("include") == std::string::npos)
                continue;
            std::smatch match;
            if (std::regex_search(line, match, quoted)) {
                const std::string target = match[2];
                const auto other = layerOf.find(target);
                const std::string include = relative.generic_string() + ": \"" + match[1].str() + "\"";
                // Equal numbers pass, so folders on the same line of the table may include each
                // other in both directions. A target folder that the table does not list is not
                // judged.
                if (other == layerOf.end() || other->second <= own->second)
                    continue;
                found.push_back(include + " (" + folder + " is below " + target + ")");
            } else if (std::regex_search(line, match, toolkit) && folder != "platform") {
                found.push_back(relative.generic_string() + ": " + line + " (only platform includes the toolkit)");
            }
        }
    }
    // The directory iterator gives no fixed order; sorting lets the tests below address findings
    // by index.
    std::sort(found.begin(), found.end());
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(SourceLayers, NoIncludePointsUpwards)
{
    const std::vector<std::string> found = layerViolations(fs::path(ZARVONNE_SOURCE_DIR) / "source");
    EXPECT_TRUE(found.empty()) << found.size() << " includes break the layers of source/layers.txt:\n" << joined(found);
}

class LayerCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps the tests of this fixture out of each other's folders.
        root_ = fs::temp_directory_path() / ("layer_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an interrupted earlier run left under the same name, since a leftover
        // source file would add findings.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Gives model 0, engine and combat 1, platform 2 and app 3. The comments in it also
        // exercise the stripping of text after '#'.
        write("layers.txt", "# lowest first\nmodel   # tables\nengine combat   # rules\nplatform\napp\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    // Opening the stream replaces an existing file, which lets a test swap the table or a source
    // file halfway. The temporary stream is closed at the end of the statement, so the text is on
    // disk before the check reads it.
    void write(const std::string& path, const std::string& text)
    {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(LayerCheckTest, NamesEachUpwardIncludeAndAcceptsTheRest)
{
    // These four files cover an include within one folder, includes both ways between engine and
    // combat, and includes of lower layers.
    write("model/unit.h", "#include \"model/hex.h\"\n#include <vector>\n");
    write("engine/move.cpp", "#include \"combat/fire.h\"\n#include \"model/unit.h\"\n");
    write("combat/fire.h", "#include \"engine/move.h\"\n");
    write("app/main.cpp", "#include \"platform/window.h\"\n#include \"engine/move.h\"\n");
    EXPECT_TRUE(layerViolations(root_).empty());

    // The indented include on the second line shows that leading blanks do not hide it.
    write("model/state.cpp", "// rules\n  #include \"engine/turn.h\"\n");
    write("engine/start.cpp", "#include \"app/shell.h\"\n");
    const std::vector<std::string> found = layerViolations(root_);
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_EQ(found[0], "engine/start.cpp: \"app/shell.h\" (engine is below app)");
    EXPECT_EQ(found[1], "model/state.cpp: \"engine/turn.h\" (model is below engine)");
}

// The windowed game stands in layers of its own: a file may use the layers beneath it (and its
// own line's other folder), and a single include that reaches up is named.
TEST_F(LayerCheckTest, NamesAnUpwardIncludeInsideTheWindowedGame)
{
    // Replaces the table from SetUp. Here mapview is layer 4, panels 6, and editor and pbem share
    // 8.
    write("layers.txt", "model\nplatform\nfonts options\ngraphics\nmapview\nui\npanels\ndialogs\neditor pbem\napp\n");
    write("mapview/map_clicks.cpp", "#include \"graphics/boxes.h\"\n#include \"options/player_options.h\"\n");
    write("panels/status_line.cpp", "#include \"ui/base_dialog.h\"\n#include \"mapview/map_redraws.h\"\n");
    write("editor/deployment_editor.cpp", "#include \"pbem/online_client.h\"\n#include \"dialogs/title_screen.h\"\n");
    write("app/program_startup.cpp", "#include \"editor/deployment_editor.h\"\n#include \"panels/status_line.h\"\n");
    EXPECT_TRUE(layerViolations(root_).empty()) << joined(layerViolations(root_));

    // Overwrites the earlier file: the include of graphics stays allowed, while the one of panels
    // goes from layer 4 up to 6.
    write("mapview/map_clicks.cpp", "#include \"graphics/boxes.h\"\n#include \"panels/unit_panel_routing.h\"\n");
    const std::vector<std::string> found = layerViolations(root_);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found[0], "mapview/map_clicks.cpp: \"panels/unit_panel_routing.h\" (mapview is below panels)");
}

// A line that would excuse an upward include is itself a fault, and excuses nothing: neither the
// include it names nor a folder called "~".
TEST_F(LayerCheckTest, AnExceptionLineIsRefusedAndExcusesNothing)
{
    write("layers.txt", "model\nengine\n~ model/state.cpp engine/turn.h   # still to untangle\n");
    write("model/state.cpp", "#include \"engine/turn.h\"\n");
    const std::vector<std::string> found = layerViolations(root_);
    // One finding for the line itself and one for the include it names; "layers.txt" sorts before
    // "model".
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_EQ(found[0], "layers.txt: ~ model/state.cpp engine/turn.h (no include may point upwards)");
    EXPECT_EQ(found[1], "model/state.cpp: \"engine/turn.h\" (model is below engine)");
}

TEST_F(LayerCheckTest, OnlyThePlatformIncludesTheToolkit)
{
    write("platform/window.cpp", "#include <QWidget>\n#include <SDL2/SDL_mixer.h>\n");
    write("app/main.cpp", "#include <QtCore/QString>\n");
    write("engine/sound.cpp", "#include <SDL.h>\n");
    write("app/picture.cpp", "#include <jpeglib.h>\n");
    write("platform/jpeg.cpp", "#include <jpeglib.h>\n");
    const std::vector<std::string> found = layerViolations(root_);
    // Five files include the toolkit, and the two in platform are exempt.
    ASSERT_EQ(found.size(), 3u) << joined(found);
    EXPECT_NE(found[0].find("app/main.cpp"), std::string::npos);
    EXPECT_NE(found[1].find("app/picture.cpp"), std::string::npos);
    EXPECT_NE(found[2].find("engine/sound.cpp"), std::string::npos);
}

TEST_F(LayerCheckTest, AFolderWithoutALayerIsReported)
{
    // The include would point to the lowest layer, yet the file is reported because its own folder
    // is not in the table.
    write("tools/helper.cpp", "#include \"model/unit.h\"\n");
    const std::vector<std::string> found = layerViolations(root_);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found[0], "tools/helper.cpp: folder tools has no layer in layers.txt");
}

}  // namespace
