// The key with which the options file's stored online password is scrambled.
#pragma once

#include <string>
#include <string_view>

// The scramble only keeps the stored password from being read at a glance (and keeps its bytes
// clear of line ends); the options file holding it is written readable by its owner alone. The
// key is a setting with a nine-letter value of its own and is never empty: setting an empty key
// keeps the current one.
const std::string& passwordScrambleKey();
void setPasswordScrambleKey(std::string_view key);
