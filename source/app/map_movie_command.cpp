// Map movies from the window: the base names in the Saves folder and the report of a failure.
#include "app/map_movie_command.h"

#include "app/main_window_proc.h"
#include "app/shell_files.h"
#include "files/program_folders.h"
#include "engine/turn_sequence.h"
#include "files/map_movies.h"
#include "base/game_host.h"

namespace {

// The text table has no entries for these.
constexpr const char* kMovieFailedTitle = "MAP MOVIE";
constexpr const char* kMovieFailedText = "The map movie could not be completed:";

}  // namespace

std::string mapMovieBaseName(char kind) { return userSavesFolder() + mapPictureBaseName(kind); }

void createMapMoviesCommand()
{
    // Clicks are ignored while the movies are made.
    const bool cursorWasShown = cursorShown;
    cursorShown = false;
    std::string problems;
    for (char kind : {'m', 'u'}) {
        const MapMovieResult result = createMapMovie(mapMovieBaseName(kind));
        if (result.failed)
            problems.append("\n").append(result.problem);
    }
    cursorShown = cursorWasShown;
    if (!problems.empty())
        gameHost().showAlert(kMovieFailedTitle, std::string(kMovieFailedText).append(problems));
}
