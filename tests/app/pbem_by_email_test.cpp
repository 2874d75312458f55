// Play by e-mail between two programs, each a process of its own started as the player starts it:
// side A starts the sample by e-mail, chooses a password and ends its turn into a turn file; side
// B's program opens that file (the file is all that passes between them), chooses its own
// password, plays and sends a turn back; A's program opens it with A's password. Hostile turn
// files (cut, a bit changed, a later version, counts out of range) are refused with a message
// while a game is in play, which stays as it was; a password field without its end is read
// within it. The same turns played by e-mail and hot-seat give the same tables, on the scenario a
// designer makes in the window. Hot-seat: two forces at one computer, no password and no file.
#include "two_program_fixture.h"

#include "rule_preset_answers.h"

#include "app/program_states.h"
#include "dialogs/information/play_modes.h"
#include "engine/assault_checks.h"
#include "engine/move_path.h"
#include "files/game_file_layout.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files/turn_passwords.h"
#include "files/load_settings.h"
#include "mapview/map_redraws.h"
#include "mapview/order_popup_menu.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "pbem/pbem_alert_dialog.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;
using two_programs::hashBytes;
using two_programs::stepValue;

// What the two programs share of the game in play: units, calendar, side to move.
std::uint64_t gameStateHash()
{
    std::uint64_t h = hashBytes(unitTable, sizeof unitTable);
    h = hashBytes(&scenarioCalendar, sizeof scenarioCalendar, h);
    return hashBytes(&currentSide, sizeof currentSide, h);
}

// Where every unit stands: what a turn start leaves as it was.
std::uint64_t unitPlacesHash()
{
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* u = unitAt(i);
        const std::int32_t place[2] = {u->column, u->row};
        h = hashBytes(place, sizeof place, h);
    }
    return h;
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
}

// A gzip file made of a game file's stream.
void gzip(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    gzFile out = gzopen(path.c_str(), "wb1");
    ASSERT_NE(out, nullptr);
    gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(out);
}

// Where a field of the game starts in the stream of a file of this version: every field before
// it is stored at its full width.
std::size_t streamOffsetOf(std::string_view name)
{
    const FileTarget target = targetForVersion(kCurrentFileVersion);
    std::size_t at = 0;
    for (const GameFileField& field : gameFileFields()) {
        if (field.name == name)
            return at;
        if (fieldPresent(field, target))
            at += fieldSize(field, target);
    }
    ADD_FAILURE() << "no field " << name;
    return 0;
}

template <typename T>
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at, const T& value)
{
    if (at + sizeof value <= bytes.size())
        std::memcpy(bytes.data() + at, &value, sizeof value);
    else
        ADD_FAILURE() << "offset " << at << " outside the stream";
    return bytes;
}

class PbemByEmailTest : public TwoProgramTest {
protected:
    std::deque<std::string>& passwords = typed;
    std::deque<int>& answers = keys;

    // The e-mail game started from the entry screen as the browser starts it in mode 'y'.
    void startEmailGame()
    {
        // The start dialog closes as the player leaves it for a new game.
        closeAllDialogs();
        playMode = kPlayByEmail;
        answering([] {
            goToGameWith([] { return loadScenarioFile(sampleScenario(), kLoadStartScenario) ? 1 : 0; });
        });
    }

    // The e-mail game never rolls for the initiative: the first player overrides the designer's
    // Variable Initiative preset in the dialog the first side start shows, in either play, so
    // that hot-seat does not roll for it either. How many such dialogs were answered:
    // firstPlayerPresets().
    void overrideVariableInitiative()
    {
        presets_.overriddenByFirstPlayer = {rule_presets::kVariableInitiative};
        boxes.lookAtBox = [this](BaseDialog& box) { presets_.look(box); };
    }
    long firstPlayerPresets() const { return std::count(presets_.modes.begin(), presets_.modes.end(), PresetDialogMode::FirstPlayer); }
    rule_presets::SideStartPresets presets_;

    // The notice closing a side's turn, when it is the top dialog.
    static PBEMAlertDialog* notice() { return dynamic_cast<PBEMAlertDialog*>(topDialog().get()); }

