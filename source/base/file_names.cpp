// File-name operations: extensions, path limits, and names taken from outside input.
#include "base/file_names.h"

#include "base/utf16_conversion.h"

#include <algorithm>
#include <cctype>

namespace {

// Cuts, checks and repairs file names as byte strings. The check and the repair share this test
// and one length limit, so a name repaired by safeFileName passes isSafeFileName. Bytes from 0x80
// up are let through here, which keeps non-ASCII characters; whether they form valid UTF-8 is
// tested separately.
bool isForbiddenInName(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

}  // namespace

std::string stripFileExtension(std::string_view name)
{
    // "kursk.sce" becomes "kursk" and ".sce" becomes empty, but "map.jpeg" stays whole because its
    // fourth-last byte is "j".
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        name.remove_suffix(4);
    }
    return std::string(name);
}

std::string scenarioPathFrom(std::string_view path)
{
    // Both separators: paths typed by players and old option files may use either.
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos)
        return {};
    const std::string_view file = path.substr(slash + 1);
    constexpr std::string_view kAutoSave = "auto.sce";
    // The sizes must match first, since std::equal reads as many characters from kAutoSave as the
    // file name has.
    const bool autoSave = file.size() == kAutoSave.size() &&
                          std::equal(file.begin(), file.end(), kAutoSave.begin(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == b;
                          });
    if (autoSave)
        return std::string(file);
    const std::string_view folder = path.substr(0, slash);
    // "Saves/Kursk/a.sce" and "Kursk/a.sce" both give "Kursk"; "/a.sce" gives an empty string.
    const std::size_t before = folder.find_last_of("/\\");
    return std::string(before == std::string_view::npos ? folder : folder.substr(before + 1));
}

bool isSupportedPathLength(std::string_view path)
{
    return path.size() <= kMaxPathLength;
}

bool isSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileNameLength) {
        return false;
    }
    for (const char c : name) {
        if (isForbiddenInName(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return isValidUtf8(name);
}

std::string safeFileName(std::string_view name)
{
    // Invalid UTF-8 goes through the converters, which turn it into U+FFFD, then into "_".
    std::string text = isValidUtf8(name) ? std::string(name) : utf16ToUtf8(utf8ToUtf16(name));
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (text.compare(i, 3, "\xEF\xBF\xBD") == 0) {
            out += '_';
            // With the loop's own step this passes all three bytes of U+FFFD, so it yields a
            // single "_".
            i += 2;
        } else {
            out += isForbiddenInName(c) ? '_' : static_cast<char>(c);
        }
    }
    if (out.size() > kMaxFileNameLength) {
        std::size_t cut = kMaxFileNameLength;
        // out[cut] is the first byte to be dropped. If it is a continuation byte, its character
        // began earlier and must go whole: with a two-byte character at 254 and 255, the cut moves
        // from 255 to 254.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) {
            --cut;  // never split a character
        }
        out.resize(cut);
    }
    if (out.empty() || out == "." || out == "..") {
        return "_";
    }
    return out;
}

std::string shortPathOf(const std::filesystem::path& path)
{
    std::error_code error;
    // A bare file name has no parent path, so the current folder is tested instead. With the error
    // argument a failed query counts as a missing folder and does not throw.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error)) {
        return {};
    }
    return path.string();
}

std::string titleWithoutVersion(std::string_view title)
{
    const std::size_t cut = title.find(" v.");
    if (cut != std::string_view::npos && cut > 0) {
        title = title.substr(0, cut);
    }
    return std::string(title);
}
