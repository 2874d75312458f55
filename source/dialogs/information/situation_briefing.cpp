// The situation briefing's pages, their sections and their buttons.
#include "dialogs/information/situation_briefing.h"

#include "dialogs/information/briefing_layout.h"
#include "dialogs/information/briefing_victory.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "model/calendar_dates.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace {

// The side the briefing is written for. The clamp keeps the result usable as an index into the
// two-element force arrays, and lets callers get the other side as 1 minus it: a currentSide of -1
// reads as force 0, and 2 reads as force 1.
int ownForce() { return std::clamp(currentSide, 0, 1); }

std::string numberText(std::int64_t value) { return std::to_string(value); }

// "<label> <value><end>": the shape of most briefing lines. Built by concatenation rather than
// a format, so a translated label holding "%" stays text.
std::string valueLine(const char* label, std::int64_t value, const char* end)
{
    // With label "Turn", value 7 and end "." the result is "Turn 7.". The space is added here, so
    // the label needs none of its own, while `end` follows the number directly and can be "%",
    // "%." or empty.
    return std::string(label).append(" ").append(numberText(value)).append(end);
}

// "<label> <now>/<initial>.": a capacity beside its starting value.
std::string pairLine(const char* label, std::int64_t now, std::int64_t initial)
{
    // The current value comes first: now 3 and initial 5 end as "3/5.". The force arrays store the
    // initial value first, so callers pass index 1 before index 0.
    return std::string(label).append(" ").append(numberText(now)).append("/").append(numberText(initial)).append(".");
}

// A line of a section table: its label, its value for the side (f) and the other side (e), the
// text after the number, and the usual value at which it is drawn quieter.
struct ValueRow {
    // The address of the text pointer, not the text. It is followed only when a line is built, so
    // a table set up at program start still shows the text the pointer holds at that moment.
    const char* const* label;
    // A plain function rather than a stored number, so each page reads the scenario and force
    // variables as they stand when it is built.
    std::int64_t (*value)(int f, int e);
    const char* end;
    // When empty, the line is never drawn quieter, whatever its value.
    std::optional<std::int64_t> usual;
};

// Adds one line per row, in table order. `f` must be 0 or 1, because the other side is worked out
// as 1 - f and the row functions use both as array indexes without checking.
void addValueRows(BaseStackPanel& section, std::span<const ValueRow> rows, int f)
{
    for (const ValueRow& row : rows) {
        const std::int64_t value = row.value(f, 1 - f);
        // The optional is tested before it is read. A row with usual value 100 is quiet at 100 and
        // normal at 99 or 101; a row without one skips the comparison.
        addBriefingLine(section, valueLine(*row.label, value, row.end), row.usual && *row.usual == value);
    }
}

// These two shorthands return references to the global variables, so nothing is copied and every
// call sees the current values.
const ForceVariables& fv() { return forceVariables; }
const ScenarioVariables& sv() { return scenarioVariables; }

// ---- Calendar ----

const char* const* const kTurnLengthNames[] = {&SIX_HOUR_STRING,  &HALF_DAY_STRING,   &FULL_DAY_STRING,
                                               &HALF_WEEK_STRING, &FULL_WEEK_STRING,  &TWO_WEEK_STRING,
                                               &FULL_MONTH_STRING, &SEASONAL_STRING,  &ANNUAL_STRING,
                                               &ONE_HOUR_STRING,  &THREE_HOUR_STRING};

// The code is an index into the eleven names above, 0 to 10. A code outside them is shown as its
// number instead of reading past the table, so 11 gives "11" and -1 gives "-1".
std::string turnLengthName(int code)
{
    // The negative test comes first and the size is cast to int, so the comparison stays signed;
    // the upper limit follows the table when a name is added.
    if (code < 0 || code >= static_cast<int>(std::size(kTurnLengthNames)))
        return numberText(code);
    return *kTurnLengthNames[code];
}

// ---- Game ----

// Scale codes 1 to 11; any other code is the 2.5 km scale.
const char* const* const kScaleNames[] = {&HEX_SIZE_TWO,         &HEX_SIZE_FIVE,   &HEX_SIZE_TEN,
                                          &HEX_SIZE_FIFTEEN,     &HEX_SIZE_TWENTY, &HEX_SIZE_TWENTYFIVE,
                                          &HEX_SIZE_FIFTY,       &HEX_SIZE_QUARTER, &HEX_SIZE_HALF,
                                          &HEX_SIZE_ONE,         &HEX_SIZE_ONE_HUNDRED, &HEX_SIZE_TWO_HUNDRED};

