// The debug option ("marrowby") as start-up needs it before the options are read in full.
#pragma once

#include <string>

// Section "Options" of "Zarvo 4.ini" in the document folder. The option is on when "marrowby"
// is a word of the command line (argv[1] on, case-sensitive, outside a quoted path); otherwise on when the file
// holds the key with any value but "N"; off when the key is missing or empty, or the file cannot
// be read.
bool readDebugOption(const std::string& documentFolder, int argc, const char* const* argv);
