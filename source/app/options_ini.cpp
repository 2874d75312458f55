// The player's options file: one table of keys with their kinds, defaults and the variables they
// fill, read in its order at start-up and written back in the save order.
#include "app/options_ini.h"

#include "options/ini_file.h"
#include "options/player_options.h"
#include "app/shell_settings.h"
#include "model/program_state.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/program_folders.h"
#include "files/scenario_dump.h"
#include "fonts/setting_text.h"
#include "graphics/graphics_release.h"
#include "options/picture_options.h"
#include "graphics/screen_buffers.h"
#include "combat/map_attack_orders.h"
#include "base/game_host.h"
#include "model/shell_settings.h"
#include "options/counter_values.h"
#include "opponent/po_log.h"
#include "pbem/online_client.h"
#include "pbem/password_scramble_key.h"
#include "platform/choice_dialogs.h"
#include "platform/color.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

namespace {

// Turns the records of the options file into live settings and back again. optionKeys builds its
// table once, with setters and getters that refer straight to the program's variables.
// loadOptionsIni parses the file once, picks a value for each table key from command line, file or
// default according to its kind, passes it to the setter and then derives the play mode.
// saveOptionsIni goes the other way through storedText, over freshly loaded records. The
// readOption functions parse the file on every call and leave the settings alone. Table order
// matters, since some setters and defaults depend on keys read earlier.
constexpr std::string_view kSection = "Options";
// A value longer than this is no option of ours: it is taken as missing.
constexpr std::size_t kMaxValueLength = 1024;

// The two flag kinds differ in how odd text reads: a stored Flag is on unless it is exactly "N", a
// stored YesFlag is off unless it is exactly "Y". Only a Flag can also be switched on from the
// command line.
enum class Kind { Flag, YesFlag, Int, Color, Text };

// One key: its kind, its default as stored text, and the variable it fills. `set` and `get`
// carry the value as an int (flags 0/1, colours 0x00BBGGRR); text keys use setText/getText.
struct OptionKey {
    const char* key;
    Kind kind;
    // Goes through the same parser as a stored value of its kind, so it must be valid text for
    // that kind: an Int default that holds no number would break loadOptionsIni, which uses the
    // parsed result unchecked.
    const char* defaultText;
    // Null for Text keys, just as the text pair is null for the other kinds. Calling an empty
    // std::function throws, so callers must switch on kind before they pick a pair.
    std::function<void(int)> set;
    std::function<int()> get;
    std::function<void(std::string)> setText = nullptr;
    std::function<std::string()> getText = nullptr;
};

// Serves bool, int and colour variables alike by casting to and from int at the boundary. No range
// is checked, so whatever number the file holds reaches the variable.
template <typename T>
OptionKey bound(const char* key, Kind kind, const char* defaultText, T& variable)
{
    // The variable is captured by reference and the table lives until the program ends, so only
    // variables of the same lifetime may be bound here.
    return {key, kind, defaultText, [&variable](int v) { variable = static_cast<T>(v); },
            [&variable] { return static_cast<int>(variable); }};
}

void logOption(const std::string& text);

// An integer key whose values outside lo..hi keep the default, with a line in the log.
OptionKey boundIn(const char* key, const char* defaultText, int& variable, int lo, int hi)
{
    // Parsed once and captured by value, so the setter can restore the default without the table
    // entry.
    const int fallback = std::atoi(defaultText);
    return {key, Kind::Int, defaultText,
            [&variable, key, lo, hi, fallback](int v) {
                // Both ends are allowed. With toolTipHideDelay and its range 1..100, a stored 100
                // is kept, while 500 is logged and replaced by the default 3; it is not pulled to
                // the nearest end.
                if (v >= lo && v <= hi) {
                    variable = v;
                    return;
                }
                logOption("Options: " + std::string(key) + " = " + std::to_string(v) + " is outside " +
                          std::to_string(lo) + ".." + std::to_string(hi) + "; the default is used");
                variable = fallback;
            },
            [&variable] { return variable; }};
}

// Switches that only matter while loading: the play mode keys.
struct PlayModeKeys {
    // The table's setters hold references to these members. After loading, applyPlayModeKeys
    // reduces them to playMode, computerSides and the automated run target; they are not in the
    // save lists.
    bool p1 = false, p2 = false, p3 = false, p4 = false;
    bool oneRound = false, oneTurn = false, oneGame = false;
};
PlayModeKeys playModeKeys;

void logOption(const std::string& text)
{
    gameHost().logLine("General  :", text);
}

// The keys in the order they are read.
const std::vector<OptionKey>& optionKeys()
{
    // Built on the first call and shared from then on. The order is part of the behaviour:
    // loadOptionsIni walks it from front to back, and a later entry may rely on a variable that an
    // earlier one has set.
    static const std::vector<OptionKey> keys = [] {
        PlayerOptions& p = playerOptions;
        ShellFileOptions& s = shellFileOptions;
        std::vector<OptionKey> k = {
            bound("combatReportingNumber", Kind::Int, "1", p.combatReportingNumber),
            bound("airAssistant", Kind::Flag, "Y", optionAirStaffAssistant),
            bound("sitrepLogs", Kind::Flag, "N", p.sitrepLogs),
            bound("zrvnlog", Kind::Flag, "Y", loggingEnabled),
            {"marrowby", Kind::Flag, "N",
             [](int v) { shellOptions.debugSwitch = debugStatusMessages = v != 0; },
             [] { return shellOptions.debugSwitch ? 1 : 0; }},
            bound("unitpolog", Kind::Flag, "N", supplySpendingLog),
            bound("polog", Kind::Flag, "N", poLogOn),
            bound("movies", Kind::Flag, "N", optionMovies),
            bound("autoSaveLargeMovies", Kind::Flag, "N", optionAutoSaveLargeMovies),
            bound("hugeMapEnabled", Kind::Flag, "Y", p.hugeMapEnabled),
            bound("PNGSupport", Kind::Flag, "Y", pictureOptions.pngSupport),
            bound("showPOOptions", Kind::Flag, "Y", p.showPOOptions),
            bound("movingSelectsNextUnit", Kind::Flag, "Y", movingSelectsNextUnit),
            bound("condensedSituationReport", Kind::Flag, "N", p.condensedSituationReport),
            bound("hexagonalCropCircles", Kind::Flag, "Y", p.hexagonalCropCircles),
            bound("JPegQuality", Kind::Int, "100", p.jpegQuality),
            bound("backgroundVolume", Kind::Int, "100", p.backgroundVolume),
            bound("effectsVolume", Kind::Int, "100", p.effectsVolume),
            boundIn("toolTipShowDelay", "1000", p.toolTipShowDelay, 10, 100000),
            boundIn("toolTipHideDelay", "3", p.toolTipHideDelay, 1, 100),
            bound("menuDelay", Kind::Int, "0", p.menuDelay),
            bound("brightness", Kind::Int, "0", pictureOptions.brightness),
            bound("contrast", Kind::Int, "0", pictureOptions.contrast),
            bound("doubleclickplanner", Kind::Flag, "Y", p.doubleClickOpensAttack),
            bound("GroupBackgroundAlpha", Kind::Int, "255", pictureOptions.groupBackgroundAlpha),
            bound("InnerBackgroundAlpha", Kind::Int, "255", pictureOptions.innerBackgroundAlpha),
            bound("OuterBackgroundAlpha", Kind::Int, "255", pictureOptions.outerBackgroundAlpha),
            bound("BackgroundIsOpaque", Kind::YesFlag, "Y", p.backgroundIsOpaque),
            bound("ShowVersionWarning", Kind::Flag, "Y", s.showVersionWarning),
            bound("doubleClickComposition", Kind::Flag, "N", p.doubleClickOpensStack),
            // The four display-mode keys only raise the modes: a key that is off leaves the mode
            // as it was, and the "All" key, read second, wins.
            {"OneCropCircle", Kind::Flag, "N", [&s](int v) { if (v) s.rangeCircleMode = std::max(s.rangeCircleMode, 1); },
             [&s] { return s.rangeCircleMode == 1 ? 1 : 0; }},
            {"AllCropCircles", Kind::Flag, "N", [&s](int v) { if (v) s.rangeCircleMode = 2; },
             [&s] { return s.rangeCircleMode == 2 ? 1 : 0; }},
            {"OneFormationLine", Kind::Flag, "N",
             [&s](int v) { if (v) s.formationLineMode = std::max(s.formationLineMode, 1); },
             [&s] { return s.formationLineMode == 1 ? 1 : 0; }},
            {"AllFormationLines", Kind::Flag, "N", [&s](int v) { if (v) s.formationLineMode = 2; },
             [&s] { return s.formationLineMode == 2 ? 1 : 0; }},
            bound("MacroTerrain", Kind::Flag, "N", s.macroTerrain),
            bound("HugeIcons", Kind::Flag, "N", s.hugeIcons),
            boundIn("toolTipPosition", "-1", s.toolTipPosition, -1, 3),
            {"UseOldSave", Kind::Flag, "N", [](int v) { setUseOldSave(v != 0); }, [] { return useOldSave() ? 1 : 0; }},
            bound("nodelay", Kind::Flag, "N", noDelayOption),
            bound("animationCombatTimer", Kind::Int, "25", p.animationCombatTimer),
            bound("animationMovementTimer", Kind::Int, "10", moveDisplayOptions.animationMovementTimer),
            bound("noupdate", Kind::Flag, "N", p.noUpdate),
            bound("oldsound", Kind::Flag, "N", s.oldSound),
            bound("multicpu", Kind::Flag, "N", s.multiCpu),
            bound("nosound", Kind::Flag, "N", s.noSound),
            bound("allowMouseWheelZoom", Kind::Flag, "Y", shellOptions.wheelZoomAllowed),
            {"PORandomSeed", Kind::Int, "0", [](int v) { setRandomSeedOption(v); }, [] { return randomSeedOption(); }},
            {"stringdump", Kind::Flag, "N", [](int v) { setStringDumpOption(v != 0); },
             [] { return stringDumpOption() ? 1 : 0; }},
            bound("restart300", Kind::Flag, "N", shellOptions.restart300),
            bound("nointro", Kind::Flag, "N", shellOptions.noIntro),
            bound("experimentalAIP1", Kind::Flag, "Y", experimentalAIP[0]),
            bound("experimentalAIP2", Kind::Flag, "Y", experimentalAIP[1]),
            bound("visibleAI", Kind::Flag, "N", visibleAI),
            bound("ScreenX", Kind::Int, "800", s.screenX),
            bound("ScreenY", Kind::Int, "600", s.screenY),
            bound("ChangeScreenResolution", Kind::Flag, "N", s.changeScreenResolution),
        };
        // The position in this list is the index into circleColors, so reordering the rows would
        // give the colours to other circles. The defaults are written as 0xRRGGBB, the form
        // parseOptionColor reads.
        static constexpr const char* kColorKeys[7][2] = {
            {"circleColorCurrentUnit", "0xFFFFFF"}, {"circleColorArtillery", "0xFF0000"},
            {"circleColorInactiveArtillery", "0x000001"}, {"circleColorAir", "0xFFFF00"},
            {"circleColorAA", "0x00FFFF"}, {"circleColorNavalSpotting", "0x00FF00"},
            {"circleColorMaxRange", "0xFFFFFE"}};
        for (int i = 0; i < 7; ++i)
            k.push_back(bound(kColorKeys[i][0], Kind::Color, kColorKeys[i][1], s.circleColors[i]));
        OnlineClient& online = onlineClient();
        // The file holds the scrambled form and memory the unscrambled one. scrambleString undoes
        // itself under the same key, so setter and getter both call it. An empty value clears
        // passwordStored, and the getter then writes an empty text back.
        k.push_back({"password", Kind::Text, "", nullptr, nullptr,
                     [&online](std::string v) {
                         online.onlinePassword = scrambleString(v, passwordScrambleKey());
                         online.passwordStored = online.onlinePassword.empty() ? 0 : 1;
                     },
                     [&online] {
                         // A password whose bytes could scramble into a line end is not kept.
                         const bool storable =
                             std::none_of(online.onlinePassword.begin(), online.onlinePassword.end(),
                                          [](char c) { return static_cast<unsigned char>(c) >= 128; });
                         return online.passwordStored != 0 && storable
                                    ? scrambleString(online.onlinePassword, passwordScrambleKey())
                                    : std::string();
                     }});
        k.push_back({"login", Kind::Text, "", nullptr, nullptr,
                     [&online](std::string v) { online.onlineLoginName = std::move(v); },
                     [&online] { return online.onlineLoginName; }});
        // The online service's connection: written back only when the file already has the key.
        OnlineSettings& net = online.settings;
        k.push_back({"OnlineServiceURL", Kind::Text, "", nullptr, nullptr,
                     [&net](std::string v) { net.serviceUrl = std::move(v); }, [&net] { return net.serviceUrl; }});
        // The three numbers of the connection go through boundIn, so a stored 0 or a negative
        // number falls back to the default and does not reach the settings.
        k.push_back(boundIn("OnlineConnectTimeout", "10", net.connectTimeoutSeconds, 1, 600));
        k.push_back(boundIn("OnlineLowSpeedTime", "60", net.lowSpeedTimeSeconds, 1, 3600));
        k.push_back(boundIn("OnlineMaxReplyMB", "64", net.maxReplyMB, 1, 4096));
        k.push_back(bound("OnlineDebugTrace", Kind::Flag, "N", net.debugTrace));
        k.push_back({"OnlineTestCAFile", Kind::Text, "", nullptr, nullptr,
                     [&net](std::string v) { net.testCaFile = std::move(v); }, [&net] { return net.testCaFile; }});
        // Battle rounds and the time left shown in the unit panels as they are fought; off by default
        // because every round then redraws the panels.
        k.push_back(bound("progressMessages", Kind::Flag, "N", moveDisplayOptions.progressMessages));
        k.push_back({"smallram", Kind::Flag, "N", [](int v) { pictureOptions.smallRam = v != 0; },
                     [] { return pictureOptions.smallRam ? 1 : 0; }});
        // Must stay ahead of the userIcon keys: loadOptionsIni looks at s.basicDefaults when it
        // chooses their defaults, and would otherwise see the value from before this load.
        k.push_back(bound("basicDefaults", Kind::YesFlag, "Y", s.basicDefaults));
        static constexpr const char* kIconKeys[8] = {"userIcon11", "userIcon12", "userIcon21", "userIcon22",
                                                     "userIcon31", "userIcon32", "userIcon41", "userIcon42"};
        // Even positions default to 1 and odd ones to 4, so userIcon11 gets 1 and userIcon12 gets
        // 4. These defaults hold while basicDefaults is on; otherwise loadOptionsIni takes them
        // from counterValueDefaults.
        for (int i = 0; i < 8; ++i)
            k.push_back(bound(kIconKeys[i], Kind::Int, i % 2 == 0 ? "1" : "4", s.userIcons[i]));
        k.push_back(bound("userIcon5", Kind::YesFlag, "N", s.userIcon5));
        PlayModeKeys& m = playModeKeys;
        k.push_back(bound("p1", Kind::Flag, "N", m.p1));
        k.push_back(bound("p2", Kind::Flag, "N", m.p2));
        k.push_back(bound("p3", Kind::Flag, "N", m.p3));
        k.push_back(bound("p4", Kind::Flag, "N", m.p4));
        k.push_back(bound("oneRound", Kind::Flag, "N", m.oneRound));
        k.push_back(bound("oneTurn", Kind::Flag, "N", m.oneTurn));
        k.push_back(bound("oneGame", Kind::Flag, "N", m.oneGame));
        // Values out of range move to the nearest end without a log line, unlike the boundIn keys:
        // a stored 7 becomes 2 here, and -1 becomes 0.
        k.push_back({"GorrinIntelligence", Kind::Int, "2", [](int v) { GorrinIntelligence = std::clamp(v, 0, 2); },
                     [] { return GorrinIntelligence; }});
        k.push_back({"GorrinHandicap", Kind::Int, "2", [](int v) { GorrinHandicap = std::clamp(v, 0, 4); },
                     [] { return GorrinHandicap; }});
        return k;
    }();
    return keys;
}

// The keys saveOptionsIni writes, in its order.
constexpr const char* kSaveOrder[] = {
    "combatReportingNumber", "airAssistant", "sitrepLogs", "zrvnlog", "marrowby", "unitpolog", "polog", "movies",
    "autoSaveLargeMovies", "hugeMapEnabled", "PNGSupport", "showPOOptions", "movingSelectsNextUnit",
    "condensedSituationReport", "hexagonalCropCircles", "JPegQuality", "backgroundVolume", "effectsVolume",
    "toolTipShowDelay", "toolTipHideDelay", "menuDelay", "brightness", "contrast", "doubleclickplanner",
    "doubleClickComposition", "OneCropCircle", "AllCropCircles", "OneFormationLine", "AllFormationLines",
    "MacroTerrain", "HugeIcons", "toolTipPosition", "nodelay", "animationCombatTimer", "animationMovementTimer",
    "PORandomSeed", "noupdate", "oldsound", "multicpu", "nosound", "allowMouseWheelZoom", "stringdump", "nointro",
    "experimentalAIP1", "experimentalAIP2", "visibleAI", "circleColorCurrentUnit", "circleColorArtillery",
    "circleColorInactiveArtillery", "circleColorAir", "circleColorAA", "circleColorNavalSpotting",
    "circleColorMaxRange", "password", "login", "userIcon11", "userIcon12", "userIcon21", "userIcon22",
    "userIcon31", "userIcon32", "userIcon41", "userIcon42", "userIcon5", "basicDefaults", "GorrinIntelligence",
    "GorrinHandicap", "OuterBackgroundAlpha", "InnerBackgroundAlpha", "GroupBackgroundAlpha", "BackgroundIsOpaque",
    "ShowVersionWarning"};
// Guards against losing a key by accident when the list is edited. Adding or removing one on
// purpose means changing this number too.
static_assert(std::size(kSaveOrder) == 72);
// Keys saveOptionsIni writes only when the file holds them already.
constexpr const char* kSaveWhenPresent[] = {"OnlineServiceURL",   "OnlineConnectTimeout", "OnlineLowSpeedTime",
                                            "OnlineMaxReplyMB",   "OnlineDebugTrace",     "OnlineTestCAFile",
                                            "progressMessages"};

// The match is exact and case-sensitive. saveOptionsIni dereferences the result without a check,
// so each name in the two save lists must also be spelled the same way in the table.
const OptionKey* findOptionKey(std::string_view key)
{
    for (const OptionKey& k : optionKeys())
        if (key == k.key)
            return &k;
    return nullptr;
}

// The stored value of a key, or nothing when missing, empty or too long to be ours.
std::optional<std::string> storedValue(const CIniFile::RecordList& records, std::string_view key)
{
    // An empty value counts as missing, which is why an option cannot be stored as deliberately
    // empty: the next read gives its default.
    const IniRecord* record = CIniFile::findRecord(records, key, kSection);
    if (record == nullptr || record->value.empty())
        return std::nullopt;
    // A value of exactly 1024 characters still passes. The log names the key but does not repeat
    // the value.
    if (record->value.size() > kMaxValueLength) {
        logOption("Options: the value of " + std::string(key) + " is too long; the default is used");
        return std::nullopt;
    }
    return record->value;
}

// The leading decimal number, as "%d" reads it; nothing beyond 32 bits.
std::optional<int> leadingInt(std::string_view text)
{
    std::int32_t value = 0;
    if (!readIntegerText(text, true, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                         value))
        return std::nullopt;
    return value;
}

// The command line wins over the file and can only switch a flag on; there is no form that turns
// one off. Without it the stored text decides, and the default is used only when nothing usable is
// stored.
bool readFlagFrom(const CIniFile::RecordList& records, std::string_view commandLine, std::string_view key,
                  std::string_view defaultText)
{
    if (commandLineNamesOption(commandLine, key))
        return true;
    const std::optional<std::string> value = storedValue(records, key);
    return value ? *value != "N" : defaultText != "N";
}

// Stricter than readFlagFrom: a stored "yes" or "y" is off here, while readFlagFrom would take
// either as on.
bool readYesFlagFrom(const CIniFile::RecordList& records, std::string_view key, bool defaultValue)
{
    const std::optional<std::string> value = storedValue(records, key);
    return value ? *value == "Y" : defaultValue;
}

// Missing and unreadable values both give the default, but only an unreadable one is logged, since
// a missing key is normal. Ranges are left to the setter in the table.
int readIntFrom(const CIniFile::RecordList& records, std::string_view key, int defaultValue)
{
    const std::optional<std::string> value = storedValue(records, key);
    if (!value)
        return defaultValue;
    const std::optional<int> number = leadingInt(*value);
    if (!number) {
        logOption("Options: " + std::string(key) + " holds no 32-bit number; the default is used");
        return defaultValue;
    }
    return *number;
}

// Falls back to the default when the stored text is no colour. If the default text cannot be
// parsed either, the result is 0, because parseOptionColor leaves its output untouched on failure.
std::uint32_t readColorFrom(const CIniFile::RecordList& records, std::string_view key, std::string_view defaultText)
{
    std::uint32_t color = 0;
    const std::optional<std::string> value = storedValue(records, key);
    if (value && parseOptionColor(*value, color))
        return color;
    if (value)
        logOption("Options: " + std::string(key) + " holds no colour; the default is used");
    parseOptionColor(defaultText, color);
    return color;
}

std::string readTextFrom(const CIniFile::RecordList& records, std::string_view key, std::string_view defaultText)
{
    const std::optional<std::string> value = storedValue(records, key);
    return value ? *value : std::string(defaultText);
}

// The file's records; an unreadable file (missing, or beyond the size limit) reads as empty.
CIniFile::RecordList optionRecords()
{
    CIniFile::RecordList records;
    if (!CIniFile::load(optionsIniPath(), records)) {
        std::error_code error;
        // On failure file_size returns the largest possible number, which would pass the size
        // test. The check of error after it keeps a missing file from being reported as too large.
        if (std::filesystem::file_size(optionsIniPath(), error) > CIniFile::kMaxFileBytes && !error)
            logOption("Options: \"Zarvo 4.ini\" is too large to be read; every option keeps its default");
    }
    return records;
}

// The reverse of the reading step, giving a value in the form its reader accepts. Flags of both
// kinds are written as exactly "Y" or "N", so the difference in how they treat other text does not
// matter for saved values.
std::string storedText(const OptionKey& k)
{
    switch (k.kind) {
    case Kind::Flag:
    case Kind::YesFlag: return k.get() != 0 ? "Y" : "N";
    case Kind::Int: return std::to_string(k.get());
    case Kind::Color: return formatOptionColor(static_cast<std::uint32_t>(k.get()));
    case Kind::Text: return k.getText();
    }
    return {};
}

// Later switches override earlier ones, so the order of the tests is the precedence. With p1 and
// p3 both on, the result is 'w' with 3 computer sides; with none on, it stays 'x' with 2.
void applyPlayModeKeys()
{
    const PlayModeKeys& m = playModeKeys;
    playMode = 'x';
    computerSides = 2;
    if (m.p1) {
        playMode = 'u';
        computerSides = 0;
    }
    if (m.p2) {
        playMode = 'v';
        computerSides = 1;
    }
    if (m.p3) {
        playMode = 'w';
        computerSides = 3;
    }
    // Cleared first, so that a target from an earlier load does not survive when no run key is on.
    // p4 below changes only the mode: with p1 and p4 the mode is 'y' and computerSides stays 0.
    turnState.automatedRunTarget = kRunNone;
    if (m.p4)
        playMode = 'y';
    // Any of these overrides p1 to p4. If several are on, the last in the list sets the target, so
    // oneGame wins over oneTurn and oneTurn over oneRound.
    const std::pair<bool, int> runs[] = {{m.oneRound, kRunOneRound}, {m.oneTurn, kRunOneTurn}, {m.oneGame, kRunOneGame}};
    for (const auto& [on, target] : runs)
        if (on) {
            playMode = 'w';
            computerSides = 3;
            turnState.automatedRunTarget = target;
        }
}

}  // namespace


