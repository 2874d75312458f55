// The display and sound option setters: one pattern (nothing when unchanged; store, menu marks,
// the redraw that depends on the option) and a table of which option each sets and what it redraws.
#include "app/display_setters.h"

#include "app/options_ini.h"
#include "app/preferences.h"
#include "app/shell_settings.h"
#include "app/sound_services.h"
#include "graphics/bitmap_sets.h"
#include "app/backdrop.h"
#include "mapview/menu_checks.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_gestures.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"

#include <cstdint>

namespace {

// What follows a change of an option.
enum class After {
    nothing,
    busyMap,                 // busy: the whole map
    busyMapAndMicroview,     // busy: the whole map, then the mini-map
    busyFrame,               // busy: the frame of the contrast, the backdrop, the screen
    unitHexes,               // the hexes with units
    sideToMoveHexes,         // the hexes whose top unit belongs to the side to move
};

void busyRedraw(After after)
{
    BusyCursorScope busy;
    gameHost().showBusyNotice();
    switch (after) {
    case After::busyFrame:
        loadFrame();
        redrawBackdrop(false);
        presentScreen(true, false);
        break;
    case After::busyMapAndMicroview:
        redrawMap(kRedrawAll);
        if (screenLayout.screenLayoutReady != 0)
            redrawMicroviews();
        break;
    default:
        redrawMap(kRedrawAll);
        break;
    }
}

void redrawAfter(After after)
{
    switch (after) {
    case After::nothing: break;
    case After::unitHexes: redrawMap(kRedrawUnitHexes); break;
    case After::sideToMoveHexes: redrawMap(kRedrawSideToMoveUnitHexes); break;
    default: busyRedraw(after); break;
    }
}

// The setter pattern. True when the value changed.
bool setOption(std::int32_t& option, int value, After after)
{
    if (option == value)
        return false;
    option = value;
    updateMenuChecks(true);
    redrawAfter(after);
    return true;
}

// Game option 12 is stored inverted (0: Advanced Rules on) and mirrored for the rules.
void storeSimpleRules(bool on)
{
    gameOptions.option[kOptionAdvancedRulesOff] = on ? 1 : 0;
    advancedRulesOff = on ? 1 : 0;
}

}  // namespace

void setWeatherDisplay(int value) { setOption(mapOptions.weather, value, After::busyMapAndMicroview); }
void setPlaceNameDisplay(int value) { setOption(mapOptions.placeNames, value, After::busyMap); }
void setGridDisplay(int value) { setOption(mapOptions.grid, value, After::busyMap); }
void setSpareDisplayOption(int value) { setOption(mapOptions.spareDisplayOption, value, After::busyMap); }
void setSupplyDisplay(int value) { setOption(mapOptions.supply, value, After::busyMap); }
void setFormationHighlight(int value) { setOption(mapOptions.formationHighlight, value, After::sideToMoveHexes); }
void set3dBases(int value) { setOption(mapOptions.bases3d, value, After::unitHexes); }
void setSoundEffects(int value) { setOption(shellPreferences.soundEffectsMode, value, After::nothing); }

void setMovementPaths(int value)
{
    // Its commands test the value first; the store and the marks run in every case.
    mapOptions.movementPaths = value;
    updateMenuChecks(true);
}

void setTextContrast(int value) { setOption(pictureOptions.textContrast, value, After::busyFrame); }

void setBackgroundSound(int value)
{
    if (!setOption(shellPreferences.backgroundSoundMode, value, After::nothing))
        return;
    if (value == 4)
        stopMusic();
    else
        playMusic("", mainWindow);
}

void setNoIntro(bool on)
{
    if (shellOptions.noIntro != on) {
        shellOptions.noIntro = on;
        updateMenuChecks(true);
    }
    writeOptionString("nointro", on ? "Y" : "N");
}

void setSimpleRules(bool on)
{
    if (playMode == 'y') {
        gameHost().showNotice("PBEM Game", "Rules can not|be changed in|PBEM games!", "Continue");
        return;
    }
    if (advancedRulesAreOff() == on)
        return;
    storeSimpleRules(on);
    updateMenuChecks(true);
    busyRedraw(After::busyMapAndMicroview);
}
