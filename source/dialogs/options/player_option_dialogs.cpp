// The two pages of player options.
#include "dialogs/options/player_option_dialogs.h"

#include "base/text_conversion.h"
#include "combat/map_attack_orders.h"
#include "dialogs/options/counter_values_editor.h"
#include "dialogs/options/dbr_colors_editor.h"
#include "dialogs/options/fonts_editor.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "files/load_settings.h"
#include "fonts/fonts_ini.h"
#include "model/interface_name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "opponent/po_log.h"
#include "options/picture_options.h"
#include "options/player_options.h"
#include "options/shell_options.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

#include <iterator>

namespace {

// Builds the two option pages from row records and carries out their clicks. The row tables tie
// each option to a pair of closures that read and write the program's own variables; buildRows
// fetches the tables, addRows picks the controls by row kind, and a click runs the row's action
// and then rebuilds the page so that the buttons show the new values. Nothing is held back for a
// confirmation, so closing a page undoes nothing. The two dialogs share one frame builder and
// replace each other on the stack when the page is turned.
constexpr int kStatusBytes = 131;

// Labels the text table has no entry for.
constexpr const char* kCombatReportsLabel = "Detailed Combat Reports";
constexpr const char* kHandicapLabel = "Handicap/Cheat";
constexpr const char* kMoviesLabel = "Movies";
constexpr const char* kSitrepLabel = "SitRep Log";
constexpr const char* kSeparator = "-------------";

// The closures hold the variable by reference, and copies of the row live on in button actions, so
// bind only variables that outlive the dialog, never a local. Values travel as int and are cast
// back to T on writing: for a bool, 1 comes back as true.
template <typename T>
PlayerOptionRow bound(OptionRowKind kind, std::string label, std::string help, T& variable, int minimum = 0,
                      int maximum = 0)
{
    return {kind, std::move(label), std::move(help), [&variable] { return static_cast<int>(variable); },
            [&variable](int v) { variable = static_cast<T>(v); }, minimum, maximum, {}};
}

template <typename T>
PlayerOptionRow toggle(const char* label, const char* help, T& variable)
{
    return bound(OptionRowKind::Toggle, label, help, variable);
}

template <typename T>
PlayerOptionRow number(const char* label, const char* help, T& variable, int minimum, int maximum)
{
    return bound(OptionRowKind::Number, label, help, variable, minimum, maximum);
}

// The variable is the index into `names`. The row keeps a view and no copy, so the name table must
// outlive the row; the tables used here are shared ones.
PlayerOptionRow cycle(const char* label, const char* help, int& variable, std::span<const TextRef> names)
{
    PlayerOptionRow row = bound(OptionRowKind::Cycle, label, help, variable);
    row.names = names;
    return row;
}

// Rows without an option have null closures. Code that handles rows must test get and set before
// calling them, as runOptionRow and optionValueText do.
PlayerOptionRow plain(OptionRowKind kind, std::string label = {})
{
    return {kind, std::move(label), {}, nullptr, nullptr, 0, 0, {}};
}

// The order of this list is the order on the screen. It is made anew for every rebuild, but the
// values are not stored in it: get reads the variable when the button text is made.
std::vector<PlayerOptionRow> page1Options()
{
    PlayerOptions& p = playerOptions;
    return {
        bound(OptionRowKind::AirStaff, AIR_ASSISTANT_STRING, AIR_ASSISTANT_HELP_STRING, optionAirStaffAssistant),
        number(TOOL_TIP_SHOW_DELAY_STRING, TOOL_TIP_SHOW_DELAY_HELP_STRING, p.toolTipShowDelay, 10, 100000),
        number(TOOL_TIP_HIDE_DELAY_STRING, TOOL_TIP_HIDE_DELAY_HELP_STRING, p.toolTipHideDelay, 1, 100),
        number(MENU_DELAY_STRING, MENU_DELAY_HELP_STRING, p.menuDelay, 1, 100),
        toggle(MOVING_SELECTS_NEXT_UNIT_STRING, MOVING_SELECTS_NEXT_UNIT_HELP_STRING, movingSelectsNextUnit),
        cycle(kCombatReportsLabel, COMBAT_REPORTING_HELP_STRING2, p.combatReportingNumber, combatReportOptionNames),
        toggle(SHOW_PO_OPTIONS_STRING, SHOW_PO_OPTIONS_HELP_STRING, p.showPOOptions),
        toggle(DOUBLECLICK_PLANNER_STRING, DOUBLECLICK_PLANNER_HELP_STRING, p.doubleClickOpensAttack),
        toggle(DOUBLECLICK_COMPOSITION_STRING, DOUBLECLICK_COMPOSITION_HELP_STRING, p.doubleClickOpensStack),
        plain(OptionRowKind::Separator, kSeparator),
        toggle(ALLOW_HUGE_MAP_STRING, ALLOW_HUGE_MAP_HELP_STRING, p.hugeMapEnabled),
        toggle(PNG_SUPPORT_STRING, PNG_SUPPORT_HELP_STRING, pictureOptions.pngSupport),
        toggle(kMoviesLabel, MOVIE_HELP_STRING, optionMovies),
        toggle(AUTO_SAVE_LARGE_MOVIES_STRING, AUTO_SAVE_LARGE_MOVIES_HELP_STRING, optionAutoSaveLargeMovies),
        number(JPEG_QUALITY_STRING, JPEG_QUALITY_HELP_STRING, p.jpegQuality, 1, 100),
        number(GR_BRIGHTNESS_STRING, GR_BRIGHTNESS_HELP_STRING, pictureOptions.brightness, 0, 1000),
        number(GR_CONTRAST_STRING, GR_CONTRAST_HELP_STRING, pictureOptions.contrast, 0, 1000),
        number(BACKGROUND_VOLUME_STRING, BACKGROUND_VOLUME_HELP_STRING, p.backgroundVolume, 1, 100),
        number(EFFECTS_VOLUME_STRING, EFFECTS_VOLUME_HELP_STRING, p.effectsVolume, 1, 100),
        plain(OptionRowKind::Spacer),
    };
}

std::vector<PlayerOptionRow> page2Options()
{
    PlayerOptions& p = playerOptions;
    PictureOptions& pic = pictureOptions;
    // An ordinary toggle supplies the texts and the get; its set is then replaced, because a click
    // has to change two variables. The chained assignment gives both the same state, so 1 switches
    // both on and 0 switches both off.
    PlayerOptionRow marrowby = toggle(MARROWBY_STRING, MARROWBY_HELP_STRING, shellOptions.debugSwitch);
    // The switch has a mirror the status messages read.
    marrowby.set = [](int v) { shellOptions.debugSwitch = debugStatusMessages = v != 0; };
    // The seed is reached through functions and not through a variable, so `bound` can't make this
    // row. Its limits, -1 and 0, go to promptForValue as they stand.
    PlayerOptionRow seed{OptionRowKind::Seed, PO_RANDOM_SEED_STRING, PO_RANDOM_SEED_HELP_STRING,
                         [] { return randomSeedOption(); }, [](int v) { setRandomSeedOption(v); }, -1, 0, {}};
    return {
        number(GROUP_BACKGROUND_ALPHA_STRING, GROUP_BACKGROUND_ALPHA_HELP_STRING, pic.groupBackgroundAlpha, 0, 255),
        number(INNER_BACKGROUND_ALPHA_STRING, INNER_BACKGROUND_ALPHA_HELP_STRING, pic.innerBackgroundAlpha, 0, 255),
        number(OUTER_BACKGROUND_ALPHA_STRING, OUTER_BACKGROUND_ALPHA_HELP_STRING, pic.outerBackgroundAlpha, 0, 255),
        toggle(BACKGROUND_IS_OPAQUE_STRING, BACKGROUND_IS_OPAQUE_HELP_STRING, p.backgroundIsOpaque),
        toggle(kSitrepLabel, SITREPLOG_HELP_STRING, p.sitrepLogs),
        toggle(ZRVN_LOG_STRING, ZRVN_LOG_HELP_STRING, loggingEnabled),
        marrowby,
        toggle(UNIT_PO_STRING, UNIT_PO_HELP_STRING, supplySpendingLog),
        toggle(PO_LOG_STRING, PO_LOG_HELP_STRING, poLogOn),
        plain(OptionRowKind::Separator, kSeparator),
        toggle(ALLOW_MOUSEWHEEL_ZOOM_STRING, ALLOW_MOUSEWHEEL_ZOOM_HELP_STRING, shellOptions.wheelZoomAllowed),
        toggle(NO_UPDATE_STRING, NO_UPDATE_HELP_STRING, p.noUpdate),
        toggle(NO_DELAY_STRING, NO_DELAY_HELP_STRING, noDelayOption),
        seed,
        number(ANIMATION_MOVEMENT_TIMER_STRING, ANIMATION_MOVEMENT_TIMER_HELP_STRING,
               moveDisplayOptions.animationMovementTimer, 0, 1000),
        number(ANIMATION_COMBAT_TIMER_STRING, ANIMATION_COMBAT_TIMER_HELP_STRING, p.animationCombatTimer, 0, 1000),
        plain(OptionRowKind::Spacer),
    };
}

std::vector<PlayerOptionRow> opponentOptions()
{
    return {
        cycle(INTELLIGENCE_STRING, INTELLIGENCE_HELP_STRING, GorrinIntelligence, opponentIntelligenceNames),
        cycle(kHandicapLabel, HANDICAP_HELP_STRING, GorrinHandicap, handicapNames),
        plain(OptionRowKind::Spacer),
    };
}

// The air staff plans at once when it was switched on in play, and when it was switched off in
// play under the command rules.
void airStaffStep()
{
    // The option is already flipped when this runs, so the test sees the new value. With
    // advancedRulesOff at 0, switching on plans the missions and switching off does nothing; with
    // it nonzero, both plan them.
    if (isGameInPlay() && (advancedRulesOff != 0 || optionAirStaffAssistant))
        opponent::planPoAirMissions();
}

// The texts are held as pointers to the text variables, so a string is looked up when the row is
// built and not when this table is set up. `open` is a plain function pointer, so the lambdas in
// the table can't capture anything.
struct LaunchRow {
    const char* const* label;
    const char* const* help;
    const char* const* button;
    void (*open)();
};

const LaunchRow kLaunchRows[] = {
    {&PBEM_EDITOR_STRING, &PBEM_EDITOR_HELP_STRING, &PBEM_EDITOR_LAUNCH_STRING,
     [] {
         // Calling an empty std::function throws, so the hook is tested first; until an editor is
         // registered the button does nothing.
         if (optionEditorHooks().openOnlineDataEditor)
             optionEditorHooks().openOnlineDataEditor();
     }},
    {&DBR_COLORS_EDITOR_STRING, &DBR_COLORS_EDITOR_HELP_STRING, &DBR_COLORS_EDITOR_LAUNCH_STRING,
     [] { pushDialog(std::make_shared<DBRColorsEditor>()); }},
    {&COUNTER_VALUES_EDITOR_STRING, &COUNTER_VALUES_EDITOR_HELP_STRING, &COUNTER_VALUES_EDITOR_LAUNCH_STRING,
     [] { pushDialog(std::make_shared<CounterValuesEditor>()); }},
    {&FONTS_EDITOR_STRING, &FONTS_EDITOR_HELP_STRING, &FONTS_EDITOR_LAUNCH_STRING, [] { openFontsEditor(); }},
};

void addSpacer(BaseStackPanel& section)
{
    section.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", ""))->setPreferredSize(0, 8);
}

void addSeparator(BaseStackPanel& section, const std::string& text)
{
    BaseStackPanel* row = addEditorRow(section, "StrItemPanel", 0);
    addEditorLabel(*row, text);
}

// The button shows the value as it was when the row was built, so the click must end in a refill
// to show the next name. The row is captured by copy because the vector it comes from is gone once
// the page is built.
void addCycleRow(OptionEditorStackPanel& page, BaseStackPanel& section, const PlayerOptionRow& row)
{
    BaseStackPanel* line = addEditorRow(section, "StrItemPanel", 0);
    addEditorLabel(*line, row.label);
    addEditorButton(*line, optionValueText(row), false, "", row.help, [&page, row](int) {
        runOptionRow(row);
        page.refill();
    });
}

// Picks the controls for each kind. Toggles pass no action and get the plain flip of addOptionRow,
// while the air staff row looks like a toggle but needs runOptionRow, which also runs the planning
// step. A new kind needs a case here, in runOptionRow and, unless it shows as a number, in
// optionValueText.
void addRows(OptionEditorStackPanel& page, BaseStackPanel& section, const std::vector<PlayerOptionRow>& rows)
{
    for (const PlayerOptionRow& row : rows) {
        switch (row.kind) {
        case OptionRowKind::Separator: addSeparator(section, row.label); break;
        case OptionRowKind::Spacer: addSpacer(section); break;
        case OptionRowKind::Cycle: addCycleRow(page, section, row); break;
        case OptionRowKind::Toggle: addOptionRow(page, section, false, row, nullptr); break;
        case OptionRowKind::AirStaff:
        case OptionRowKind::Number:
        case OptionRowKind::Seed:
            // The second argument chooses the value text: false for the air staff gives On or Off,
            // true for numbers and the seed gives digits.
            addOptionRow(page, section, row.kind != OptionRowKind::AirStaff, row, [row] { runOptionRow(row); });
            break;
        }
    }
}

void addLaunchRows(BaseStackPanel& section)
{
    for (const LaunchRow& launch : kLaunchRows) {
        BaseStackPanel* line = addEditorRow(section, "StrItemPanel", 0);
        addEditorLabel(*line, *launch.label)->setToolTipText(*launch.help);
        // The function pointer is copied into the closure. No refill follows, since these buttons
        // carry fixed captions and show no value.
        addEditorButton(*line, *launch.button, false, "", "", [open = launch.open](int) { open(); });
    }
    addSpacer(section);
}

StandardLargeButtonComponent* addPageTurnButton(BaseStackPanel& buttons, int picture, std::function<void()> turn)
{
    auto* button = buttons.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->setPreferredSize(50, 50);
    button->marginX = 1;
    button->marginY = 0;
    button->clickAction = [turn = std::move(turn)](int, bool*) {
        turn();
        return true;
    };
    return button;
}

}  // namespace