bool debugReportsOn()
{
    return shellOptions.debugSwitch;
}

int detailedCombatReportsOption()
{
    return playerOptions.combatReportingNumber;
}

// Lists only the Flag keys, in table order, because those are the only ones for which
// loadOptionsIni consults the command line. A YesFlag or Int key named there would have no effect.
std::vector<std::string> commandLineOptionNames()
{
    std::vector<std::string> names;
    for (const OptionKey& k : optionKeys())
        if (k.kind == Kind::Flag)
            names.emplace_back(k.key);
    return names;
}

// Looks for the key as a whole, case-sensitive word outside double quotes, so a quoted path does
// not switch options on. In "my p1 game" -p1 the quoted p1 is passed over, and the second one
// matches once its dash is removed.
bool commandLineNamesOption(std::string_view commandLine, std::string_view key)
{
    // A lone "-" shrinks to an empty word below, which would match an empty key.
    if (key.empty())
        return false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < commandLine.size()) {
        const char c = commandLine[i];
        if (c == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        // Quoted text is skipped one character at a time, so that the closing quote is still seen
        // above. A quote that is never closed hides the rest of the line.
        if (quoted || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < commandLine.size() && commandLine[end] != ' ' && commandLine[end] != '\t' &&
               commandLine[end] != '"')
            ++end;
        // At most two dashes are removed: "--nointro" matches nointro, but "---nointro" leaves
        // "-nointro" and does not.
        std::string_view word = commandLine.substr(i, end - i);
        // "-key" and "--key" name the option as well.
        for (int dash = 0; dash < 2 && word.starts_with('-'); ++dash)
            word.remove_prefix(1);
        if (word == key)
            return true;
        // The word holds at least one character, so the scan moves forward. If a quote ended the
        // word, i now stands on it and the next pass toggles the quoted state.
        i = end;
    }
    return false;
}

