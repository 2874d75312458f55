// The list of private font files, constructed on first use.
#include "app/private_font_files.h"

std::vector<std::string>& privateFontFiles()
{
    static std::vector<std::string> files;
    return files;
}
