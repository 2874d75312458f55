// The version text the about page, the start-up log, the log file and the crash log print.
#pragma once

#include <string>

// The first word of the text VERSION_STRING, a blank, and the program's version as four numbers
// "major,minor,patch,build".
std::string getVersionString();
// The version numbers alone, "major,minor,patch,build".
std::string programVersionNumbers();
