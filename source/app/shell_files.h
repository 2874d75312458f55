// Small file and folder services of the shell: the folders under the document and installation
// folders, the copy of the installed fonts and sounds, debug saves, the scenario file choice, the
// error box, the window title and the scenario validity text.
#pragma once

#include <string>
#include <string_view>

// Each ends in "/".
std::string savesFolder();             // the document folder's "Saves"
std::string graphicsOverrideFolder();  // the document folder's "Graphics Override"
std::string installGraphicsFolder();   // the installation's "Graphics"
std::string scenariosFolder();         // the installation's "Scenarios"

// Copies the installed "My Fonts" and sound files the document folder lacks; never overwrites.
void syncUserFolders();
