// The shell's start-up switches, and the host's log lines into the text log.
#include "app/shell_settings.h"

#include "app/log_streams.h"
#include "app/text_log.h"
#include "model/shell_settings.h"


void writeTextLogLine(std::string_view category, std::string_view line)
{
    // A prefix of a category that is never kept (or belongs to the crash log) goes where that
    // category goes; any other prefix is written as given.
    for (int number = 2; number <= 38; ++number)
        if (category == logCategoryPrefix(number) && logCategoryRoute(number) != LogRoute::Current) {
            LogStream().write(number, line);
            return;
        }
    std::ofstream& log = textLogStream();
    if (loggingEnabled && log.is_open())
        log << category << line << '\n' << std::flush;
}
