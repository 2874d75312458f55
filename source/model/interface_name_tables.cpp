// Name tables of the user interface and the computer opponent, bound to their text slots.
#include "model/interface_name_tables.h"

#include "model/name_table_lookup.h"
#include "text/game_text.h"

// Every entry is a constant address, so the tables are complete before any code runs.

const TextRef deployToolNames[7] = {
    TextRef{&PLACE_UNIT},  // 0 "Place Unit"
    TextRef{&REMOVE_UNIT},  // 1 "Remove Unit"
    TextRef{&PLACE_SUPPLY},  // 2 "Place Supply"
    TextRef{&PLACE_OBJECTIVE},  // 3 "Place Objective"
    TextRef{&OBJECTIVE_VALUE},  // 4 "Objective Value"
    TextRef{&PLACE_REENTRY},  // 5 "Reentry Point"
    TextRef{&TOGGLE_OWNERSHIP},  // 6 "Toggle Ownership"
};

const TextRef supplyToolNames[2] = {
    TextRef{&PLACE_SUPPLY},  // 0 "Place Supply"
    TextRef{&REMOVE_SUPPLY},  // 1 "Remove Supply"
};

const TextRef drawModeMessages[14] = {
    TextRef{},  // 0 no entry
    TextRef{},  // 1 no entry
    TextRef{},  // 2 no entry
    TextRef{},  // 3 no entry
    TextRef{},  // 4 no entry
    TextRef{&POINT_DRAW_STRING},  // 5 "Point draw mode selected."
    TextRef{&BLOB_DRAW_STRING},  // 6 "Blob draw mode selected."
    TextRef{&LINE_DRAW_STRING},  // 7 "Line draw mode selected."
    TextRef{&FILL_DRAW_STRING},  // 8 "Fill draw mode selected."
    TextRef{&ERASE_DRAW_STRING},  // 9 "Erase draw mode selected."
    TextRef{&PLACENAME_DRAW_STRING},  // 10 "Place Name draw mode selected."
    TextRef{&BORDER_DRAW_STRING},  // 11 "Border draw mode selected."
    TextRef{&RIVER_DRAW_STRING},  // 12 "River draw mode selected."
    TextRef{&MAJOR_RIVER_DRAW_STRING},  // 13 "Major river draw mode selected."
};

const TextRef cautionTexts[32] = {
    TextRef{&ENVIRONMENT_CAUTION},  // 0 "Use Edit Environment to define the environment. (optional)"
    TextRef{&CALENDAR_CAUTION},  // 1 "Use Edit Calendar to define the calendar. (optional)"
    TextRef{&FORCES0_CAUTION},  // 2 "Use Edit Forces to customize force 1 settings. (optional)"
    TextRef{&FORCES1_CAUTION},  // 3 "Use Edit Forces to customize force 2 settings. (optional)"
    TextRef{&FORMATIONS0_CAUTION},  // 4 "Use Edit Forces to customize force 1 formations. (optional)"
    TextRef{&FORMATIONS1_CAUTION},  // 5 "Use Edit Forces to customize force 2 formations. (optional)"
    TextRef{&UNITS_DEFINED0_CAUTION},  // 6 "Use Edit Forces to define force 1 units. (critical)"
    TextRef{&UNITS_DEFINED1_CAUTION},  // 7 "Use Edit Forces to define force 2 units. (critical)"
    TextRef{&UNITS_ASSIGNED0_CAUTION},  // 8 "Use Edit Forces to assign all force 1 units. (critical)"
    TextRef{&UNITS_ASSIGNED1_CAUTION},  // 9 "Use Edit Forces to assign all force 2 units. (critical)"
    TextRef{&UNITS_DEPLOYED0_CAUTION},  // 10 "Use Edit Deployment to deploy all force 1 units. (critical)"
    TextRef{&UNITS_DEPLOYED1_CAUTION},  // 11 "Use Edit Deployment to deploy all force 2 units. (critical)"
    TextRef{&SUPPLIES0_CAUTION},  // 12 "Use Edit Deployment place force 1 supplies. (critical)"
    TextRef{&SUPPLIES1_CAUTION},  // 13 "Use Edit Deployment place force 2 supplies. (critical)"
    TextRef{&OBJECTIVES0_CAUTION},  // 14 "Use Edit Deployment to set all force 1 formation objectives. (critical)"
    TextRef{&OBJECTIVES1_CAUTION},  // 15 "Use Edit Deployment to set all force 2 formation objectives. (critical)"
    TextRef{&REPLACEMENTS0_CAUTION},  // 16 "Use Edit Replacements to set force 1 replacements. (optional)"
    TextRef{&REPLACEMENTS1_CAUTION},  // 17 "Use Edit Replacements to set force 2 replacements. (optional)"
    TextRef{&EVENTS_CAUTION},  // 18 "Use Edit Events to define events. (optional)"
    TextRef{&MAP_CAUTION},  // 19 "Use Edit Map to create a map. (optional)"
    TextRef{&MAP_BOUNDARIES_CAUTION},  // 20 "Use Edit Map Boundaries to set map boundaries. (optional)"
    TextRef{&PLACE_NAMES_CAUTION},  // 21 "Use Edit Map to set place names. (optional)"
    TextRef{&DESCRIPTION_CAUTION},  // 22 "Use Edit Description to define a description. (optional)"
    TextRef{&OWNERSHIP_CAUTION},  // 23 "Use Edit Deployment to set territorial ownership. (optional)"
    TextRef{&BAD_EVENTS_CAUTION},  // 24 "There is a problem with at least one event."
    TextRef{&NO_CAUTION},  // 25 ""
    TextRef{&NO_CAUTION},  // 26 ""
    TextRef{&NO_CAUTION},  // 27 ""
    TextRef{&NO_CAUTION},  // 28 ""
    TextRef{&NO_CAUTION},  // 29 ""
    TextRef{&NO_CAUTION},  // 30 ""
    TextRef{&NO_CAUTION},  // 31 ""
};