    // The scenario (the sample unless given) started from the entry screen in `mode` as the
    // browser starts it. The dice are `dice` when given (rndState, rndAltState), else as the load
    // left them; returned.
    std::pair<std::uint32_t, std::uint32_t> startSample(char mode, std::optional<std::pair<std::uint32_t, std::uint32_t>> dice = {},
                                                        const std::string& scenario = sampleScenario())
    {
        closeAllDialogs();
        playMode = mode;
        std::pair<std::uint32_t, std::uint32_t> used;
        answering([&] {
            goToGameWith([&] {
                const bool loaded = loadScenarioFile(scenario, kLoadStartScenario);
                if (dice)
                    std::tie(rndState, rndAltState) = *dice;
                used = {rndState, rndAltState};
                return loaded ? 1 : 0;
            });
        });
        return used;
    }

    // The game's tables, less what an e-mail game holds differently by right: the play mode and
    // the turn-file fields of the game record (passwords, their flags, the hand-over state, the
    // file's notice) and the e-mail flag of the game block.
    static std::map<std::string, std::string> comparableTables()
    {
        return two_programs::gameTableHashes([](std::string_view name, std::vector<std::uint8_t>& bytes) {
            if (name == "scenarioFile.game" && bytes.size() == sizeof(GameRecord)) {
                GameRecord record;
                std::memcpy(&record, bytes.data(), sizeof record);
                record.playMode = 0;
                record.pbemTurnState = 0;
                record.pbemActive = 0;
                std::memset(record.fileNotice, 0, sizeof record.fileNotice);
                std::memset(record.pbemPasswords, 0, sizeof record.pbemPasswords);
                std::memset(record.pbemPasswordSet, 0, sizeof record.pbemPasswordSet);
                std::memcpy(bytes.data(), &record, sizeof record);
            } else if (name == "gameOptions" && bytes.size() == sizeof gameOptions) {
                // The Variable Initiative switch: the turn file carries the designer's presets but
                // not the first player's override, so the next side start by e-mail sets the
                // preset again; the e-mail game never rolls for the initiative whatever it says.
                auto options = gameOptions;
                std::memcpy(&options, bytes.data(), sizeof options);
                options.option[kOptionVariableInitiative] = 0;
                std::memcpy(bytes.data(), &options, sizeof options);
            } else if (name == "turnReportCounts") {
                // The lists' sizes, staged there only as a file is written: the lists are
                // compared themselves (turnReportsHash).
                std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
            } else if (name == "scenarioFile.block" && bytes.size() == sizeof(GameBlock)) {
                GameBlock block;
                std::memcpy(&block, bytes.data(), sizeof block);
                block.pbemFlag = 0;
                std::memcpy(bytes.data(), &block, sizeof block);
            }
        });
    }
    // The four lists of turn reports, each report whole, and their sizes.
    static std::string turnReportsHash()
    {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::vector<TurnReport>& list : turnReportLists) {
            const std::uint64_t size = list.size();
            h = hashBytes(&size, sizeof size, h);
            if (!list.empty())
                h = hashBytes(list.data(), list.size() * sizeof(TurnReport), h);
        }
        return std::to_string(h);
    }
    // The tables that differ, less those two plays hold differently by right: the summary a save
    // rewrites from the tables, the player's selection, and the hand-over's own playback marks.
    static std::vector<std::string> differingTables(const std::map<std::string, std::string>& a,
                                                    const std::map<std::string, std::string>& b)
    {
        static const std::set<std::string> byRight = {"scenarioFile.summary", "selectionIndices.selectedUnit",
                                                      "selectionIndices.selectedFormation", "playbackRecordCount",
                                                      "playbackRecords"};
        std::vector<std::string> names = two_programs::differingTables(a, b);
        std::erase_if(names, [](const std::string& n) { return byRight.count(n) != 0; });
        return names;
    }

    // A unit of the side to move moved towards the enemy as the player moves one: a left click on
    // the unit, then a right click on a free hex within three that it may still reach this turn,
    // the one nearest an enemy unit first; in a stack the order menu is answered "move alone". A move may end where it started (its first step refused): the next nearest is tried
    // then. What moved, from where to where it stopped ("unit 12 from 30,41 to 32,40"); empty
    // when no unit of the side could move.
    std::string moveAUnitByClicks()
    {
        const auto nearestEnemy = [](int column, int row) {
            int nearest = 1 << 20;
            forEachEnemyOnMap([&](const CUnitType* enemy) {
                nearest = std::min(nearest, hexDistance(column, row, enemy->column, enemy->row));
            });
            return nearest;
        };
        struct Move {
            int distance;
            int unit;
            MapHex to;
        };
        std::vector<Move> moves;
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitType* unit = unitAt(i);
            if (unitForce(unit) != currentSide || !isActiveOnMap(unit) || unit->movementLeft <= 0 ||
                hasAttackOrder(unit) || !formationAllowsMove(unit))
                continue;
            for (int radius = 1; radius <= 3; ++radius)
                walkHexRing(unit->column, unit->row, radius, [&](int column, int row, int) {
                    bool empty = true;
                    forEachUnitInHex(column, row, [&](CUnitType*) { empty = false; });
                    if (empty && checkUnitEntry(unit, column, row, false))
                        moves.push_back({nearestEnemy(column, row), i, {column, row}});
                    return false;
                });
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.distance < b.distance; });
        constexpr std::size_t kMostTries = 6;
        for (std::size_t k = 0; k < moves.size() && k < kMostTries; ++k) {
            CUnitType* unit = unitAt(moves[k].unit);
            const MapHex from{unit->column, unit->row};
            if (unit->movementLeft <= 0 || !checkUnitEntry(unit, moves[k].to.column, moves[k].to.row, false))
                continue;
            if (!clickUnitThenHex(unit, moves[k].to, kMoveAlone))
                return "";
            if ((MapHex{unit->column, unit->row}) != from)
                return "unit " + std::to_string(moves[k].unit) + " from " + std::to_string(from.column) + "," +
                       std::to_string(from.row) + " to " + std::to_string(unit->column) + "," + std::to_string(unit->row);
        }
        return "";
    }

    // What holds each unit of the side to move, for a failure's message when none moved.
    static std::string whyNoUnitMoves()
    {
        std::string why;
        for (int i = 0; i < kUnitCount; ++i) {
            const CUnitType* unit = unitAt(i);
            if (unitForce(unit) != currentSide || !isValidUnit(unit))
                continue;
            const FormationRecord* formation = getUnitFormation(unit);
            why += "unit " + std::to_string(i) + (isActiveOnMap(unit) ? "" : " off the map") + ", movement " +
                   std::to_string(unit->movementLeft) + "/" + std::to_string(unit->fullMovement) +
                   (hasAttackOrder(unit) ? ", an attack ordered" : "") + ", formation state " +
                   (formation != nullptr ? std::to_string(formation->state) : "none") + ", units in its hex " +
                   std::to_string(unitsInHex(unit->column, unit->row)) + "; ";
        }
        return why.empty() ? "the side has no unit" : why;
    }

    // An attack ordered as the player orders one: a left click on a unit of the side to move
    // that may assault an enemy hex, then a right click on that hex, its order
    // menu answered "attack alone, limit losses". What was ordered ("unit 3 ordered to attack 21,12
    // with emphasis 1", or "unit 3 overran 21,12" when the defender was overrun at once); empty
    // when no unit of the side could attack.
    std::string attackByClicks()
    {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitType* unit = unitAt(i);
            if (unitForce(unit) != currentSide || !isActiveOnMap(unit) || hasAttackOrder(unit))
                continue;
            std::optional<MapHex> target;
            forEachEnemyOnMap([&](const CUnitType* enemy) {
                if (!target && canAssaultHex(unit, enemy->column, enemy->row, false))
                    target = MapHex{enemy->column, enemy->row};
            });
            if (!target)
                continue;
            const int menusBefore = menusShown_;
            if (!clickUnitThenHex(unit, *target, kAttackAloneLimitLosses))
                return "";
            const std::string where = std::to_string(target->column) + "," + std::to_string(target->row);
            // A weak enough defender is overrun at once: the unit stands in its hex.
            if (unit->column == target->column && unit->row == target->row)
                return "unit " + std::to_string(i) + " overran " + where;
            EXPECT_TRUE(hasAttackOrder(unit)) << "unit " << i << " was given no attack on " << where << "; it stands on "
                                              << unit->column << "," << unit->row << "; " << seenText();
            EXPECT_EQ(menusShown_, menusBefore + 1) << "the order menu was not shown";
            EXPECT_EQ(unit->targetColumn, target->column);
            EXPECT_EQ(unit->targetRow, target->row);
            return "unit " + std::to_string(i) + " ordered to attack " + where + " with emphasis " +
                   std::to_string(unit->emphasis);
        }
        return "";
    }
    int menusShown_ = 0;
    // The order menu's "attack alone, limit losses".
    static constexpr int kAttackAloneLimitLosses = 20;
    // The move menu's "move the unit alone", shown when others in its hex could move along.
    static constexpr int kMoveAlone = 1;

    template <typename Visit>
    static void forEachEnemyOnMap(Visit visit)
    {
        for (int i = 0; i < kUnitCount; ++i)
            if (const CUnitType* enemy = unitAt(i); unitForce(enemy) != currentSide && isActiveOnMap(enemy))
                visit(enemy);
    }

    static int unitsInHex(int column, int row)
    {
        int units = 0;
        forEachUnitInHex(column, row, [&](CUnitType*) { ++units; });
        return units;
    }

    // The map centred on the unit, a left click on it (again, as a player leafs through a stack,
    // until it is the one selected: a click on the selected unit selects the next below it) and a
    // right click on `to`, an order menu answered with `menuItem` when one is shown (none when not
    // given) and any box answered as the player would; false when the two hexes are not both on
    // the screen.
    bool clickUnitThenHex(CUnitType* unit, MapHex to, std::optional<int> menuItem)
    {
        centerMapOnHex(unit->column, unit->row);
        handlePending();
        const auto press = screenPointOf(unit->column, unit->row);
        const auto drop = screenPointOf(to.column, to.row);
        if (!press || !drop) {
            ADD_FAILURE() << "unit " << getUnitIndex(unit) << "'s hex and " << to.column << "," << to.row
                          << " are not both on the screen";
            return false;
        }
        for (int clicks = unitsInHex(unit->column, unit->row) + 1; clicks > 0 && selectedUnit != unit; --clicks)
            answering([&] { click(*press, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::WM_LBUTTONUP); });
        EXPECT_EQ(selectedUnit, unit) << "the left click on unit " << getUnitIndex(unit) << " at " << unit->column << ","
                                      << unit->row << " selected another unit: "
                                      << (selectedUnit != nullptr ? std::to_string(getUnitIndex(selectedUnit)) + " at " +
                                                                        std::to_string(selectedUnit->column) + "," +
                                                                        std::to_string(selectedUnit->row)
                                                                  : std::string("none"));
        if (menuItem)
            platform::setPopupMenuScript([this, item = *menuItem](const platform::Menu& menu, platform::WindowPoint) {
                ++menusShown_;
                EXPECT_TRUE(menu.isEnabled(item)) << "the order menu offers no item " << item;
                return item;
            });
        answering([&] { click(*drop, platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, platform::WM_RBUTTONUP); });
        platform::setPopupMenuScript(nullptr);
        return true;
    }
    // The side's turn ended as the player ends it: attacks ordered are fought first, the side
    // then plays on with the time left and ends again. `done` tells when the side has ended.
    void endSide(const std::function<bool()>& done)
    {
        for (int i = 0; i < 3 && !done() && programState == kStatePlay; ++i) {
            answers = {1, 1, 1, 1};
            command(cmd::endTurn);
        }
    }

    static void click(platform::WindowPoint at, std::uint32_t down, std::uintptr_t button, std::uint32_t up)
    {
        moveMouseTo(at.x, at.y);
        send(down, button, platform::makeLParam(at.x, at.y));
        send(up, 0, platform::makeLParam(at.x, at.y));
        handlePending();
    }

    // One side's program as a process of its own: this test program run again for the side's step.
    std::map<std::string, std::string> runSide(const std::string& step, const std::string& password,
                                               const fs::path& in, const fs::path& out)
    {
        return runProgram("PbemByEmailTest.OneSide", step, in, out, {"PASSWORD=" + password});
    }
};

