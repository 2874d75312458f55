// The one table of free faces standing in for missing Windows faces.
#include "fonts/face_substitutes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "platform/fonts.h"

namespace {

// Finds an installed font face for a requested name and weight. chooseFace tries the name as
// given, then the family left once splitFaceStyle has taken off the style words, then a substitute
// from kSubstitutes, whose bundled files are registered on first need. If none is installed, the
// request comes back unchanged.
constexpr std::string_view kCaladea[] = {"Caladea-Regular.ttf", "Caladea-Bold.ttf", "Caladea-Italic.ttf",
                                         "Caladea-BoldItalic.ttf"};
constexpr std::string_view kLiberationSans[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
constexpr std::string_view kLiberationSerif[] = {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"};
constexpr std::string_view kDejaVuCondensed[] = {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"};
constexpr std::string_view kDejaVuSans[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr std::string_view kDejaVuMono[] = {"DejaVuSansMono.ttf"};

constexpr FaceSubstitute kSubstitutes[] = {
    {"Cambria", "Caladea", kCaladea},
    {"Arial", "Liberation Sans", kLiberationSans},
    {"Times New Roman", "Liberation Serif", kLiberationSerif},
    {"Segoe Condensed", "DejaVu Sans Condensed", kDejaVuCondensed},
    {"Segoe UI", "DejaVu Sans", kDejaVuSans},
    {"Verdana", "DejaVu Sans", kDejaVuSans},
    {"Consolas", "DejaVu Sans Mono", kDejaVuMono},
};

bool sameFace(std::string_view a, std::string_view b)
{
    // Sizes are compared first so that std::equal cannot read past b. The casts matter because
    // tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Registers the files of a substitute once per process.
void registerFiles(const FaceSubstitute& substitute)
{
    // The views point at string literals, which last as long as the program. A name is entered
    // before its file is looked up, so a file that is not found is not tried again.
    static std::set<std::string_view> registered;
    for (std::string_view file : substitute.files) {
        if (!registered.insert(file).second)
            continue;
        const std::string path = platform::bundledFontFile(file);
        if (!path.empty())
            platform::addPrivateFont(path);
    }
}

}  // namespace

std::span<const FaceSubstitute> faceSubstitutes() { return kSubstitutes; }

FaceChoice splitFaceStyle(std::string_view face, int weight)
{
    FaceChoice choice{std::string(face), weight, false};
    // Style words at the end of the name, in any order.
    for (bool found = true; found;) {
        found = false;
        for (std::string_view word : {std::string_view(" Bold"), std::string_view(" Italic")}) {
            const std::string_view name = choice.family;
            // The strict comparison keeps a name that is nothing but a style word from becoming
            // empty.
            if (name.size() > word.size() && sameFace(name.substr(name.size() - word.size()), word)) {
                choice.family.resize(name.size() - word.size());
                // "Arial Bold Italic" at 400 loses " Italic" in the first pass and " Bold" in the
                // second, giving Arial, 700, italic. A weight already above 700 is kept.
                if (word == " Bold")
                    choice.weight = std::max(weight, 700);
                else
                    choice.italic = true;
                found = true;
            }
        }
    }
    return choice;
}

FaceChoice chooseFace(std::string_view face, int weight)
{
    // The full name goes first, so an installed face whose own name ends in a style word is not
    // split.
    if (platform::fontFaceInstalled(face))
        return FaceChoice{std::string(face), weight, false};
    FaceChoice choice = splitFaceStyle(face, weight);
    if (platform::fontFaceInstalled(choice.family))
        return choice;
    for (const FaceSubstitute& substitute : kSubstitutes) {
        if (!sameFace(choice.family, substitute.face))
            continue;
        // Registration must come before the check below, since it can be what makes the family
        // available.
        registerFiles(substitute);
        if (platform::fontFaceInstalled(substitute.freeFamily)) {
            choice.family = std::string(substitute.freeFamily);
            return choice;
        }
    }
    return FaceChoice{std::string(face), weight, false};
}
