// The folder the folder browser dialog shows; empty until the user first browses.
#pragma once

#include <string>

std::string& folderBrowserFolder();
