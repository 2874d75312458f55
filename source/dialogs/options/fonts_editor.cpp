// The font list editor and the editor of one font.
#include "dialogs/options/fonts_editor.h"

#include "base/game_host.h"
#include "base/text_conversion.h"
#include "dialogs/options/player_option_dialogs.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/interface_name_tables.h"
#include "options/color_text.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Lets the player edit the game's fonts through two stacked dialogs: a grid of buttons, one per
// font, and an editor for the font chosen. Constant tables describe the buttons and the editor's
// rows, and the building code walks them. A click on an editor row goes through runFontRowAction
// straight into the live GameFont, then the panel is rebuilt from the font. Nothing is written to
// disk until openFontsEditor sees the list closed; it then saves the fonts file and loads it
// again. The order of entries fixes each button's place in the grid.
const FontListEntry kEntries[] = {
    {&DocumentFont, &DOCUMENT_FONT_STRING, &DOCUMENT_FONT_INFO_STRING, &DOCUMENT_FONT_PROMPT_HELP},
    {&MediumFont, &MEDIUM_FONT_STRING, &MEDIUM_FONT_INFO_STRING, &MEDIUM_FONT_PROMPT_HELP},
    {&DialogMediumFont, &DIALOG_MEDIUM_FONT_STRING, &DIALOG_MEDIUM_FONT_INFO_STRING, &DIALOG_MEDIUM_FONT_PROMPT_HELP},
    {&EquipmentDialogMediumFont, &EQUIPMENT_DIALOG_MEDIUM_FONT_STRING, &EQUIPMENT_DIALOG_MEDIUM_FONT_INFO_STRING, &EQUIPMENT_DIALOG_MEDIUM_FONT_PROMPT_HELP},
    {&SmallFont, &SMALL_FONT_STRING, &SMALL_FONT_INFO_STRING, &SMALL_FONT_PROMPT_HELP},
    {&ObjectiveFont, &OBJECTIVE_FONT_STRING, &OBJECTIVE_FONT_INFO_STRING, &OBJECTIVE_FONT_PROMPT_HELP},
    {&ToolTipFont, &TOOLTIP_FONT_STRING, &TOOLTIP_FONT_INFO_STRING, &TOOLTIP_FONT_PROMPT_HELP},
    {&SupplyFont, &SUPPLY_FONT_STRING, &SUPPLY_FONT_INFO_STRING, &SUPPLY_FONT_PROMPT_HELP},
    {&SmallSupplyFont, &SMALL_SUPPLY_FONT_STRING, &SMALL_SUPPLY_FONT_INFO_STRING, &SMALL_SUPPLY_FONT_PROMPT_HELP},
    {&HugeSupplyFont, &HUGE_SUPPLY_FONT_STRING, &HUGE_SUPPLY_FONT_INFO_STRING, &HUGE_SUPPLY_FONT_PROMPT_HELP},
    {&MapFont, &MAP_FONT_STRING, &MAP_FONT_INFO_STRING, &MAP_FONT_PROMPT_HELP},
    {&SmallMapFont, &SMALL_MAP_FONT_STRING, &SMALL_MAP_FONT_INFO_STRING, &SMALL_MAP_FONT_PROMPT_HELP},
    {&HugeMapFont, &HUGE_MAP_FONT_STRING, &HUGE_MAP_FONT_INFO_STRING, &HUGE_MAP_FONT_PROMPT_HELP},
    {&PlaceNameFont, &PLACENAME_FONT_STRING, &PLACENAME_FONT_INFO_STRING, &PLACENAME_FONT_PROMPT_HELP},
    {&PlaceNameFont1, &PLACENAME1_FONT_STRING, &PLACENAME1_FONT_INFO_STRING, &PLACENAME1_FONT_PROMPT_HELP},
    {&PlaceNameFont2, &PLACENAME2_FONT_STRING, &PLACENAME2_FONT_INFO_STRING, &PLACENAME2_FONT_PROMPT_HELP},
    {&PlaceNameFont3, &PLACENAME3_FONT_STRING, &PLACENAME3_FONT_INFO_STRING, &PLACENAME3_FONT_PROMPT_HELP},
    {&SmallPlaceNameFont, &SMALL_PLACENAME_FONT_STRING, &SMALL_PLACENAME_FONT_INFO_STRING, &SMALL_PLACENAME_FONT_PROMPT_HELP},
    {&SmallPlaceNameFont1, &SMALL_PLACENAME1_FONT_STRING, &SMALL_PLACENAME1_FONT_INFO_STRING, &SMALL_PLACENAME1_FONT_PROMPT_HELP},
    {&SmallPlaceNameFont2, &SMALL_PLACENAME2_FONT_STRING, &SMALL_PLACENAME2_FONT_INFO_STRING, &SMALL_PLACENAME2_FONT_PROMPT_HELP},
    {&SmallPlaceNameFont3, &SMALL_PLACENAME3_FONT_STRING, &SMALL_PLACENAME3_FONT_INFO_STRING, &SMALL_PLACENAME3_FONT_PROMPT_HELP},
    {&HugePlaceNameFont, &HUGE_PLACENAME_FONT_STRING, &HUGE_PLACENAME_FONT_INFO_STRING, &HUGE_PLACENAME_FONT_PROMPT_HELP},
    {&HugePlaceNameFont1, &HUGE_PLACENAME1_FONT_STRING, &HUGE_PLACENAME1_FONT_INFO_STRING, &HUGE_PLACENAME1_FONT_PROMPT_HELP},
    {&HugePlaceNameFont2, &HUGE_PLACENAME2_FONT_STRING, &HUGE_PLACENAME2_FONT_INFO_STRING, &HUGE_PLACENAME2_FONT_PROMPT_HELP},
    {&HugePlaceNameFont3, &HUGE_PLACENAME3_FONT_STRING, &HUGE_PLACENAME3_FONT_INFO_STRING, &HUGE_PLACENAME3_FONT_PROMPT_HELP},
    {&ButtonTabFont, &BUTTON_TAB_FONT_STRING, &BUTTON_TAB_FONT_INFO_STRING, &BUTTON_TAB_FONT_PROMPT_HELP},
    {&UnitInfoSmallFont, &UNIT_INFO_SMALL_FONT_STRING, &UNIT_INFO_SMALL_FONT_INFO_STRING, &UNIT_INFO_SMALL_FONT_PROMPT_HELP},
    {&UnitInfoMediumFont, &UNIT_INFO_MEDIUM_FONT_STRING, &UNIT_INFO_MEDIUM_FONT_INFO_STRING, &UNIT_INFO_MEDIUM_FONT_PROMPT_HELP},
    {&UnitInfoValueFont, &UNIT_INFO_VALUE_FONT_STRING, &UNIT_INFO_VALUE_FONT_INFO_STRING, &UNIT_INFO_VALUE_FONT_PROMPT_HELP},
    {&UnitInfoFixedFont, &UNIT_INFO_FIXED_FONT_STRING, &UNIT_INFO_FIXED_FONT_INFO_STRING, &UNIT_INFO_FIXED_FONT_PROMPT_HELP},
    {&StatusBarFont, &STATUS_BAR_FONT_STRING, &STATUS_BAR_FONT_INFO_STRING, &STATUS_BAR_FONT_PROMPT_HELP},
    {&FixedStatusBarFont, &FIXED_STATUS_BAR_FONT_STRING, &FIXED_STATUS_BAR_FONT_INFO_STRING, &FIXED_STATUS_BAR_FONT_PROMPT_HELP},
    {&TitleScreenFont, &TITLE_SCREEN_FONT_STRING, &TITLE_SCREEN_FONT_INFO_STRING, &TITLE_SCREEN_FONT_PROMPT_HELP},
    {&TitleFont, &TITLE_FONT_STRING, &TITLE_FONT_INFO_STRING, &TITLE_FONT_PROMPT_HELP},
    {&SubtitleFont, &SUBTITLE_FONT_STRING, &SUBTITLE_FONT_INFO_STRING, &SUBTITLE_FONT_PROMPT_HELP},
    {&WideButtonFont, &WIDE_BUTTON_FONT_STRING, &WIDE_BUTTON_FONT_INFO_STRING, &WIDE_BUTTON_FONT_PROMPT_HELP},
    {&TextButtonFont, &TEXT_BUTTON_FONT_STRING, &TEXT_BUTTON_FONT_INFO_STRING, &TEXT_BUTTON_FONT_PROMPT_HELP},
    {&EditorFont, &EDITOR_FONT_STRING, &EDITOR_FONT_INFO_STRING, &EDITOR_FONT_PROMPT_HELP},
    {&EditorEquipmentFont, &EDITOR_EQUIPMENT_FONT_STRING, &EDITOR_EQUIPMENT_FONT_INFO_STRING, &EDITOR_EQUIPMENT_FONT_PROMPT_HELP},
};
// A font added to the game without a button here stops the build. Only the number is compared, so
// a font listed twice in place of another would still pass.
static_assert(std::size(kEntries) == kFontCount);

