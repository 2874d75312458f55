/*
 * Defines the one shared set of switches, starting at the header's defaults.
 */
#include "options/shell_options.h"

ShellOptions shellOptions;
