// Files the generator makes that are not picture sheets of the layout table: the cursors (in the
// picture folder) and the sounds (in the sound folder). Each is made whole by one function of its
// name, so the files, like the sheets, do not depend on the order the threads take them in.
#pragma once

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

#include "graphics/sheet_layouts.h"

struct ArtFile {
    std::string path;    // relative to its folder: "Cursors/NORTHCURSOR.cur", "click.ogg"
    std::string name;    // what --only matches besides the path and family: "NORTHCURSOR", "click"
    std::string family;  // "cursors", "sounds"
    std::string format;  // "cur", "ogg"
    bool sound = false;  // written to the sound folder
    ArtSize size{};      // a picture's size; 0 x 0 for a sound
    double cost = 0;     // a rough share of the run time, to start the slow ones first
    std::function<QByteArray()> make;
};

// Every such file, in a fixed order.
std::vector<ArtFile> artFiles();
std::vector<ArtFile> cursorFiles();
std::vector<ArtFile> soundFiles();

// Review pages of these families: the cursors enlarged with their hot spots, the sounds'
// waveforms. Each reads only what was written.
void writeCursorReview(const std::string& pictureFolder, const std::string& reviewFolder);
void writeSoundReview(const std::string& soundFolder, const std::string& reviewFolder);
