// The crash log "crashLog.txt" in the document folder: a header (command line, version, memory),
// the loaded modules and the call stack, written by the crash guard's handler or for an
// impossible game state. Windows crash dumps do not exist on this platform; the log is the whole
// report.
#pragma once

#include <string>

namespace platform {
struct CrashInfo;
}

// Takes the texts the handler needs (the file's path, the command line, the version) while the
// program can still build them; the handler itself only copies bytes. Call again when the
// document folder or the command line change.
void prepareCrashLog(const std::string& commandLine);

// The crash guard's handler: runs inside the signal handler, so it uses open/write/read only.
// Each report empties the previous file: only the last report survives.
void writeCrashLog(const platform::CrashInfo& info);
// The same report with the calling thread's stack, for an impossible state found by the rules.
void showCallstack();

// The memory lines of the header, fields 7 wide: "There is  %7ld percent of memory in use." and
// "There are %7llu ... KB of ...". Written into `out` (at least 512 bytes); returns the length.
std::size_t formatMemoryLines(char* out, std::size_t size, unsigned long loadPercent,
                              const unsigned long long (&kb)[7]);
