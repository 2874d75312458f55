// Tests of the fatal error box without a display.
#include "platform/error_box.h"

#include "platform_fixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using ErrorBoxTest = PlatformTest;

// Checks that in a run without a display the fatal error box writes its title, a colon and the
// message to standard error.
TEST_F(ErrorBoxTest, WithoutDisplayTheTextGoesToStandardError)
{
    // Stops the test early if a display is present, before the box is called.
    ASSERT_TRUE(isHeadless());
    ::testing::internal::CaptureStderr();
    showFatalErrorBox("Zarvonne IV", "The area inside your window borders should be at least 632");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Zarvonne IV: The area inside your window borders should be at least 632"), std::string::npos);
}

}  // namespace
}  // namespace platform::testing
