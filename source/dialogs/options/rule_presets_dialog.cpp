// The designer rule presets dialog in its three modes.
#include "dialogs/options/rule_presets_dialog.h"

#include "base/text_conversion.h"
#include "fonts/font_table.h"
#include "model/advanced_rules.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/text_components.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

// Shows the designer's rule presets as an editable grid, as a list the first player may override,
// or as a plain list of those overrides for the second player. The mode given to the dialog goes
// on to its content panel, which builds the matching rows straight from designerRulePresets. A
// click in a check box writes that shared record and rebuilds the rows, so the boxes follow the
// record and keep no state of their own. The grid has one line for the headings and one for each
// rule, so rule r stands on line r + 1.
constexpr int kGridLines = kAdvancedRuleCount + 1;
// The second player's lines are formatted into a buffer of this many bytes, the terminator included.
constexpr std::size_t kLineBytes = 132;

// Component names live as long as the program: the layout dump and the tests read them.
struct GridNames {
    std::array<std::string, kGridLines> lines;
    std::array<std::array<std::string, 4>, kGridLines> columns;
};
// Built on the first call and never changed afterwards, so the c_str pointers handed to the panels
// stay valid. Numbering in the names starts at 1: lines[0] is "line1" and columns[2][3] is
// "line3Column4".
const GridNames& gridNames()
{
    static const GridNames names = [] {
        GridNames n;
        for (int line = 0; line < kGridLines; ++line) {
            n.lines[line] = "line" + std::to_string(line + 1);
            for (int column = 0; column < 4; ++column)
                n.columns[line][column] = n.lines[line] + "Column" + std::to_string(column + 1);
        }
        return n;
    }();
    return names;
}

BaseStackPanel* addLine(BaseStackPanel& parent, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, kSizeStretch, 0, name));
}

// A negative width skips the sizing call, which the callers use for free-standing lines; a width
// of 0 or more sets up a column.
TextComponent* addText(BaseStackPanel& parent, GameFont& font, const std::string& text, int width, int marginX,
                       int marginY)
{
    auto* component = parent.addChildPanel(new TextComponent(0, font, "Text", text));
    if (width >= 0)
        component->updateTextSize(-1, 0, width, -1);
    component->marginX = marginX;
    component->marginY = marginY;
    return component;
}

// The box is returned without a click action, which the caller must add. `checked` is the state at
// building time, so a later change of the preset shows after a refill.
CheckBoxComponent* addBox(BaseStackPanel& parent, bool checked, const std::string& status, const std::string& help)
{
    auto* box = parent.addChildPanel(new CheckBoxComponent(0, checked, "CheckBoxComponent"));
    box->marginX = 4;
    box->marginY = 4;
    box->setToolTipStatus(status);
    box->setToolTipText(help);
    return box;
}

// Whatever isn't kPresetOn reads as the off preference, so callers must first drop the rules set
// to kPresetDoNotCare.
const char* presetText(int preset) { return preset == kPresetOn ? ON_PREFERENCE_STRING : OFF_PREFERENCE_STRING; }

}  // namespace

// An empty result means there is nothing to report: the rule number is out of range, the designer
// has no preference, or the first player left it alone. The second player's list relies on this to
// skip lines.
std::string presetOverrideLine(int rule)
{
    if (rule < 0 || rule >= kAdvancedRuleCount)
        return {};
    const int preset = designerRulePresets.preset[rule];
    // Both tests are needed, because choosing a preset in the grid doesn't clear override_: a flag
    // may remain on a rule that now has no preference.
    if (preset == kPresetDoNotCare || designerRulePresets.override_[rule] == 0)
        return {};
    // The rule's own label would read "Environment" too; the line takes the general word.
    const char* label = rule == 3 ? ENVIRONMENT_STRING : advancedRules[rule].label.get();
    // An override turns the preference round, so a preset of on is reported as overridden to off,
    // and the reverse.
    const char* to = preset == kPresetOn ? OFF_OVERRIDE_STRING : ON_OVERRIDE_STRING;
    return cutUtf8(std::string(label).append(" ").append(presetText(preset)).append(" ").append(to), kLineBytes - 1);
}

