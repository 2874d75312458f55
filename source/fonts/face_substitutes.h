// Free faces for the Windows faces the configured fonts name and Linux lacks: Caladea for
// Cambria, Liberation Sans and Serif for Arial and Times New Roman, DejaVu Sans Condensed for
// Segoe Condensed, DejaVu Sans for Segoe UI and Verdana, DejaVu Sans Mono for Consolas. The
// files come with the program (assets/fonts) and are registered on first use.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct FaceSubstitute {
    std::string_view face;        // as the fonts file names it
    std::string_view freeFamily;  // the family of the free files
    std::span<const std::string_view> files;
};
std::span<const FaceSubstitute> faceSubstitutes();

// A face asked for, split into the family and the style words some configured names carry
// ("Cambria Bold Italic": "Cambria", bold, italic).
struct FaceChoice {
    std::string family;
    int weight = 400;
    bool italic = false;
    bool operator==(const FaceChoice&) const = default;
};
FaceChoice splitFaceStyle(std::string_view face, int weight);
// The face to draw with: the face itself where it is installed; else its family with the named
// style; else the free family of the table (its files registered first); else the face as it
// was asked for, which the font layer draws with its fallback face.
FaceChoice chooseFace(std::string_view face, int weight);
