// The built-in English texts that the program's own dialogs, reports and boxes quote word for word.
#include "text/game_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuotedText {
    const char* key;
    const char* text;
};

// Slots 0 to 2178, a few from each part of the program that quotes them.
const QuotedText kQuoted[] = {
    // Title, version and language conventions.
    {"VERSION_STRING", "Version 3.0.0.17"},
    {"BIG_SCENARIO_PROMPT", "This version of|ZRVN can not load|this scenario."},
    {"TITLE_STRING", "Zarvonne"},
    {"LANGUAGE", "English"},
    {"DATEFORMAT", "MDY"},
    {"DATESEPARATOR", "/"},
    {"STANDARD_DONE_HELP", "Click here to exit."},
    {"END_YOUR_TURN_QUERY", "Do you wish|to end your|turn?"},
    {"CHECKSUM_PROMPT", "Your opponent's|game version|is different."},
    {"DEFAULT_REPLACEMENT_PROMPT_0", "Set replacements| at "},
    {"DEFAULT_REPLACEMENT_PROMPT_1", "%| level?"},
    {"SAVE_FILTER", "Saved Games"},
    // Scenario data model: terrain, movement and order names.
    {"DENSE_CROPLAND_STRING", "bocage/hedgerow"},
    {"PORT_STRING", "anchorage"},
    {"MAJOR_RIVER_STRING", "super river"},
    {"FIXED_ORDERS_STRING", "Manual"},
    {"CANT_MOVEMENT_STRING", "Very Slow Movement"},
    {"FLAG_STRING_0", "Afghanistan"},
    {"FLAG_STRING_43", "Grenada ('80s)"},
    {"MAJOR_CANAL_STRING", "Suez canal"},
    // Scenario files: the text dump.
    {"SCENARIO_HEADER_DUMPSTRING", "Scenario Header:\r\n"},
    {"NO_SUPPLY_POINTS_DUMPSTRING", "  Caution: No supply points.\r\n"},
    {"EVENT_DUMPSTRING", "  Event"},
    {"TRANSPORT_REQUIREMENT_STRING", "weight"},
    // Equipment database and weapons dump.
    {"EQUIPMENT_TABLE_HEADER",
     "Equipment~Info~Anti Armor~Anti Armor Type~Anti Personnel~Anti Air~Defense~Armor~Notes~RCSB\r\n"},
    {"COMMON_USE", "Common equipment"},
    {"TARGETING_4_STRING", ", targeting++++"},
    {"VS_HEAT_STRING", "vs. HEAT"},
    // Turn engine and combat reports.
    {"ENTERS_THE_BATTLE_STRING", "enters the battle"},
    {"BREAKS_OFF_ATTACK_STRING", "breaks off attack"},
    {"NUKE_LOCATION_STRING", "Nuclear weapon used on location"},
    // Application shell, map editor and alerts.
    {"AUTO_OWNER_PROMPT", "Determine|ownership based|on deployments?"},
    {"PLACE_SUPPLY_POINT_PROMPT", " Right click to place supply point."},
    {"CHANGE_FORCE_MOVE_BIAS_PROMPT", "Please enter a force move bias (50%-150%)."},
    {"POP_DIG_IN_STRING", "Deploy: Dig In"},
    {"GAME_RULES_PROMPT_STRING", "Which game rules|do you wish to|play with?"},
    // Map-side panels and unit dialogs.
    {"UNDO_HELP", "Click here to undo previous action."},
    {"LAUREL_PROMPT_STRING", "Turn Used(%d0%%)"},
    {"LAUREL_INFO_STRING", "Planned Combats(%d0%%)"},
    {"CURRENT_ACTIVATION_STRING", "Current formation activation turn: "},
    {"UNIT_ICONS_STRENGTH_HELP", "Unit icons currently show attack and defense strengths."},
    // Game information dialogs.
    {"INIT_BUTTON_CHOICE_0", "NEW GAME"},
    {"WEATHER_TITLE_STRING", "WEATHER BRIEFING"},
    {"LOSING_2_STRING", "This is an overwhelming defeat."},
    {"FORCE_PROFICIENCY_STRING", "Our overall force proficiency is"},
    {"HUGE_MAP_TITLE_STRING", "*** Huge Map Version ***"},
    // Editors and options.
    {"COMMAND_AND_CONTROL_STRING", "Command & Control"},
    {"FOG_OF_WAR_HELP_STRING", "Click here to turn fog of war rules on or off."},
    {"WEAPON_ASSIGN_HELP", "Left click to assign, right click for information."},
    {"DRAW_MODE_HELP", "Click here to set the editor draw mode. "},
    {"SORT_EVENT_TRIGGER_HELP", "Click here to sort events by event trigger."},
};

