// Secrets blanked out of log texts in every form they travel in.
#include "pbem/online_log_text.h"

#include <gtest/gtest.h>

namespace {

// Compares whole texts, so a redaction that also eats a neighbouring field fails. The cases feed
// redactSecrets query strings, a header, JSON, JSON nested in JSON and percent-encoded JSON; a
// value that never closes is blanked to the end, and the word password without a value stays.
// withoutControlChars is checked apart, with and without line breaks kept.
TEST(OnlineLogText, Passwords_BlankedInEveryForm_RestUnchanged)
{
    struct Case {
        std::string text;
        std::string redacted;
    };
    const Case cases[] = {
        {"login=anna&password=p%26w&email=a", "login=anna&password=***&email=a"},
        {"auth.php?&login=a&password=secret", "auth.php?&login=a&password=***"},
        {"X-Challenge-Password: s3cret", "X-Challenge-Password: ***"},
        {"{\"PlayerPassword\":\"pw\",\"Units\":3}", "{\"PlayerPassword\":\"***\",\"Units\":3}"},
        {"{\"ChallengePassword\" : \"a\\\"b\", \"x\":1}", "{\"ChallengePassword\" : \"***\", \"x\":1}"},
        {"{\"password\":1234}", "{\"password\":***}"},
        {"\"MiscData\":\"{\\\"PlayerPassword\\\":\\\"pw\\\",\\\"Units\\\":3}\"",
         "\"MiscData\":\"{\\\"PlayerPassword\\\":\\\"***\\\",\\\"Units\\\":3}\""},
        {"%7B%22PlayerPassword%22%3A%22p%5C%22w%22%2C%22Units%22%3A3%7D",
         "%7B%22PlayerPassword%22%3A%22***%22%2C%22Units%22%3A3%7D"},
        {"%22playerpassword%22%3a%22pw%22%7d", "%22playerpassword%22%3a%22***%22%7d"},
        {"Wrong password or login.", "Wrong password or login."},
        {"password", "password"},
        {"{\"PlayerPassword\":\"never closed", "{\"PlayerPassword\":\"***"},
        {"{\"PlayerPassword\":\"\"}", "{\"PlayerPassword\":\"***\"}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redactSecrets(c.text), c.redacted) << c.text;
}

TEST(OnlineLogText, ControlCharacters_Removed)
{
    // The length 14 is needed because the literal holds a zero byte, which would otherwise end it
    // after the a.
    EXPECT_EQ(withoutControlChars(std::string("a\0b\x1b[2Jc\x7f\r\n\t\xC3\xA9", 14)), "ab[2Jc\xC3\xA9");
    // With true, line breaks and tabs stay while the byte 0x01 still goes.
    EXPECT_EQ(withoutControlChars("a\r\n\tb\x01", true), "a\r\n\tb");
}

}  // namespace
