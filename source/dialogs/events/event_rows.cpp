// The event editor's rows: the texts of each button for an event, and the edits of its clicks.
#include "dialogs/events/event_rows.h"

#include "base/text_conversion.h"
#include "graphics/graphics_release.h"
#include "model/calendar_dates.h"
#include "model/event_editing.h"
#include "model/event_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/interface_name_tables.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/menu_model.h"
#include "text/game_text.h"
#include "ui/input_prompts.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

namespace {

// Turns an event record into the texts of its row's buttons, and changes the record's fields when
// those buttons are clicked. The trigger and effect codes decide what the value, turn, column and
// row fields mean, so labels, help texts, prompts and edits branch on the same codes and must be
// changed together. References to other events are stored as indices from 0 but shown and typed as
// numbers from 1. The edits write straight into the record they are given and leave sorting and
// redrawing to the caller.
constexpr int kTriggerCount = 16;
// These counts bound the name lookups and also set where the cycling buttons wrap, so none may be
// larger than its name table.
constexpr int kEffectCount = 74;
constexpr int kOrdersCount = 12;
constexpr int kEmphasisCount = 3;
constexpr int kBiasCount = 5;
constexpr int kNameChars = 16;

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The name of a code; "" for a code outside the table (a hostile file's), so its button hides.
std::string nameOf(const TextRef* table, int count, int code)
{
    if (code < 0 || code >= count || table[code].get() == nullptr)
        return {};
    return table[code].get();
}

// Takes a long long so that callers can pass a stored int plus 1LL without overflow, even for the
// largest int a file may hold.
std::string withNumber(const std::string& label, long long number) { return label + " " + std::to_string(number); }

std::string withText(const std::string& label, const std::string& text) { return label + " " + text; }

bool isDefinedIndex(int event) { return event >= 0 && event < kEventCount && eventIsDefined(eventTable[event]); }

// Reads the table without a range check, so callers test the index with isDefinedIndex first.
std::string newsTooltip(int event)
{
    return std::string(NEWS_STRING) + ": " + std::string(eventNews(eventTable[event]));
}

// The range test comes first, so unitAt is not called with an index outside the unit table.
bool unitRefIsValid(int ref) { return ref >= 0 && ref < kUnitCount && isValidUnit(unitAt(ref)); }

std::string unitRefName(int ref)
{
    return unitRefIsValid(ref) ? std::string(unitName(unitAt(ref))) : std::string(SELECT_UNIT_STRING);
}

// One number holds both force and formation: the quotient is the force, the remainder the
// formation within it. Negative values are turned away first, because C++ division would make
// force 0 and a negative formation index out of -1.
const FormationRecord* formationRef(int value)
{
    if (value < 0)
        return nullptr;
    return formationAt(value / kFormationsPerForce, value % kFormationsPerForce);
}

// A formation without live units reads the same as no formation at all, asking the designer to
// select one.
std::string formationRefName(int value)
{
    const FormationRecord* formation = formationRef(value);
    if (formation == nullptr || !formationHasLiveUnits(formation, false))
        return SELECT_FORMATION_STRING;
    return std::string(formationName(formation));
}

// The new keyed texts: a language file may name them, English otherwise.
std::string keyed(const char* key, const char* english) { return textOrDefault(key, english); }

// The order of the tests matters, since the first that applies decides how the value is read. An
// empty result means the event has no value to show, and eventRowTexts then leaves the help texts
// empty too.
std::string valueLabel(const EventRecord& e)
{
    const int effect = e.effect;
    if (eventUsesRadius(e))
        return withNumber(RADIUS_STRING, e.value);
    // The track is stored from 0 and shown from 1, so a stored 2 reads 3. This has to stay above
    // the general value test, which shows the number as stored.
    if (effect == 62 || effect == 63)
        return withNumber(VALUE_STRING, e.value + 1LL);
    if (eventUsesValue(e))
        return withNumber(VALUE_STRING, e.value);
    if (isOneOf(effect, {23, 60, 61, 65, 66}))
        return withNumber(ACTIVATE_BUTTON_STRING, e.value + 1LL);
    if (effect == 24)
        return withNumber(CANCEL_BUTTON_STRING, e.value + 1LL);
    if (effect == 25)
        return withNumber(ENABLE_BUTTON_STRING, e.value + 1LL);
    if (eventValueIsUnit(e))
        return unitRefName(eventUnitRef(e));
    if (effect == 49 || effect == 50)
        return withNumber(VALUE_STRING, e.value);
    if (effect == 51)
        return formationRefName(e.value);
    if (effect == 54 || effect == 55)
        return nameOf(opponentBiasNames, kBiasCount, e.value);
    return {};
}

// The value button's tooltip and status, by the first row of the table that applies.
void valueHelp(const EventRecord& e, std::string& tooltip, std::string& status)
{
    const int effect = e.effect;
    // For values shown exactly as they are stored.
    auto plain = [&](const char* help, const char* label) {
        tooltip = help;
        status = withNumber(label, e.value);
    };
    // For values that are the index of another event: a stored 41 is shown as 42. The tooltip
    // quotes that event's news when it is defined and falls back to the general help otherwise.
    auto target = [&](const char* help, const char* label) {
        tooltip = isDefinedIndex(e.value) ? newsTooltip(e.value) : std::string(help);
        status = withNumber(label, e.value + 1LL);
    };
    if (effect == 12) {
        tooltip = EVENT_UNIT_HELP;
        status = withText(WITHDRAW_INFO_STRING, unitRefName(e.value));
    } else if (effect == 64) {
        tooltip = EVENT_UNIT_HELP;
        status = withText(DISBAND_INFO_STRING, unitRefName(e.value));
    } else if (effect == 36) {
        tooltip = WITHDRAW_ARMY_EFFECT_HELP;
        status = withText(WITHDRAW_INFO_STRING, unitRefName(e.value));
    } else if (e.trigger == 15) {
        tooltip = EVENT_UNIT_DESTROYED_HELP;
        status = withText(UNIT_DESTROYED_INFO_STRING, unitRefName(e.value));
    } else if (isOneOf(effect, {23, 60, 61, 65, 66})) {
        target(EVENT_EFFECT_ACTIVATE_HELP, ACTIVATE_EVENT_INFO_STRING);
    } else if (effect == 24) {
        target(EVENT_EFFECT_CANCEL_HELP, CANCEL_EVENT_INFO_STRING);
    } else if (effect == 25) {
        target(EVENT_EFFECT_ENABLE_HELP, ENABLE_EVENT_INFO_STRING);
    } else if (effect == 26 || effect == 27) {
        plain(EVENT_EFFECT_GLOBAL_RECCE_HELP, GLOBAL_RECCE_EVENT_INFO_STRING);
    } else if (effect == 68 || effect == 69) {
        plain(EVENT_EFFECT_PESTILENCE_HELP, PESTILENCE_EVENT_INFO_STRING);
    } else if (effect == 70 || effect == 71) {
        plain(EVENT_EFFECT_ZOC_HELP, ZOC_EVENT_INFO_STRING);
    } else if (effect == 72 || effect == 73) {
        plain(MOVE_BIAS_EVENT_EFFECT_ZOC_HELP, MOVE_BIAS_EVENT_INFO_STRING);
    } else if (effect == 30 || effect == 31) {
        plain(EVENT_EFFECT_GLOBAL_AIRCAP_HELP, GLOBAL_AIRCAP_EVENT_INFO_STRING);
    } else if (effect == 32 || effect == 33) {
        plain(EVENT_EFFECT_GLOBAL_SEACAP_HELP, GLOBAL_SEACAP_EVENT_INFO_STRING);
    } else if (effect == 34 || effect == 35) {
        plain(EVENT_EFFECT_GLOBAL_RAILCAP_HELP, GLOBAL_RAILCAP_EVENT_INFO_STRING);
    } else if (effect == 28 || effect == 29) {
        plain(EVENT_EFFECT_GLOBAL_GUERRILLA_HELP, GLOBAL_GUERRILLA_EVENT_INFO_STRING);
    } else if (effect == 19 || effect == 20) {
        tooltip = EVENT_EFFECT_GLOBAL_ADD_SUPPY_HELP;
        // Written out rather than passed to plain, because keyed returns a std::string and plain
        // takes C strings.
        status = withNumber(keyed("SUPPLY_INCREASE_INFO_STRING", "Force supply stockpile level will increase by"), e.value);
    } else if (effect == 21 || effect == 22) {
        tooltip = EVENT_EFFECT_GLOBAL_SUBTRACT_SUPPY_HELP;
        status = withNumber(keyed("SUPPLY_DECREASE_INFO_STRING", "Force supply stockpile level will decrease by"), e.value);
    } else if (effect == 37 || effect == 38) {
        plain(EVENT_EFFECT_HANDICAP_HELP, HANDICAP_EVENT_INFO_STRING);
    } else if (effect == 45 || effect == 46) {
        plain(EVENT_AIR_HANDICAP_HELP, AIR_HANDICAP_EVENT_INFO_STRING);
    } else if (effect == 39 || effect == 40) {
        plain(EVENT_EFFECT_RAIL_REPAIR_HELP, RAIL_REPAIR_EVENT_INFO_STRING);
    } else if (effect == 41 || effect == 42) {
        plain(EVENT_EFFECT_RAIL_DAMAGE_HELP, RAIL_DAMAGE_EVENT_INFO_STRING);
    } else if (effect == 43 || effect == 44) {
        plain(EVENT_EFFECT_ROAD_RADIUS_HELP, ROAD_SUPPLY_RADIUS_EVENT_INFO_STRING);
    } else if (effect == 49 || effect == 50) {
        tooltip = effect == 49 ? SET_SUPPLY_POINT_0_EFFECT_HELP : SET_SUPPLY_POINT_1_EFFECT_HELP;
        // The engine frees the site's supply point for 0 and places one of that strength otherwise.
        status = withText(SET_SUPPLY_POINT_EFFECT_INFO_STRING, e.value == 0 ? REMOVE_SUPPLY : PLACE_SUPPLY);
    } else if (effect == 51) {
        tooltip = SET_FORMATION_ORDERS_EFFECT_HELP;
        status = withText(SET_FORMATION_ORDERS_EFFECT_INFO_STRING, formationRefName(e.value));
    } else if (effect == 52 || effect == 53) {
        tooltip = effect == 52 ? REMOVE_EXCLUSION_ZONE_0_EFFECT_HELP : REMOVE_EXCLUSION_ZONE_1_EFFECT_HELP;
        status = tooltip;
    } else if (effect == 54 || effect == 55) {
        tooltip = effect == 54 ? SET_FORCE_0_BIAS_EFFECT_HELP : SET_FORCE_1_BIAS_EFFECT_HELP;
        status = withText(SET_FORCE_BIAS_EFFECT_INFO_STRING, nameOf(opponentBiasNames, kBiasCount, e.value));
    } else if (effect == 56 || effect == 57) {
        tooltip = effect == 56 ? SET_LOCATION_OWNERSHIP_0_EFFECT_HELP : SET_LOCATION_OWNERSHIP_1_EFFECT_HELP;
        status = tooltip;
    } else if (effect == 58) {
        plain(VARIABLE_ADD_EFFECT_HELP, VARIABLE_ADD_EFFECT_INFO_STRING);
    } else if (effect == 59) {
        plain(VARIABLE_SUBTRACT_EFFECT_HELP, VARIABLE_SUBTRACT_EFFECT_INFO_STRING);
    } else if (effect == 62 || effect == 63) {
        tooltip = effect == 62 ? SELECT_FORMATION_TRACK_0_EFFECT_HELP : SELECT_FORMATION_TRACK_1_EFFECT_HELP;
        status = withNumber(effect == 62 ? SELECT_FORMATION_TRACK_0_EFFECT_INFO_STRING
                                       : SELECT_FORMATION_TRACK_1_EFFECT_INFO_STRING,
                            e.value + 1LL) +
                 ".";
    } else if (isOneOf(e.trigger, {1, 2, 12, 13})) {
        // Reached only when no effect above has claimed the value. It stands before the radius
        // effects, so trigger 1 with effect 3 is described as a trigger radius.
        plain(EVENT_TRIGGER_RADIUS_HELP, TRIGGER_RADIUS_INFO_STRING);
    } else if (effect == 3 || effect == 4) {
        plain(EVENT_EFFECT_RADIUS_HELP, EFFECT_RADIUS_INFO_STRING);
    } else if (effect == 67) {
        plain(NUKE_VALUE_HELP, NUKE_INFO_STRING);
    } else if (eventUsesValue(e)) {
        plain(EVENT_VALUE_HELP, VALUE_INFO_STRING);
    }
}

void fillTriggeringEvent(const EventRecord& e, EventButtonTexts& b)
{
    const int waitsOn = e.contingency;
    // The index must be checked before the news is read, since it may come from a file and point
    // outside the table or at an empty slot.
    if (isDefinedIndex(waitsOn)) {
        // Other triggers keep an empty label here, although tooltip and status are still filled.
        if (e.trigger == 6 || e.trigger == 7)
            b.label = withNumber(e.trigger == 6 ? ACTIVATED_BUTTON_STRING : CANCELLED_BUTTON_STRING, waitsOn + 1LL);
        b.tooltip = newsTooltip(waitsOn);
        b.status = withNumber(CONTINGENCY_INFO_STRING, waitsOn + 1LL);
        return;
    }
    b.label = SELECT_EVENT_STRING;
    b.tooltip = EVENT_CONTINGENCY_HELP;
    b.status = withNumber(CONTINGENCY_INFO_STRING, waitsOn + 1LL);
}

// Column and row have two meanings. For an event that uses a location they are map coordinates,
// and for effect 51 without one they index the orders and emphasis names. In any other case both
// buttons keep empty texts.
void fillMap(const EventRecord& e, EventButtonTexts& x, EventButtonTexts& y)
{
    if (eventUsesLocation(e)) {
        x.label = withNumber(X_BUTTON_STRING, e.column);
        y.label = withNumber(Y_BUTTON_STRING, e.row);
        x.tooltip = EVENT_X_HELP;
        y.tooltip = EVENT_Y_HELP;
        std::string site = std::string(XY_INFO_STRING) + " " + std::to_string(e.column) + "," + std::to_string(e.row);
        // The place name is looked up only for a hex on the map, because the stored coordinates
        // may lie outside it. A named hex at 5,7 ends in "5,7 (Name)." and an unnamed one in
        // "5,7.".
        const std::string place = isOnMap(e.column, e.row) ? getPlaceNameAt(e.column, e.row) : std::string();
        if (!place.empty())
            site.append(" (").append(place).append(")");
        site.append(".");
        x.status = site;
        y.status = site;
    } else if (e.effect == 51) {
        x.label = nameOf(formationOrdersNames, kOrdersCount, e.column);
        x.tooltip = EVENT_FORMATION_ORDERS_HELP;
        x.status = withText(EVENT_FORMATION_ORDERS_INFO, x.label);
        y.label = nameOf(emphasisNames, kEmphasisCount, e.row);
        y.tooltip = EVENT_FORMATION_EMPHASIS_HELP;
        y.status = withText(EVENT_FORMATION_EMPHASIS_INFO, y.label);
    }
}

// The limit 1998 is the index of turn 1999. A stored 2500 is therefore shown as turn 2501 with the
// date of turn 1999.
std::string turnDateText(int turn)
{
    // A hostile turn is shown as it is stored; its date is taken within the calendar's reach.
    return currentDateText(scenarioCalendar, std::clamp(turn, 0, 1998), false);
}

}  // namespace

EventRowTexts eventRowTexts(const EventRecord& e)
{
    EventRowTexts t;
    // A record that is not in the table gets index -1 and so shows number 0.
    const long long index = &e >= eventTable && &e < eventTable + kEventCount ? &e - eventTable : -1;
    t.number = withNumber(EVENT_BUTTON_STRING, index + 1);
    t.trigger = {nameOf(eventTriggerNames, kTriggerCount, e.trigger), EVENT_TRIGGER_HELP,
                 nameOf(eventTriggerHelp, kTriggerCount, e.trigger)};
    t.effect = {nameOf(eventEffectNames, kEffectCount, e.effect), EVENT_EFFECT_HELP,
                nameOf(eventEffectHelp, kEffectCount, e.effect)};
    // An undefined event gets its number, trigger, effect and news texts only. The other buttons
    // keep their empty defaults.
    t.news = eventDisplayText(e);
    if (!eventIsDefined(e))
        return t;
    fillTriggeringEvent(e, t.triggeringEvent);
    // The turn field is a turn index for trigger 3 and a plain count of delay otherwise, so only
    // the first is shown with one added. A stored 4 reads 5 as a turn but 4 as a delay.
    if (e.trigger == 3) {
        t.turn.label = withNumber(TURN_BUTTON_STRING, e.turn + 1LL);
        t.turn.tooltip = EVENT_TURN_HELP;
        t.turn.status = withNumber(TURN_INFO_STRING, e.turn + 1LL) + " (" + turnDateText(e.turn) + ").";
    } else {
        t.turn.label = withNumber(DELAY_BUTTON_STRING, e.turn);
        t.turn.tooltip = EVENT_DELAY_HELP;
        t.turn.status = withNumber(DELAY_INFO_STRING, e.turn);
    }
    // The range is stored one lower than it is shown: 0 means a range of 1. editTurnRange makes
    // the opposite conversion.
    t.range = {withNumber(TURN_RANGE_BUTTON_STRING, e.variable + 1LL), EVENT_VARIABLE_HELP,
               withNumber(VARIABLE_INFO_STRING, e.variable + 1LL)};
    t.probability = {std::to_string(e.chance) + "% " + PROBABILITY_BUTTON_STRING, EVENT_CHANCE_HELP,
                     withNumber(CHANCE_INFO_STRING, e.chance)};
    fillMap(e, t.mapX, t.mapY);
    t.value.label = valueLabel(e);
    // The label decides whether the button has anything to say, so it must be filled before this
    // test.
    if (!t.value.label.empty())
        valueHelp(e, t.value.tooltip, t.value.status);
    return t;
}

namespace {

// The code after `code` that `valid` accepts, wrapping at `count` to 0; a hostile code starts over.
int nextValidCode(const EventRecord& event, int code, int count, bool (*valid)(const EventRecord&, int))
{
    // A negative code becomes -1 and one past the end becomes count - 1, and the step below takes
    // both to 0.
    code = std::clamp(code, -1, count - 1);
    // After count steps the search is back at the starting code, so an event whose current code is
    // the only valid one keeps it. With 16 triggers, code 15 is followed by 0.
    for (int step = 0; step < count; ++step) {
        code = (code + 1) % count;
        if (valid(event, code))
            return code;
    }
    return 0;
}

}  // namespace

// Tests triggers against the event's present effect and returns the code without storing it.
int nextValidTrigger(const EventRecord& event)
{
    return nextValidCode(event, event.trigger, kTriggerCount, isTriggerValidForEffect);
}

// The mirror of nextValidTrigger: the trigger stays fixed and the effects are tried against it.
int nextValidEffect(const EventRecord& event)
{
    return nextValidCode(event, event.effect, kEffectCount, isEffectValidForTrigger);
}

// Lists all the codes by name, with code 0 first and the rest in alphabetical order. Each item's
// id is its code plus 1, so whoever handles the choice has to subtract 1.
std::shared_ptr<platform::Menu> eventCodeMenu(const EventRecord& event, bool effects)
{
    const int count = effects ? kEffectCount : kTriggerCount;
    const TextRef* names = effects ? eventEffectNames : eventTriggerNames;
    struct Entry {
        std::string name;
        std::string upper;
        int code;
    };
    // The index in this list equals the code only until the sort, which is why each entry carries
    // its own code.
    std::vector<Entry> entries;
    for (int code = 0; code < count; ++code) {
        // The upper-case copy is made once per entry, so the sort does not convert names at every
        // comparison.
        Entry entry{cutUtf8(nameOf(names, count, code), kEventMenuNameChars), {}, code};
        for (char c : entry.name)
            entry.upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        entries.push_back(std::move(entry));
    }
    // Starting at the second entry keeps code 0 on top. Equal names stay in code order because the
    // sort is stable.
    std::stable_sort(entries.begin() + 1, entries.end(),
                     [](const Entry& a, const Entry& b) { return a.upper < b.upper; });
    // Codes that do not fit the event's other half stay in the menu, but grayed and disabled.
    auto flagsFor = [&](int code) {
        const bool valid = effects ? isEffectValidForTrigger(event, code) : isTriggerValidForEffect(event, code);
        return valid ? 0u : platform::menuGrayed | platform::menuDisabled;
    };
    auto menu = platform::Menu::create();
    menu->appendItem(1, entries[0].name, flagsFor(0));
    menu->appendSeparator();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Counts the sorted items only. The test i > 1 is needed because (1 - 1) % n is 0 and
        // would break the column before the first of them.
        if (i > 1 && (i - 1) % kEventMenuColumnItems == 0) {
            // These two separators fill the places that code 0 and its separator take at the top
            // of the first column.
            menu->appendSeparator(platform::menuColumnBreak);
            menu->appendSeparator();
        }
        menu->appendItem(entries[i].code + 1, entries[i].name, flagsFor(entries[i].code));
    }
    return menu;
}