const char* scaleName(int code)
{
    // Entry 0 doubles as the fallback, so codes 0, 12 and -3 all end there, while code 4 takes
    // entry 4. The order of the table is therefore part of the meaning of the stored code.
    return *kScaleNames[code >= 1 && code < static_cast<int>(std::size(kScaleNames)) ? code : 0];
}

// Only 1 and 2 are told apart; 0 and any unexpected code read as the northern zone, so there is no
// error case.
const char* zoneName(int code)
{
    if (code == 1)
        return SOUTHERN_ENVIRONMENT_STRING;
    if (code == 2)
        return EQUATORIAL_ENVIRONMENT_STRING;
    return NORTHERN_ENVIRONMENT_STRING;
}

// These settings belong to the scenario and not to a side, so the functions ignore both arguments.
// The last column is compared with the raw value: an attrition divider of 10 is drawn quietly, 12
// is not.
const ValueRow kGameRows[] = {
    {&ATTRITION_DIVIDER_STRING, [](int, int) -> std::int64_t { return sv().attritionDivider; }, "", 10},
    {&MRPB_STRING, [](int, int) -> std::int64_t { return sv().maxRoundsPerBattle; }, "", 99},
    {&AAA_LETHALITY_STRING, [](int, int) -> std::int64_t { return sv().AAALethalityRate; }, "%", 100},
    {&ENGINEERING_BUILD_RATE_STRING, [](int, int) -> std::int64_t { return sv().engineeringRate; }, "%", 100},
    {&HEX_CONVERSION_COST_STRING, [](int, int) -> std::int64_t { return sv().hexConversionRate; }, "%", 100},
    {&ENTRENCHMENT_RATE_STRING, [](int, int) -> std::int64_t { return sv().entrenchmentRate; }, "%", 100},
    {&DENSITY_PENALTY_RATE_STRING, [](int, int) -> std::int64_t { return sv().combatDensityRate; }, "%", 100},
    {&READINESS_COST_RATE_STRING, [](int, int) -> std::int64_t { return sv().supplyReadinessRate; }, "%", 100},
    {&SUPPLY_COST_RATE_STRING, [](int, int) -> std::int64_t { return sv().supplyMovementRate; }, "%", 100},
    {&IMPROVED_ROAD_MOVEMENT_DIVISOR_STRING, [](int, int) -> std::int64_t { return sv().roadCost; }, "", 1},
    {&NAVAL_ATTRITION_DIVIDER_STRING, [](int, int) -> std::int64_t { return sv().navalAttritionDivider; }, "", 10},
    {&ENGINE_VARIABLE_STRING, [](int, int) -> std::int64_t { return sv().eventEngineVariable; }, "", 0},
};

// ---- Force ----

std::int64_t enemyInterdictionEffect(int e)
{
    // The doubling is done in 64 bits, so a large stored value cannot overflow before the cap
    // applies. A stored 20 gives 40; 25 and everything above it give 50. There is no lower limit,
    // so a negative value would pass through doubled.
    return std::min<std::int64_t>(2 * static_cast<std::int64_t>(fv().interdiction[e]), 50);
}

// The second wording of a sentence with the number inside, for the languages that need it:
// "<first> <n><end><second>."; used when the translation fills the first part.
std::string numberInsideLine(const char* first, std::int64_t value, const char* end, const char* second)
{
    // Only the space before the number is added here; `second` follows `end` directly, so the
    // translated text must start with its own space. First "A", 40, "%" and " b" give "A 40% b.".
    return std::string(first).append(" ").append(numberText(value)).append(end).append(second).append(".");
}