const TextRef battleTypeNames[8] = {
    TextRef{&BATTLE_TYPE_STRING_LAND},  // 0 "land"
    TextRef{&BATTLE_TYPE_STRING_AIR},  // 1 "air"
    TextRef{&BATTLE_TYPE_STRING_SEA},  // 2 "sea"
    TextRef{&BATTLE_TYPE_STRING_NUKE},  // 3 "nuke"
    TextRef{&BATTLE_TYPE_STRING_BOMBARD},  // 4 "bombardment"
    TextRef{&BATTLE_TYPE_STRING_FURBALL},  // 5 "furball"
    TextRef{&BATTLE_TYPE_STRING_DISENGAGE},  // 6 "disengage"
    TextRef{&BATTLE_TYPE_STRING_OVERRUN},  // 7 "overrun"
};

const TextRef opponentBiasNames[5] = {
    TextRef{&PO_VERY_CAUTIOUS_STRING},  // 0 "Very cautious"
    TextRef{&PO_CAUTIOUS_STRING},  // 1 "Cautious"
    TextRef{&PO_NUETRAL_STRING},  // 2 "Neutral"
    TextRef{&PO_AGGRESSIVE_STRING},  // 3 "Aggressive"
    TextRef{&PO_BERSERK_STRING},  // 4 "Berserk"
};

const TextRef opponentGeneralOrdersNames[5] = {
    TextRef{&PO_FLEE_STRING},  // 0 "Flee"
    TextRef{&PO_RETREAT_STRING},  // 1 "Retreat"
    TextRef{&PO_STAND_STRING},  // 2 "Stand"
    TextRef{&PO_ADVANCE_STRING},  // 3 "Advance"
    TextRef{&PO_BANZAI_STRING},  // 4 "Banzai"
};

const TextRef opponentIntelligenceNames[3] = {
    TextRef{&WEAK_PO_STRING},  // 0 "Weak"
    TextRef{&MODERATE_PO_STRING},  // 1 "Moderate"
    TextRef{&STRONG_PO_STRING},  // 2 "Strong"
};

const TextRef handicapNames[5] = {
    TextRef{&HUMAN_2_STRING},  // 0 "Human +2"
    TextRef{&HUMAN_1_STRING},  // 1 "Human +1"
    TextRef{&NONE_STRING},  // 2 "None"
    TextRef{&COMPUTER_1_STRING},  // 3 "Computer +1"
    TextRef{&COMPUTER_2_STRING},  // 4 "Computer +2"
};

const TextRef combatReportOptionNames[5] = {
    TextRef{&OFF_STRING},  // 0 "Off"
    TextRef{&REPORT_PAGE_STRING},  // 1 "On, Combat Report"
    TextRef{&SIDE1_PAGE_STRING},  // 2 "On, Attacker Loss"
    TextRef{&SIDE2_PAGE_STRING},  // 3 "On, Defender Loss"
    TextRef{&CHART_PAGE_STRING},  // 4 "On, Combat Chart"
};

