// Releasing the graphics, the fatal error box and the stop when graphics resources run out.
#include "graphics/graphics_release.h"

#include "files/data_file_lookup.h"
#include "files/game_saves.h"
#include "files/program_folders.h"
#include "fonts/font_table.h"
#include "graphics/display_services.h"
#include "graphics/screen_buffers.h"
#include "model/program_state.h"
#include "platform/crash_guard.h"
#include "platform/error_box.h"
#include "text/game_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

// Tears down the graphics and ends the program when drawing resources run out. The fatal path
// builds its message, tries to save the game, shows the box, then releases the graphics and passes
// the same message to the platform. The order matters, since the box text includes the outcome of
// the save.
bool releaseGraphics()
{
    // Kept until the end, so a false result does not cut the other releases short.
    const bool released = releaseScreenBitmaps();
    releaseScreenBuffers();
    releaseBitmapPalette();
    releaseFonts();
    disposeAllBitmaps();
    clearDataFileIndex();
    return released;
}

void showFatalErrorBox(const std::string& text)
{
    platform::showFatalErrorBox(TITLE_STRING, text);
}

std::string textOrDefault(std::string_view key, std::string_view english)
{
    const int slot = findTextSlot(key);
    // A slot whose text is empty counts as missing and falls through to the English.
    if (slot >= 0 && GameTextTable[slot][0] != '\0')
        return GameTextTable[slot];
    return std::string(english);
}

void failOutOfResources(int errorNumber, std::string_view detail)
{
    // Read first, because the library calls below may overwrite errno.
    const int systemError = errno;
    const std::string systemText = "failed with error " + std::to_string(systemError) + ": " + std::strerror(systemError);
    // The errno text serves only when detail is empty; either is cut to 500 characters. Error 7
    // with detail "no surface" ends in " 7 (no surface).".
    std::string message = textOrDefault("RESOURCE_ERROR_STRING",
                                        "There are not enough free system resources to continue the game.\r\n"
                                        "Your scenario will be saved if possible.\r\nError #") +
                          " " + std::to_string(errorNumber) + " (" +
                          std::string(detail.empty() ? std::string_view(systemText) : detail).substr(0, 500) + ").";
    // The save comes before the box so the box can say where it went; a save dialog could not be
    // trusted to run with the resources gone.
    if (programState != kStateEntryScreen && !documentFolder().empty()) {
        const char* extension = isGameInPlay() ? ".sal" : ".sce";
        const std::filesystem::path path =
            std::filesystem::path(userDataFolderPath()) / "Saves" / (std::string(kResourceErrorSaveName) + extension);
        // A failed save only leaves the path out of the message; the stop goes on.
        if (saveGameToPath(path))
            message += "\r\n" + path.string();
    }
    showFatalErrorBox(message);
    releaseGraphics();
    platform::fatal(0, message);
}