// One side's program, run by the e-mail driver below as a process of its own (skipped otherwise).
// Steps: "start" (A starts the game by e-mail and ends its turn into OUT), "reply" (B opens IN,
// plays its turn and ends it into OUT), "answer" (A opens IN with its password).
TEST_F(PbemByEmailTest, OneSide)
{
    const std::string step = stepValue("STEP");
    if (step.empty())
        GTEST_SKIP() << "one side of the e-mail game: started by the two-program driver";
    const std::string password = stepValue("PASSWORD");
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    std::map<std::string, std::string> result;
    if (step == "start") {
        passwords = {password, password};
        startEmailGame();
        ASSERT_EQ(programState, kStatePlay) << seenText();
        result["chosen"] = std::to_string(promptsSeen());
        result["side"] = std::to_string(currentSide);
    } else {
        passwords = {password, password};
        chooseFiles({stepValue("IN")});
        closeAllDialogs();
        command(cmd::openPbemGame);
        result["opened"] = programState == kStatePlay ? "1" : "0";
        result["prompts"] = std::to_string(promptsSeen());
        result["side"] = std::to_string(currentSide);
        result["turn"] = std::to_string(scenarioCalendar.currentTurn);
        result["places"] = std::to_string(unitPlacesHash());
        if (step == "answer" || programState != kStatePlay) {
            result["seen"] = std::to_string(seen.size());
            writeResult(result);
            return;
        }
    }
    // Every prompt masked, no password in any text shown.
    EXPECT_EQ(seenText().find(password), std::string::npos) << seenText();
    EXPECT_EQ(seenText().find("clear"), std::string::npos) << seenText();
    // The side's turn ends into the turn file; the notice says what to do with it.
    chooseFiles({stepValue("OUT")});
    const std::uint64_t before = unitPlacesHash();
    answers = {1, 1, 1};
    command(cmd::endTurn);
    result["saved"] = fs::exists(stepValue("OUT")) ? "1" : "0";
    result["notice"] = notice() != nullptr ? notice()->noticeLines().back() : "";
    result["sentPlaces"] = std::to_string(before);
    result["seen"] = std::to_string(seen.size());
    writeResult(result);
}

