// The text log "zrvnlog.txt": numbered categories with their fixed-width prefixes and streams,
// the opening and closing lines, and the per-turn situation report files.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// What a category does with the stream of its line.
enum class LogRoute { Current, Discard, Crash };

// The prefix of a category, with its blanks ("" for 0; "General  :" for 1 and above 38).
std::string_view logCategoryPrefix(int category);
LogRoute logCategoryRoute(int category);

// A writer for one entry: starts on the text log; a category may send it to the discard stream
// (its lines are lost) or the crash log. Every line end flushes.
class LogStream {
public:
    LogStream();
    // With logging off: the discard stream, nothing written. Else the prefix, on the category's
    // stream.
    LogStream& selectCategory(int category);
    // The category, the text when not empty, a line end.
    LogStream& write(int category, std::string_view text);
    // The text when not empty, a line end, no prefix.
    LogStream& line(std::string_view text);

private:
    std::ostream* out_;
};

// One line of a category; the writer can take further lines.
LogStream logCategoryLine(int category, std::string_view text);

// Keeps the command line (for the log's and the crash log's headers) and, with logging on, opens
// the log afresh with its opening lines.
void openLog(const std::string& commandLine);
// With logging on: the closing lines, then the file is closed.
void closeLog();
// The command line openLog was given, cut to 260 bytes.
const std::string& programCommandLine();

// The scenario name cut at its first " v." after its first character, at most 131 bytes.
std::string stripVersionSuffix(std::string_view scenarioName);
// The situation report files of the current turn in the saves folder, while "sitrepLogs" is on:
// "<scenario> sitrepLog%03d.txt" (also to the computer player's log) and ".csv".
void sitrepLog(std::string_view text);
void sitrepCsvLog(std::string_view text);
// The file name of a turn's report file (turn counted from 1); the scenario name is made a plain
// file name first, so it never leaves the saves folder.
std::string sitrepFileName(std::string_view scenarioName, int turn, std::string_view extension);
// The turn engine's lines of the situation report (the overrun summaries): the same file.
void addSituationReportLine(const std::string& text);
