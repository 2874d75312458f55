// The folder browser's remembered folder.
#include "dialogs/folder_browser.h"

std::string& folderBrowserFolder()
{
    static std::string folder;
    return folder;
}
