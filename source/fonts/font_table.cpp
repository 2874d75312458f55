// Walks over the whole font table: look-up by section, cache clearing and release.
#include "fonts/font_table.h"

const FontEntry* findFontEntry(std::string_view sectionName)
{
    for (const FontEntry& e : FontTable)
        if (sectionName == e.sectionName)
            return &e;
    return nullptr;
}

void clearFontTextCaches()
{
    for (const FontEntry& e : FontTable)
        e.gameFont->clearTextCache();
}

void releaseFonts()
{
    for (const FontEntry& e : FontTable)
        e.gameFont->releaseGdiFonts();
}
