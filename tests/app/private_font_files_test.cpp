// Tests of the private font holders: a font file is added once per holder and removed again when
// its holder is released.
#include "app/private_font_files.h"

#include <gtest/gtest.h>

namespace {

const std::string fontsFolder = std::string(ZARVONNE_SOURCE_DIR) + "/assets/fonts/";

TEST(PrivateFonts, HoldersAreReleasedTogetherAtExit)
{
    auto resource = makeFontResource(fontsFolder + "DejaVuSans-Bold.ttf");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->path(), fontsFolder + "DejaVuSans-Bold.ttf");
    EXPECT_GE(resource->fontId(), 0);
    privateFontResources().push_back(std::move(resource));
    releasePrivateFonts();
    EXPECT_TRUE(privateFontResources().empty());
    // The file can be added again after its holder removed it.
    EXPECT_NE(makeFontResource(fontsFolder + "DejaVuSans-Bold.ttf"), nullptr);
}

TEST(PrivateFonts, FilesThatAreNoFontsGiveNoHolder)
{
    EXPECT_EQ(makeFontResource(fontsFolder + "missing.ttf"), nullptr);
    EXPECT_EQ(makeFontResource(fontsFolder + "DejaVuSans-LICENSE.txt"), nullptr);
}

}  // namespace
