// Fuzz builds hook every comparison of the program to steer the fuzzer. A function marked
// WITHOUT_COVERAGE_HOOKS goes without: only for straight copies and scans whose comparisons
// depend on no input byte, or whose outcome the caller compares again in hooked code, where
// the hooks cost most of a read and tell the fuzzer nothing. The sanitizers still check them.
#pragma once

#if defined(__clang__)
#define WITHOUT_COVERAGE_HOOKS __attribute__((no_sanitize("coverage")))
#else
#define WITHOUT_COVERAGE_HOOKS
#endif