const TextRef replacementColumnNames[5] = {
    TextRef{&ON_HAND_STRING},  // 0 "On Hand"
    TextRef{&RATE_STRING},  // 1 "     Rate"
    TextRef{&BEGIN_STRING},  // 2 "Begin   "
    TextRef{&END_STRING},  // 3 "End      "
    TextRef{&ASSIGNED_STRING},  // 4 "Assigned"
};

const TextRef replacementSummaryColumnNames[5] = {
    TextRef{&ON_HAND_STRING},  // 0 "On Hand"
    TextRef{&RATE_STRING},  // 1 "     Rate"
    TextRef{&TURNS_STRING},  // 2 "Turns"
    TextRef{&ASSIGNED_STRING},  // 3 "Assigned"
    TextRef{&LOST_STRING},  // 4 "Lost"
};

const TextRef replacementPrompts[5] = {
    TextRef{&ON_HAND_PROMPT},  // 0 "Please enter the number of \"on hand\" systems."
    TextRef{&RATE_PROMPT},  // 1 "Please enter a replacement rate."
    TextRef{&BEGIN_PROMPT},  // 2 "Please enter a start turn for the replacement."
    TextRef{&END_PROMPT},  // 3 "Please enter a final turn for the replacement."
    TextRef{&ASSIGNED_PROMPT},  // 4 ""
};

const TextRef pbemEndTitles[4] = {
    TextRef{&PBEM_NEXT_PLAYER_TITLE},  // 0 "PBEM TURN COMPLETE"
    TextRef{&PBEM_NEXT_TURN_TITLE},  // 1 "PBEM TURN COMPLETE"
    TextRef{&PBEM_NORMAL_END_SCENARIO_TITLE},  // 2 "PBEM SCENARIO END"
    TextRef{&PBEM_AGREED_END_SCENARIO_TITLE},  // 3 "PBEM SCENARIO END"
};

const TextRef pbemEndMessages[4] = {
    TextRef{&PBEM_NEXT_PLAYER_STRING},  // 0 "Your turn is complete."
    TextRef{&PBEM_NEXT_TURN_STRING},  // 1 "This game turn is complete."
    TextRef{&PBEM_NORMAL_END_SCENARIO_STRING},  // 2 "The scenario has ended."
    TextRef{&PBEM_AGREED_END_SCENARIO_STRING},  // 3 "The scenario has ended by mutual agreement."
};

const TextRef unitReportButtonHelp[8] = {
    TextRef{&EXAMINE_PREVIOUS_UNIT_HELP},  // 0 "Click here to examine the previous unit."
    TextRef{&EXAMINE_NEXT_UNIT_HELP},  // 1 "Click here to examine the next unit."
    TextRef{&EXAMINE_NEXTINGROUP_HELP},  // 2 "Click here to examine the next grouped unit."
    TextRef{&UNIT_DOWN_HELP},  // 3 "Click here to scroll to previous equipment."
    TextRef{&UNIT_UP_HELP},  // 4 "Click here to scroll to next equipment."
    TextRef{&UNIT_REPORT_DONE_HELP},  // 5 "Click here to exit the unit report."
    TextRef{&FORMATION_INFO_HELP},  // 6 "Click here to display current formation."
    TextRef{&UNIT_VETERAN_HELP},  // 7 "Click here to change unit veteran status."
};

const TextRef unitReportButtonInfo[8] = {
    TextRef{&EXAMINE_PREVIOUS_UNIT_INFO},  // 0 "This is the previous unit button."
    TextRef{&EXAMINE_NEXT_UNIT_INFO},  // 1 "This is the next unit button."
    TextRef{&EXAMINE_NEXTINGROUP_INFO},  // 2 "This is the next in group button."
    TextRef{&UNIT_DOWN_INFO},  // 3 "This is the previous equipment button."
    TextRef{&UNIT_UP_INFO},  // 4 "This is the next equipment button."
    TextRef{&UNIT_REPORT_DONE_INFO},  // 5 "This is the exit button."
    TextRef{&FORMATION_INFO_INFO},  // 6 "This is the formation display button."
    TextRef{&UNIT_VETERAN_INFO},  // 7 "This is the veteran / untried status button."
};

const TextRef transportOrderNames[6] = {
    TextRef{},  // 0 no entry
    TextRef{&DISEMBARK_STRING},  // 1 "Disembark"
    TextRef{&BOARD_TRAIN_STRING},  // 2 "Board Train"
    TextRef{&BOARD_AIRCRAFT_STRING},  // 3 "Board Aircraft"
    TextRef{&BOARD_HELICOPTERS_STRING},  // 4 "Board Helicptr"
    TextRef{&BOARD_SHIP_STRING},  // 5 "Board Ships"
};

