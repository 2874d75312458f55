// The command that turns the numbered map pictures of the current force into two map movies.
#pragma once

#include <string>

// The Saves folder's base names of the whole-map ('m') and the mini-map ('u') pictures.
std::string mapMovieBaseName(char kind);
// Makes both movies; a movie that fails or is cut short is reported in one alert.
void createMapMoviesCommand();
