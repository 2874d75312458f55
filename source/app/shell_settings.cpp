// Incomplete: the options ini, the text log's own format, the resolution change, the folder sync
// and the affinity arrive with their own work; until then only the command line's option words
// are read, and the log is a plain file of category lines.
#include "app/shell_settings.h"

#include "app/log_streams.h"
#include "files/program_folders.h"
#include "model/stand_in_calls.h"

#include <sstream>

ShellOptions shellOptions;

void loadOptionsIni(const std::string& commandLine)
{
    noteStandInCall("loadOptionsIni");
    std::istringstream words(commandLine);
    std::string word;
    while (words >> word) {
        if (word == "zrvnlog")
            shellOptions.logOn = true;
        else if (word == "nointro")
            shellOptions.noIntro = true;
        else if (word == "restart300")
            shellOptions.restart300 = true;
        else if (word == "marrowby")
            shellOptions.debugSwitch = true;
    }
}

void openLog()
{
    noteStandInCall("openLog");
    if (!shellOptions.logOn || textLogStream().is_open() || documentFolder().empty())
        return;
    textLogStream().open(userDataFilePath("zrvnlog.txt"), std::ios::out | std::ios::app);
}

void closeLog()
{
    noteStandInCall("closeLog");
    if (textLogStream().is_open())
        textLogStream().close();
}

void writeTextLogLine(std::string_view category, std::string_view line)
{
    std::ofstream& log = textLogStream();
    if (log.is_open())
        log << category << line << '\n' << std::flush;
}

void prepareResolutionChange() { noteStandInCall("prepareResolutionChange"); }
void applyResolution() { noteStandInCall("applyResolution"); }
void syncUserFolders() { noteStandInCall("syncUserFolders"); }
void applyProcessorAffinity() { noteStandInCall("applyProcessorAffinity"); }

const platform::WindowPlacement* storedWindowPlacement()
{
    noteStandInCall("storedWindowPlacement");
    return nullptr;
}
