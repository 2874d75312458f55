// The texts of the main window: its window class name and its caption.
#pragma once

#include "model/name_tables.h"

// Both read the program's title text ("Zarvonne"), so a language that renames the program also
// renames a main window created afterwards.
extern const TextRef mainWindowClassName;
extern const TextRef mainWindowTitle;