// The font's name fields hold 31 bytes and a terminating zero; a longer text is cut on a whole
// character.
template <std::size_t N>
void copyFontText(char (&field)[N], std::string_view text)
{
    // The cut text is a string of its own, made before the field is cleared, so even a `text` that
    // views the field itself is copied correctly.
    const std::string cut = cutUtf8(text, N - 1);
    // Clearing the whole field supplies the terminating zero and leaves no tail of a longer old
    // name: "Arial" over "Times New Roman" leaves zeros from the sixth byte on.
    std::memset(field, 0, N);
    std::memcpy(field, cut.data(), cut.size());
}

// What a row of the font editor edits and how.
enum class FontRowKind { typeface, number, signedNumber, color, toggle, spare };

// One row of the font editor, described without naming a font. The kind decides which member
// pointer must be set: `number` for both number kinds, `color` for a colour, `flag` for a toggle.
// The code follows that pointer without testing it, so a new row has to set the one that fits its
// kind.
struct FontRow {
    FontRowKind kind;
    // The texts are held by the address of their pointer and read when the row is built, so a text
    // pointer that changes shows its new text at the next rebuild.
    const char* const* label;
    const char* buttonName;
    const char* const* status;
    const char* const* help;
    const char* const* prompt = nullptr;
    // The largest value the prompt accepts for the number kinds; a signed number also gets its
    // negative as the lower bound. The other kinds do not read it.
    int limit = 0;
    // The caption shows even while the font is drawn with the bitmap font.
    bool alwaysShown = false;
    // A member pointer names the field, not an object, so one constant table serves whichever font
    // is being edited: `font.*row.number`.
    std::int32_t GameFont::*number = nullptr;
    platform::ColorRef GameFont::*color = nullptr;
    bool GameFont::*flag = nullptr;
    const char* swatchName = nullptr;
};

