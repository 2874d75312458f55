// Writing the generated pictures: PNG with alpha or 24-bit BMP (pure white transparent), always
// to a temporary name first and then renamed, and the manifest of everything written.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <vector>

#include "graphics/sheet_layouts.h"

// The bytes of a picture in the layout's format; a paletted BMP has a colour table when the
// picture has 256 colours or fewer.
QByteArray encodePicture(const QImage& image, ArtFormat format, bool paletted = false);
// A quick PNG of an opaque picture (24-bit, light compression), for the review sheets, which are
// large and looked at once.
QByteArray encodeQuickPng(const QImage& image);
// Writes `bytes` to `path` through "<path>.partial" and a rename; no partial file is left on
// failure. Stops the build (ArtError) when it cannot write.
void writeFileAtomically(const std::string& path, const QByteArray& bytes);

struct ManifestRow {
    std::string path;  // relative to the output folder
    std::string family;
    std::string format;
    ArtSize picture;
    ArtSize cell;
    int columns;
    int rows;
    std::string sha256;
    std::string baseName;  // not in the manifest: for the review sheets
    int viewMode = 0;
};
std::string manifestText(std::vector<ManifestRow> rows);
std::string sha256Hex(const QByteArray& bytes);