// Reads hexadecimal RRGGBB with or without the 0x prefix and gives the colour in the program's
// 0x00BBGGRR order, so "0xFF0000" yields 0x0000FF. On failure it returns false and leaves color as
// it was, which readColorFrom relies on.
bool parseOptionColor(std::string_view text, std::uint32_t& color)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // from_chars does not know the prefix: it would read the 0, stop at the x and report black as
    // a success.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    // Values above 24 bits are refused, so "1000000" fails. Text after the digits is ignored, and
    // "0x" alone fails because no digit follows.
    if (error != std::errc() || end == text.data() || rgb > 0xFFFFFF)
        return false;
    color = platform::colorFromRrggbb(rgb);
    return true;
}

std::string formatOptionColor(std::uint32_t color)
{
    return colorText(color);
}

// XORs each byte with the repeating key and with 0x80, so a second call with the same key restores
// the text. With 'A' (0x41) and key byte 0x42 the result is 0x83, and 0x83 gives 0x41 again. When
// text and key are both below 128, the result is 128 or above and cannot be a line end.
std::string scrambleString(std::string_view text, std::string_view key)
{
    std::string out(text);
    // With an empty key the text comes back unchanged; the index i % key.size() would otherwise
    // divide by zero.
    if (key.empty())
        return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(key[i % key.size()]) ^
                                   0x80);
    return out;
}

