// The key with which the options file's stored online password is scrambled.
#pragma once

#include <string>
#include <string_view>

// No key is built into the program: a key compiled into every copy protects nothing. The key is
// empty until set (by whoever configures the online service), and with an empty key a password
// is kept unscrambled, so the online-service code must not store one in the options file while
// the key is empty; it keeps the password only for the session or in a proper credential store.
const std::string& passwordScrambleKey();
void setPasswordScrambleKey(std::string_view key);
// True while no key has been set.
bool passwordScrambleKeyIsEmpty();