// With three names the values run 0, 1, 2 and back to 0. A stray -1 or 7 also goes to 0, and so
// does any value when the count is 0, so the result is a valid index whenever there are names.
int nextCycleValue(int value, int count)
{
    return value < 0 || value + 1 >= count ? 0 : value + 1;
}

// A row without a get counts as 0. Any nonzero value of a toggle reads as On, not just 1.
std::string optionValueText(const PlayerOptionRow& row)
{
    const int value = row.get ? row.get() : 0;
    switch (row.kind) {
    case OptionRowKind::Toggle:
    case OptionRowKind::AirStaff: return value != 0 ? ON_STRING : OFF_STRING;
    case OptionRowKind::Cycle:
        // A value from a hand-edited file may have no name: it shows as its number.
        if (value >= 0 && value < static_cast<int>(row.names.size()) && row.names[value].get() != nullptr)
            return row.names[value].get();
        return std::to_string(value);
    default: return std::to_string(value);
    }
}

// Reads the current value, works out the new one and stores it through set. The prompts get the
// current value and the row's limits, and what they return is stored as it comes, with no range
// check here. The caller has to refill the page afterwards.
void runOptionRow(const PlayerOptionRow& row)
{
    if (!row.get || !row.set)
        return;
    switch (row.kind) {
    case OptionRowKind::Toggle: row.set(row.get() == 0 ? 1 : 0); break;
    case OptionRowKind::AirStaff:
        row.set(row.get() == 0 ? 1 : 0);
        airStaffStep();
        break;
    case OptionRowKind::Cycle: row.set(nextCycleValue(row.get(), static_cast<int>(row.names.size()))); break;
    case OptionRowKind::Number:
        row.set(promptForNumber(row.label, row.help, row.get(), row.minimum, row.maximum));
        break;
    case OptionRowKind::Seed:
        row.set(promptForValue(row.label, row.help, row.get(), row.minimum, row.maximum));
        break;
    default: break;
    }
}