// Gives the title, prompt and limits for a value that is typed as a number, and nothing for other
// values. The last field says that the number is typed one higher than it is stored;
// promptEventValue converts it in both directions.
std::optional<EventNumberPrompt> eventNumberPrompt(const EventRecord& e)
{
    const int effect = e.effect;
    if (eventUsesRadius(e))
        return EventNumberPrompt{RADIUS_STRING, RADIUS_PROMPT_STRING, 0, 99, false};
    if (eventUsesValue(e)) {
        struct Row {
            int first, last;
            const char* title;
            const char* prompt;
            int minimum, maximum;
        };
        // The rows below keep pointers into these two strings, so both must live as long as the
        // table is used.
        const std::string nuclear = keyed("NUCLEAR_ATTACKS_TITLE", "Nuclear Attacks");
        const std::string replacements = keyed("REPLACEMENT_MULTIPLIER_TITLE", "Replacement Multiplier");
        // Both ends of a range belong to it, and no two ranges overlap, so the order of the rows
        // is free. Effect 32 falls in 30 to 35 and may be given 0 to 100,000.
        const Row rows[] = {
            {1, 1, VALUE_STRING, VICTORY_0_ADD_EFFECT_STRING, 1, 9999},
            {2, 2, VALUE_STRING, VICTORY_1_ADD_EFFECT_STRING, 1, 9999},
            {15, 16, nuclear.c_str(), NUKE_VALUE_PROMPT_STRING, 0, 99},
            {17, 18, replacements.c_str(), REPL_VALUE_PROMPT_STRING, 0, 999},
            {19, 20, SUPPLY_ADD_STRING, SUPPLY_ADD_VALUE_PROMPT_STRING, 1, 100},
            {21, 22, SUPPLY_SUB_STRING, SUPPLY_SUB_VALUE_PROMPT_STRING, 1, 100},
            {30, 35, VALUE_STRING, CAPACITY_VALUE_PROMPT_STRING, 0, 100000},
            {37, 38, VALUE_STRING, HANDICAP_EVENT_GETINT_STRING, 1, 999},
            {39, 40, VALUE_STRING, RAIL_REPAIR_EVENT_GETINT_STRING, 0, 999},
            {41, 42, VALUE_STRING, RAIL_DAMAGE_EVENT_GETINT_STRING, 0, 100},
            {43, 44, VALUE_STRING, ROAD_RADIUS_EVENT_GETINT_STRING, 0, 100},
            {45, 46, VALUE_STRING, AIR_HANDICAP_EVENT_GETINT_STRING, 1, 999},
            {62, 63, VALUE_STRING, SELECT_FORMATION_TRACK_GETINT_STRING, 1, 5},
            {67, 67, VALUE_STRING, NUKE_GETINT_STRING, 1, 10000000},
            {68, 69, VALUE_STRING, PESTILENCE_EVENT_GETINT_STRING, 0, 50},
            {70, 71, VALUE_STRING, ZOC_EVENT_GETINT_STRING, 0, 1000},
            {72, 73, VALUE_STRING, MOVE_BIAS_EVENT_GETINT_STRING, 10, 1000},
        };
        for (const Row& row : rows)
            if (effect >= row.first && effect <= row.last)
                // The track is typed as 1-5 although the prompt names three.
                return EventNumberPrompt{row.title, row.prompt, row.minimum, row.maximum, effect == 62 || effect == 63};
        // No effect row matched, so the trigger sets the limit: 9999 for triggers 4 and 5, 999 for
        // 14, and 100 for the rest.
        const int maximum = e.trigger == 4 || e.trigger == 5 ? 9999 : e.trigger == 14 ? 999 : 100;
        return EventNumberPrompt{VALUE_STRING, VALUE_PROMPT_STRING, 0, maximum, false};
    }
    if (isOneOf(effect, {23, 60, 61, 65, 66}))
        return EventNumberPrompt{ACTIVATE_EVENT_EFFECT_STRING, ACTIVATE_EVENT_GETINT_STRING, 1, kEventCount, true};
    if (effect == 24)
        return EventNumberPrompt{CANCEL_EVENT_EFFECT_STRING, CANCEL_EVENT_GETINT_STRING, 1, kEventCount, true};
    if (effect == 25)
        return EventNumberPrompt{ENABLE_EVENT_EFFECT_STRING, ENABLE_EVENT_GETINT_STRING, 1, kEventCount, true};
    return std::nullopt;
}

