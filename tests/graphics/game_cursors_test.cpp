// Tests of the game's cursors: replacement files by folder rank, the table, busy sections and the
// cursor saved while a dialog is built.
#include "graphics/game_cursors.h"

#include "files/data_file_lookup.h"
#include "files/files_test_support.h"
#include "platform/cursors.h"
#include "support/cursor_file_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <string>

namespace {

using files_test::TempFolder;
using files_test::writeWholeFile;
using zarvonne::test::animatedFile;
using zarvonne::test::cursorFile;

// The tests give the data file lookup two temporary folders, write cursor files into their Cursors
// subfolders, load cursors and check what comes back. A cursor is recognised by its hot spot when
// it came from a file or was compiled in, and by its pointer when it is a system shape. Two pieces
// of state are followed side by side: currentCursor, the game's own choice, and
// platform::currentCursor(), the one shown. Busy sections and dialog builds put both back when
// they end, while setGameCursor with an argument changes the shown one and leaves the game's
// choice alone.
constexpr platform::WindowPoint curSpot{5, 7};
// Differs from curSpot in both coordinates, so the hot spot of a loaded cursor tells whether the
// .ani or the .cur file was chosen.
constexpr platform::WindowPoint aniSpot{20, 21};

// Cuts a file to 30 bytes. A .cur file has a 6 byte header and 16 bytes per directory entry, so
// with one picture the directory survives and just 8 bytes of the picture follow. The parameter is
// a copy, so the caller's bytes stay whole.
std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes)
{
    bytes.resize(30);
    return bytes;
}

// Owns two temporary folders whose order in the lookup list is their rank: a file in first_ is
// preferred to one in second_. The cursor table and currentCursor are globals, so TearDown has to
// undo what a test did to them.
class GameCursors : public ::testing::Test {
protected:
    void SetUp() override { setDataFileFolders({first_.path(), second_.path()}); }
    void TearDown() override
    {
        // Release comes first because it sets currentCursor to the system arrow; clearing
        // currentCursor before it would leave the arrow behind for the next test. The folder list
        // is emptied here, while first_ and second_ still exist.
        releaseCursors();
        currentCursor = nullptr;
        setDataFileFolders({});
        platform::setCursor(nullptr);
    }
    // Writes the bytes as given, so it serves for good and damaged files alike. create_directories
    // accepts a folder that is already there, which lets a test put several files into one folder.
    void put(const TempFolder& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::create_directories(folder / "Cursors");
        writeWholeFile(folder.path() / "Cursors" / name, bytes);
    }
    // The cursor compiled into the program, with the table's hot spot, when no file replaces it.
    static void expectBuiltIn(const platform::Cursor* cursor, std::string_view name)
    {
        // An ASSERT in a helper returns from the helper alone. The calling test goes on, but the
        // null cursor is not dereferenced below.
        ASSERT_NE(cursor, nullptr) << name;
        const BuiltInCursor* builtIn = findBuiltInCursor(name);
        ASSERT_NE(builtIn, nullptr) << name;
        EXPECT_EQ(platform::cursorHotSpot(*cursor), (platform::WindowPoint{builtIn->hotX, builtIn->hotY})) << name;
        EXPECT_EQ(platform::cursorSize(*cursor), (platform::WindowSize{32, 32})) << name;
        // A system shape could share the size and hot spot checked above, so the pointer is also
        // compared with three system shapes.
        for (const auto shape : {platform::SystemCursor::arrow, platform::SystemCursor::hand, platform::SystemCursor::cross})
            EXPECT_NE(cursor, platform::systemCursor(shape)) << name;
    }
    TempFolder first_;
    TempFolder second_;
};

