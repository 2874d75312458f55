// The side text files: events (.evt), unit colours (.col), computer-player settings (.ai) and
// orders of battle (.oob), each one part of a scenario in the elements of the game exchange file.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writers (path UTF-8). Each replaces an old file only when the new one is complete; a file that
// cannot be written is reported to the user (and logged) and the result is false.
// EVENTS with every defined event, under an XML declaration.
bool writeEventFile(std::string_view path);
// GAME with ICONCOLOR: one COLOR per colour set, IDs 0..109.
bool writeUnitColorFile(std::string_view path);
// GAME with the computer player's OOB: per force its thresholds and the objective tracks of every
// formation that holds a unit with equipment.
bool writeAiFile(std::string_view path);
// GAME with OOB; forces 0 writes force 1 alone, 1 force 2 alone, 2 both.
bool writeOobFile(std::string_view path, int forces);

// The elements the unit colour and computer-player files add to the exchange elements.
void writeIconColorElement(pugi::xml_node parent);
void writeAiOobElement(pugi::xml_node parent);

// Readers (path UTF-8). Each reads and checks the whole file before the game changes; a file
// that cannot be parsed, has another top element or holds a value the game cannot take is
// reported to the user, and the game is left exactly as it was. True when the file was taken.
//
// The event table becomes the default events plus the events the file holds.
bool readEventFile(std::string_view path);
// The order of battle merges over the one in memory, as a game exchange file's would.
bool readOobFile(std::string_view path);
// Colour sets whose COLOR the file holds take its values; the others stay.
bool readUnitColorDocument(std::string_view path);
// Thresholds of each FORCE present, and the objective tracks of each FORMATION present.
bool readAiDocument(std::string_view path);

// Plugs the colour and computer-player readers into the loading of a scenario's equipment files.
void installSideTextFileReaders();
