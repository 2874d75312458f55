// The force editor's commands: the modify commands by scope and operation, the scenario's rule
// parameters and the current force's parameters, each asked for with a number prompt.
#pragma once

#include "editor/editor_commands.h"

bool isForceEditorCommand(int id);
bool isPbemGuardedForceEditorCommand(int id);
// Runs the command; false when `id` is none of these.
bool runForceEditorCommand(int id);

// A unit proficiency after the whole-force change: held within 1..100 for add and subtract, the
// number itself for set.
int changedProficiency(int proficiency, ModifyOperation operation, int amount);