void editTriggeringEvent(EventRecord& e)
{
    // The stored index is offered as a number, 41 as 42. An index outside 0 to 9998 is offered as
    // 0, which keeps the sum within the prompt's upper limit of 9999.
    const int current = e.contingency >= 0 && e.contingency < kEventCount - 1 ? e.contingency + 1 : 0;
    const int chosen = promptForNumber(TRIGGER_EVENT_STRING, OTHER_EVENT_STRING, current, 1, kEventCount - 1);
    // Waiting on an event that does not exist would never fire: the old choice stays.
    if (isDefinedIndex(chosen - 1))
        e.contingency = chosen - 1;
}

void editTriggerTurn(EventRecord& e)
{
    if (e.trigger == 3) {
        // The sum is made in long long and clamped before it is narrowed, so an extreme stored
        // turn cannot overflow. The typed number is taken down by one again, turn 5 being stored
        // as 4.
        const int current = std::clamp(e.turn + 1LL, 1LL, 1999LL);
        e.turn = promptForNumber(TRIGGER_TURN_STRING, TURN_PROMPT_STRING, static_cast<int>(current), 1, 1999) - 1;
    } else {
        // A delay is stored as typed, and 0 is allowed.
        e.turn = promptForNumber(TRIGGER_DELAY_STRING, DELAY_PROMPT_STRING, std::clamp(e.turn, 0, 1999), 0, 1999);
    }
}