using K = FontRowKind;

// Rows stand on screen in this order from top to bottom, and row i faces row i of kRightRows. The
// toggle at the end sets windowsFont, which decides for the rows without alwaysShown whether their
// captions appear.
const FontRow kLeftRows[] = {
    {.kind = K::typeface, .label = &FONT_BUTTON_STRING, .buttonName = "Font button",
     .status = &FONT_BUTTON_INFO_STRING, .help = &FONT_BUTTON_PROMPT_HELP, .prompt = &FONT_PROMPT_STRING},
    // A negative size is a valid setting of the fonts file, as the prompt announces.
    {.kind = K::signedNumber, .label = &SIZE_BUTTON_STRING, .buttonName = "Size button",
     .status = &SIZE_BUTTON_INFO_STRING, .help = &SIZE_BUTTON_PROMPT_HELP, .prompt = &SIZE_PROMPT_STRING,
     .limit = 100, .alwaysShown = true, .number = &GameFont::Size},
    {.kind = K::number, .label = &WEIGHT_BUTTON_STRING, .buttonName = "Weight button",
     .status = &WEIGHT_BUTTON_INFO_STRING, .help = &WEIGHT_BUTTON_PROMPT_HELP, .prompt = &WEIGHT_PROMPT_STRING,
     .limit = 1000, .number = &GameFont::Weight},
    {.kind = K::number, .label = &SPACING_BUTTON_STRING, .buttonName = "Spacing button",
     .status = &SPACING_BUTTON_INFO_STRING, .help = &SPACING_BUTTON_PROMPT_HELP, .prompt = &SPACING_PROMPT_STRING,
     .limit = 100, .number = &GameFont::Spacing},
    {.kind = K::number, .label = &LINE_SPACING_BUTTON_STRING, .buttonName = "Line Spacing button",
     .status = &LINE_SPACING_BUTTON_INFO_STRING, .help = &LINE_SPACING_BUTTON_PROMPT_HELP,
     .prompt = &LINE_SPACING_PROMPT_STRING, .limit = 100, .number = &GameFont::LineSpacing},
    {.kind = K::number, .label = &DROP_SHADOW_SIZE_BUTTON_STRING, .buttonName = "Drop Shadow Size button",
     .status = &DROP_SHADOW_SIZE_BUTTON_INFO_STRING, .help = &DROP_SHADOW_SIZE_BUTTON_PROMPT_HELP,
     .prompt = &DROP_SHADOW_SIZE_PROMPT_STRING, .limit = 100, .number = &GameFont::DropShadowSize},
    {.kind = K::color, .label = &RED_COLOR_BUTTON_STRING, .buttonName = "Red Color button",
     .status = &RED_COLOR_INFO_STRING, .help = &RED_COLOR_PROMPT_HELP, .prompt = &RED_COLOR_PROMPT_STRING,
     .color = &GameFont::RedColor, .swatchName = "Red Swatch"},
    {.kind = K::color, .label = &SILVER_COLOR_BUTTON_STRING, .buttonName = "Silver Color button",
     .status = &SILVER_COLOR_INFO_STRING, .help = &SILVER_COLOR_PROMPT_HELP, .prompt = &SILVER_COLOR_PROMPT_STRING,
     .color = &GameFont::SilverColor, .swatchName = "Silver Swatch"},
    {.kind = K::color, .label = &GOLD_COLOR_BUTTON_STRING, .buttonName = "Gold Color button",
     .status = &GOLD_COLOR_INFO_STRING, .help = &GOLD_COLOR_PROMPT_HELP, .prompt = &GOLD_COLOR_PROMPT_STRING,
     .color = &GameFont::GoldColor, .swatchName = "Gold Swatch"},
    {.kind = K::color, .label = &DROP_SHADOW_COLOR_BUTTON_STRING, .buttonName = "Drop Shadow Color button",
     .status = &DROP_SHADOW_COLOR_INFO_STRING, .help = &DROP_SHADOW_COLOR_PROMPT_HELP,
     .prompt = &DROP_SHADOW_COLOR_PROMPT_STRING, .color = &GameFont::DropShadowColor,
     .swatchName = "Drop Shadow Swatch"},
    {.kind = K::toggle, .label = &WINDOWS_CHECKBOX_STRING, .buttonName = "Windows Font Checkbox",
     .status = &WINDOWS_FONT_CHECKBOX_INFO_STRING, .help = &WINDOWS_FONT_CHECKBOX_PROMPT_HELP,
     .flag = &GameFont::windowsFont},
};