// The folder's rank decides first, and the .ani beats the .cur only within one folder. A file that
// cannot be read counts as absent, so the search goes on to the next candidate and ends at the
// fallback.
TEST_F(GameCursors, LoadCursorFileChoosesByFolderRankAndSkipsDamagedFiles)
{
    enum class Want { cur, ani, fallback };
    struct File {
        int folder;  // 0 first, 1 second
        bool good;
    };
    struct Case {
        const char* what;
        // An empty optional means that no file of this kind is written to either folder.
        std::optional<File> ani;
        std::optional<File> cur;
        Want want;
    };
    const Case cases[] = {
        {"nothing", {}, {}, Want::fallback},
        {".cur alone", {}, File{1, true}, Want::cur},
        {".ani alone", File{1, true}, {}, Want::ani},
        {"same folder: the animated one", File{0, true}, File{0, true}, Want::ani},
        {".ani ranks higher", File{0, true}, File{1, true}, Want::ani},
        {".cur ranks higher", File{1, true}, File{0, true}, Want::cur},
        {"damaged .ani passed over", File{0, false}, File{1, true}, Want::cur},
        {"damaged .cur passed over", File{1, true}, File{0, false}, Want::ani},
        {"both damaged", File{0, false}, File{0, false}, Want::fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case keep the files of one case out of the next. The call below
        // replaces the list that SetUp gave, so the fixture's own folders play no part here.
        TempFolder first;
        TempFolder second;
        const TempFolder* folders[] = {&first, &second};
        setDataFileFolders({first.path(), second.path()});
        // Damaged files carry the hot spot (1, 1), which matches neither expected spot. In the
        // case "damaged .ani passed over", folder 0 holds 30 bytes of an .ani and folder 1 a good
        // .cur, so the result must have the hot spot (5, 7).
        if (c.ani)
            put(*folders[c.ani->folder], "cursor1.ani",
                c.ani->good ? animatedFile(cursorFile(aniSpot.x, aniSpot.y)) : damaged(animatedFile(cursorFile(1, 1))));
        if (c.cur)
            put(*folders[c.cur->folder], "cursor1.cur",
                c.cur->good ? cursorFile(curSpot.x, curSpot.y) : damaged(cursorFile(1, 1)));
        // The name has no extension, because the lookup itself tries both kinds. The last argument
        // names the compiled-in cursor that is used when neither file loads.
        const auto cursor = loadCursorFile("cursor1", CursorFallback::builtIn, "FINGERCURSOR");
        ASSERT_NE(cursor, nullptr);
        switch (c.want) {
        case Want::cur: EXPECT_EQ(platform::cursorHotSpot(*cursor), curSpot); break;
        case Want::ani: EXPECT_EQ(platform::cursorHotSpot(*cursor), aniSpot); break;
        case Want::fallback: expectBuiltIn(cursor.get(), "FINGERCURSOR"); break;
        }
    }
}

TEST_F(GameCursors, SystemFallbacksAreTheSystemShapes)
{
    // No file is put into the folders, so the lookup falls through. Equal pointers show that the
    // fallback hands out the platform's shared cursor itself and not a copy of it.
    EXPECT_EQ(loadCursorFile("curwait", CursorFallback::systemWait).get(),
              platform::systemCursor(platform::SystemCursor::wait));
    EXPECT_EQ(loadCursorFile("cursizewe", CursorFallback::systemSizeWestEast).get(),
              platform::systemCursor(platform::SystemCursor::sizeWestEast));
}

TEST_F(GameCursors, LoadCursorsFillsTheTableAndAReplacementFileWins)
{
    // The file lies in the lower ranked folder; it still wins because the first folder has no
    // cursor1 file to hide it.
    put(second_, "cursor1.cur", cursorFile(curSpot.x, curSpot.y));
    loadCursors();
    // Slot 0 stays empty after loading, which is why the loop below starts at 1.
    EXPECT_EQ(gameCursorTable()[0], nullptr);
    for (std::size_t i = 1; i < kGameCursorSlots; ++i)
        EXPECT_NE(gameCursorTable()[i], nullptr) << i;
    ASSERT_NE(gameCursor(CursorId::finger), nullptr);
    // cursor1 is the file name behind CursorId::finger, so the replacement's hot spot shows up in
    // that slot.
    EXPECT_EQ(platform::cursorHotSpot(*gameCursor(CursorId::finger)), curSpot);
    EXPECT_EQ(gameCursor(CursorId::arrow), platform::systemCursor(platform::SystemCursor::arrow));
    EXPECT_EQ(gameCursor(CursorId::wait), platform::systemCursor(platform::SystemCursor::wait));
    EXPECT_EQ(gameCursor(CursorId::sizeNorthWestSouthEast),
              platform::systemCursor(platform::SystemCursor::sizeNorthWestSouthEast));
    EXPECT_EQ(currentCursor, gameCursor(CursorId::arrow));

    // Releasing empties the slot of the file's cursor, and both currentCursor and the shown cursor
    // move to the system arrow, so neither is left pointing into the emptied table.
    releaseCursors();
    EXPECT_EQ(gameCursor(CursorId::finger), nullptr);
    EXPECT_EQ(currentCursor, platform::systemCursor(platform::SystemCursor::arrow));
    EXPECT_EQ(platform::currentCursor(), currentCursor);
}

TEST_F(GameCursors, LoadingAgainNeverLeavesAGoneCursorShown)
{
    put(first_, "cursor1.cur", cursorFile(curSpot.x, curSpot.y));
    loadCursors();
    setGameCursor(gameCursor(CursorId::finger));
    // The shown cursor belongs to the table at this point, and loading again replaces it. The
    // platform must therefore be moved to the arrow, or it would keep a pointer to a cursor that
    // is gone.
    loadCursors();
    EXPECT_EQ(platform::currentCursor(), platform::systemCursor(platform::SystemCursor::arrow));
    EXPECT_EQ(currentCursor, gameCursor(CursorId::arrow));
    ASSERT_NE(gameCursor(CursorId::finger), nullptr);
    EXPECT_EQ(platform::cursorHotSpot(*gameCursor(CursorId::finger)), curSpot);
}

TEST_F(GameCursors, WithoutAReplacementTheBuiltInCursorsAreTheOnesCompiledIn)
{
    // A damaged file under a built-in name in the graphics folder changes nothing: the program
    // carries its own.
    put(second_, "CIRCLESCURSOR.cur", damaged(cursorFile(20, 1)));
    loadCursors();
    expectBuiltIn(gameCursor(CursorId::finger), "FINGERCURSOR");
    expectBuiltIn(gameCursor(CursorId::circles), "CIRCLESCURSOR");
    expectBuiltIn(gameCursor(CursorId::crosshair), "CROSSHAIRCURSOR");
    expectBuiltIn(gameCursor(CursorId::north), "NORTHCURSOR");
    // Each entry of the built-in table must have bytes compiled in under its name; an entry
    // without them could not be turned into a cursor.
    for (const BuiltInCursor& c : builtInCursors())
        EXPECT_FALSE(builtInCursorBytes(c.name).empty()) << c.name;
    // A name without compiled-in bytes gives an empty result, not an error.
    EXPECT_TRUE(builtInCursorBytes("curarrow").empty());
}

TEST_F(GameCursors, SettingACursorLeavesTheCurrentOneAndAnEmptyCursorHidesThePointer)
{
    loadCursors();
    setGameCursor(gameCursor(CursorId::finger));
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::finger));
    EXPECT_EQ(currentCursor, gameCursor(CursorId::arrow));
    // An explicit null shows the blank cursor, while a call without an argument shows
    // currentCursor again. The two calls are not interchangeable.
    setGameCursor(nullptr);
    EXPECT_EQ(platform::currentCursor(), platform::blankCursor());
    setGameCursor();
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::arrow));
    showDefaultCursor();
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::arrow));
}

