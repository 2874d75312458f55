// Free faces for missing Windows faces: the style words of configured names, every face of the
// table drawn with its free family from the program's own files, unknown faces left alone.
#include "fonts/face_substitutes.h"

#include <gtest/gtest.h>

#include "fonts/game_font.h"
#include "platform/fonts.h"
#include "platform/platform_app.h"

// The split takes trailing style words off the name and turns them into the weight and the italic
// flag.
TEST(FaceSubstitutes, StyleWords_SplitOffTheFamily)
{
    struct Case {
        const char* face;
        int weight;
        FaceChoice want;
    };
    // Bold raises the weight to 700 without lowering a heavier one: 400 becomes 700, while 900
    // stays 900. A name that is nothing but a style word is kept as the family, so "Bold" stays at
    // 400.
    const Case cases[] = {
        {"Cambria Bold Italic", 400, {"Cambria", 700, true}},
        {"Cambria Italic", 700, {"Cambria", 700, true}},
        {"Segoe Condensed Bold", 400, {"Segoe Condensed", 700, false}},
        {"Segoe Condensed Bold", 900, {"Segoe Condensed", 900, false}},
        {"Arial", 400, {"Arial", 400, false}},
        {"Bold", 400, {"Bold", 400, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitFaceStyle(c.face, c.weight), c.want) << c.face;
}

TEST(FaceSubstitutes, EveryMissingWindowsFace_DrawnWithItsFreeFamily)
{
    platform::ensureToolkit();
    for (const FaceSubstitute& s : faceSubstitutes()) {
        // Checked ahead of the skip below, so the bundled files are proved present even on a
        // machine that has the real face.
        for (std::string_view file : s.files)
            EXPECT_FALSE(platform::bundledFontFile(file).empty()) << file;
        if (platform::fontFaceInstalled(s.face))
            continue;  // the machine has the real face
        // The added style word makes the lookup work on the split name: the table holds the bare
        // face, and the italic flag must survive the change of family.
        const FaceChoice choice = chooseFace(std::string(s.face) + " Italic", 400);
        EXPECT_EQ(choice.family, s.freeFamily) << s.face;
        EXPECT_TRUE(choice.italic) << s.face;
        const platform::Font font = platform::Font::create({choice.family, -16, choice.weight, choice.italic});
        EXPECT_FALSE(font.usesFallbackFace()) << s.face;
        EXPECT_EQ(font.actualFace(), s.freeFamily) << s.face;
    }
    for (const char* licence : {"Caladea-LICENSE.txt", "Liberation-LICENSE.txt", "DejaVuSans-LICENSE.txt"})
        EXPECT_FALSE(platform::bundledFontFile(licence).empty()) << licence;
}

TEST(FaceSubstitutes, AFaceOutsideTheTable_StaysAsAskedFor)
{
    platform::ensureToolkit();
    // Without a table match the style word stays in the family name and the weight stays 400.
    EXPECT_EQ(chooseFace("No Such Face Bold", 400), (FaceChoice{"No Such Face Bold", 400, false}));
}