// The rows only the long form shows. Every function here reads the briefed side's own entry and
// ignores the other side; the usual values differ from row to row, so a new row needs its own.
const ValueRow kForceLongRows[] = {
    {&FORCE_SUPPLY_RADIUS_STRING, [](int f, int) -> std::int64_t { return fv().roadSupplyRadius[f]; }, ".", 4},
    {&FORCE_PRECISION_GUIDED_WEAPONS_STRING, [](int f, int) -> std::int64_t { return fv().forcePGWMultiplier[f]; }, "%.", 20},
    {&FORCE_AIR_REFUELING_STRING, [](int f, int) -> std::int64_t { return fv().forceAirRefuel[f]; }, ".", 0},
    {&FORCE_NBC_PROFICIENCY_STRING, [](int f, int) -> std::int64_t { return fv().forceNBCReadiness[f]; }, "%.", 50},
    {&FORCE_NIGHT_PROFICIENCY_STRING, [](int f, int) -> std::int64_t { return fv().forceNightProficiency[f]; }, "%.", 33},
    {&FORCE_ELECTRONIC_SUPPORT_STRING, [](int f, int) -> std::int64_t { return fv().forceElectronicSupport[f]; }, "%.", 33},
    {&FORCE_COMMUNICATION_STRING, [](int f, int) -> std::int64_t { return fv().forceCommunication[f]; }, "%.", 100},
    {&FORCE_PESTILENCE_STRING, [](int f, int) -> std::int64_t { return fv().forcePestilence[f]; }, "%.", 0},
    {&FORCE_LOSS_INTOLERANCE_STRING, [](int f, int) -> std::int64_t { return fv().forceLossIntolerance[f]; }, "%.", 100},
    {&FORCE_MOVEMENT_BIAS_STRING, [](int f, int) -> std::int64_t { return fv().forceMoveBias[f]; }, "%.", 100},
    {&FORCE_ZOC_COST_STRING, [](int f, int) -> std::int64_t { return fv().ZOCCost[f]; }, "%.", 100},
    {&FORCE_OVEREXTENDED_THRESHOLD_STRING, [](int f, int) -> std::int64_t { return fv().extendedSupply[f]; }, ".", 0},
    {&FORCE_NAVAL_CRITICAL_HIT_STRING, [](int f, int) -> std::int64_t { return fv().navalCriticalScalar[f]; }, ".", 10},
    {&FORCE_RFC_STRING, [](int f, int) -> std::int64_t { return fv().RFCScalar[f]; }, ".", 10},
};

// ---- Theater ----

const ValueRow kTheaterLongRows[] = {
    {&OUR_GLOBAL_RAILDESTRUCTION_STRING, [](int f, int) -> std::int64_t { return fv().globalRailDestruction[f]; }, "%.", std::nullopt},
    {&OUR_GLOBAL_RAILREPAIR_STRING, [](int f, int) -> std::int64_t { return fv().globalRailRepair[f]; }, ".", 0},
    {&OUR_GLOBAL_GUERRILLAS_STRING, [](int f, int) -> std::int64_t { return fv().globalGuerillas[f]; }, "%.", 0},
    {&OUR_GLOBAL_AIRSHOCK_STRING, [](int f, int) -> std::int64_t { return fv().globalAirHandicap[f]; }, "%.", 100},
    {&THEIR_GLOBAL_AIRSHOCK_STRING, [](int, int e) -> std::int64_t { return fv().globalAirHandicap[e]; }, "%.", 100},
    {&OUR_GLOBAL_SHOCK_STRING, [](int f, int) -> std::int64_t { return fv().globalHandicap[f]; }, "%.", 100},
    {&THEIR_GLOBAL_SHOCK_STRING, [](int, int e) -> std::int64_t { return fv().globalHandicap[e]; }, "%.", 100},
};

// ---- Pages and buttons ----

constexpr int kEscape = 27;
constexpr int kEnter = 13;

// Page only moves to another page. Condense and Expand first store the chosen form and then open
// page 1 again, since a page that is already built does not change its form.
enum class ButtonAction { Close, Page, Condense, Expand };

// The buttons of each page, in order: page 1 in its two forms, then pages 2 and 3.
struct PageButton {
    int page;
    bool condensed;  // page 1 only: the row belongs to the condensed form
    int icon;
    // Up to two hot keys; 0 marks an unused slot and is skipped when the button is made.
    int keys[2];
    ButtonAction action;
    // Close rows hold 0 here, which is never used because closing returns before a new page is
    // made.
    int target;       // the page that replaces this one
    int pointerIcon;  // the new page's button the pointer goes to
};

