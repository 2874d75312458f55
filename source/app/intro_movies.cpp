// The intro movies. No movie decoder is built into this version, so a movie the player put in
// the installation folder is reported in the log and skipped; nothing is drawn and no input is
// taken from the queue.
#include "app/intro_movies.h"

#include "files/program_folders.h"
#include "model/game_host.h"

#include <filesystem>
#include <system_error>

void playIntroMovie(const std::string& name)
{
    const std::string path = installFolderPath() + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec))
        return;
    gameHost().logLine("Start    :", std::string("Intro movie \"").append(name).append(
                                         "\" skipped: this version cannot play movies"));
}
