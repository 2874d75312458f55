// Writing the game and map exchange files: the whole scenario, or the map alone, as XML
// elements and attributes by name.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "model/unit_record.h"

struct FormationRecord;

// Writes the whole scenario (header, settings, map, both orders of battle, events, supply points
// and replacements) to `path` (UTF-8) with GAME as the top element. The old file is replaced only
// when the new one is complete. False after telling the user that the file could not be written;
// the game state is never changed.
bool writeGameExchangeFile(std::string_view path);
// The same for the MAP element alone, under a declaration node of version 1.0.
bool writeMapExchangeFile(std::string_view path);

// One writer per element kind: each adds its element to `parent`. The side files reuse them.
void writeHeaderElement(pugi::xml_node parent);
void writeSecurityElement(pugi::xml_node parent);
void writeCalendarElement(pugi::xml_node parent);
void writeEnvironmentElement(pugi::xml_node parent);
void writeWeatherZonesElement(pugi::xml_node parent);
void writeForceVariablesElement(pugi::xml_node parent);
void writeVariablesElement(pugi::xml_node parent);
void writeMapElement(pugi::xml_node parent);
// forces: 0 force 1 only, 1 force 2 only, 2 both.
void writeOobElement(pugi::xml_node parent, int forces);
void writeFormationElement(pugi::xml_node parent, int force, int index);
// The five OBJECTIVES tracks of a formation, as its FORMATION element holds them.
void writeObjectiveTracks(pugi::xml_node formationElement, const FormationRecord* formation);
void writeUnassignedElement(pugi::xml_node parent, int force);
void writeUnitElement(pugi::xml_node parent, const CUnitType* unit);
void writeEventsElement(pugi::xml_node parent);
void writeSuppliesElement(pugi::xml_node parent);
void writeReplacementsElement(pugi::xml_node parent);

// The file name a save dialog suggests for an exchange file: the scenario title (at most 131
// characters, cut before the first " v." that does not open it) and the extension (".gam", ".mml").
std::string suggestedExchangeFileName(std::string_view extension);

// The text as XML 1.0 can carry it: valid UTF-8 without the control characters XML forbids
// (they become "?", as does every byte of an invalid sequence).
std::string xmlSafeText(std::string_view text);