// The spare row is the sixth here, opposite the drop shadow size. It puts the four colours in rows
// 7 to 10 and the checkbox in row 11, just as in kLeftRows; taking it out would shift the lower
// half of this column up by one.
const FontRow kRightRows[] = {
    {.kind = K::signedNumber, .label = &OFFSETX_OVERRIDE_BUTTON_STRING, .buttonName = "Offset X Override button",
     .status = &OFFSETX_OVERRIDE_BUTTON_INFO_STRING, .help = &OFFSETX_OVERRIDE_BUTTON_PROMPT_HELP,
     .prompt = &OFFSETX_OVERRIDE_PROMPT_STRING, .limit = 100, .alwaysShown = true,
     .number = &GameFont::OffsetXOverride},
    {.kind = K::signedNumber, .label = &OFFSETY_OVERRIDE_BUTTON_STRING, .buttonName = "Offset Y Override button",
     .status = &OFFSETY_OVERRIDE_BUTTON_INFO_STRING, .help = &OFFSETY_OVERRIDE_BUTTON_PROMPT_HELP,
     .prompt = &OFFSETY_OVERRIDE_PROMPT_STRING, .limit = 100, .alwaysShown = true,
     .number = &GameFont::OffsetYOverride},
    {.kind = K::number, .label = &WIDTH_OVERRIDE_BUTTON_STRING, .buttonName = "Width Override button",
     .status = &WIDTH_OVERRIDE_BUTTON_INFO_STRING, .help = &WIDTH_OVERRIDE_BUTTON_PROMPT_HELP,
     .prompt = &WIDTH_OVERRIDE_PROMPT_STRING, .limit = 100, .number = &GameFont::WidthOverride},
    {.kind = K::number, .label = &HEIGHT_OVERRIDE_BUTTON_STRING, .buttonName = "Height Override button",
     .status = &HEIGHT_OVERRIDE_BUTTON_INFO_STRING, .help = &HEIGHT_OVERRIDE_BUTTON_PROMPT_HELP,
     .prompt = &HEIGHT_OVERRIDE_PROMPT_STRING, .limit = 100, .number = &GameFont::HeightOverride},
    {.kind = K::number, .label = &OUTLINE_WIDTH_BUTTON_STRING, .buttonName = "Outline Width button",
     .status = &OUTLINE_WIDTH_BUTTON_INFO_STRING, .help = &OUTLINE_WIDTH_BUTTON_PROMPT_HELP,
     .prompt = &OUTLINE_WIDTH_PROMPT_STRING, .limit = 100, .number = &GameFont::OutlineWidth},
    // Keeps the button columns aligned; it has no action.
    {.kind = K::spare, .label = &SPARE_BUTTON_STRING, .buttonName = "Spare button",
     .status = &SPARE_BUTTON_INFO_STRING, .help = &SPARE_BUTTON_PROMPT_HELP},
    {.kind = K::color, .label = &TEXT_COLOR_BUTTON_STRING, .buttonName = "Text Color button",
     .status = &TEXT_COLOR_INFO_STRING, .help = &TEXT_COLOR_PROMPT_HELP, .prompt = &TEXT_COLOR_PROMPT_STRING,
     .color = &GameFont::TextColor, .swatchName = "Text Swatch"},
    {.kind = K::color, .label = &ALTERNATE_TEXT_COLOR_BUTTON_STRING, .buttonName = "Alternate Text Color button",
     .status = &ALTERNATE_TEXT_COLOR_INFO_STRING, .help = &ALTERNATE_TEXT_COLOR_PROMPT_HELP,
     .prompt = &ALTERNATE_TEXT_COLOR_PROMPT_STRING, .color = &GameFont::AlternateTextColor,
     .swatchName = "Alternate Text Swatch"},
    {.kind = K::color, .label = &BACKGROUND_COLOR_BUTTON_STRING, .buttonName = "Background Color button",
     .status = &BACKGROUND_COLOR_INFO_STRING, .help = &BACKGROUND_COLOR_PROMPT_HELP,
     .prompt = &BACKGROUND_COLOR_PROMPT_STRING, .color = &GameFont::BackColor, .swatchName = "Background Swatch"},
    {.kind = K::color, .label = &OUTLINE_COLOR_BUTTON_STRING, .buttonName = "Outline Color button",
     .status = &OUTLINE_COLOR_INFO_STRING, .help = &OUTLINE_COLOR_PROMPT_HELP, .prompt = &OUTLINE_COLOR_PROMPT_STRING,
     .color = &GameFont::OutlineColor, .swatchName = "Outline Swatch"},
    {.kind = K::toggle, .label = &BACKGROUND_CHECKBOX_STRING, .buttonName = "Background Checkbox",
     .status = &BACKGROUND_CHECKBOX_INFO_STRING, .help = &BACKGROUND_CHECKBOX_PROMPT_HELP,
     .flag = &GameFont::Background},
};
// The columns face each other row by row, so a row added to one table needs a partner in the
// other, if only a spare one.
static_assert(std::size(kLeftRows) == 11 && std::size(kRightRows) == 11);

