// One section of the situation briefing.
#include "dialogs/information/briefing_layout.h"

#include "base/text_conversion.h"
#include "fonts/font_table.h"
#include "ui/base_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

namespace {

// Builds a briefing section as a child column of the caller's content panel; the subtitle and text
// lines then go into that column, and their text is cut to kBriefingLineChars before its component
// is made.
std::string bounded(const std::string& line)
{
    return cutUtf8(line, kBriefingLineChars);
}

}  // namespace

BaseStackPanel* addBriefingSection(BaseStackPanel& content, const std::string& title)
{
    // The content panel holds the column as a child; the returned pointer is what callers pass on
    // to add lines and further subtitles.
    auto* section = content.addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 2, nullptr));
    section->marginX = 0;
    section->marginY = 0;
    addBriefingSubtitle(*section, title);
    return section;
}

void addBriefingSubtitle(BaseStackPanel& section, const std::string& title)
{
    auto* subtitle = section.addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", bounded(title)));
    subtitle->updateTextSize(-1, 1, -1, -1);
}

TextComponent* addBriefingLine(BaseStackPanel& section, const std::string& line, bool quiet)
{
    // A setting left at its usual value is drawn quieter, so the changed ones stand out.
    auto* text = section.addChildPanel(quiet ? new TextComponent(0, EquipmentDialogMediumFont, "text", bounded(line))
                                             : new TextComponent(0, DialogMediumFont, "Text", bounded(line)));
    // The second argument is the alignment, the same as for the subtitle, so both line up.
    text->updateTextSize(-1, 1, -1, -1);
    return text;
}