TEST_F(PbemByEmailTest, TwoProgramsPlayByEmail_HostileTurnFilesRefused)
{
    const fs::path first = home_ / "mail" / "Verrin_A1.pbl";
    const fs::path second = home_ / "mail" / "Verrin_B1.pbl";
    fs::create_directories(first.parent_path());

    const auto a = runSide("start", "Amber7", {}, first);
    EXPECT_EQ(a.at("chosen"), "2") << "the password is chosen twice, masked";
    EXPECT_EQ(a.at("saved"), "1");
    EXPECT_EQ(a.at("notice"), "just saved to your opponent.");
    ASSERT_TRUE(fs::exists(first));
    // The password is in the file only in its stored form.
    const std::vector<std::uint8_t> sent = two_programs::gunzip<std::uint8_t>(first);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::string(sent.begin(), sent.end()).find("Amber7"), std::string::npos);

    const auto b = runSide("reply", "birch-22", first, second);
    EXPECT_EQ(b.at("opened"), "1");
    EXPECT_EQ(b.at("prompts"), "2") << "the receiving force chooses its own password";
    EXPECT_EQ(b.at("side"), std::to_string(1 - std::stoi(a.at("side"))));
    EXPECT_EQ(b.at("saved"), "1");
    ASSERT_TRUE(fs::exists(second));

    // A's program opens B's turn with A's password; B's password is refused there.
    const auto back = runSide("answer", "Amber7", second, {});
    EXPECT_EQ(back.at("opened"), "1");
    EXPECT_EQ(back.at("prompts"), "1") << "A's password asked once";
    EXPECT_EQ(back.at("side"), a.at("side"));
    EXPECT_EQ(back.at("places"), b.at("sentPlaces")) << "A sees the units where B left them";

    // This program now: a game in play at one computer, when hostile turn files arrive. Each is
    // refused with a message and the game in play stays as it was.
    const fs::path mail = first.parent_path();
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    stopIdleSteps();
    const std::uint64_t inPlay = gameStateHash();
    const char modeInPlay = playMode;
    const std::vector<std::uint8_t> packed = two_programs::fileBytes<std::uint8_t>(second);
    const std::vector<std::uint8_t> stream = two_programs::gunzip<std::uint8_t>(second);
    ASSERT_GT(stream.size(), sizeof(ScenarioHeader));

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::int32_t columns = mapMaxColumn;
    const std::size_t calendar = streamOffsetOf("scenarioCalendar");
    const std::size_t reportCounts = streamOffsetOf("turnReportCounts");
    // What no password opens: refused before any is asked.
    const Case cases[] = {
        {"cut.pbl", [&](const fs::path& p) { writeBytes(p, packed, packed.size() / 2); }},
        {"cut-stream.pbl",
         [&](const fs::path& p) {
             gzip(p, std::vector<std::uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() * 3 / 5)));
         }},
        // One bit of the packed data changed on its way: the check sum of the packing catches it.
        {"flipped.pbl",
         [&](const fs::path& p) {
             std::vector<std::uint8_t> bytes = packed;
             bytes[bytes.size() / 2] ^= 0x10;
             writeBytes(p, bytes, bytes.size());
         }},
        {"future.pbl",
         [&](const fs::path& p) { gzip(p, patched(stream, offsetof(ScenarioHeader, version), kCurrentFileVersion + 1)); }},
        // Counts no game has: a turn report list of a million, a turn past the last one.
        {"report-count.pbl", [&](const fs::path& p) { gzip(p, patched(stream, reportCounts, std::int32_t{1000000})); }},
        {"report-count-negative.pbl",
         [&](const fs::path& p) { gzip(p, patched(stream, reportCounts + 8, std::int32_t{-1})); }},
        {"turn.pbl",
         [&](const fs::path& p) {
             gzip(p, patched(stream, calendar + offsetof(ScenarioCalendar, currentTurn), std::int32_t{-40}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = mail / c.name;
        c.make(path);
        seen.clear();
        chooseFiles({path.string()});
        command(cmd::openPbemGame);
        EXPECT_EQ(promptsSeen(), 0) << seenText();
        // Refused with a message; the game in play is the one before.
        EXPECT_NE(seenText().find("alert: "), std::string::npos) << "no message: " << seenText();
        EXPECT_EQ(programState, kStatePlay);
        EXPECT_EQ(gameStateHash(), inPlay);
        EXPECT_EQ(playMode, modeInPlay);
        EXPECT_EQ(mapMaxColumn, columns);
    }
    // B's turn opened at A's side with the wrong passwords (B's own among them, one differing
    // only in case, one with a space more): after four the player is told, the game in play is
    // as it was, and the program closes as the player was told.
    seen.clear();
    passwords = {"birch-22", "amber7", "Amber7 ", ""};
    chooseFiles({second.string()});
    answerBoxes();
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(cmd::openPbemGame));
    stopIdleSteps();
    EXPECT_EQ(promptsSeen(), 4) << seenText();
    EXPECT_NE(seenText().find("The password was wrong four times."), std::string::npos) << seenText();
    EXPECT_EQ(seenText().find("birch-22"), std::string::npos);
    EXPECT_EQ(gameStateHash(), inPlay);
    EXPECT_EQ(playMode, modeInPlay);
    platform::Message m;
    EXPECT_TRUE(platform::peekMessage(m, mainWindow, platform::WM_CLOSE, platform::WM_CLOSE, platform::PM_REMOVE));

    // A's password field filled to its last byte, no end: read within the field as its first 16
    // bytes, nothing beyond it; those open the turn.
    const int aSide = std::stoi(a.at("side"));
    std::vector<std::uint8_t> unterminated = stream;
    const std::size_t field = streamOffsetOf("scenarioFile.game") + offsetof(GameRecord, pbemPasswords) +
                              static_cast<std::size_t>(aSide) * kTurnPasswordFieldSize;
    ASSERT_LE(field + kTurnPasswordFieldSize, unterminated.size());
    std::memset(unterminated.data() + field, 'k', kTurnPasswordFieldSize);
    const fs::path endless = mail / "endless.pbl";
    gzip(endless, unterminated);
    seen.clear();
    passwords = {std::string(kTurnPasswordTextSize, 'k')};
    chooseFiles({endless.string()});
    command(cmd::openPbemGame);
    EXPECT_EQ(promptsSeen(), 1) << seenText();
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(currentSide, aSide);
    EXPECT_EQ(unitPlacesHash(), std::stoull(b.at("sentPlaces"))) << "B's turn is open";
}

// One turn of the game played by e-mail below, in a program of its own (skipped otherwise): the
// random seed option -1, as the player sets it to replay a game; "start" (A starts the scenario IN
// by e-mail) or "open" (the turn file IN opened by the side to move); the game's tables at the side's
// start handed back; then, when OUT is given, a unit moved by clicks and the turn ended into OUT.
TEST_F(PbemByEmailTest, OneTurnOfTheComparedGame)
{
    const std::string step = stepValue("STEP");
    if (step.empty())
        GTEST_SKIP() << "one turn of the compared e-mail game: started by the test below";
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    setRandomSeedOption(-1);
    overrideVariableInitiative();
    std::map<std::string, std::string> result;
    passwords = {stepValue("PASSWORD"), stepValue("PASSWORD")};
    if (step == "start") {
        const auto dice = startSample(kPlayByEmail, {}, stepValue("IN"));
        result["startDice"] = std::to_string(dice.first) + " " + std::to_string(dice.second);
    } else {
        chooseFiles({stepValue("IN")});
        closeAllDialogs();
        command(cmd::openPbemGame);
    }
    ASSERT_EQ(programState, kStatePlay) << seenText();
    result["side"] = std::to_string(currentSide);
    result["turn"] = std::to_string(scenarioCalendar.currentTurn);
    result["overridden"] = std::to_string(firstPlayerPresets());
    result["dice"] = std::to_string(rndState) + " " + std::to_string(rndAltState);
    for (const auto& [table, hash] : comparableTables())
        result[table] = hash;
    result["reports"] = turnReportsHash();
    if (!stepValue("OUT").empty()) {
        result["moved"] = moveAUnitByClicks();
        if (result["moved"].empty())
            result["held"] = whyNoUnitMoves();
        result["attacked"] = attackByClicks();
        const fs::path out = stepValue("OUT");
        chooseFiles({out.string()});
        endSide([&] { return fs::exists(out); });
        result["saved"] = fs::exists(out) ? "1" : "0";
    }
    writeResult(result);
}

// The same turns played by e-mail between two programs and hot-seat at one computer, on the
// scenario a designer makes in the window, with the same dice at the start and the random seed
// option -1, each side moving a unit towards the enemy by clicks and ordering an attack by clicks
// once a unit can, the attack fought before it ends: at every side's start the game's tables are
// the same (what the turn files carry differently by right left out), so a hand-over through a
// file loses or adds nothing a side plays on, its moves included.
TEST_F(PbemByEmailTest, ByEmailAndHotSeat_TheSameTurnsGiveTheSameTables)
{
    const auto [scenario, made] = madeScenario(home_ / "made");
    ASSERT_EQ(made.count("saved"), 1u) << "the scenario was not made in the window";
    ASSERT_EQ(made.at("saved"), "1");

    const fs::path mail = home_ / "mail";
    fs::create_directories(mail);
    const std::string passwordOf[2] = {"Amber7", "birch-22"};
    constexpr int kSideStarts = 4;  // B's first, A's second, B's second, A's third

    std::vector<std::map<std::string, std::string>> byEmail;
    fs::path previous = scenario;
    for (int turn = 0; turn <= kSideStarts; ++turn) {
        const fs::path next = mail / ("Made_" + std::to_string(turn) + ".pbl");
        const auto result = runProgram("PbemByEmailTest.OneTurnOfTheComparedGame", turn == 0 ? "start" : "open",
                                       previous, turn == kSideStarts ? fs::path() : next,
                                       {"PASSWORD=" + passwordOf[turn % 2]});
        ASSERT_EQ(result.count("side"), 1u) << "turn file " << turn << " did not open";
        if (turn < kSideStarts) {
            ASSERT_EQ(result.at("saved"), "1") << "turn " << turn;
            ASSERT_NE(result.at("moved"), "") << "no unit moved in turn " << turn << ": " << (result.count("held") != 0 ? result.at("held") : "");
        }
        byEmail.push_back(result);
        previous = next;
    }
    // The forces close on each other: an attack is ordered and fought in the compared turns.
    EXPECT_TRUE(std::any_of(byEmail.begin(), byEmail.end() - 1,
                            [](const auto& r) { return r.at("attacked").find("ordered to attack") != std::string::npos; }))
        << "no attack was ordered";
    const std::string dice = byEmail.front().at("startDice");
    const std::pair<std::uint32_t, std::uint32_t> startDice{
        static_cast<std::uint32_t>(std::stoul(dice.substr(0, dice.find(' ')))),
        static_cast<std::uint32_t>(std::stoul(dice.substr(dice.find(' ') + 1)))};

    // Hot-seat, the e-mail game's dice given to the new game (the option -1 keeps a file's dice;
    // a new hot-seat game would take the clock's).
    EXPECT_EQ(byEmail[0].at("overridden"), "1") << "the first player overrode the preset by e-mail";
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    setRandomSeedOption(-1);
    overrideVariableInitiative();
    startSample(kHotseat, startDice, scenario.string());
    EXPECT_EQ(firstPlayerPresets(), 1) << "the first player overrode the preset hot-seat";
    ASSERT_EQ(programState, kStatePlay) << seenText();
    EXPECT_EQ(std::to_string(currentSide), byEmail[0].at("side"));
    std::map<std::string, std::string> atStart = comparableTables();
    EXPECT_EQ(differingTables(atStart, byEmail[0]), std::vector<std::string>{})
        << "the first side's start";
    EXPECT_EQ(turnReportsHash(), byEmail[0].at("reports")) << "the first side's start";
    for (int turn = 1; turn <= kSideStarts; ++turn) {
        SCOPED_TRACE("side start " + std::to_string(turn));
        // The unit moved by e-mail before this side start, moved here by the same clicks.
        EXPECT_EQ(moveAUnitByClicks(), byEmail[turn - 1].at("moved"));
        EXPECT_EQ(attackByClicks(), byEmail[turn - 1].at("attacked"));
        const int side = currentSide;
        endSide([side] { return currentSide != side; });
        ASSERT_EQ(programState, kStatePlay) << seenText();
        EXPECT_EQ(std::to_string(currentSide), byEmail[turn].at("side"));
        EXPECT_EQ(std::to_string(scenarioCalendar.currentTurn), byEmail[turn].at("turn"));
        EXPECT_EQ(differingTables(comparableTables(), byEmail[turn]), std::vector<std::string>{})
            << "dice hot-seat " << rndState << " " << rndAltState << ", by e-mail " << byEmail[turn].at("dice");
        EXPECT_EQ(turnReportsHash(), byEmail[turn].at("reports")) << "the turn reports differ";
    }
    EXPECT_EQ(promptsSeen(), 0) << seenText();
}

TEST_F(PbemByEmailTest, HotSeat_TwoTurnsAtOneComputer_NoPasswordNoFile)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    stopIdleSteps();
    ASSERT_EQ(playMode, kHotseat);
    ASSERT_EQ(computerSides, 2) << "nobody's side is the computer's";
    const int first = currentSide;
    const int turn = scenarioCalendar.currentTurn;
    answers = {1, 1, 1, 1};
    command(cmd::endTurn);
    // The other force's turn, on this computer: its screen shows, nobody is asked a password.
    EXPECT_EQ(currentSide, 1 - first);
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    EXPECT_EQ(notice(), nullptr);
    answers = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(currentSide, first);
    EXPECT_EQ(scenarioCalendar.currentTurn, turn + 1);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    EXPECT_EQ(notice(), nullptr);
    // No turn file was written.
    for (const auto& entry : fs::recursive_directory_iterator(home_))
        EXPECT_NE(entry.path().extension(), ".pbl") << entry.path();
}

}  // namespace

#endif
