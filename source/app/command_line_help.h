// The two questions the program answers on its standard output without opening a window:
// "--help" (the command line it takes) and "--version".
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The answer to the arguments (without argv[0]) when the first one is "--help", "-h" or
// "--version": the text written to `out` and the exit code returned. Nothing otherwise, and the
// program starts as usual. `dataFolder` is where this copy of the program reads its data from.
std::optional<int> answerInformationRequest(const std::vector<std::string>& arguments, const std::string& dataFolder,
                                            std::ostream& out);
