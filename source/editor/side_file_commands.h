// The commands behind the side files: each asks for a file name in the platform's dialog and
// calls the writer or reader of that file.
#pragma once

#include "platform/window_types.h"

// Dumps of the side text files. False when cancelled or not written.
bool dumpEventFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool dumpUnitColorFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool dumpAiFile(platform::WindowHandle owner = platform::WindowHandle::none);
// forces: 0 force 1 alone, 1 force 2 alone, 2 both.
bool dumpOobFile(int forces, platform::WindowHandle owner = platform::WindowHandle::none);

// Reads of the event and order-of-battle text files. The order-of-battle command redraws the
// screen whether or not a file was read.
bool readEventFileCommand(platform::WindowHandle owner = platform::WindowHandle::none);
bool readOobFileCommand(platform::WindowHandle owner = platform::WindowHandle::none);

// The editor's side files. Save: the selected unit, both orders of battle, the map. Open: the unit
// into loadedUnitRecord, the orders of battle, the map; the screen is redrawn after a read.
bool saveUnitFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool openUnitFile(platform::WindowHandle owner = platform::WindowHandle::none);
// Open Unit in the force editor: the read unit goes through the unit clipboard into the table
// before the selected unit (an undo snapshot first). False when nothing was inserted.
bool insertUnitFromFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool saveOobFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool openOobFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool saveMapFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool openMapFile(platform::WindowHandle owner = platform::WindowHandle::none);
