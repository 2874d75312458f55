// A map movie from the numbered map pictures the turns left behind.
#pragma once

#include <string>

struct MapMovieResult {
    int frames = 0;          // frames in the movie; 0: no movie file
    bool failed = false;     // the movie could not be written or was cut short by a bad picture
    std::string problem;     // what ended it early, for the log and the player
};

// Makes "<base>.avi" from "<base>000.jpg", "<base>001.jpg" … up to the first picture that is
// missing. The movie is written beside it under a temporary name and takes the old one's place
// only when it is complete; without a first picture the old movie is removed. A picture that is
// not a readable JPEG or has another size than the first ends the movie there.
MapMovieResult createMapMovie(const std::string& baseName);
