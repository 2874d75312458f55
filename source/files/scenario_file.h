// The game-state file object: header, summary, game block and game record of scenario, saved-game
// and turn files, with the operation that writes the whole game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "files/scenario_summary.h"

class ScenarioFileReader;
class ScenarioFileWriter;
struct FileTarget;

inline constexpr int kCurrentFileVersion = 151;
inline constexpr int kVersion32 = 110;  // target "3.2"
inline constexpr int kVersion34 = 121;  // target "3.4"
inline constexpr std::string_view kCurrentMagic = "ZRVC NM scenario";
inline constexpr std::string_view kOldTargetMagic = "ZRV huge scenario";
inline constexpr std::size_t kDescriptionSize = 16384;
inline constexpr std::size_t kFileNameSize = 260;

// The sentence every saved game carries in its game record.
inline constexpr std::string_view kFileNotice =
    "The quick brown fox attempts to prevent folks from screwing around with the file structure.";

// Writer types: what the file holds.
enum GameFileType : int {
    kFileScenario = 0,   // ends after the designer rule presets
    kFileSavedGame = 1,  // adds the state of the game in progress
    kFileTurn = 3,       // a saved game of a play-by-e-mail game
};

// How a game file is to be loaded.
enum LoadMode : int {
    kLoadOpenScenario = 0,   // the game tail is optional; a play-by-e-mail game is refused
    kLoadOpenSavedGame = 1,  // the game tail is required
    kLoadStartScenario = 2,  // the file must end after the scenario; targets cleared
    kLoadOpenTurnFile = 3,   // the game tail is required; the turn password is asked
    kLoadStartPbemGame = 4,  // as 2, and both turn passwords become the default
};

// 65,868 bytes at the start of every game file.
struct ScenarioHeader {
    char magic[20];
    char name[261];
    std::uint8_t padding1[3];
    std::int32_t version;
    std::int32_t fileType;  // 2 when the scenario is complete enough to play, else 0
    char description[kDescriptionSize];
    char outcomesWin[kDescriptionSize];
    char outcomesLose[kDescriptionSize];
    char outcomesDraw[kDescriptionSize];
    std::int32_t firstPlayer;
    char forceName1[17];
    char forceName2[17];
    std::uint8_t padding2[2];
};
static_assert(sizeof(ScenarioHeader) == 65868);
static_assert(offsetof(ScenarioHeader, version) == 284);
static_assert(offsetof(ScenarioHeader, description) == 292);
static_assert(offsetof(ScenarioHeader, outcomesWin) == 16676);
static_assert(offsetof(ScenarioHeader, firstPlayer) == 65828);
static_assert(offsetof(ScenarioHeader, forceName1) == 65832);
static_assert(offsetof(ScenarioHeader, forceName2) == 65849);

// 696 bytes after the summary; the fillers carry nothing the program reads.
struct GameBlock {
    char filler1[132];
    std::int32_t reserved1;
    char filler2[132];
    std::int32_t reserved2;
    char filler3[132];
    std::int32_t pbemFlag;             // the game is played by e-mail with turn files
    std::int32_t reserved3[4];
    std::uint32_t equipmentChecksum;   // equipmentTableCrc + navalTableCrc of the tables in use
    std::int32_t reserved4;
    char reservedText[132];
    char filler4[132];
};
static_assert(sizeof(GameBlock) == 696);
static_assert(offsetof(GameBlock, pbemFlag) == 404);
static_assert(offsetof(GameBlock, equipmentChecksum) == 424);
static_assert(offsetof(GameBlock, filler4) == 564);

// 324 bytes near the end of saved games and turn files. The turn passwords stay where other copies
// of the game expect them, each as a salted key (files/turn_passwords.h); nothing logs or shows them.
struct GameRecord {
    std::int32_t reserved;
    std::int32_t playMode;        // play mode letter
    std::int32_t pbemTurnState;   // 0 none, 1 turn over, 2 and 3 game over
    std::int32_t pbemActive;      // 1 in a turn file
    char fileNotice[132];
    char pbemPasswords[2][17];
    std::uint8_t padding[2];
    std::int32_t pbemPasswordSet[2];
    char reservedText[132];
};
static_assert(sizeof(GameRecord) == 324);
static_assert(offsetof(GameRecord, pbemPasswords) == 148);
static_assert(offsetof(GameRecord, pbemPasswordSet) == 184);
static_assert(offsetof(GameRecord, reservedText) == 192);

class ScenarioFile {
public:
    GameRecord game{};
    ScenarioHeader header{};
    ScenarioSummary summary{};
    GameBlock block{};
    char fileName[kFileNameSize]{};  // the last opened or saved file, without its folder

    // Writes the whole game: type 0, 1 or 3; target empty for the current version, "3.2" or "3.4"
    // for the older versions (scenarios only). True when every item was written. Shows nothing:
    // callers report a failure. Texts in memory come back exactly as they were; turn passwords
    // still held as text are derived for good, with a new salt each.
    bool write(ScenarioFileWriter& writer, int type, std::string_view target = {});
    // The same in an older form the reader takes, under `magic`, which must name the form's size
    // class and unit layout: sample files of many forms for tools. False for the forms this writer
    // cannot make: versions before 63, version 148, a game of version 141. A game
    // tail in a form whose unit numbering is smaller than the game's holds what that numbering reaches.
    bool writeInForm(ScenarioFileWriter& writer, int type, const FileTarget& form, std::string_view magic);

    // The game record of a new game: no play by e-mail, both turn passwords the default setting.
    // The rules and dialogs set and compare the passwords through files/turn_passwords.h.
    void resetGameRecord();

    // Replaces the whole game by the file's (path for the messages and the graphics set-up):
    // true when the game in memory is now the file's. A file that cannot be read changes nothing
    // in the game that was open; the user is told unless it is no game file at all.
    bool read(const std::filesystem::path& path, ScenarioFileReader& reader, int mode);
    // The header of a new scenario, with the settings that go with it.
    void resetHeader();
    // The title becomes the file name without its extension.
    void titleFromFileName();
};

// The one game-state file object of the program.
extern ScenarioFile scenarioFile;

// The target names of the older versions: 110 for "3.2", 121 for "3.4", 151 for an empty target,
// 0 for anything else.
int versionOfTarget(std::string_view target);
