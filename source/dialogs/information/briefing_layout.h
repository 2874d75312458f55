// The layout of one section of the situation briefing: a boxed column with its subtitle and one
// text per line, a line at its setting's usual value in the quieter font.
#pragma once

#include <string>

class BaseStackPanel;
class TextComponent;

// The longest line a section shows; a longer one (a long translation, a long force name) is cut.
inline constexpr int kBriefingLineChars = 131;

// The section's column, appended to the content panel, with its subtitle.
BaseStackPanel* addBriefingSection(BaseStackPanel& content, const std::string& title);
// A further subtitle inside a section.
void addBriefingSubtitle(BaseStackPanel& section, const std::string& title);
// One line: "Text" in the dialog font, or "text" in the quiet font when `quiet`.
TextComponent* addBriefingLine(BaseStackPanel& section, const std::string& line, bool quiet = false);
