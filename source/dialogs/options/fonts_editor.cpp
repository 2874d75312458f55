// The font list editor.
#include "dialogs/options/fonts_editor.h"

#include "base/game_host.h"
#include "base/text_conversion.h"
#include "dialogs/options/player_option_dialogs.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/stand_in_calls.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"

#include <cstring>
#include <iterator>

namespace {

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
static_assert(std::size(kEntries) == kFontCount);

constexpr std::size_t kDisplayNameBytes = sizeof(GameFont{}.displayName) - 1;

}  // namespace

std::span<const FontListEntry> fontListEntries() { return kEntries; }

void FontsStackPanel::buildRows(BaseStackPanel& panel)
{
    BaseStackPanel* column = addEditorSection(panel, "VStackPanel", FONTS_EDITOR_LAUNCH_STRING);
    BaseStackPanel* rows[kFontListRows];
    for (BaseStackPanel*& row : rows)
        row = addEditorRow(*column, "VStackPanel", 0);
    int k = 0;
    for (const FontListEntry& entry : kEntries) {
        const std::string name = *entry.displayName;
        GameFont* font = entry.font;
        // The font editor heads itself with the name, in the current language.
        const std::string cut = cutUtf8(name, kDisplayNameBytes);
        std::memset(font->displayName, 0, sizeof font->displayName);
        std::memcpy(font->displayName, cut.data(), cut.size());
        addEditorButton(*rows[k % kFontListRows], name, true, *entry.status, *entry.help,
                        [font](int) { openFontEditor(*font); });
        ++k;
    }
}

FontsEditor::FontsEditor() { applyEditorClassSettings(*this, "FontsEditor"); }

void FontsEditor::buildPanels()
{
    if (root != nullptr)
        return;
    content = new FontsStackPanel();
    BaseStackPanel* buttons =
        buildEditorFrame(root, dialogName(dialogId()).data(), FONTS_EDITOR_STRING, true, content, false);
    addEditorExitButton(*buttons);
}

void openFontsEditor()
{
    showDialog(std::make_shared<FontsEditor>());
    // The old file stays whole when the new one cannot be written; the player is told.
    if (!saveFontsIni()) {
        const std::string text = "The fonts file could not be written:|" + fontsIniPath();
        gameHost().logLine("General  :", "Fonts: " + text);
        showAlert(FONTS_EDITOR_STRING, text, CONTINUE_STRING);
    }
}

void openFontEditor(GameFont& font)
{
    // Incomplete: the editor of one font's settings is not built yet; the list opens nothing.
    (void)font;
    noteStandInCall("FontEditor");
}
