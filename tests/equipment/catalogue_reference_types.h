// Row types of the catalogue reference tables that the catalogue tests compare against.
#pragma once

#include <cstdint>

// One row with every value, as the catalogue's reference tables give it; name and group key are
// empty for a zero row.
struct TellingRow {
    int row;
    const char* name;
    const char* groupKey;
    int EQUIP1;
    int EQUIP2;
    std::uint8_t flags[8];  // FLAG0..FLAG7
    int AT;
    int AP;
    int AA;
    int DF;
    int ARTY_RNG;
    int EARLY_RNG;
    int SAM_RNG;
    int NUKE;
    int VOL;
    int WEIGHT;
    int SHELL_W;
    int ARMOR;
};

// One row of a category's row list: its English name and its two text keys.
struct ListedRow {
    int row;
    const char* name;
    const char* nameKey;
    const char* groupKey;
};
