// The shell's start-up switches, and the host's log lines into the text log.
#include "app/shell_settings.h"

#include "app/log_streams.h"
#include "model/shell_settings.h"

ShellOptions shellOptions;

void writeTextLogLine(std::string_view category, std::string_view line)
{
    std::ofstream& log = textLogStream();
    if (loggingEnabled && log.is_open())
        log << category << line << '\n' << std::flush;
}