// A new menu column starts at each index this divides, so at names 0, 20, 40 and 60.
constexpr int kFaceColumn = 20;
// Room beside each column and between a label and its button: the editor fits a window 796 pixels wide.
constexpr int kColumnPadding = 8;
constexpr int kLabelGap = 8;
constexpr std::size_t kHeadingChars = 131;

// The text on a row's button, read afresh from the font at each rebuild. Toggles and spare rows
// have none: a toggle is drawn as a checkbox, and a spare button stays blank.
std::string fontRowCaption(const FontRow& row, const GameFont& font)
{
    // Only the caption is left out. The button keeps its action, so a click on a blank one still
    // edits the setting.
    if (!row.alwaysShown && !font.windowsFont)
        return {};
    switch (row.kind) {
    case K::typeface:
        return font.typeface;
    case K::number:
    case K::signedNumber:
        // The member pointer operator binds more loosely than the dot, so this reads as
        // font.*(row.number) and needs no parentheses.
        return std::to_string(font.*row.number);
    case K::color:
        return formatRgbColorText(font.*row.color);
    case K::toggle:
    case K::spare:
        break;
    }
    return {};
}

// The row's action on the font; false when the row has none.
bool runFontRowAction(const FontRow& row, GameFont& font, int button)
{
    const std::string title = *row.label;
    switch (row.kind) {
    case K::typeface:
        // Button 0 asks for a typed name, which may be one the menu does not list; a click with
        // another button offers the menu of face names.
        if (button == 0) {
            std::string text = font.typeface;
            // The prompt works on a copy that starts as the present name. What comes back goes
            // through copyFontText, which cuts it to the field, so the terminator does not depend
            // on the prompt's own limit.
            promptForText(title, *row.prompt, text, 32);
            copyFontText(font.typeface, text);
        } else {
            // A dismissed menu returns the present name, which is then simply written back. The
            // result is a separate string, so clearing the field does not destroy it.
            copyFontText(font.typeface, showTypefaceMenu(font.typeface));
        }
        return true;
    case K::number:
        // The range starts at 0 here: the weight, for example, may be 0 to 1000.
        font.*row.number = promptForNumber(title, *row.prompt, font.*row.number, 0, row.limit);
        return true;
    case K::signedNumber:
        // The range is symmetric: a limit of 100, as for the size, allows -100 to 100.
        font.*row.number = promptForValue(title, *row.prompt, font.*row.number, -row.limit, row.limit);
        return true;
    case K::color:
        // The colour is changed in place through a reference. A rejected entry leaves it as it
        // was, and the row still reports an action, which only costs a rebuild.
        editColorSetting(title, *row.prompt, font.*row.color);
        return true;
    case K::toggle:
        font.*row.flag = !(font.*row.flag);
        return true;
    case K::spare:
        break;
    }
    // Only a spare row gets here; the false spares the caller a rebuild with nothing to show.
    return false;
}

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const FontListEntry> fontListEntries() { return kEntries; }