TEST(QuotedTexts, BuiltInTextsOfSlots0To2178MatchTheirQuotes)
{
    for (const QuotedText& q : kQuoted) {
        const int slot = findTextSlot(q.key);
        ASSERT_GE(slot, 0) << q.key;
        EXPECT_STREQ(builtInText(slot), q.text) << q.key;
    }
}

// Texts of later slots, written in parallel: checked once they are filled in.
const QuotedText kLaterQuoted[] = {
    {"STR_SK_105_KuRASSIER", "SK 105 K\xC3\xBCrassier"},
    {"STR_AUSTRIA_1965", "Austria - 1965"},
    {"ROUND_END_TURN_OVER", "Rounds(Start/Length/Total) : %d/%d/%d, Turn over"},
    {"ROUND_END_NO_ATTACKER", "Rounds(Start/Length/Total) : %d/%d/%d, Attackers broke off"},
    {"CURRENT_RANGE1_STRING", "%d"},
    {"CURRENT_RANGE2_STRING", "%d(%d)"},
    {"ICON_STRING_0", "Rifle"},
    {"IMAGE_STRING_0", "Default Image"},
    {"STRING_600AM", "6:00AM"},
    {"HEX_SIZE_ONE", "1km/hex"},
    {"STEAM_SUCCEEEDED_PROMPT", "Succeeded"},
};

TEST(QuotedTexts, BuiltInTextsOfLaterSlotsMatchTheirQuotesOnceWritten)
{
    int pending = 0;
    for (const QuotedText& q : kLaterQuoted) {
        const int slot = findTextSlot(q.key);
        ASSERT_GE(slot, 0) << q.key;
        if (builtInText(slot)[0] == '\0') {
            ++pending;
            continue;
        }
        EXPECT_STREQ(builtInText(slot), q.text) << q.key;
    }
    if (pending != 0)
        GTEST_SKIP() << pending << " quoted texts of later slots are not written yet";
}

TEST(QuotedTexts, FormatTextsHaveTheirConversions)
{
    struct Case {
        const char* key;
        const char* signature;
    };
    const Case cases[] = {
        {"ROUND_END_NO_ATTACKER", "ddd"}, {"ROUND_END_NO_DEFENDER", "ddd"},
        {"ROUND_END_TURN_OVER", "ddd"},   {"ROUND_END_BOMBARDMENT_OVER", "ddd"},
        {"ROUND_END_ERROR", "ddd"},       {"ROUND_END_MAXRPB_EXCEEDED", "ddd"},
        {"LAUREL_PROMPT_STRING", "d"},    {"LAUREL_INFO_STRING", "d"},
        {"CURRENT_RANGE1_STRING", "d"},   {"CURRENT_RANGE2_STRING", "dd"},
    };
    int pending = 0;
    for (const Case& c : cases) {
        const char* text = builtInText(findTextSlot(c.key));
        if (text[0] == '\0') {
            ++pending;
            continue;
        }
        std::string signature;
        ASSERT_TRUE(formatSignature(text, signature)) << c.key;
        EXPECT_EQ(signature, c.signature) << c.key;
    }
    if (pending != 0)
        GTEST_SKIP() << pending << " format texts of later slots are not written yet";
}

}  // namespace