void editTurnRange(EventRecord& e)
{
    // Brings a stored range from a file within the prompt's limits, so a stored -7 is offered as
    // 1.
    const int current = static_cast<int>(std::clamp(e.variable + 1LL, 1LL, 1999LL));
    e.variable = promptForNumber(VARIABILITY_STRING, VARIABILITY_PROMPT_STRING, current, 1, 1999) - 1;
}

void editProbability(EventRecord& e)
{
    // A stored chance outside 1 to 100 is offered as the nearest limit, so 0 appears as 1.
    e.chance = promptForNumber(EVENT_PROBABILITY_STRING, PROBABILITY_PROMPT_STRING, std::clamp(e.chance, 1, 100), 1, 100);
}

void editMapX(EventRecord& e)
{
    // The same condition as in fillMap, so the click changes what the button shows: the
    // formation's orders here, a map column otherwise.
    if (e.effect == 51 && !eventUsesLocation(e)) {
        // Steps through the 12 orders without a prompt. Code 11 goes back to 0, and so does any
        // code outside the table.
        e.column = e.column < 0 || e.column >= kOrdersCount - 1 ? 0 : e.column + 1;
        return;
    }
    e.column = promptForNumber(MAP_X_STRING, VALID_X_STRING, std::clamp(e.column, 0, mapMaxColumn), 0, mapMaxColumn);
}