// Applies the same rules as loadOptionsIni but reads the file anew and sets no variable, so it can
// be used before the options are loaded. The caller supplies the default; the one in the table is
// not consulted.
bool readOptionFlag(const std::string& commandLine, std::string_view key, std::string_view defaultText)
{
    return readFlagFrom(optionRecords(), commandLine, key, defaultText);
}

bool readOptionBool(std::string_view key, bool defaultValue)
{
    return readYesFlagFrom(optionRecords(), key, defaultValue);
}

// Returns the stored number as it is, because the limits live in the table's setters. A
// toolTipHideDelay of 500 comes back as 500 here, while loadOptionsIni would replace it with 3.
int readOptionInt(std::string_view key, int defaultValue)
{
    return readIntFrom(optionRecords(), key, defaultValue);
}

std::uint32_t readOptionColor(std::string_view key, std::string_view defaultText)
{
    return readColorFrom(optionRecords(), key, defaultText);
}

std::string readOptionText(std::string_view key, std::string_view defaultText)
{
    return readTextFrom(optionRecords(), key, defaultText);
}

bool writeOptionColor(std::string_view key, std::uint32_t color)
{
    return writeOptionString(key, formatOptionColor(color));
}

// Fills every variable of the table, including those whose key is missing, so a second call resets
// them to file or default values. The command line is consulted for Flag keys only.
void loadOptionsIni(const std::string& commandLine)
{
    // The stream below opens in append mode, which creates a missing file but keeps the contents
    // of an existing one, and its braces close it before the file is parsed. saveOptionsIni gives
    // up when it cannot load the file.
    const std::string path = optionsIniPath();
    // An empty file now, so that the writes later find one.
    { std::ofstream create(path, std::ios::app); }
    // One parse for all keys: the readers above parse per key, with the same results.
    const CIniFile::RecordList records = optionRecords();
    playModeKeys = PlayModeKeys{};
    ShellFileOptions& s = shellFileOptions;
    for (const OptionKey& k : optionKeys()) {
        const std::string_view key = k.key;
        switch (k.kind) {
        case Kind::Flag: k.set(readFlagFrom(records, commandLine, key, k.defaultText) ? 1 : 0); break;
        case Kind::YesFlag: {
            // userIcon5 is off by default in the table, but on when basicDefaults has just been
            // read as off. A stored value still overrides either default.
            bool defaultValue = std::string_view(k.defaultText) == "Y";
            if (key == "userIcon5" && !s.basicDefaults)
                defaultValue = true;
            k.set(readYesFlagFrom(records, key, defaultValue) ? 1 : 0);
            break;
        }
        case Kind::Int: {
            // Dereferenced without a check, which holds as long as each Int entry in the table has
            // a decimal default within 32 bits.
            int defaultValue = *leadingInt(k.defaultText);
            // Without the basic defaults, rows 2 to 4 of the counter values start elsewhere.
            if (!s.basicDefaults && key.starts_with("userIcon") && key.size() == 10) {
                // The two digits are row and column, both counted from 1. For userIcon32 this
                // gives ('3' - '1') * 2 + ('2' - '1') = 5, the same index the table uses for that
                // key.
                const int index = (key[8] - '1') * 2 + (key[9] - '1');
                if (index >= 0 && index < 8)
                    defaultValue = counterValueDefaults(false).userIcons[index];
            }
            k.set(readIntFrom(records, key, defaultValue));
            break;
        }
        // The cast loses nothing, since parsed colours have at most 24 bits.
        case Kind::Color: k.set(static_cast<int>(readColorFrom(records, key, k.defaultText))); break;
        case Kind::Text: k.setText(readTextFrom(records, key, k.defaultText)); break;
        }
    }
    // Has to wait for the whole loop, as the result depends on which of the play mode switches are
    // on together.
    applyPlayModeKeys();
    // These two are read outside the table, so they have no command-line form, no range check and
    // no place in the save lists. A missing key gives 0.
    pictureOptions.maxScreenX = readIntFrom(records, "MaxScreenX", 0);
    pictureOptions.maxScreenY = readIntFrom(records, "MaxScreenY", 0);
}

