// Tests of the program's own seven menus: present, with their ids, shallow enough, unambiguous.
#include "text/menu_commands.h"
#include "text/menu_definition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Walks the menu tree depth first and appends to ids without clearing it, so the caller hands in
// an empty vector. Repeated ids are kept on purpose: the uniqueness test below compares the length
// of this list with that of a set.
void collectIds(const std::vector<MenuEntry>& entries, std::vector<int>& ids)
{
    for (const MenuEntry& entry : entries) {
        // Popups and separators contribute no id of their own, whatever their id field holds.
        if (entry.kind == MenuEntry::Kind::command)
            ids.push_back(entry.id);
        // Done for every kind of entry; an entry without children gives an empty loop, which ends
        // the recursion.
        collectIds(entry.children, ids);
    }
}

// The set hides repeats, so this serves only questions of membership. A menu that cannot be built
// is reported with EXPECT_TRUE because ASSERT_TRUE returns without a value and would not compile
// in a function that returns one.
std::set<int> idsOf(std::string_view name)
{
    MenuDefinition menu;
    EXPECT_TRUE(builtInMenu(name, menu)) << name;
    std::vector<int> ids;
    collectIds(menu.entries, ids);
    return {ids.begin(), ids.end()};
}

TEST(BuiltInMenusTest, AllSevenExistWithoutRepeatedIdsAndAtMostThreeLevelsDeep)
{
    for (std::string_view name : kMenuNames) {
        SCOPED_TRACE(std::string(name));
        MenuDefinition menu;
        ASSERT_TRUE(builtInMenu(name, menu));
        EXPECT_EQ(menu.name, name);
        EXPECT_FALSE(menu.entries.empty());
        EXPECT_LE(menuDepth(menu.entries), 3);
        // Check marks and greying go by id, so one id must mean one item within a menu.
        std::vector<int> ids;
        collectIds(menu.entries, ids);
        // A repeated id shrinks the set but not the vector: ids 5, 5, 7 give 2 against 3.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        // Zero and negative ids are refused, so no command can be mistaken for an entry without an
        // id.
        for (int id : ids)
            EXPECT_GT(id, 0);
    }
    MenuDefinition menu;
    // The lookup ignores case, but the definition carries the canonical upper-case name. The whole
    // name is needed: "oob_menu" resolves, while "oob" gives an empty name.
    EXPECT_TRUE(builtInMenu("game_menu", menu));
    EXPECT_EQ(menu.name, "GAME_MENU");
    EXPECT_FALSE(builtInMenu("MAIN_MENU", menu));
    EXPECT_EQ(canonicalMenuName("oob_menu"), "OOB_MENU");
    EXPECT_EQ(canonicalMenuName("oob"), "");
}

TEST(BuiltInMenusTest, EveryCommandHasAnIdOfItsOwnAcrossTheSevenMenus)
{
    // The program acts on a command by its id alone, in whichever menu it stands: the named
    // commands must have distinct ids, and every item of the seven menus must be one of them.
    std::ifstream header(std::string(ZARVONNE_SOURCE_DIR) + "/source/text/menu_commands.h");
    // The constants cannot be listed at run time, so the test reads the header's source text. It
    // therefore needs the source tree at ZARVONNE_SOURCE_DIR when it runs, not just when it is
    // built.
    ASSERT_TRUE(header.is_open());
    const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
    // Matches only this exact spelling, with single spaces and a decimal number. A constant
    // written another way is passed over, and a menu item that uses it is then reported below as
    // unnamed.
    const std::regex constant(R"(inline constexpr int (\w+) = (\d+);)");
    std::map<int, std::string> commands;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it) {
        const int id = std::stoi((*it)[2]);
        // When the id is taken, emplace changes nothing and returns the earlier entry, so the
        // message can name both constants that share it.
        const auto [at, added] = commands.emplace(id, (*it)[1]);
        EXPECT_TRUE(added) << (*it)[1] << " and " << at->second << " share the id " << id;
    }
    // Guards against a pattern that no longer fits the header: with few or no matches the check
    // for shared ids would pass without having compared anything.
    ASSERT_GT(commands.size(), 200u);
    for (std::string_view name : kMenuNames)
        for (int id : idsOf(name))
            EXPECT_TRUE(commands.count(id) == 1) << name << " has an item with the unnamed id " << id;
}

