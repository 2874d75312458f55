// The header's short copy of a force name: cut to 16 bytes at a whole character, terminated,
// the other force's copy untouched.
#include "files/header_force_names.h"

#include "files/scenario_file.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Zeroing the field first and copying at most its size less one keeps the last byte zero, so even
// a name too long for it stays terminated.
void nameForce(int force, const std::string& name)
{
    std::memset(forceNames[force].name, 0, sizeof forceNames[force].name);
    std::strncpy(forceNames[force].name, name.c_str(), sizeof forceNames[force].name - 1);
}

TEST(HeaderForceNames, CopiesTheNameCutToSixteenBytesAtAWholeCharacter)
{
    struct Case {
        int force;
        std::string name;
        std::string copy;
    };
    // In the third name é fills bytes 15 and 16 and just fits. One letter more before it moves it
    // to 16 and 17, so the whole character goes and 15 bytes remain.
    const Case cases[] = {
        {0, "Red Army", "Red Army"},
        {1, "Army of the Northern Coast", "Army of the Nort"},
        {0, "Armee du Nord \xC3\xA9t\xC3\xA9", "Armee du Nord \xC3\xA9"},
        {0, "Armee du Norde \xC3\xA9t\xC3\xA9", "Armee du Norde "},  // é would be bytes 16 and 17
        {1, "", ""},
    };
    for (const Case& c : cases) {
        // The filler leaves no zero byte in either field. A copy of 16 bytes that lacked its
        // terminator would therefore show an 'x' or 'y' as the 17th character read below.
        std::memset(scenarioFile.header.forceName1, 'x', sizeof scenarioFile.header.forceName1);
        std::memset(scenarioFile.header.forceName2, 'y', sizeof scenarioFile.header.forceName2);
        nameForce(c.force, c.name);
        copyForceNameToHeader(c.force);
        const char* field = c.force == 0 ? scenarioFile.header.forceName1 : scenarioFile.header.forceName2;
        const char* other = c.force == 0 ? scenarioFile.header.forceName2 : scenarioFile.header.forceName1;
        EXPECT_EQ(boundedText(field, 17), c.copy) << c.name;
        EXPECT_EQ(other[0], c.force == 0 ? 'y' : 'x') << "the other force's copy stays";
    }
}

TEST(HeaderForceNames, OtherForceNumbersChangeNothing)
{
    std::memset(scenarioFile.header.forceName1, 'x', sizeof scenarioFile.header.forceName1);
    std::memset(scenarioFile.header.forceName2, 'y', sizeof scenarioFile.header.forceName2);
    copyForceNameToHeader(2);
    copyForceNameToHeader(-1);
    // Index 16 is where the terminator of a full 16-byte copy goes, so a stray write for force 2
    // or -1 would be likely to show here.
    EXPECT_EQ(scenarioFile.header.forceName1[16], 'x');
    EXPECT_EQ(scenarioFile.header.forceName2[16], 'y');
}

}  // namespace
