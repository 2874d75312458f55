// The files made whole by one function each: cursors, then sounds.
#include "art_files.h"

std::vector<ArtFile> artFiles()
{
    std::vector<ArtFile> files = cursorFiles();
    for (ArtFile& f : soundFiles())
        files.push_back(std::move(f));
    return files;
}
