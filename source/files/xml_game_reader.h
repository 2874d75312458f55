// Reading the game and map exchange files into the game: both kinds through one reader that
// merges what the file holds over the scenario in memory.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "files/xml_game_tables.h"

struct FormationRecord;

// Reads a game (.gam) or map (.mml) exchange file (path UTF-8) over the scenario in memory:
// what the file holds replaces what is there, everything else stays. The whole file is read and
// checked first; a file that cannot be parsed, lacks GAME, or holds a value the game cannot
// take is reported to the user and changes nothing. True when the file was taken.
bool readGameExchangeFile(std::string_view path);

// One read of a file into the reader's copy of the tables; `error` holds the first fault found.
struct ExchangeNames;
struct ExchangeRead {
    ExchangeTables& tables;
    std::string error;
    std::shared_ptr<const ExchangeNames> names;  // the name lookups, made at the first use

    bool fail(std::string text);
};

// Element readers. Each takes the element that holds its element; with lookUpChild false the
// given element is its own (the side files pass it so). False with read.error set when a value
// is out of range.
bool readHeaderElement(ExchangeRead& read, pugi::xml_node game);
bool readSecurityElement(ExchangeRead& read, pugi::xml_node game);
bool readCalendarElement(ExchangeRead& read, pugi::xml_node game);
bool readEnvironmentElement(ExchangeRead& read, pugi::xml_node game);
bool readWeatherZonesElement(ExchangeRead& read, pugi::xml_node game);
bool readForceVariablesElement(ExchangeRead& read, pugi::xml_node game);
bool readVariablesElement(ExchangeRead& read, pugi::xml_node game);
bool readMapElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild);
bool readOobElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild);
bool readFormationElement(ExchangeRead& read, pugi::xml_node forceElement, int force, int index);
// The OBJECTIVES tracks of a FORMATION element: a track present is reset to off-map entries and
// filled, a track absent is left. False with `error` set (when empty) on a location off the grid;
// `where` names the formation in that message.
bool readObjectiveTracks(pugi::xml_node formationElement, FormationRecord& formation, const std::string& where,
                         std::string& error);
bool readUnassignedElement(ExchangeRead& read, pugi::xml_node forceElement, int force);
// unitIndex 0..19,999: the unit of the force that the element's ID named.
bool readUnitElement(ExchangeRead& read, int unitIndex, pugi::xml_node unitElement);
bool readEventsElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild);
bool readSuppliesElement(ExchangeRead& read, pugi::xml_node game);
bool readReplacementsElement(ExchangeRead& read, pugi::xml_node game);

// Holds the copy's numbers to the ranges the game-file loader holds them to: out-of-range values
// of the clamping kinds are brought into range (and logged); one of a refusing kind fails the read
// with `error` naming it.
bool holdToStoredRanges(ExchangeRead& read);

// After a commit: regions, formation index, hex stacks and selection, as a read of an order of
// battle (forcesRead > 0) or a map leaves them; then the alerts of conflicting events.
void finishExchangeRead(const ExchangeTables& tables);