// On page 1 any section other than 0 gives the opponent rows. Page 2 has rows for section 0 alone,
// because buildRows takes its second section from kLaunchRows; other pages give an empty list.
std::vector<PlayerOptionRow> playerOptionRows(int page, int section)
{
    if (page == 1)
        return section == 0 ? page1Options() : opponentOptions();
    if (page == 2 && section == 0)
        return page2Options();
    return {};
}

BaseStackPanel* addOptionRow(OptionEditorStackPanel& page, BaseStackPanel& section, bool isNumber,
                             const PlayerOptionRow& row, std::function<void()> action)
{
    // The number is read once, so the button and the status line agree. A value of 1 shows as "1"
    // when isNumber is set and as the On text otherwise.
    const int value = row.get ? row.get() : 0;
    const std::string valueText =
        cutUtf8(isNumber ? std::to_string(value) : std::string(value != 0 ? ON_STRING : OFF_STRING), kStatusBytes);
    // The status line is the label, a blank and the value, such as "Movies" followed by the On
    // text. The joined text is cut again because the label adds to the length.
    const std::string status = cutUtf8(row.label + " " + valueText, kStatusBytes);
    // The default flip turns any nonzero value into 0 and 0 into 1. It holds its own copy of the
    // row, since the button outlives the caller's reference.
    if (!action)
        action = [row] {
            if (row.get && row.set)
                row.set(row.get() == 0 ? 1 : 0);
        };
    BaseStackPanel* line = addEditorRow(section, "StrItemPanel", 0);
    addEditorLabel(*line, row.label)->setToolTipStatus(status);
    // The action must come before the refill, or the rebuilt button would show the old value. The
    // refill removes the rows, this button among them, so it stays the last step and nothing
    // captured here should be used after it.
    addEditorButton(*line, valueText, false, status, row.help, [&page, action = std::move(action)](int) {
        action();
        page.refill();
    });
    return line;
}

