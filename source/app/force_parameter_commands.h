// The force editor's commands: the modify commands by scope and operation, the scenario's rule
// parameters and the current force's parameters, each asked for with a number prompt.
#pragma once

#include "editor/editor_commands.h"

bool isForceEditorCommand(int id);
bool isPbemGuardedForceEditorCommand(int id);
// Runs the command; false when `id` is none of these.
bool runForceEditorCommand(int id);

