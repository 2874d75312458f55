// Name tables of the user interface and the computer opponent: editor tools, scenario
// cautions, battle kinds, opponent and report settings, replacement columns, play-by-e-mail
// alerts, unit report buttons, transport orders and font faces. Each entry names a text slot, so
// a language loaded later shows in every table at once.
#pragma once

#include "model/name_tables.h"

// Tools of the deployment editor, by tool number.
extern const TextRef deployToolNames[7];
// The two actions on a supply point: 0 place, 1 remove.
extern const TextRef supplyToolNames[2];
// Status messages of the map editor's draw modes; modes 0 to 4 have none (no entry).
extern const TextRef drawModeMessages[14];
// Scenario cautions by bit of the completeness word; bits 25 to 31 are the empty text.
extern const TextRef cautionTexts[32];
// Battle kinds: 0 land ... 5 furball, 6 disengage, 7 overrun.
extern const TextRef battleTypeNames[8];

// The computer opponent's strategic bias, general orders and intelligence, and the handicap.
extern const TextRef opponentBiasNames[5];
extern const TextRef opponentGeneralOrdersNames[5];
extern const TextRef opponentIntelligenceNames[3];
extern const TextRef handicapNames[5];
// The detailed combat reports option: 0 off, else the page the report opens on.
extern const TextRef combatReportOptionNames[5];

// Columns of the replacement lists and the prompts that edit the columns of the same index.
extern const TextRef replacementColumnNames[5];
extern const TextRef replacementSummaryColumnNames[5];
extern const TextRef replacementPrompts[5];

// Why a play-by-e-mail turn ended: 0 other player next, 1 turn complete, 2 scenario over,
// 3 ended by agreement. Title and message of the same index go together.
extern const TextRef pbemEndTitles[4];
extern const TextRef pbemEndMessages[4];

// Buttons of the unit report (0 previous unit ... 7 veteran status): tooltip and info line.
extern const TextRef unitReportButtonHelp[8];
extern const TextRef unitReportButtonInfo[8];

// Transport orders by code 1 to 5 (disembark, train, aircraft, helicopters, ships); code 0 has
// no entry. Button caption and tooltip.
extern const TextRef transportOrderNames[6];
extern const TextRef transportOrderHelp[6];

// The typefaces the font editor offers, in its order.
extern const TextRef fontFaceNames[78];

// The caution of bit `bit` of the scenario completeness word; "" for a bit outside 0..31.
const char* cautionText(int bit);
