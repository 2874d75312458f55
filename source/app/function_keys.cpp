// The main window's function keys.
#include "app/function_keys.h"

#include "app/dialog_prompts.h"
#include "equipment/naval_classes.h"
#include "equipment/units_database_xml.h"
#include "base/file_names.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "text/language_switch.h"

#include <cstring>

TranslationExport exportTranslationFiles()
{
    TranslationExport result;
    result.textsWritten = writeNewGameTextXml();
    // The title comes from the scenario file: it may name a file only in its safe form.
    const char* name = scenarioFile.header.name;
    const std::string title(name, strnlen(name, sizeof scenarioFile.header.name));
    const std::string base = documentFolder() + "/" + safeFileName(title);
    result.equipmentPath = base + ".eqp";
    result.navalPath = base + ".nqp";
    std::string error;
    const bool equipment = exportUnitsDatabaseXml(result.equipmentPath, error);
    if (!equipment)
        result.error = error;
    const bool naval = exportNavalXml(result.navalPath, error);
    if (!naval && result.error.empty())
        result.error = error;
    result.equipmentWritten = equipment && naval;
    return result;
}

void handleFunctionKey(platform::WindowHandle window, int virtualKey)
{
    if (virtualKey != platform::VK_F11)
        return;
    const TranslationExport result = exportTranslationFiles();
    if (result.textsWritten && result.equipmentWritten) {
        askButtons(window, EQUIPMENT_SAVED_TITLE, EQUIPMENT_SAVED_PROMPT, {"OK"});
        return;
    }
    // A file that could not be written is said so rather than passed over, each on its line.
    std::string text;
    if (!result.textsWritten)
        text = "NewGameText.xml could not be written in " + documentFolder() + ".";
    if (!result.equipmentWritten)
        text += (text.empty() ? "" : "|") + result.error;
    askButtons(window, EQUIPMENT_SAVED_TITLE, text, {CONTINUE_STRING});
}