// Row order is button order, since the page builder walks the table once and keeps the rows that
// match. Icon 1 steps back and icon 2 steps forward, both wrapping round: back from page 1 leads
// to 3, forward from 3 leads to 1. Each page and form has its own Close row.
constexpr PageButton kPageButtons[] = {
    {1, false, 1, {0, 0}, ButtonAction::Page, 3, 0},
    {1, false, 0, {kEscape, 0}, ButtonAction::Close, 0, 0},
    {1, false, 101, {kEnter, 0}, ButtonAction::Condense, 1, 101},
    {1, false, 2, {kEnter, 0}, ButtonAction::Page, 2, 2},
    {1, true, 0, {kEscape, 0}, ButtonAction::Close, 0, 0},
    {1, true, 100, {kEnter, 0}, ButtonAction::Expand, 1, 100},
    {2, false, 1, {0, 0}, ButtonAction::Page, 1, 1},
    {2, false, 0, {kEscape, 0}, ButtonAction::Close, 0, 0},
    {2, false, 2, {kEnter, 0}, ButtonAction::Page, 3, 0},
    {3, false, 1, {0, 0}, ButtonAction::Page, 2, 1},
    {3, false, 0, {kEscape, kEnter}, ButtonAction::Close, 0, 0},
    {3, false, 2, {0, 0}, ButtonAction::Page, 1, 2},
};

// Any number other than 2 or 3 makes page 1. The form is not passed along: page 1 looks it up when
// its panels are built, so a change of form must be stored before that.
std::shared_ptr<BaseDialog> makePage(int page, int pointerIcon)
{
    if (page == 2)
        return std::make_shared<SituationBriefingDialog2>(pointerIcon);
    if (page == 3)
        return std::make_shared<SituationBriefingDialog3>(pointerIcon);
    return std::make_shared<SituationBriefingDialog>(pointerIcon);
}

// Turns one table row into a working button. Page buttons are given no tool tip here; Close,
// Condense and Expand each get their own pair of texts.
void addPageButton(BaseStackPanel& row, const PageButton& b)
{
    const bool done = b.action == ButtonAction::Close;
    auto* button = addLargeButton(row, b.icon, done ? 5 : 7);
    // Buttons other than Close keep -1, so within a page only the Close button carries
    // kExitButtonId.
    button->id = -1;
    for (int key : b.keys)
        if (key != 0)
            button->addHotKey(key);
    if (done) {
        button->setToolTipText(STANDARD_DONE_HELP);
        button->setToolTipStatus(EXIT_INFO);
        button->id = kExitButtonId;
    } else if (b.action == ButtonAction::Condense) {
        button->setToolTipText(CONDENSED_PROMPT_STRING);
        button->setToolTipStatus(CONDENSED_INFO_STRING);
    } else if (b.action == ButtonAction::Expand) {
        button->setToolTipText(EXPANDED_PROMPT_STRING);
        button->setToolTipStatus(EXPANDED_INFO_STRING);
    }
    // The row is captured by value, so the handler does not depend on the reference passed in
    // still being valid when the click comes.
    button->clickAction = [b](int, bool*) {
        // Close must return here: its target is 0, which makePage would turn into a fresh page 1.
        if (b.action == ButtonAction::Close) {
            closeDialog(nullptr, 0, 0);
            return true;
        }
        // Only Condense and Expand reach the setter, with true and false. Moving between pages
        // leaves the stored form alone, so coming back to page 1 shows the form last chosen.
        if (b.action != ButtonAction::Page)
            briefingFormOption().setCondensed(b.action == ButtonAction::Condense);
        // The new page takes the place of this one instead of being stacked on it, so stepping
        // through the pages does not pile up dialogs and one Close ends the briefing.
        replaceTopDialog(makePage(b.target, b.pointerIcon));
        return true;
    };
}

// An option without a getter counts as the expanded form; the getter is tested before it is
// called.
bool condensedForm()
{
    const BriefingFormOption& option = briefingFormOption();
    return option.condensed && option.condensed();
}

}  // namespace

// Returned by reference so that a caller can put in its own getter and setter. Until then the
// choice lives in a static flag that starts as expanded and lasts until the program ends.
BriefingFormOption& briefingFormOption()
{
    static bool kept = false;
    static BriefingFormOption option{[] { return kept; }, [](bool condensed) { kept = condensed; }};
    return option;
}

