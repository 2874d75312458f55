// The natural order of names in every sortable list: runs of digits compare as numbers, every
// other character byte by byte.
#pragma once

#include <string_view>

// Negative when `left` orders first, 0 when the two are equal in this order, positive otherwise.
// A digit orders before a letter; numbers that differ only in leading zeros are equal; runs of
// any length compare by value.
int alphanumCompare(std::string_view left, std::string_view right);
