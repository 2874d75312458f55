// Files the generator makes that are not picture sheets of the layout table: the cursors (in the
// picture folder), the sounds (in the sound folder) and the sample scenario's picture (beside it). Each is made whole by one function of its
// name, so the files, like the sheets, do not depend on the order the threads take them in.
#pragma once

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

#include "graphics/sheet_layouts.h"

// The folder a file goes to: the pictures', the sounds' (--sound), the scenarios' (--scenarios)
// or the desktop icon theme's (--icons).
enum class ArtRoot { pictures, sounds, scenarios, icons };

struct ArtFile {
    std::string path;    // relative to its folder: "Cursors/NORTHCURSOR.cur", "click.ogg"
    std::string name;    // what --only matches besides the path and family: "NORTHCURSOR", "click"
    std::string family;  // "cursors", "sounds"
    std::string format;  // "cur", "ogg"
    ArtRoot root = ArtRoot::pictures;
    ArtSize size{};      // a picture's size; 0 x 0 for a sound
    double cost = 0;     // a rough share of the run time, to start the slow ones first
    std::function<QByteArray()> make;
};

// Every such file, in a fixed order.
std::vector<ArtFile> artFiles();
std::vector<ArtFile> cursorFiles();
std::vector<ArtFile> soundFiles();
std::vector<ArtFile> scenarioPictureFiles();
// The program's icon in the icon theme's layout: "<n>x<n>/apps/zarvonne.png".
std::vector<ArtFile> desktopIconFiles();

// The built-in cursors' bytes as a C++ source defining builtInCursorBytes(); an unchanged file is
// not written again, so the program is not rebuilt for nothing.
void writeBuiltInCursorSource(const std::string& path);

// Review pages beside the contact sheets: the cursors enlarged with their hot spots, the frames
// and plates put together from their pieces, every button picture in its four states, sample
// lines in the bitmap fonts, the sounds' waveforms (when a sound folder is given). Each reads
// only what was written and leaves out what a partial run did not make.
void writeExtraReviews(const std::string& pictureFolder, const std::string& soundFolder, const std::string& reviewFolder);
void writeCursorReview(const std::string& pictureFolder, const std::string& reviewFolder);
void writePlateReview(const std::string& pictureFolder, const std::string& reviewFolder);
void writeButtonReview(const std::string& pictureFolder, const std::string& reviewFolder);
void writeFontReview(const std::string& pictureFolder, const std::string& reviewFolder);
void writeSoundReview(const std::string& soundFolder, const std::string& reviewFolder);