// The mode must be in place before fillPanel, since buildRows chooses the list by it.
DesignerGameOptionPresetStackPanel::DesignerGameOptionPresetStackPanel(PresetDialogMode mode) : mode(mode)
{
    fillPanel();
}

// There is no default case, so a mode added to the enumeration leaves the panel empty until it
// gets a builder here.
void DesignerGameOptionPresetStackPanel::buildRows(BaseStackPanel& inner)
{
    switch (mode) {
    case PresetDialogMode::Designer: buildDesignerGrid(inner); return;
    case PresetDialogMode::FirstPlayer: buildFirstPlayerList(inner); return;
    case PresetDialogMode::SecondPlayer: buildSecondPlayerList(inner); return;
    }
}

void DesignerGameOptionPresetStackPanel::buildDesignerGrid(BaseStackPanel& inner)
{
    const GridNames& names = gridNames();
    struct Heading {
        const char* const* text;
        int width;
        int margin;
    };
    const Heading headings[4] = {
        {&ADVANCED_RULES_COLUMN_STRING, 90, 45 + 4},
        {&ON_COLUMN_STRING, 100, 38 + 4},
        {&OFF_COLUMN_STRING, 95, 4},
        {&DO_NOT_CARE_COLUMN_STRING, 70, 0},
    };
    BaseStackPanel* first = addLine(inner, names.lines[0].c_str());
    for (int column = 0; column < 4; ++column) {
        BaseStackPanel* cell = addLine(*first, names.columns[0][column].c_str());
        addText(*cell, TextButtonFont, *headings[column].text, headings[column].width, headings[column].margin, 4);
    }
    const char* const* boxHelp[3] = {&SET_PROMPT_HELP, &NOT_SET_PROMPT_HELP, &DO_NOT_CARE_PROMPT_HELP};
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        const AdvancedRule& r = advancedRules[rule];
        BaseStackPanel* line = addLine(inner, names.lines[rule + 1].c_str());
        // The same widths on every line keep the boxes of a column under one another however long
        // the rule names are; the last cell takes what is left.
        const int widths[4] = {200, 150, 150, kSizeStretch};
        BaseStackPanel* cells[4];
        for (int column = 0; column < 4; ++column)
            cells[column] = line->addChildPanel(new StaticStackPanel(true, 0, -1, -1, widths[column], kSizeStretch, 0,
                                                                     names.columns[rule + 1][column].c_str()));
        addText(*cells[0], DialogMediumFont, r.label.get(), 190, 15 + 4, 4);
        // The choice is at once the column, the index into boxHelp and the number stored as the
        // preset. The order of the headings, the help texts and the preset values must therefore
        // stay the same: choice 1 is the box in cells[2], under the Off heading.
        for (int choice = 0; choice < 3; ++choice) {
            // A preset outside 0-2 (from a file) checks no box.
            addBox(*cells[choice + 1], designerRulePresets.preset[rule] == choice, r.checkBoxStatus.get(),
                   *boxHelp[choice])
                ->clickAction = [this, rule, choice](int, bool*) {
                // One number holds the choice, so the three boxes exclude one another: after the
                // refill just the chosen one is checked. Clicking the checked box stores the same
                // number and leaves it checked.
                designerRulePresets.preset[rule] = choice;
                refill();
                return true;
            };
        }
    }
}