void editMapY(EventRecord& e)
{
    if (e.effect == 51 && !eventUsesLocation(e)) {
        // The three emphasis codes run 0, 1, 2 and back to 0, and a stored code outside them also
        // restarts at 0.
        e.row = e.row < 0 || e.row >= kEmphasisCount - 1 ? 0 : e.row + 1;
        return;
    }
    e.row = promptForNumber(MAP_Y_STRING, VALID_Y_STRING, std::clamp(e.row, 0, mapMaxRow), 0, mapMaxRow);
}

// Asks for the value in the form its meaning calls for: a unit name, a force and formation name, a
// click through the biases, or a number. The unit test comes first, so it wins even when the
// effect has a branch of its own below.
void promptEventValue(EventRecord& e)
{
    const int effect = e.effect;
    if (eventValueIsUnit(e)) {
        // The destroyed-unit wording is used only when the trigger owns the unit. With effect 12,
        // 36 or 64 the effect's own wording is shown, even under trigger 15.
        const char* prompt = e.trigger == 15 && !isOneOf(effect, {12, 36, 64}) ? DESTROYED_NAME_STRING
                             : effect == 64                                   ? DISBAND_NAME_STRING
                                                                              : WITHDRAW_NAME_STRING;
        std::string name = unitRefIsValid(e.value) ? std::string(unitName(unitAt(e.value))) : std::string();
        promptForText(UNIT_NAME_STRING, prompt, name, kNameChars);
        const CUnitType* unit = findUnitByName(name);
        // A name that finds no valid unit leaves an in-range reference as it was. A negative one,
        // or one from kNoUnit upwards, is set to kNoUnit.
        if (isValidUnit(unit))
            e.value = getUnitIndex(unit);
        else if (e.value < 0 || e.value >= kNoUnit)
            e.value = kNoUnit;
        return;
    }
    if (effect == 51) {
        const int force = promptForNumber(FORMATION_FORCE_STRING, FORMATION_FORCE_PROMPT, e.value == 0 ? 0 : 1, 1, 2);
        const FormationRecord* current = formationRef(e.value);
        std::string name = current != nullptr ? std::string(formationName(current)) : std::string();
        promptForText(FORMATION_NAME_STRING, FORMATION_ORDERS_NAME_STRING, name, kNameChars);
        // The force is typed as 1 or 2 but counted from 0 in the lookup and in the stored value.
        // Formation 3 of force 2 becomes kFormationsPerForce + 3, which formationRef splits again,
        // and a name that is not found keeps the old value.
        const int index = findFormationByName(force - 1, name);
        if (index >= 0 && index < kFormationsPerForce)
            e.value = (force - 1) * kFormationsPerForce + index;
        return;
    }
    if (effect == 54 || effect == 55) {
        // The five biases are clicked through, 4 going back to 0, as does a stored value outside
        // the table.
        e.value = e.value < 0 || e.value >= kBiasCount - 1 ? 0 : e.value + 1;
        return;
    }
    if (effect == 49 || effect == 50) {
        // Zero is a real choice here: valueHelp describes it as removing the supply point and any
        // other strength as placing one.
        e.value = promptForNumber(SUPPLY_ADD_STRING, SUPPLY_ADD_VALUE_PROMPT_STRING, std::clamp(e.value, 0, 250), 0, 250);
        return;
    }
    // The old value is set aside because the field is overwritten before the prompt is chosen. An
    // event that has no number prompt leaves here with the value 1.
    const int old = e.value;
    e.value = 1;
    const std::optional<EventNumberPrompt> ask = eventNumberPrompt(e);
    if (!ask)
        return;
    // An event index of 41 is offered as 42, and a typed 42 is stored as 41. The limits apply to
    // the shown number, so a track typed as 1 to 5 is stored as 0 to 4.
    const long long shown = ask->plusOne ? old + 1LL : old;
    const int current = static_cast<int>(std::clamp<long long>(shown, ask->minimum, ask->maximum));
    const int typed = promptForNumber(ask->title, ask->prompt, current, ask->minimum, ask->maximum);
    e.value = ask->plusOne ? typed - 1 : typed;
}

void editEventNews(EventRecord& e)
{
    if (!eventIsDefined(e))
        return;
    // Kept unchanged as the text to compare with afterwards. Comparing with the full news instead
    // would make a long one look edited and cut it off, even when nothing was typed.
    const std::string shown = cutUtf8(eventNews(e), kEventNewsChars);
    std::string news = shown;
    promptForText(NEWS_STRING, NEWS_PROMPT_STRING, news, kEventNewsChars);
    // A longer news from a file stays whole unless the designer changed what the prompt showed.
    if (news != shown)
        copyUtf8Cut(e.news, sizeof e.news, cutUtf8(news, kEventNewsChars));
}
