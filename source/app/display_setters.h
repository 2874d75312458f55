// The menu's display and sound option setters: nothing happens when the value does not change;
// otherwise the option is stored, the menu marks follow and what depends on it is redrawn.
#pragma once

void setWeatherDisplay(int value);      // 0 invisible, 2 visible
void setPlaceNameDisplay(int value);    // 0 invisible, 1 visible, 2 floating
void setGridDisplay(int value);         // 0 invisible, 1 visible
void setSpareDisplayOption(int value);  // 0, 1, 2: kept, shown nowhere
void setSupplyDisplay(int value);       // 0 invisible, 1 sources, 2 visible
// Stores and marks the menu even when unchanged; redraws nothing.
void setMovementPaths(int value);       // 0 invisible, 1 visible, 2 floating
void setFormationHighlight(int value);  // 0 invisible, 1 visible
void set3dBases(int value);             // 1 no bases, 2 bases
void setTextContrast(int value);        // 0 standard, 1 highlight, 2 maximum
void setSoundEffects(int value);        // 3 on, 4 off
void setBackgroundSound(int value);     // 0 music, 1 battle sounds, 2 both, 4 none
// "nointro" is written to the options file in every case.
void setNoIntro(bool on);
// Refused with an alert in play by e-mail.
void setSimpleRules(bool on);