// Loads the file again and changes only the listed keys in its records, so entries such as
// ScreenX, which are read but not listed, are not overwritten with current values. If the file
// cannot be loaded, nothing is written and the result is false.
bool saveOptionsIni()
{
    const std::string path = optionsIniPath();
    CIniFile::RecordList records;
    if (!CIniFile::load(path, records))
        return false;
    for (const char* key : kSaveOrder)
        CIniFile::setEntry(records, key, storedText(*findOptionKey(key)), kSection);
    for (const char* key : kSaveWhenPresent)
        if (CIniFile::findRecord(records, key, kSection) != nullptr)
            CIniFile::setEntry(records, key, storedText(*findOptionKey(key)), kSection);
    // A stored password is kept from other users of the machine: its scramble hides it only from
    // a glance, so the file is the owner's alone from its first byte.
    const IniRecord* password = CIniFile::findRecord(records, "password", kSection);
    return CIniFile::save(path, records, {.ownerOnly = password != nullptr && !password->value.empty()});
}

// Choice 0 and choice 1 each set the same four options; any other number changes nothing. The
// delays lie within the limits loadOptionsIni accepts, with 10 and 100000 being the two ends for
// toolTipShowDelay, so a preset survives saving and reloading.
void applyDefaultOptionsPreset(int choice)
{
    if (choice == 0) {
        playerOptions.toolTipShowDelay = 10;
        playerOptions.toolTipHideDelay = 3;
        playerOptions.menuDelay = 5;
        playerOptions.doubleClickOpensAttack = true;
    } else if (choice == 1) {
        playerOptions.toolTipShowDelay = 100000;
        playerOptions.toolTipHideDelay = 1;
        playerOptions.menuDelay = 1;
        playerOptions.doubleClickOpensAttack = false;
    }
}

void chooseDefaultOptions()
{
    const int pressed = platform::askButtonChoice(
        {textOrDefault("GAME_RULES_TITLE", "GAME RULES"),
         textOrDefault("GAME_RULES_PROMPT_STRING", "Which game rules|do you wish to|play with?"),
         {textOrDefault("MODERN_OPTIONS", "Updated Defaults"), textOrDefault("CLASSIC_OPTIONS", "Classic Defaults"),
          textOrDefault("CANCEL_STRING", "Cancel")}},
        mainWindow);
    // Buttons count from 1 and presets from 0. Cancel, the third button, becomes 2 and so changes
    // nothing, as would a result of 0. The preset changes the options in memory only; saving them
    // is a separate step.
    applyDefaultOptionsPreset(pressed - 1);
}
