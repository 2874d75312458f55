/*
 * Defines the two shared option records, starting with their header defaults.
 */
#include "options/display_preferences.h"

MapOptions mapOptions;
ShellPreferences shellPreferences;
