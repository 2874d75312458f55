// Texts on their way to the request log and the standard streams: secrets blanked out and control
// characters taken out, so that neither a password nor a service's stray bytes reach a log line.
#pragma once

#include <string>
#include <string_view>

// The value of every key whose name ends in "password" (any case) replaced by "***": in a query or
// form ("password=x&"), a header ("X-Challenge-Password: x"), JSON ("\"PlayerPassword\":\"x\""),
// JSON inside a JSON string ("\\\"PlayerPassword\\\":\\\"x\\\"") and percent-encoded JSON
// ("%22PlayerPassword%22%3A%22x%22"). The rest of the text keeps its bytes and layout.
std::string redactSecrets(std::string_view text);

// The text without bytes below 32 and without 127; line breaks and tabs stay when asked for.
std::string withoutControlChars(std::string_view text, bool keepLineBreaks = false);