// The page number must be set before fillPanel, which calls buildRows, and that chooses its rows
// by it. The call is made here and not in the base constructor because buildRows is pure virtual
// there; a class derived from this one would not have its own buildRows called at this point.
PlayerOptionStackPanel::PlayerOptionStackPanel(int page)
    : page(page)
{
    fillPanel();
}

// Runs at construction and again at every refill, so it must depend on nothing but the page number
// and the current settings; anything else kept in the rows is lost with them.
void PlayerOptionStackPanel::buildRows(BaseStackPanel& panel)
{
    BaseStackPanel* options =
        addEditorSection(panel, "VStackPanel", page == 1 ? PLAYER_OPTIONS_TITLE_STRING1 : PLAYER_OPTIONS_TITLE_STRING2);
    addRows(*this, *options, playerOptionRows(page, 0));
    BaseStackPanel* second = addEditorSection(panel, "StrItemPanel", page == 1 ? PO_TITLE_STRING : EDITOR_TITLE_STRING);
    // Its height from its rows: stretched to the first section's, its few rows stood far apart
    // and page 1 no longer fitted a window of 768 lines.
    second->preferredHeight = kSizeFromContent;
    if (page == 1)
        addRows(*this, *second, playerOptionRows(1, 1));
    else
        addLaunchRows(*second);
}

