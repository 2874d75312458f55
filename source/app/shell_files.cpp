// Small file and folder services of the shell.
#include "app/shell_files.h"

#include "files/program_folders.h"

std::string savesFolder()
{
    return userDataFolderPath() + "Saves/";
}

std::string graphicsOverrideFolder()
{
    return userGraphicsOverridePath();
}

std::string installGraphicsFolder()
{
    return installGraphicsFolderPath();
}

std::string scenariosFolder()
{
    return installScenariosFolder();
}

void syncUserFolders()
{
    copyFolderTree(installFontsFolder(), userFontsFolder());
    copyFolderTree(installSoundFolder(), userSoundFolder());
}
