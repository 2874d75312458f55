// The files made whole by one function each: cursors, sounds, the scenario picture.
#include "art_files.h"

// Joins the lists of separately made files into one and runs the review writers over what was
// written; the list order is fixed by the calls here.
std::vector<ArtFile> artFiles()
{
    std::vector<ArtFile> files = cursorFiles();
    // `more` is a copy of a const list element, which lets its files be moved out.
    for (auto more : {soundFiles(), scenarioPictureFiles(), desktopIconFiles()})
        for (ArtFile& f : more)
            files.push_back(std::move(f));
    return files;
}

void writeExtraReviews(const std::string& pictureFolder, const std::string& soundFolder, const std::string& reviewFolder)
{
    writeCursorReview(pictureFolder, reviewFolder);
    writePlateReview(pictureFolder, reviewFolder);
    writeButtonReview(pictureFolder, reviewFolder);
    writeFontReview(pictureFolder, reviewFolder);
    if (!soundFolder.empty())
        writeSoundReview(soundFolder, reviewFolder);
}