// Deals the entries over the rows in turn, which makes the list read downwards: entry k goes to
// row k % 13. Entries 0, 13 and 26 (DocumentFont, PlaceNameFont and UnitInfoSmallFont) therefore
// share the first row, and entries 12, 25 and 38 the last.
void FontsStackPanel::buildRows(BaseStackPanel& panel)
{
    BaseStackPanel* column = addEditorSection(panel, "VStackPanel", FONTS_EDITOR_LAUNCH_STRING);
    BaseStackPanel* rows[kFontListRows];
    // The rows must exist before the first button is made, since consecutive entries go to
    // different rows. The loop variable is a reference to the array element, so the assignment
    // fills the array.
    for (BaseStackPanel*& row : rows)
        row = addEditorRow(*column, "VStackPanel", 0);
    int k = 0;
    for (const FontListEntry& entry : kEntries) {
        const std::string name = *entry.displayName;
        // The button's action keeps a copy of this pointer, so the font has to outlive the list;
        // what it opens edits that very object.
        GameFont* font = entry.font;
        // The font editor heads itself with the name, in the current language.
        copyFontText(font->displayName, name);
        // The button shows the full name; only the copy kept in the font is cut to its field. The
        // action ignores which mouse button was used.
        addEditorButton(*rows[k % kFontListRows], name, true, *entry.status, *entry.help,
                        [font](int) { openFontEditor(*font); });
        ++k;
    }
}

