// The pictures on the button faces. One number names one picture in every size and state of the
// button sheets; component tables name a picture by its key here and never by a bare number.
#pragma once

#include <span>
#include <string_view>

struct ButtonPicture {
    int number;
    std::string_view key;
    // Drawn dimmed and struck through: the "hidden" or "off" half of a pair.
    bool off = false;
    // Drawn raised with a shadow: map symbols that float over the units rather than sit fixed.
    bool floating = false;
};

inline constexpr ButtonPicture kButtonPictures[] = {
    {0, "done"},
    {1, "left"},  // previous, minus, panel hidden
    {2, "right"},  // next, plus, panel shown
    {4, "undo"},
    {5, "drawPoint"},
    {6, "drawBlob"},
    {7, "drawLine"},
    {8, "drawFill"},
    {9, "erase"},
    {100, "up"},  // list up, earlier turn, expand
    {101, "down"},  // list down, later turn, condense
    {102, "switchSides"},
    {105, "veteran"},
    {107, "unitData"},
    {108, "copy"},  // also divide or recombine
    {109, "cut"},  // also clear the secondary type
    {200, "size0"}, {201, "size1"}, {202, "size2"}, {203, "size3"}, {204, "size4"}, {205, "size5"},
    {206, "size6"}, {207, "size7"}, {208, "size8"}, {209, "size9"}, {210, "size10"}, {211, "size11"},
    {212, "openFolder"},
    {310, "zoomYIn"},
    {311, "zoomYOut"},
    {312, "resolveAttacks"},  // the end-turn button while attacks wait
    {512, "endTurn"},
    {805, "formationInfo"},
    {809, "help"},
    {900, "nextUnit"},
    {901, "previousUnit"},
    {902, "nextFormation"},
    {903, "previousFormation"},
    {906, "gridOn"},
    {907, "gridOff", true},
    {1010, "cancel"},
    {1111, "unitInfo"},
    {1112, "paste"},
    {1203, "save"},
    {1205, "cancelSave"},
    {1208, "unitsVisible"},
    {1209, "unitsInvisible", true},
    {1302, "largerView"},
    {1303, "smallerView"},
    {1403, "cancelReport"},
    {1402, "backToReport"},
    {1404, "options"},
    {1405, "weatherOff", true},
    {1406, "weatherOn"},
    {1812, "legend"},
    {2009, "drawRiver"},
    {2010, "drawMajorRiver"},
    {2112, "noDocument", true},  // the document picture, off: a scenario without one
    {12, "classicLayout"},
    {112, "frameworkLayout"},
    {410, "formationOrderOfBattle"},
    {411, "unitOrderOfBattle"},
    {510, "combatResults"},
    {511, "plannedCombats"},
    {611, "buttonPanelHidden", true},
    {711, "buttonPanelShown"},
    {612, "airPanelHidden", true},
    {712, "airPanelShown"},
    {810, "infoLineHidden", true},
    {910, "infoLineShown"},
    {811, "unitViewHidden", true},
    {911, "unitViewShown"},
    {812, "miniMapHidden", true},
    {912, "miniMapShown"},
    {904, "placeNamesVisible"},
    {908, "placeNamesFloating", false, true},
    {909, "placeNamesInvisible", true},
    {905, "nextUnitInHex"},
    {1004, "showFlags"},
    {1005, "showBorders"},
    {1006, "flagsBordersOff", true},
    {1007, "supplySources"},
    {1008, "supplyTrace"},
    {1009, "supplyOff", true},
    {1100, "briefScenario"},
    {1101, "briefSituation"},
    {1102, "briefWeather"},
    {1103, "briefAir"},
    {1104, "briefNews"},
    {1105, "briefReinforcements"},
    {1106, "briefInventory"},
    {1107, "computerForce1"},
    {1108, "computerForce2"},
    {1109, "computerBoth"},
    {1200, "hotSeat"},
    {1201, "email"},
    {1110, "airOrderOfBattle"},
    {1206, "iconsMovement"},
    {1207, "iconsStrengths"},
    {1210, "theatreBriefing"},
    {1211, "theatreBriefingGreyed", true},
    {1212, "sortByNumber"},
    {1300, "basesOn"},
    {1301, "basesOff", true},
    {1304, "airfieldsFixed"},
    {1305, "airfieldsFloating", false, true},
    {1306, "objectivesFixed"},
    {1307, "objectivesFloating", false, true},
    {1407, "portsFixed"},
    {1408, "portsFloating", false, true},
    {1308, "revealHeadquarters"},
    {1312, "roundChart"},
    {1400, "attackerLosses"},
    {1401, "defenderLosses"},
    {1410, "recentReinforcements"},
    {1500, "sortByTrigger"},
    {1501, "sortByEffect"},
    {1502, "formationTracksShown"},
    {1506, "formationTracksHidden", true},
    {1503, "allTracksShown"},
    {1507, "allTracksHidden", true},
    {1504, "planningOn"},
    {1508, "planningOff", true},
    {1505, "computerMovesActive"},
    {1512, "computerMovesInactive", true},
    {1509, "computerMovesFormation"},
    {1510, "computerMovesFormationNext"},
    {1711, "battleMarkersSome"},
    {1712, "battleMarkersNone", true},
    {1811, "groupComposition"},
    {2011, "unitStack"},
    {2200, "listUp"},
    {2201, "listDown"},
    {2202, "copyUnit"},
    {2203, "deleteUnit"},
    {2204, "weaponsScreen"},
    {2205, "paletteBack"},
    {2206, "paletteForward"},
};

// The number of the picture with `key`; a key not in the table does not compile.
consteval int buttonPicture(std::string_view key)
{
    for (const ButtonPicture& p : kButtonPictures)
        if (p.key == key)
            return p.number;
    throw "no button picture of this key";
}

// Where a number's cell is in a sheet of `cellSize` pixels: column number / 100, row
// number % 100 + 1 (the top row stays empty). False for a number outside the 26 x 14 sheet.
inline constexpr int kButtonSheetColumns = 26;
inline constexpr int kButtonSheetRows = 14;
bool buttonPictureCell(int number, int& column, int& row);
// The counter buttons of the colour picker: a counter in each of the 110 colour schemes, the
// first 55 from picture 300 and the others from 1600, ten to a column, between the other
// pictures of those columns.
inline constexpr int kCounterColourButtonSchemes = 110;
constexpr int counterColourButtonPicture(int scheme)
{
    const int k = scheme % 55;
    return (scheme < 55 ? 300 : 1600) + k / 10 * 100 + k % 10;
}
// Null for a number without a picture.
const ButtonPicture* findButtonPicture(int number);
