// Which of the four turn report lists to show: the shell owns the lists, this is the choice.
#pragma once

#include <functional>

// With k the current list index (0 or 1), the first non-empty list among k + 2, 3 - k, 1 - k
// and k, else k + 2. Any other k (a damaged saved state) is taken as 0 and logged, so the
// answer is always a list 0..3.
int reportListToShow(int current, const std::function<bool(int list)>& listIsEmpty);