FontsEditor::FontsEditor() { applyEditorClassSettings(*this, "FontsEditor"); }

void FontsEditor::buildPanels()
{
    // An existing root means the dialog is already built. Without this return a repeated call
    // would make a second content panel and throw away the one on show.
    if (root != nullptr)
        return;
    // buildEditorFrame takes over ownership of the new panel. `content` is only a plain pointer to
    // it, good for as long as the root keeps the panel.
    content = new FontsStackPanel();
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), FONTS_EDITOR_STRING, true, content, false);
    addEditorExitButton(*buttons);
}

// Runs the list, then stores the result. The edits are already in the live fonts when showDialog
// returns, and there is no way to cancel them, so the file is written at every closing, changed or
// not.
void openFontsEditor()
{
    showDialog(std::make_shared<FontsEditor>());
    // The old file stays whole when the new one cannot be written; the player is told.
    if (!saveFontsIni()) {
        const std::string text = "The fonts file could not be written:|" + fontsIniPath();
        gameHost().logLine("General  :", "Fonts: " + text);
        showAlert(FONTS_EDITOR_STRING, text, CONTINUE_STRING);
        // The reload is skipped after a failed save, as it would read the old file back in place
        // of the player's edits.
        return;
    }
    // The edited settings take effect now: the fonts are built again from the file just written,
    // as a graphics reload does.
    loadFontSettings();
}