namespace {

// Both pages: the same frame; page 1 has the exit button first, page 2 the page turn first.
PlayerOptionStackPanel* buildPlayerOptionPage(BaseDialog& dialog, int page)
{
    // The panel fills itself while it is constructed, so its rows exist before the frame is built
    // round it.
    auto* content = new PlayerOptionStackPanel(page);
    BaseStackPanel* buttons = buildEditorFrame(dialog.root, dialogName(dialog.dialogId()).data(),
                                               SET_ADVANCED_PLAYER_OPTIONS_TITLE, false, content, true);
    // The page number is captured by value because the click comes long after this function has
    // returned. A turned page is opened with restoreCursor true, whereas openPlayerOptions passes
    // false.
    const auto turn = [page] {
        if (page == 1)
            replaceTopDialog(std::make_shared<PlayerOptionDialog2>(true));
        else
            replaceTopDialog(std::make_shared<PlayerOptionDialog>(true));
    };
    if (page == 1)
        addEditorExitButton(*buttons);
    addPageTurnButton(*buttons, page == 1 ? 2 : 1, turn);
    if (page == 2)
        addEditorExitButton(*buttons);
    return content;
}

}  // namespace

// The flag is set after the class settings are applied, so the caller's argument has the last
// word.
PlayerOptionDialog::PlayerOptionDialog(bool restoreCursor)
{
    applyEditorClassSettings(*this, "PlayerOptionDialog");
    restorePointerOnClose = restoreCursor;
}

// The panels are built once: a later call finds the root in place and leaves it and `content`
// alone. Changes of value go through the refill of the content panel instead.
void PlayerOptionDialog::buildPanels()
{
    if (root == nullptr)
        content = buildPlayerOptionPage(*this, 1);
}

PlayerOptionDialog2::PlayerOptionDialog2(bool restoreCursor)
{
    applyEditorClassSettings(*this, "PlayerOptionDialog2");
    restorePointerOnClose = restoreCursor;
}

void PlayerOptionDialog2::buildPanels()
{
    if (root == nullptr)
        content = buildPlayerOptionPage(*this, 2);
}

void openPlayerOptions(bool wait)
{
    if (wait)
        showDialog(std::make_shared<PlayerOptionDialog>(false));
    else
        pushDialog(std::make_shared<PlayerOptionDialog>(false));
}

// The static is made on the first call, so start-up code can register an editor whatever the order
// in which the program's files are initialised. The reference lets the caller assign the hook
// directly.
OptionEditorHooks& optionEditorHooks()
{
    static OptionEditorHooks hooks;
    return hooks;
}
