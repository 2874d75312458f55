// The 3d picture names: an equipment type's picture index names its file.
#include "graphics/d3_picture_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(D3PictureNames, IndexNamesItsFileInEveryTint)
{
    struct Case {
        int index;
        int tint;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {0, 0, "i00000", "i00000g"},   // the default picture
        {181, 1, "i00181", "i00181o"}, // the command group
        {42, 2, "i00042", "i00042t"},
        {386, 3, "i00386", "i00386y"}, // the last
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(d3EquipmentPictureNames[size_t(c.index)], c.name);
        EXPECT_EQ(d3FigureFileBaseName(c.index, c.tint), c.file);
    }
    std::set<std::string> names(d3EquipmentPictureNames.begin(), d3EquipmentPictureNames.end());
    EXPECT_EQ(names.size(), size_t(kD3PictureCount));
    EXPECT_EQ(kD3TintLetters.size(), size_t(kD3TintCount));
}
