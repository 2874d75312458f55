// The debug option ("marrowby") read at start-up.
#include "app/debug_option.h"

#include <string_view>

#include "options/ini_file.h"
#include "app/options_ini.h"

namespace {

constexpr std::string_view kDebugKey = "marrowby";

}  // namespace

bool readDebugOption(const std::string& documentFolder, int argc, const char* const* argv)
{
    // Starts after the program's own name. A match returns before the file is read, so an "N"
    // there cannot switch the option off again.
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && commandLineNamesOption(argv[i], kDebugKey))
            return true;
    const std::string value = CIniFile::getValue(kDebugKey, "Options", documentFolder + "/Zarvo 4.ini");
    return !value.empty() && value != "N";
}