const TextRef transportOrderHelp[6] = {
    TextRef{},  // 0 no entry
    TextRef{&DISEMBARK_HELP_STRING},  // 1 "Click here to disembark."
    TextRef{&BOARD_TRAIN_HELP_STRING},  // 2 "Click here to order your unit to board a train."
    TextRef{&BOARD_AIRCRAFT_HELP_STRING},  // 3 "Click here to order your unit to board aircraft."
    TextRef{&BOARD_HELICOPTERS_HELP_STRING},  // 4 "Click here to order your unit to board helicopters."
    TextRef{&BOARD_SHIPS_HELP_STRING},  // 5 "Click here to order your unit to board ships."
};

const TextRef fontFaceNames[78] = {
    TextRef{&ABADI_MT_CONDENSED_LIGHT_STRING},  // 0 "Abadi MT Condensed Light"
    TextRef{&ARIAL_STRING},  // 1 "Arial"
    TextRef{&ARIAL_BOLD_STRING},  // 2 "Arial Bold"
    TextRef{&ARIAL_ITALIC_STRING},  // 3 "Arial Italic"
    TextRef{&ARIAL_BOLD_ITALIC_STRING},  // 4 "Arial Bold Italic"
    TextRef{&ARIAL_BLACK_STRING},  // 5 "Arial Black"
    TextRef{&ARIAL_BLACK_ITALIC_STRING},  // 6 "Arial Black Italic"
    TextRef{&ARIAL_NARROW_STRING},  // 7 "Arial Narrow"
    TextRef{&ARIAL_NARROW_BOLD_STRING},  // 8 "Arial Narrow Bold"
    TextRef{&ARIAL_NARROW_ITALIC_STRING},  // 9 "Arial Narrow Italic"
    TextRef{&ARIAL_NARROW_BOLD_ITALIC_STRING},  // 10 "Arial Narrow Bold Italic"
    TextRef{&CALIBRI_STRING},  // 11 "Calibri"
    TextRef{&CALIBRI_BOLD_STRING},  // 12 "Calibri Bold"
    TextRef{&CALIBRI_ITALIC_STRING},  // 13 "Calibri Italic"
    TextRef{&CALIBRI_BOLD_ITALIC_STRING},  // 14 "Calibri Bold Italic"
    TextRef{&CALISTO_MT_STRING},  // 15 "Calisto MT"
    TextRef{&CAMBRIA_STRING},  // 16 "Cambria"
    TextRef{&CAMBRIA_BOLD_STRING},  // 17 "Cambria Bold"
    TextRef{&CAMBRIA_ITALIC_STRING},  // 18 "Cambria Italic"
    TextRef{&CAMBRIA_BOLD_ITALIC_STRING},  // 19 "Cambria Bold Italic"
    TextRef{&CANDARA_STRING},  // 20 "Candara"
    TextRef{&CANDARA_BOLD_STRING},  // 21 "Candara Bold"
    TextRef{&CANDARA_ITALIC_STRING},  // 22 "Candara Italic"
    TextRef{&CANDARA_BOLD_ITALIC_STRING},  // 23 "Candara Bold Italic"
    TextRef{&CENTURY_GOTHIC_STRING},  // 24 "Century Gothic"
    TextRef{&CENTURY_GOTHIC_BOLD_STRING},  // 25 "Century Gothic Bold"
    TextRef{&CENTURY_GOTHIC_ITALIC_STRING},  // 26 "Century Gothic Italic"
    TextRef{&CENTURY_GOTHIC_BOLD_ITALIC_STRING},  // 27 "Century Gothic Bold Italic"
    TextRef{&CONSOLAS_STRING},  // 28 "Consolas"
    TextRef{&CONSOLAS_BOLD_STRING},  // 29 "Consolas Bold"
    TextRef{&CONSOLAS_ITALIC_STRING},  // 30 "Consolas Italic"
    TextRef{&CONSOLAS_BOLD_ITALIC_STRING},  // 31 "Consolas Bold Italic"
    TextRef{&COPPERPLATE_GOTHIC_BOLD_STRING},  // 32 "Copperplate Gothic Bold"
    TextRef{&COPPERPLATE_GOTHIC_LIGHT_STRING},  // 33 "Copperplate Gothic Light"
    TextRef{&COURIER_NEW_STRING},  // 34 "Courier New"
    TextRef{&COURIER_NEW_BOLD_STRING},  // 35 "Courier New Bold"
    TextRef{&COURIER_NEW_ITALIC_STRING},  // 36 "Courier New Italic"
    TextRef{&COURIER_NEW_BOLD_ITALIC_STRING},  // 37 "Courier New Bold Italic"
    TextRef{&GEORGIA_STRING},  // 38 "Georgia"
    TextRef{&GEORGIA_BOLD_STRING},  // 39 "Georgia Bold"
    TextRef{&GEORGIA_ITALIC_STRING},  // 40 "Georgia Italic"
    TextRef{&GEORGIA_BOLD_ITALIC_STRING},  // 41 "Georgia Bold Italic"
    TextRef{&IMPACT_STRING},  // 42 "Impact"
    TextRef{&FRANKLIN_GOTHIC_STRING},  // 43 "Franklin Gothic"
    TextRef{&FRANKLIN_GOTHIC_ITALIC_STRING},  // 44 "Franklin Gothic Italic"
    TextRef{&LUCINDA_CONSOLE_STRING},  // 45 "Lucinda Console"
    TextRef{&LUCINDA_SANS_UNICODE_STRING},  // 46 "Lucinda Sans Unicode"
    TextRef{&MICROSOFT_SAN_SERIF_STRING},  // 47 "Microsoft San Serif"
    TextRef{&NEWS_GOTHIC_MT_STRING},  // 48 "News Gothic MT"
    TextRef{&PALATINO_STRING},  // 49 "Palatino"
    TextRef{&PALATINO_BOLD_STRING},  // 50 "Palatino Bold"
    TextRef{&PALATINO_ITALIC_STRING},  // 51 "Palatino Italic"
    TextRef{&PALATINO_BOLD_ITALIC_STRING},  // 52 "Palatino Bold Italic"
    TextRef{&SEGOE_BLACK_STRING},  // 53 "Segoe Black"
    TextRef{&SEGOE_CONDENSED_STRING},  // 54 "Segoe Condensed"
    TextRef{&SEGOE_CONDENSED_BOLD_STRING},  // 55 "Segoe Condensed Bold"
    TextRef{&SEGOE_CONDENSED_ITALIC_STRING},  // 56 "Segoe Condensed Italic"
    TextRef{&SEGOE_CONDENSED_BOLD_ITALIC_STRING},  // 57 "Segoe Condensed Bold Italic"
    TextRef{&SEGOE_UI_STRING},  // 58 "Segoe UI"
    TextRef{&SEGOE_UI_BOLD_STRING},  // 59 "Segoe UI Bold"
    TextRef{&SEGOE_UI_SEMIBOLD_STRING},  // 60 "Segoe UI Semibold"
    TextRef{&SEGOE_UI_BOLD_ITALIC_STRING},  // 61 "Segoe UI Bold Italic"
    TextRef{&TIMES_NEW_ROMAN_STRING},  // 62 "Times New Roman"
    TextRef{&TIMES_NEW_ROMAN_BOLD_STRING},  // 63 "Times New Roman Bold"
    TextRef{&TIMES_NEW_ROMAN_ITALIC_STRING},  // 64 "Times New Roman Italic"
    TextRef{&TIMES_NEW_ROMAN_BOLD_ITALIC_STRING},  // 65 "Times New Roman Bold Italic"
    TextRef{&TREBUCHET_MS_STRING},  // 66 "Trebuchet MS"
    TextRef{&TREBUCHET_MS_BOLD_STRING},  // 67 "Trebuchet MS Bold"
    TextRef{&TREBUCHET_MS_ITALIC_STRING},  // 68 "Trebuchet MS Italic"
    TextRef{&TREBUCHET_MS_BOLD_ITALIC_STRING},  // 69 "Trebuchet MS Bold Italic"
    TextRef{&UNI_05_53_STRING},  // 70 "Uni 05_53"
    TextRef{&UNI_05_54_STRING},  // 71 "Uni 05_54"
    TextRef{&UNI_06_63_STRING},  // 72 "Uni 06_63"
    TextRef{&UNI_06_64_STRING},  // 73 "Uni 06_64"
    TextRef{&VERDANA_STRING},  // 74 "Verdana"
    TextRef{&VERDANA_BOLD_STRING},  // 75 "Verdana Bold"
    TextRef{&VERDANA_ITALIC_STRING},  // 76 "Verdana Italic"
    TextRef{&VERDANA_BOLD_ITALIC_STRING},  // 77 "Verdana Bold Italic"
};

const char* cautionText(int bit)
{
    return nameOrEmpty(cautionTexts, bit);
}