TEST(BuiltInMenusTest, VcrAndLoadGameMenusAreExactlyAsGiven)
{
    MenuDefinition vcr;
    ASSERT_TRUE(builtInMenu("VCR_MENU", vcr));
    ASSERT_EQ(vcr.entries.size(), 1u);
    EXPECT_EQ(vcr.entries[0].text, "Playback");
    // The size checks here are assertions because the lines after them index into the vector, and
    // an index past its end is undefined.
    const auto& items = vcr.entries[0].children;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].id, 40140);
    EXPECT_EQ(items[0].text, "&Rewind");
    EXPECT_EQ(items[1].text, "Sto&p");
    EXPECT_EQ(items[2].text, "&Play");
    EXPECT_EQ(items[3].kind, MenuEntry::Kind::separator);
    EXPECT_EQ(items[4].id, 40139);
    EXPECT_EQ(items[4].text, "&Exit");

    MenuDefinition loadGame;
    ASSERT_TRUE(builtInMenu("LOADGAME_MENU", loadGame));
    ASSERT_EQ(loadGame.entries.size(), 1u);
    ASSERT_EQ(loadGame.entries[0].children.size(), 1u);
    EXPECT_EQ(loadGame.entries[0].children[0].id, command_id::exitGame);
    EXPECT_EQ(loadGame.entries[0].children[0].text, "E&xit");
}

TEST(BuiltInMenusTest, EachStateMenuOffersItsCommands)
{
    namespace cmd = command_id;
    struct Case {
        const char* menu;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"ENTRY_MENU", {cmd::chooseLanguage, cmd::exitGame, cmd::goToGame, cmd::contrastStandard, cmd::musicOnly,
                        cmd::soundEffectsOff, cmd::about}},
        {"GAME_MENU", {cmd::endTurn, cmd::undo, cmd::planMoves, cmd::executeMoves, cmd::endScenario, cmd::computerPlayer,
                       cmd::closeGame, cmd::supplySources, cmd::movementPathsFloating, cmd::weatherVisible,
                       cmd::view2dHuge, cmd::view3dSmall, cmd::track5, cmd::replacementPriorities, cmd::gameOptions}},
        {"EDITOR_MENU", {cmd::forceEditor, cmd::deploymentEditor, cmd::mapBoundaries, cmd::clipLeftMargin, cmd::clearMap,
                         cmd::autoContouringOn, cmd::copyTrackTo5, cmd::editDrawBriefing, cmd::saveEquipmentXml,
                         cmd::exportToSteam, cmd::possessionBorders}},
        {"OOB_MENU", {cmd::copyFormation, cmd::pasteFormation, cmd::forceEquipmentRandomize, cmd::forceRfcScalar,
                      cmd::formationOwnSupplyRandomize, cmd::formationUnitRename, cmd::unitRename, cmd::unitSupplySet,
                      cmd::newMudRulesScalar, cmd::openOob, cmd::saveUnit, cmd::goToEditor}},
        {"DEPLOYMENT_MENU", {cmd::removeAllUnits, cmd::automaticOwnership, cmd::attritionDivider, cmd::roadCost,
                             cmd::forceEditor, cmd::unitsVisible, cmd::track1}},
    };
    for (const Case& c : cases) {
        // Only the listed ids are looked for, so a menu may gain further commands without failing
        // here. Removing a listed one fails with the menu and the id.
        const std::set<int> ids = idsOf(c.menu);
        for (int id : c.ids)
            EXPECT_TRUE(ids.count(id)) << c.menu << " lacks " << id;
    }
    // Play-only display options are not offered in the editors.
    EXPECT_FALSE(idsOf("EDITOR_MENU").count(command_id::supplySources));
    EXPECT_FALSE(idsOf("DEPLOYMENT_MENU").count(command_id::weatherVisible));
}

}  // namespace