// Turns are stored from 0 and shown from 1. The remaining count includes the current turn: with
// current turn 3 and final turn 9 the section shows turn 4, final turn 10 and 7 turns remaining,
// and on the final turn itself it shows 1.
void addBriefingCalendarSection(BaseStackPanel& content, bool withTurnInterval)
{
    const ScenarioCalendar& calendar = scenarioCalendar;
    BaseStackPanel* section = addBriefingSection(content, SITREP_TIME_STRING);
    addBriefingLine(*section, std::string(CURRENT_PLAYER_STRING).append(" ").append(forceName(ownForce())).append("."));
    // The stored turn goes unchanged to the date text, and only the printed number gets the added
    // 1. The addition is done in 64 bits, so it cannot overflow.
    const auto turnLine = [&](const char* label, int turn) {
        return valueLine(label, static_cast<std::int64_t>(turn) + 1, "")
            .append(" (")
            .append(currentDateText(calendar, turn, true))
            .append(").");
    };
    addBriefingLine(*section, turnLine(CURRENT_TURN_STRING, calendar.currentTurn));
    addBriefingLine(*section, turnLine(FINAL_TURN_STRING, calendar.finalTurn));
    // Past the final turn the count is 0 or negative and shown as it is.
    addBriefingLine(*section, valueLine(TURNS_REMAINING_STRING,
                                        static_cast<std::int64_t>(calendar.finalTurn) - calendar.currentTurn + 1, "."));
    // The condensed form leaves this line out to stay short.
    if (withTurnInterval)
        addBriefingLine(*section,
                        std::string(TURN_INTERVAL_STRING).append(" ").append(turnLengthName(calendar.turnLength)).append("."));
}

// Used only by the expanded first page; the condensed form has no game section at all.
void addBriefingGameSection(BaseStackPanel& content)
{
    BaseStackPanel* section = addBriefingSection(content, SITREP_GAME_STRING);
    addBriefingLine(*section, std::string(HEX_SCALE_STRING).append(" ").append(scaleName(scenarioEnvironment.scale)));
    addBriefingLine(*section, std::string(CLIMATE_AREA_STRING).append(" ").append(zoneName(scenarioEnvironment.zone)));
    addValueRows(*section, kGameRows, ownForce());
}

// The first five lines appear in both forms and the long table is added after them. Two sentences
// come in two wordings: an empty first part selects the single label with the number behind it,
// otherwise the number goes between the two parts.
void addBriefingForceSection(BaseStackPanel& content, bool longForm)
{
    const int f = ownForce();
    const int e = 1 - f;
    BaseStackPanel* section = addBriefingSection(content, SITREP_FORCE_STRING);
    addBriefingLine(*section, valueLine(FORCE_PROFICIENCY_STRING, forceNames[f].proficiency, "%"));
    addBriefingLine(*section, valueLine(FORCE_BASIC_SUPPLY_LEVEL_STRING, forceNames[f].supply, "."));
    const std::int64_t sharing = forceTransportSupplyRatio(f, 2);
    addBriefingLine(*section, *TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_1 == '\0'
                                  ? valueLine(TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING, sharing, ".")
                                  : numberInsideLine(TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_1, sharing, "",
                                                     TRANSPORT_ASSET_SHARING_ENHANCEMENT_STRING_2));
    // The one-label form has no full stop after the percent sign; the second wording has.
    const std::int64_t interdiction = enemyInterdictionEffect(e);
    addBriefingLine(*section, *ENEMY_INTERDICTION_EFFECTS_STRING_1 == '\0'
                                  ? valueLine(ENEMY_INTERDICTION_EFFECTS_STRING, interdiction, "%")
                                  : numberInsideLine(ENEMY_INTERDICTION_EFFECTS_STRING_1, interdiction, "%",
                                                     ENEMY_INTERDICTION_EFFECTS_STRING_2));
    // This call gets the enemy's stored interdiction value, not the doubled and capped figure of
    // the line above. Changing the display rule there does not alter this result.
    addBriefingLine(*section, valueLine(FORCE_CURRENT_SUPPLY_LEVEL_STRING,
                                        supplyDeliveryPercent(f, fv().interdiction[e], 2), "."));
    if (longForm)
        addValueRows(*section, kForceLongRows, f);
}