TEST_F(GameCursors, NestedBusySectionsRestoreTheCursorOfTheFirst)
{
    put(first_, "cursor1.cur", cursorFile(curSpot.x, curSpot.y));
    loadCursors();
    const platform::Cursor* wait = gameCursor(CursorId::wait);
    currentCursor = gameCursor(CursorId::finger);
    setBusyCursor(true);
    EXPECT_EQ(platform::currentCursor(), wait);
    currentCursor = gameCursor(CursorId::crosshair);  // the hover logic moved on meanwhile
    // A second start must not save again: currentCursor is the crosshair by now, and saving it
    // would lose the finger that the first start kept.
    setBusyCursor(true);
    EXPECT_TRUE(busyCursorShown());
    setGameCursor();  // the window asks again: still busy
    EXPECT_EQ(platform::currentCursor(), wait);
    // One end closes both starts, since the sections are not counted. It restores the finger saved
    // by the first start and drops the crosshair set in between.
    setBusyCursor(false);
    EXPECT_FALSE(busyCursorShown());
    EXPECT_EQ(currentCursor, gameCursor(CursorId::finger));
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::finger));
    // A cursor different from the saved one is set first, so a second restore of the finger would
    // show up in the check below.
    currentCursor = gameCursor(CursorId::box);
    setBusyCursor(false);  // not busy: nothing happens
    EXPECT_EQ(currentCursor, gameCursor(CursorId::box));
}

TEST_F(GameCursors, TheCursorSavedForADialogBuildCountsOnceUntilRestored)
{
    loadCursors();
    currentCursor = gameCursor(CursorId::finger);
    saveGameCursorForBuild();
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::wait));
    currentCursor = gameCursor(CursorId::pointer);
    // The save is already on, so this call keeps the finger and ignores the pointer that is
    // current now. One restore is then enough for both saves.
    saveGameCursorForBuild();  // a second dialog built before the first is shown
    EXPECT_TRUE(savedGameCursor.on);
    EXPECT_EQ(savedGameCursor.saved, gameCursor(CursorId::finger));
    restoreSavedGameCursor();
    EXPECT_FALSE(savedGameCursor.on);
    EXPECT_EQ(currentCursor, gameCursor(CursorId::finger));
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::finger));
    currentCursor = gameCursor(CursorId::box);
    restoreSavedGameCursor();  // nothing saved
    EXPECT_EQ(currentCursor, gameCursor(CursorId::box));
}

TEST_F(GameCursors, BusySectionBeforeTheCursorsLoadShowsTheSystemShapes)
{
    // The table has not been loaded, so the wait shape has to come straight from the platform.
    // Ending the section puts back null, not the blank cursor that setGameCursor(nullptr) would
    // show.
    setBusyCursor(true);
    EXPECT_EQ(platform::currentCursor(), platform::systemCursor(platform::SystemCursor::wait));
    setBusyCursor(false);
    EXPECT_EQ(platform::currentCursor(), nullptr) << "the window's arrow";
}

}  // namespace