// Builds the heading and both columns from the font's present values. It runs again at each
// refill, with new controls every time, so the click actions capture only `this` and a table row,
// not a label or button.
void FontStackPanel::buildRows(BaseStackPanel& panel)
{
    GameFont& font = font_;
    // The name comes from displayName, which FontsStackPanel::buildRows fills, so the list has to
    // be built before a font's editor for the heading to be right.
    const std::string heading = cutUtf8(std::string(FONT_EDITOR_LAUNCH_STRING) + font.displayName, kHeadingChars);
    auto* text = panel.addChildPanel(new TextComponent(2, TextButtonFont, "Text", heading));
    text->useAltColour = true;
    text->updateTextSize(-1, 0, -1, -1);
    text->marginX = 4;
    text->marginY = 4;

    auto* columns = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "HStackPanel"));
    // The spans give both tables one type, so one loop body builds the left column and then the
    // right.
    for (std::span<const FontRow> rows : {std::span<const FontRow>(kLeftRows), std::span<const FontRow>(kRightRows)}) {
        auto* column = columns->addChildPanel(
            new StaticStackPanel(false, 0, -1, -1, kSizeStretch, kSizeStretch, 0, "VStackPanel"));
        // The padding is on both sides of both columns, 4 times 8 or 32 pixels of the editor's
        // width in total; raising it or kLabelGap widens the whole dialog.
        column->paddingLeft += kColumnPadding;
        column->paddingRight += kColumnPadding;
        column->paddingTop += 4;
        column->paddingBottom += 4;
        std::vector<TextComponent*> labels;
        for (const FontRow& row : rows) {
            BaseStackPanel* line = addEditorRow(*column, "HStackPanel", 0);
            TextComponent* label = addEditorLabel(*line, *row.label);
            // Toggle rows are recorded too, before their `continue` below, so that the checkbox
            // lines up with the buttons.
            labels.push_back(label);
            // The background colour's label shows whether the background is in use.
            if (row.color == &GameFont::BackColor)
                label->useAltColour = !font.Background;
            // Points into a constant table, not at a loop variable, so the click actions can use
            // it long after this loop has ended.
            const FontRow* r = &row;
            // A toggle gets a checkbox that shows the flag itself and skips the button and swatch
            // code below.
            if (row.kind == K::toggle) {
                auto* box = line->addChildPanel(new CheckBoxComponent(7, font.*row.flag, row.buttonName));
                box->setPreferredSize(14, 13);
                box->offsetY = 4;
                box->setToolTipStatus(*row.status);
                box->setToolTipText(*row.help);
                box->clickAction = [this, r](int button, bool*) {
                    runFontRowAction(*r, font_, button);
                    // The whole panel is rebuilt because a flag reaches beyond its own row:
                    // windowsFont shows or blanks the captions of other rows, and Background
                    // changes the colour of the background label.
                    refill();
                    return true;
                };
                continue;
            }
            // The caption is fixed when the button is made, so a changed value appears only
            // through the refill. A spare row's action returns false and skips it.
            auto* button = addEditorButton(*line, fontRowCaption(row, font), false, *row.status, *row.help,
                                           [this, r](int button) {
                                               if (runFontRowAction(*r, font_, button))
                                                   refill();
                                           });
            button->name = row.buttonName;
            // The swatch is drawn even when the caption is blank, so the colour stays visible for
            // a bitmap font.
            if (row.kind == K::color) {
                auto* swatch =
                    line->addChildPanel(new ColorSwatchComponent(swatchColor(font.*row.color), row.swatchName));
                swatch->setPreferredSize(31, 31);
            }
        }
        // The buttons of a column start in one line, a gap clear of the widest label.
        int labelWidth = 0;
        // Two passes are needed, as the widest label is known only after the last one is made.
        // Labels 60, 95 and 80 wide all become 95 + 8 = 103.
        for (const TextComponent* label : labels)
            labelWidth = std::max(labelWidth, label->preferredWidth);
        for (TextComponent* label : labels)
            label->preferredWidth = labelWidth + kLabelGap;
    }
}

// The dialog keeps a reference, so the font must outlive it. The parameter has another name than
// the member so that it does not hide it.
FontEditor::FontEditor(GameFont& edited) : font(edited) { applyEditorClassSettings(*this, "FontEditor"); }

void FontEditor::buildPanels()
{
    // Built once only, as in FontsEditor; later changes go through the content panel's refill,
    // which leaves the frame alone.
    if (root != nullptr)
        return;
    content = new FontStackPanel(font);
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), FONT_EDITOR_STRING, true, content, false);
    addEditorExitButton(*buttons);
}

// Closing this editor saves nothing by itself: its changes stay in the font and reach the file
// when the list closes. make_shared passes the reference on, so no copy of the font is edited.
void openFontEditor(GameFont& font)
{
    pushDialog(std::make_shared<FontEditor>(font));
}

// The number of items follows the size of the name array. A null name still takes an item, with
// empty text, so the ids stay in step with the array.
std::shared_ptr<platform::Menu> buildTypefaceMenu()
{
    return buildColumnMenu(static_cast<int>(std::size(fontFaceNames)), kFaceColumn,
                           [](int i) { return fontFaceNames[i].get(); });
}

std::string showTypefaceMenu(const std::string& current)
{
    // The temporary menu lives until the end of this statement, thus until the tracking call has
    // returned.
    const int command = trackEditorMenu(*buildTypefaceMenu(), platform::popupCenterAlign);
    // Ids run from 1, so id 1 is name 0 and id 78 is name 77. A dismissed menu gives 0 and fails
    // the first test; the second keeps the index inside the array.
    if (command < 1 || command > static_cast<int>(std::size(fontFaceNames)))
        return current;
    // An item without a name can be chosen as well; it leaves the typeface unchanged.
    const char* name = fontFaceNames[command - 1].get();
    return name != nullptr ? name : current;
}
