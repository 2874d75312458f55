// Natural-order comparison of names: runs of digits compare as numbers, everything else byte by
// byte, so "2nd Bn 9" orders before "2nd Bn 10". Every sortable list orders its names with it.
#pragma once

#include <string_view>

// Negative when `left` orders first, 0 when the two are equal in natural order, positive otherwise.
// Numbers that differ only in leading zeros are equal; a digit orders before a letter.
int alphanumCompare(std::string_view left, std::string_view right);