void DesignerGameOptionPresetStackPanel::buildFirstPlayerList(BaseStackPanel& inner)
{
    addText(inner, TextButtonFont, DESIGNER_PREFERENCES_STRING, -1, 4, 4);
    // The columns are as wide as their widest text, so that a long rule name or a heading in a
    // wider font never runs into the next column; the headings stand over their columns.
    int labelWidth = 110;
    int presetWidth = 140;
    // Every rule is measured, including those left out of the list below, so the column width
    // doesn't depend on the presets. A label 150 wide gives 158, while one of 90 gives 98 and the
    // minimum of 110 stands.
    for (const AdvancedRule& r : advancedRules)
        labelWidth = std::max(labelWidth, dialogTextExtent(DialogMediumFont, r.label.get()).width + 8);
    for (const char* text : {ON_PREFERENCE_STRING, OFF_PREFERENCE_STRING})
        presetWidth = std::max(presetWidth, dialogTextExtent(DialogMediumFont, text).width + 8);
    // The headings are measured in TextButtonFont because they are drawn in it; the row font could
    // give a width too small for them.
    labelWidth = std::max(labelWidth, dialogTextExtent(TextButtonFont, ADVANCED_RULES_COLUMN_STRING).width + 8);
    presetWidth = std::max(presetWidth, dialogTextExtent(TextButtonFont, PREFERENCE_SETTING_STRING).width + 8);
    BaseStackPanel* headings = addLine(inner, "line1");
    // The left margin of 60 and the two widths are repeated in the rows below; change them
    // together or the headings no longer stand over their columns.
    addText(*headings, TextButtonFont, ADVANCED_RULES_COLUMN_STRING, labelWidth, 60, 4);
    addText(*headings, TextButtonFont, PREFERENCE_SETTING_STRING, presetWidth, 0, 4);
    addText(*headings, TextButtonFont, OVERRIDE_STRING, -1, 0, 4);
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule) {
        const int preset = designerRulePresets.preset[rule];
        // Without a preference there is nothing to override, so the rule gets no line.
        if (preset == kPresetDoNotCare)
            continue;
        const AdvancedRule& r = advancedRules[rule];
        BaseStackPanel* line = addLine(inner, "line1");
        addText(*line, DialogMediumFont, r.label.get(), labelWidth, 60, 0);
        addText(*line, DialogMediumFont, presetText(preset), presetWidth, 0, 0);
        addBox(*line, designerRulePresets.override_[rule] != 0, r.checkBoxStatus.get(), OVERRIDE_PROMPT_HELP)
            ->clickAction = [this, rule](int, bool*) {
            // A reference into the shared record, so the flip is stored at once. Any nonzero flag
            // counts as set and goes to 0, and the refill then draws the box from the new value.
            std::uint8_t& overridden = designerRulePresets.override_[rule];
            overridden = overridden == 0 ? 1 : 0;
            refill();
            return true;
        };
    }
    addText(inner, TextButtonFont, OVERRIDE_OPTION_STRING, -1, 4, 4);
    addText(inner, TextButtonFont, PLAYER2_WARNING_STRING, -1, 4, 4);
}

// Plain text with no boxes, so this mode changes nothing. When no preset is overridden, the
// heading stands alone.
void DesignerGameOptionPresetStackPanel::buildSecondPlayerList(BaseStackPanel& inner)
{
    addText(inner, TextButtonFont, PLAYER1_OVERRIDE_STRING, -1, 4, 4);
    for (int rule = 0; rule < kAdvancedRuleCount; ++rule)
        if (const std::string line = presetOverrideLine(rule); !line.empty())
            addText(inner, DialogMediumFont, line, -1, 0, 0);
}

DesignerGameOptionPresetDialog::DesignerGameOptionPresetDialog(PresetDialogMode mode) : mode(mode)
{
    applyEditorClassSettings(*this, "DesignerGameOptionPresetDialog");
    restorePointerOnClose = false;
}

// The content panel is made here and not in the constructor, so the dialog keeps the mode until
// then. A second call returns early and keeps the panels already built.
void DesignerGameOptionPresetDialog::buildPanels()
{
    if (root != nullptr)
        return;
    content = new DesignerGameOptionPresetStackPanel(mode);
    BaseStackPanel* buttons = buildEditorFrame(root, "DesignerGameOptionPreferenceDialog",
                                               DESIGNER_GAME_OPTIONS_PREFERENCES_STRING, false, content, false);
    addEditorExitButton(*buttons);
}

// Replace and Push both put the designer's grid in place of the top dialog and ignore `flag`. Any
// other opening shows a player's list: flag 1 gives the first player's, every other value the
// second player's.
void openRulePresets(DialogOpening how, int flag)
{
    if (how == DialogOpening::Replace || how == DialogOpening::Push) {
        // The designer's presets are the scenario's, not the players' to change.
        if (playMode == 'y')
            return;
        replaceTopDialog(std::make_shared<DesignerGameOptionPresetDialog>(PresetDialogMode::Designer));
        return;
    }
    showDialog(std::make_shared<DesignerGameOptionPresetDialog>(flag == 1 ? PresetDialogMode::FirstPlayer
                                                                          : PresetDialogMode::SecondPlayer));
}
