// The names of the 3d equipment pictures: an equipment type names its figure by an index into
// this table; the file is the name, a tint letter and ".bmp" ("i00042o.bmp").
#pragma once

#include <array>
#include <string_view>

inline constexpr int kD3PictureCount = 387;
// The tints a force may choose for its figures, by tint number: grey, olive, tan, yellow.
inline constexpr std::string_view kD3TintLetters = "goty";
inline constexpr int kD3TintCount = 4;

namespace d3_picture_names_detail {

// "i%05d" of n, with a tint letter when one is given; every name in a fixed 8-byte slot.
constexpr std::array<char, 8> pictureName(int n, char tint)
{
    std::array<char, 8> name{'i'};
    for (int digit = 5, rest = n; digit >= 1; --digit, rest /= 10)
        name[digit] = static_cast<char>('0' + rest % 10);
    name[6] = tint;
    return name;
}

template <int Tints>
constexpr auto pictureNames()
{
    std::array<std::array<char, 8>, kD3PictureCount * Tints> names{};
    for (int n = 0; n < kD3PictureCount; ++n)
        for (int t = 0; t < Tints; ++t)
            names[n * Tints + t] = pictureName(n, Tints == 1 ? '\0' : kD3TintLetters[t]);
    return names;
}

inline constexpr auto kPlain = pictureNames<1>();
inline constexpr auto kTinted = pictureNames<kD3TintCount>();

constexpr auto plainPointers()
{
    std::array<const char*, kD3PictureCount> names{};
    for (int n = 0; n < kD3PictureCount; ++n)
        names[n] = kPlain[n].data();
    return names;
}

}  // namespace d3_picture_names_detail

// Index n → "i%05d" of n; "i00000" is the default picture.
inline constexpr std::array<const char*, kD3PictureCount> d3EquipmentPictureNames =
    d3_picture_names_detail::plainPointers();

// The file's base name of picture n in tint t (0 … 3): "i00042o".
constexpr std::string_view d3FigureFileBaseName(int n, int tint)
{
    return {d3_picture_names_detail::kTinted[n * kD3TintCount + tint].data(), 7};
}
