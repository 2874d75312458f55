// The output streams of the program's log files, closed until the log code opens them.
#pragma once

#include <fstream>

// Each is made on first use and closed at exit if still open, so the log code can reach it from
// anywhere, also while other globals are still being set up.
std::ofstream& textLogStream();   // the text log "zrvnlog.txt"
std::ofstream& debugLogStream();  // lines written while the text log is off
std::ofstream& crashLogStream();  // "crashLog.txt"
