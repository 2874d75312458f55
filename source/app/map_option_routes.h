// The display option, sound, view mode and objective track commands: each calls its setter with
// the value of its menu item.
#pragma once

bool isMapOptionCommand(int id);
bool isPbemGuardedMapOptionCommand(int id);
// Runs the command; false when `id` is none of these.
bool runMapOptionCommand(int id);