void addBriefingWeaponsSection(BaseStackPanel& content)
{
    const int f = ownForce();
    const int e = 1 - f;
    BaseStackPanel* section = addBriefingSection(content, SITREP_WEAPONS_STRING);
    // The quiet flag is the reverse of `used`, so the "no" wording is always the quiet one and
    // actual use stands out.
    const auto either = [&](bool used, const char* yes, const char* no) {
        addBriefingLine(*section, used ? yes : no, !used);
    };
    either(fv().chemicalsUsed[f] != 0, OUR_CHEMICAL_USE_STRING, NO_OUR_CHEMICAL_USE_STRING);
    either(fv().chemicalsUsed[e] != 0, ENEMY_CHEMICAL_USE_STRING, NO_ENEMY_CHEMICAL_USE_STRING);
    // The stockpile line depends on the initial stock: a force given none shows the quiet line
    // whatever its current stock says.
    const std::int32_t initial = fv().nukesAvailable[f][0];
    // An initial stock of 5 with 3 left ends as "3/5.", and one used up still shows as "0/5." in
    // the normal style.
    if (initial != 0)
        addBriefingLine(*section, pairLine(OUR_NUCLEAR_USE_STRING, fv().nukesAvailable[f][1], initial));
    else
        addBriefingLine(*section, NO_OUR_NUCLEAR_USE_STRING, true);
    // For the enemy only use is reported, never a stockpile.
    either(fv().nukesUsed[e] != 0, ENEMY_NUCLEAR_USE_STRING, NO_ENEMY_NUCLEAR_USE_STRING);
}

// Reconnaissance and the three transport capacities appear in both forms; the long table follows
// only on page 3. Its shock rows also show the enemy's values, which is why the row functions
// receive both sides.
void addBriefingTheaterSection(BaseStackPanel& content, bool longForm)
{
    const int f = ownForce();
    BaseStackPanel* section = addBriefingSection(content, SITREP_CAPACITY_STRING);
    addBriefingLine(*section, valueLine(OUR_GLOBAL_RECCE_STRING, fv().globalRecce[f], "%"));
    // {initial, current}: the line shows the current capacity first.
    addBriefingLine(*section, pairLine(OUR_GLOBAL_AIRCAP_STRING, fv().globalAircap[f][1], fv().globalAircap[f][0]));
    addBriefingLine(*section, pairLine(OUR_GLOBAL_SEACAP_STRING, fv().globalSeacap[f][1], fv().globalSeacap[f][0]));
    addBriefingLine(*section, pairLine(OUR_GLOBAL_RAILCAP_STRING, fv().globalRailcap[f][1], fv().globalRailcap[f][0]));
    if (longForm)
        addValueRows(*section, kTheaterLongRows, f);
}

// Only the page number and pointer target are stored here. The panels are built later by
// buildPanels, which picks the content from `page`.
SituationBriefingPage::SituationBriefingPage(int page, int pointerIcon)
    : BaseDialog({.pointerTargetId = pointerIcon}), page(page)
{
    // The page is left through its own Close button instead, which the button table supplies for
    // every page and form.
    showCloseBox = false;
}

void SituationBriefingPage::buildPanels()
{
    // A second call does nothing, so sections and buttons are not added twice. It also means that
    // a page keeps the form it was built with, and a change of form needs a new page object.
    if (root != nullptr)
        return;
    // The stored form counts for page 1 only. Without the page test, pages 2 and 3 would look for
    // condensed button rows while that form is kept, find none and have no buttons, not even
    // Close.
    const bool condensed = page == 1 && condensedForm();
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->paddingTop += 2;
    root->paddingBottom += 2;
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", SITREP_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    auto* content = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 0, nullptr));
    content->marginX = 4;
    content->marginY = 0;
    // The condensed form gathers the short versions of the sections from all three pages on one
    // page, except the game section, so it needs no page buttons.
    if (condensed) {
        addBriefingCalendarSection(*content, false);
        addBriefingForceSection(*content, false);
        addBriefingWeaponsSection(*content);
        addBriefingTheaterSection(*content, false);
        addBriefingVictorySection(*content, false);
    } else if (page == 1) {
        addBriefingCalendarSection(*content, true);
        addBriefingGameSection(*content);
    } else if (page == 2) {
        addBriefingForceSection(*content, true);
        addBriefingWeaponsSection(*content);
    } else {
        addBriefingTheaterSection(*content, true);
        addBriefingVictorySection(*content, true);
    }
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 5, -1, -1, -1, -1, 0, "buttonPanel"));
    buttons->marginX = 4;
    buttons->marginY = 0;
    // Both page and form must match: page 1 gets four buttons when expanded and two when
    // condensed.
    for (const PageButton& b : kPageButtons)
        if (b.page == page && b.condensed == condensed)
            addPageButton(*buttons, b);
}

// Both ways start at page 1 in the form last chosen; `show` only decides whether the page goes
// through showDialog or pushDialog.
void openSituationBriefing(bool show)
{
    if (show)
        showDialog(makePage(1, 0));
    else
        pushDialog(makePage(1, 0));
}
