// The font list editor and the editor of one configured font.
#include "dialogs/options/fonts_editor.h"

#include "dialogs/options/player_option_dialogs.h"
#include "fonts/fonts_ini.h"
#include "model/stand_in_calls.h"

void openFontsEditor()
{
    noteStandInCall("FontsEditor");
    saveFontsIni();
}
