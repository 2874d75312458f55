// Rebuilding the working equipment table from the built-in catalogue.
#pragma once

// Records 0..2099 of equipmentTable become the catalogue rows, the rest zero; the inline texts
// are filled from the text slots; record 2017 (a spare type) is copied over records 2018..5000;
// the derived words of records 0..4999 are computed and, with the reference exports on, the
// reference files written (writeEquipmentReferenceFiles). Logs "EQP Resetting Equipment File".
void resetEquipmentTable();

// For every record 0..5000 with a text slot set, NAME and COUNTRY become the slot texts of the
// current language (cut at a whole character to 35 bytes); then record 2017 is copied whole over
// each of the records 2018..5000.
void fillEquipmentTexts();
