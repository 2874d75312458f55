// Rows of guns and mortars, written down from the catalogue's reference tables independently of
// data/equipment, so that the tests compare two transcriptions.
#pragma once

#include "catalogue_reference_types.h"

#include <utility>

// Telling rows of guns and mortars with every value.
inline constexpr TellingRow kTellingRowsGunsMortars[] = {
    {43, "Guns & Mortars", "COMMON_USE", 0, 0, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 999, 0, 0, 1},
    {44, "MG (Early)", "STR_COMMON_1860S", 5, 180, {0, 2, 0, 0, 16, 0, 0, 0}, 1, 15, 0, 1, 0, 0, 0, 0, 999, 0, 0, 1},
    {46, "Heavy MG", "STR_COMMON_EQUIPMENT", 5, 180, {0, 2, 0, 0, 16, 1, 0, 0}, 2, 27, 2, 1, 0, 0, 0, 0, 999, 0, 0, 1},
    {48, "AT Rifle", "STR_COMMON_1910S", 0, 180, {0, 2, 0, 0, 144, 1, 0, 0}, 1, 0, 0, 1, 0, 0, 0, 0, 999, 0, 0, 1},
    {65, "88mm AT Gun", "STR_GERMANY_1944", 19, 161, {16, 0, 0, 0, 16, 2, 0, 0}, 19, 208, 0, 1, 0, 0, 0, 0, 999, 0, 9, 1},
    {69, "125mm AT Gun", "STR_SOVIET_UNION_1980_S", 21, 162, {16, 0, 0, 0, 16, 2, 0, 0}, 40, 231, 0, 1, 0, 0, 0, 0, 999, 0, 0, 1},
    {76, "65mm Gun (Early)", "STR_GERMANY_1860_S", 25, 169, {0, 34, 0, 0, 0, 0, 0, 0}, 0, 48, 0, 1, 2, 1, 0, 0, 999, 0, 0, 1},
    {98, "120mm Recoilless", "STR_COMMON_EQUIPMENT", 22, 370, {0, 2, 0, 0, 0, 1, 0, 0}, 38, 108, 0, 1, 0, 0, 0, 0, 999, 0, 25, 1},
    {150, "105mm Gun", "STR_COMMON_EQUIPMENT", 27, 167, {16, 32, 0, 0, 0, 1, 0, 0}, 0, 128, 0, 1, 12, 0, 0, 0, 999, 0, 15, 1},
    {183, "152mm LR Gun", "STR_SOVIET_UNION_1976", 28, 168, {16, 32, 0, 0, 8, 0, 0, 0}, 0, 220, 0, 1, 27, 0, 0, 50, 999, 0, 40, 1},
    {198, "8 inch Gun", "COMMON_USE", 30, 165, {16, 32, 0, 0, 8, 0, 0, 0}, 0, 93, 0, 1, 10, 0, 0, 2500, 999, 0, 100, 1},
    {222, "420mm Gun", "STR_AUSTRIA_HUNGARY_1914", 30, 165, {16, 32, 0, 0, 0, 0, 0, 0}, 0, 500, 0, 1, 7, 0, 0, 0, 999, 0, 1000, 1},
    {229, "60mm Mortar", "STR_COMMON_EQUIPMENT", 31, 156, {0, 2, 0, 0, 0, 1, 0, 0}, 0, 30, 0, 1, 0, 0, 0, 0, 999, 0, 0, 1},
    {255, "140mm Fixed Gun", "STR_JAPAN_1930_S", 20, 168, {128, 32, 0, 2, 0, 0, 0, 0}, 0, 152, 0, 10, 17, 0, 0, 0, 999, 0, 35, 1},
    {263, "400mm Fixed Gun", "STR_GERMANY_1940_S", 20, 168, {128, 32, 0, 32, 0, 0, 0, 0}, 0, 400, 0, 10, 42, 0, 0, 0, 999, 0, 900, 1},
};

// Every row of guns and mortars: English name, name key, group key.
inline constexpr ListedRow kListedRowsGunsMortars[] = {
    {43, "Guns & Mortars", "STR_GUNS_AND_MORTARS", "COMMON_USE"},
    {44, "MG (Early)", "STR_MG_EARLY", "STR_COMMON_1860S"},
    {45, "Medium MG", "STR_MEDIUM_MG", "STR_COMMON_EQUIPMENT"},
    {46, "Heavy MG", "STR_HEAVY_MG", "STR_COMMON_EQUIPMENT"},
    {47, "Auto Grenade Launcher", "STR_AUTO_GRENADE_LAUNCHER", "STR_COMMON_1980S"},
    {48, "AT Rifle", "STR_AT_RIFLE", "STR_COMMON_1910S"},
    {49, "Heavy AT Rifle", "STR_HEAVY_AT_RIFLE", "STR_COMMON_1930S"},
    {50, "25mm AT Gun", "STR_25MM_AT_GUN", "STR_FRANCE_1934"},
    {51, "28mm AT Gun", "STR_28MM_AT_GUN", "STR_GERMANY_1941"},
    {52, "37mm AT Gun", "STR_37MM_AT_GUN", "STR_COMMON_EQUIPMENT"},
    {53, "2 Pounder AT Gun", "STR_2_POUNDER_AT_GUN", "STR_UNITED_KINGDOM_1938"},
    {54, "45mm AT Gun", "STR_45MM_AT_GUN", "STR_SOVIET_UNION_1933"},
    {55, "47mm AT Gun", "STR_47MM_AT_GUN", "STR_COMMON_EQUIPMENT"},
    {56, "47mm AT(e) Gun", "STR_47MM_ATE_GUN", "STR_FRANCE_1930_S"},
    {57, "50mm AT Gun", "STR_50MM_AT_GUN", "STR_GERMANY_1941"},
    {58, "57mm / 6 Pounder AT Gun", "STR_57MM_AT_GUN", "STR_COMMON_EQUIPMENT"},
    {59, "75mm AT Gun", "STR_75MM_AT_GUN", "STR_COMMON_EQUIPMENT"},
    {60, "75mm AT Gun (PAK 97/38)", "STR_75MM_AT_GUN_CONVERTED", "STR_GERMANY_1942"},
    {61, "76mm AT Gun", "STR_76MM_AT_GUN", "STR_COMMON_EQUIPMENT"},
    {62, "17 Pounder AT Gun", "STR_17_POUNDER_AT_GUN", "STR_UNITED_KINGDOM_1943"},
    {63, "85mm AT Gun", "STR_85MM_AT_GUN", "STR_SOVIET_UNION_1944"},
    {64, "85mm (Improved) AT Gun", "STR_85MM_AT_GUN_IMPROVED", "STR_SOVIET_UNION_1969"},
    {65, "88mm AT Gun", "STR_88MM_AT_GUN", "STR_GERMANY_1944"},
    {66, "100mm AT Gun", "STR_100MM_AT_GUN", "STR_SOVIET_UNION_1945"},
    {67, "100mm (late) AT Gun", "STR_100MM_AT_GUN_LATE", "STR_SOVIET_UNION_1955"},
    {68, "100mm (Improved) AT Gun", "STR_100MM_AT_GUN_IMPROVED", "STR_SOVIET_UNION_1965"},
    {69, "125mm AT Gun", "STR_125MM_AT_GUN", "STR_SOVIET_UNION_1980_S"},
    {70, "37mm Automatic Gun", "STR_37MM_AUTOMATIC_GUN", "STR_COMMON_1890S"},
    {71, "37mm Light Gun", "STR_37MM_LIGHT_GUN", "STR_COMMON_1910S"},
    {72, "3 Pounder Light Gun", "STR_3_POUNDER_LIGHT_GUN", "STR_UNITED_KINGDOM_1914"},
    {73, "47mm Light Gun", "STR_47MM_LIGHT_GUN", "STR_FRANCE_1885"},
    {74, "57mm Light Gun", "STR_57MM_LIGHT_GUN", "STR_GERMANY_1918"},
    {75, "6 Pounder Light Gun", "STR_6_POUNDER_LIGHT_GUN", "STR_UNITED_KINGDOM_1885"},
    {76, "65mm Gun (Early)", "STR_65MM_GUN_EARLY", "STR_GERMANY_1860_S"},
    {77, "65mm Light Gun", "STR_65MM_LIGHT_GUN", "STR_COMMON_1910S"},
    {78, "70mm Light Gun", "STR_70MM_LIGHT_GUN", "STR_COMMON_1910S"},
    {79, "2.75 inch Light Gun", "STR_2_75_INCH_LIGHT_GUN", "STR_UNITED_KINGDOM_1912"},
    {80, "2.95 inch Light Gun", "STR_2_95_INCH_LIGHT_GUN", "STR_UNITED_KINGDOM_1901"},
    {81, "75mm Light Gun (Early)", "STR_75MM_LIGHT_GUN_EARLY", "STR_COMMON_1890S"},
    {82, "75mm Light Gun", "STR_75MM_LIGHT_GUN", "STR_COMMON_1900S"},
    {83, "76mm Light Gun (Early)", "STR_76MM_LIGHT_GUN_EARLY", "STR_COMMON_1890S"},
    {84, "76mm Light Gun", "STR_76MM_LIGHT_GUN", "STR_RUSSIA_1904"},
    {85, "3.7 inch Light Gun", "STR_3_7_INCH_LIGHT_GUN", "STR_UNITED_KINGDOM_1915"},
    {86, "150mm Light Gun", "STR_150MM_LIGHT_GUN", "STR_GERMANY_1927"},
    {87, "57mm Recoilless", "STR_57MM_RECOILLESS", "STR_UNITED_STATES_1945"},
    {88, "73mm Recoilless", "STR_73MM_RECOILLESS", "STR_SOVIET_UNION_1969"},
    {89, "75mm Recoilless", "STR_75MM_RECOILLESS", "STR_COMMON_EQUIPMENT"},
    {90, "80mm Recoilless", "STR_80MM_RECOILLESS", "STR_ITALY_1950_S"},
    {91, "82mm Recoilless", "STR_82MM_RECOILLESS", "STR_SOVIET_UNION_1950"},
    {92, "83mm Recoilless", "STR_83MM_RECOILLESS", "STR_BELGIUM_1950_S"},
    {93, "90mm Recoilless", "STR_90MM_RECOILLESS", "STR_SWEDEN_1950_S"},
    {94, "104mm Recoilless", "STR_104MM_RECOILLESS", "STR_COMMON_EQUIPMENT"},
    {95, "105mm Recoilless", "STR_105MM_RECOILLESS", "STR_COMMON_EQUIPMENT"},
    {96, "106mm Recoilless", "STR_106MM_RECOILLESS", "STR_UNITED_STATES_1950_S"},
    {97, "107mm Recoilless", "STR_107MM_RECOILLESS", "STR_SOVIET_UNION_1950_S"},
    {98, "120mm Recoilless", "STR_120MM_RECOILLESS", "STR_COMMON_EQUIPMENT"},
    {99, "2.5 inch Light RML Gun", "STR_2_5_INCH_LIGHT_RML_GUN", "STR_UNITED_KINGDOM_1870_S"},
    {100, "4 Pounder RML Gun", "STR_4_POUNDER_RML_GUN", "STR_FRANCE_1850_S"},
    {101, "8 Pounder RML Gun", "STR_8_POUNDER_RML_GUN", "STR_FRANCE_1860_S"},
    {102, "12 Pounder RML Gun", "STR_12_POUNDER_RML_GUN", "STR_FRANCE_1850_S"},
    {103, "24 Pounder RML Gun", "STR_24_POUNDER_RML_GUN", "STR_FRANCE_1860_S"},
    {104, "10 Pounder RML Gun", "STR_10_POUNDER_RML_GUN", "STR_COMMON_1860S"},
    {105, "20 Pounder RML Gun", "STR_20_POUNDER_RML_GUN", "STR_COMMON_1860S"},
    {106, "9 Pounder RML Gun", "STR_9_POUNDER_RML_GUN", "STR_UNITED_KINGDOM_1870_S"},
    {107, "16 Pounder RML Gun", "STR_16_POUNDER_RML_GUN", "STR_UNITED_KINGDOM_1870_S"},
    {108, "Light SBML Gun", "STR_LIGHT_SBML_GUN", "STR_COMMON_1800S"},
    {109, "Medium SBML Gun", "STR_MEDIUM_SBML_GUN", "STR_COMMON_1800S"},
    {110, "Heavy SBML Gun", "STR_HEAVY_SBML_GUN", "STR_COMMON_1800S"},
    {111, "Very Heavy SBML Gun", "STR_VERY_HEAVY_SBML_GUN", "STR_COMMON_1800S"},
    {112, "7 Pounder Gun (Early)", "STR_7_POUNDER_GUN_EARLY", "STR_FRANCE_1870_S"},
    {113, "10 Pounder Gun (Early)", "STR_10_POUND_GUN_EARLY", "STR_COMMON_1860S"},
    {114, "75mm Gun (Early)", "STR_75MM_GUN_EARLY", "STR_COMMON_1890S"},
    {115, "75mm Gun", "STR_75MM_GUN", "COMMON_USE"},
    {116, "75mm Howitzer", "STR_75MM_HOWITZER", "COMMON_USE"},
    {117, "75mm ER Gun", "STR_75MM_ER_GUN", "COMMON_USE"},
    {118, "12 Pounder Gun (Early)", "STR_12_POUND_GUN_EARLY", "STR_COMMON_1860S"},
    {119, "12 Pounder Gun", "STR_12_POUNDER_GUN", "STR_UNITED_KINGDOM_1900"},
    {120, "76mm Gun (Early)", "STR_76MM_GUN_EARLY", "STR_COMMON_1890S"},
    {121, "76mm Gun", "STR_76MM_GUN", "COMMON_USE"},
    {122, "76mm ER Gun", "STR_76MM_ER_GUN", "COMMON_USE"},
    {123, "76mm Howitzer", "STR_76MM_HOWITZER", "STR_SOVIET_UNION_1938"},
    {124, "3 inch Gun", "STR_3_INCH_GUN", "COMMON_USE"},
    {125, "3 inch ER Gun", "STR_3_INCH_ER_GUN", "COMMON_USE"},
    {126, "13 Pounder Gun", "STR_13_POUNDER_GUN", "STR_UNITED_KINGDOM_1904"},
    {127, "15 Pounder Gun (Early)", "STR_15_POUNDER_GUN_EARLY", "STR_UNITED_KINGDOM_1870_S"},
    {128, "15 Pounder Gun", "STR_15_POUNDER_GUN", "STR_UNITED_KINGDOM_1900"},
    {129, "76.5mm Gun", "STR_76_5MM_GUN", "STR_AUSTRIA_HUNGARY_1895"},
    {130, "77mm Gun (Early)", "STR_77MM_GUN_EARLY", "STR_GERMANY_1860_S"},
    {131, "77mm Gun", "STR_77MM_GUN", "COMMON_USE"},
    {132, "80mm Gun", "STR_80MM_GUN", "COMMON_USE"},
    {133, "80mm ER Gun", "STR_80MM_ER_GUN", "COMMON_USE"},
    {134, "18 Pounder Gun", "STR_18_POUNDER_GUN", "STR_UNITED_KINGDOM_1904"},
    {135, "18 Pounder ER Gun", "STR_18_POUNDER_ER_GUN", "STR_UNITED_KINGDOM_1918"},
    {136, "25 Pounder Gun", "STR_25_POUNDER_GUN", "STR_UNITED_KINGDOM_1938"},
    {137, "25 Pounder ER Gun", "STR_25_POUNDER_ER_GUN", "STR_UNITED_KINGDOM_1940"},
    {138, "87mm Gun", "STR_87MM_GUN", "STR_RUSSIA_1895"},
    {139, "90mm Gun (Early)", "STR_90MM_GUN_EARLY", "STR_GERMANY_1860_S"},
    {140, "90mm Gun", "STR_90MM_GUN", "COMMON_USE"},
    {141, "90mm ER Gun", "STR_90MM_ER_GUN", "STR_GERMANY_1888"},
    {142, "95mm Gun", "STR_95MM_GUN", "COMMON_USE"},
    {143, "95mm ER Gun", "STR_95MM_ER_GUN", "STR_UNITED_KINGDOM_1945"},
    {144, "100mm Howitzer", "STR_100MM_HOWITZER", "STR_ITALY_1920"},
    {145, "100mm Gun", "STR_100MM_GUN", "COMMON_USE"},
    {146, "100mm ER Gun", "STR_100MM_ER_GUN", "STR_GERMANY_1914"},
    {147, "104mm Gun", "STR_104MM_GUN", "STR_AUSTRIA_HUNGARY_1899"},
    {148, "104mm ER Gun", "STR_104MM_ER_GUN", "STR_AUSTRIA_HUNGARY_1914"},
    {149, "105mm Howitzer", "STR_105MM_HOWITZER", "STR_COMMON_EQUIPMENT"},
    {150, "105mm Gun", "STR_105MM_GUN", "STR_COMMON_EQUIPMENT"},
    {151, "105mm ER Gun", "STR_105MM_ER_GUN", "STR_COMMON_EQUIPMENT"},
    {152, "107mm Gun", "STR_107MM_GUN", "STR_RUSSIA_1908"},
    {153, "107mm ER Gun", "STR_107MM_ER_GUN", "STR_SOVIET_UNION_1938"},
    {154, "4.5 inch Howitzer", "STR_4_5_INCH_HOWITZER", "STR_UNITED_KINGDOM_1904"},
    {155, "4.5 inch Gun", "STR_4_5_INCH_GUN", "COMMON_USE"},
    {156, "4.7 inch Gun (Early)", "STR_4_7_INCH_GUN_EARLY", "STR_COMMON_1890S"},
    {157, "4.7 inch Gun", "STR_4_7_INCH_GUN", "COMMON_USE"},
    {158, "120mm Gun", "STR_120MM_GUN", "STR_FRANCE_1890"},
    {159, "120mm ER Gun", "STR_120MM_ER_GUN", "COMMON_USE"},
    {160, "122mm Howitzer", "STR_122MM_HOWITZER", "STR_RUSSIA_1904"},
    {161, "122mm Gun", "STR_122MM_GUN", "STR_SOVIET_UNION_1933"},
    {162, "122mm ER Gun", "STR_122MM_ER_GUN", "STR_SOVIET_UNION_1955"},
    {163, "127mm Gun", "STR_127MM_GUN", "STR_RUSSIA_1904"},
    {164, "128mm Gun", "STR_128MM_GUN", "STR_GERMANY_1944"},
    {165, "60 Pounder Gun", "STR_60_POUNDER_GUN", "STR_UNITED_KINGDOM_1904"},
    {166, "5 inch howitzer (Early)", "STR_5_INCH_HOWITZER_EARLY", "STR_UNITED_KINGDOM_1890_S"},
    {167, "5 inch Gun", "STR_5_INCH_GUN", "COMMON_USE"},
    {168, "5 inch ER Gun", "STR_5_INCH_ER_GUN", "STR_UNITED_STATES_1898"},
    {169, "130mm Gun", "STR_130MM_GUN", "STR_GERMANY_1914"},
    {170, "130mm ER Gun", "STR_130MM_ER_GUN", "STR_SOVIET_UNION_1954"},
    {171, "5.4 inch Gun", "STR_5_4_INCH_GUN", "STR_UNITED_KINGDOM_1895"},
    {172, "5.5 inch Gun", "STR_5_5_INCH_GUN", "STR_UNITED_KINGDOM_1941"},
    {173, "140mm Gun", "STR_140MM_GUN", "STR_FRANCE_1910"},
    {174, "145mm Gun", "STR_145MM_GUN", "STR_FRANCE_1916"},
    {175, "149mm Gun", "STR_149MM_GUN", "STR_ITALY_1900"},
    {176, "149mm ER Gun", "STR_149MM_ER_GUN", "STR_ITALY_1914"},
    {177, "150mm Howitzer", "STR_150MM_HOWITZER", "COMMON_USE"},
    {178, "150mm Gun", "STR_150MM_GUN", "COMMON_USE"},
    {179, "150mm ER Gun", "STR_150MM_ER_GUN", "COMMON_USE"},
    {180, "152mm Howitzer", "STR_152MM_HOWITZER", "COMMON_USE"},
    {181, "152mm Gun", "STR_152MM_GUN", "COMMON_USE"},
    {182, "152mm ER Gun", "STR_152MM_ER_GUN", "COMMON_USE"},
    {183, "152mm LR Gun", "STR_152MM_LR_GUN", "STR_SOVIET_UNION_1976"},
    {184, "6 inch Howitzer", "STR_6_INCH_HOWITZER", "COMMON_USE"},
    {185, "6 inch Gun", "STR_6_INCH_GUN", "COMMON_USE"},
    {186, "6 inch ER Gun", "STR_6_INCH_ER_GUN", "COMMON_USE"},
    {187, "155mm Howitzer", "STR_155MM_HOWITZER", "COMMON_USE"},
    {188, "155mm Gun", "STR_155MM_GUN", "COMMON_USE"},
    {189, "155mm ER Gun", "STR_155MM_ER_GUN", "COMMON_USE"},
    {190, "170mm Gun", "STR_170MM_GUN", "STR_GERMANY_1942"},
    {191, "7 inch Gun", "STR_7_INCH_GUN", "COMMON_USE"},
    {192, "180mm Gun", "STR_180MM_GUN", "COMMON_USE"},
    {193, "180mm ER Gun", "STR_180MM_ER_GUN", "STR_SOVIET_UNION_1955"},
    {194, "7.2 inch Howitzer", "STR_7_2_INCH_HOWITZER", "STR_UNITED_KINGDOM_1943"},
    {195, "194mm Gun", "STR_194MM_GUN", "STR_FRANCE_1915"},
    {196, "200mm Gun", "STR_200MM_GUN", "STR_RUSSIA_1915"},
    {197, "203mm Howitzer", "STR_203MM_HOWITZER", "STR_RUSSIA_1917"},
    {198, "8 inch Gun", "STR_8_INCH_GUN", "COMMON_USE"},
    {199, "8 inch ER Gun", "STR_8_INCH_ER_GUN", "COMMON_USE"},
    {200, "210mm Howitzer", "STR_210MM_HOWITZER", "COMMON_USE"},
    {201, "210mm Gun", "STR_210MM_GUN", "COMMON_USE"},
    {202, "210mm ER Gun", "STR_210MM_ER_GUN", "COMMON_USE"},
    {203, "220mm Gun", "STR_220MM_GUN", "STR_FRANCE_1916"},
    {204, "220mm ER Gun", "STR_220MM_ER_GUN", "STR_FRANCE_1916"},
    {205, "9 inch Gun", "STR_9_INCH_GUN", "COMMON_USE"},
    {206, "9.2 inch Gun", "STR_9_2_INCH_GUN", "COMMON_USE"},
    {207, "240mm Howitzer", "STR_240MM_HOWITZER", "COMMON_USE"},
    {208, "240mm Gun", "STR_240MM_GUN", "COMMON_USE"},
    {209, "10 inch Gun", "STR_10_INCH_GUN", "COMMON_USE"},
    {210, "260mm Howitzer", "STR_260MM_HOWITZER", "STR_ITALY_1916"},
    {211, "11 inch Gun", "STR_11_INCH_GUN", "COMMON_USE"},
    {212, "12 inch Gun", "STR_12_INCH_GUN", "COMMON_USE"},
    {213, "12 inch ER Gun", "STR_12_INCH_ER_GUN", "COMMON_USE"},
    {214, "305mm Howitzer", "STR_305MM_HOWITZER", "COMMON_USE"},
    {215, "305mm Gun", "STR_305MM_GUN", "COMMON_USE"},
    {216, "310mm Gun", "STR_310MM_GUN", "STR_ITALY_1910"},
    {217, "350mm Gun", "STR_350MM_GUN", "STR_AUSTRIA_HUNGARY_1914"},
    {218, "355mm Howitzer", "STR_355MM_HOWITZER", "STR_GERMANY_1939"},
    {219, "15 inch Howitzer", "STR_15_INCH_HOWITZER", "STR_UNITED_KINGDOM_1915"},
    {220, "380mm Gun", "STR_380MM_GUN", "STR_ITALY_1915"},
    {221, "381mm Gun", "STR_381MM_GUN", "STR_ITALY_1915"},
    {222, "420mm Gun", "STR_420MM_GUN", "STR_AUSTRIA_HUNGARY_1914"},
    {223, "420mm ER Gun", "STR_420MM_ER_GUN", "STR_ITALY_1916"},
    {224, "Siege Mortar", "STR_SIEGE_MORTAR", "STR_COMMON_1800S"},
    {225, "Heavy Siege Mortar", "STR_HEAVY_SIEGE_MORTAR", "STR_COMMON_1800S"},
    {226, "45mm Mortar", "STR_45MM_MORTAR", "STR_ITALY_1938"},
    {227, "50mm Mortar", "STR_50MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {228, "58mm Mortar", "STR_58MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {229, "60mm Mortar", "STR_60MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {230, "70mm Mortar", "STR_70MM_MORTAR", "STR_JAPAN_1938"},
    {231, "76mm Mortar", "STR_76MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {232, "3 inch Mortar", "STR_3_INCH_MORTAR", "STR_UNITED_KINGDOM_1915"},
    {233, "81mm Mortar", "STR_81MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {234, "82mm Mortar", "STR_82MM_MORTAR", "STR_SOVIET_UNION_1937"},
    {235, "82mm Vasilyek", "STR_82MM_VASILYEK", "STR_SOVIET_UNION_1973"},
    {236, "90mm Mortar", "STR_90MM_MORTAR", "COMMON_USE"},
    {237, "105mm Mortar", "STR_105MM_MORTAR", "STR_GERMANY_1935"},
    {238, "4 inch Trench Mortar", "STR_4_INCH_TRENCH_MORTAR", "STR_UNITED_KINGDOM_1916"},
    {239, "4.2 inch Mortar", "STR_4_2_INCH_MORTAR", "STR_UNITED_KINGDOM_1942"},
    {240, "107mm Mortar", "STR_107MM_MORTAR", "STR_SOVIET_UNION_1938"},
    {241, "120mm Mortar", "STR_120MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {242, "150mm Mortar", "STR_150MM_MORTAR", "STR_JAPAN_1937"},
    {243, "6 inch Trench Mortar", "STR_6_INCH_TRENCH_MORTAR", "COMMON_USE"},
    {244, "160mm Mortar", "STR_160MM_MORTAR", "STR_SOVIET_UNION_1944"},
    {245, "220mm Mortar", "STR_220MM_MORTAR", "STR_FRANCE_1880"},
    {246, "9 inch Mortar", "STR_9_INCH_MORTAR", "COMMON_USE"},
    {247, "9.2 inch Trench Mortar", "STR_9_2_INCH_TRENCH_MORTAR", "STR_UNITED_KINGDOM_1916"},
    {248, "240mm Trench Mortar", "STR_240MM_TRENCH_MORTAR", "STR_FRANCE_1916"},
    {249, "240mm Mortar", "STR_240MM_MORTAR", "STR_SOVIET_UNION_1952"},
    {250, "270mm Mortar", "STR_270MM_MORTAR", "STR_FRANCE_1885"},
    {251, "11 inch Mortar", "STR_11_INCH_MORTAR", "COMMON_USE"},
    {252, "280mm Mortar", "STR_280MM_MORTAR", "COMMON_USE"},
    {253, "370mm Mortar", "STR_370MM_MORTAR", "STR_FRANCE_1911"},
    {254, "420mm Mortar", "STR_420MM_MORTAR", "COMMON_USE"},
    {255, "140mm Fixed Gun", "STR_140MM_FIXED_GUN", "STR_JAPAN_1930_S"},
    {256, "150mm Fixed Gun", "STR_150MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {257, "170mm Fixed Gun", "STR_170MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {258, "200mm Fixed Gun", "STR_200MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {259, "240mm Fixed Gun", "STR_240MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {260, "280mm Fixed Gun", "STR_280MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {261, "300mm Fixed Gun", "STR_300MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {262, "380mm Fixed Gun", "STR_380MM_FIXED_GUN", "STR_GERMANY_1940_S"},
    {263, "400mm Fixed Gun", "STR_400MM_FIXED_GUN", "STR_GERMANY_1940_S"},
};

// Group keys of rows 43..263 (the header row included) and how many rows carry each.
inline constexpr std::pair<const char*, int> kGroupKeysGunsMortars[] = {
    {"STR_AUSTRIA_HUNGARY_1895", 1},  // "Austria Hungary - 1895"
    {"STR_AUSTRIA_HUNGARY_1899", 1},  // "Austria Hungary - 1899"
    {"STR_AUSTRIA_HUNGARY_1914", 3},  // "Austria Hungary - 1914"
    {"STR_BELGIUM_1950_S", 1},  // "Belgium - 1950's"
    {"COMMON_USE", 53},  // "Common equipment"
    {"STR_COMMON_EQUIPMENT", 20},  // "Common equipment"
    {"STR_COMMON_1800S", 6},  // "Common equipment - 1800's"
    {"STR_COMMON_1860S", 5},  // "Common equipment - 1860's"
    {"STR_COMMON_1890S", 6},  // "Common equipment - 1890's"
    {"STR_COMMON_1900S", 1},  // "Common equipment - 1900's"
    {"STR_COMMON_1910S", 4},  // "Common equipment - 1910's"
    {"STR_COMMON_1930S", 1},  // "Common equipment - 1930's"
    {"STR_COMMON_1980S", 1},  // "Common equipment - 1980's"
    {"STR_FRANCE_1850_S", 2},  // "France - 1850's"
    {"STR_FRANCE_1860_S", 2},  // "France - 1860's"
    {"STR_FRANCE_1870_S", 1},  // "France - 1870's"
    {"STR_FRANCE_1880", 1},  // "France - 1880"
    {"STR_FRANCE_1885", 2},  // "France - 1885"
    {"STR_FRANCE_1890", 1},  // "France - 1890"
    {"STR_FRANCE_1910", 1},  // "France - 1910"
    {"STR_FRANCE_1911", 1},  // "France - 1911"
    {"STR_FRANCE_1915", 1},  // "France - 1915"
    {"STR_FRANCE_1916", 4},  // "France - 1916"
    {"STR_FRANCE_1930_S", 1},  // "France - 1930's"
    {"STR_FRANCE_1934", 1},  // "France - 1934"
    {"STR_GERMANY_1860_S", 3},  // "Germany - 1860's"
    {"STR_GERMANY_1888", 1},  // "Germany - 1888"
    {"STR_GERMANY_1914", 2},  // "Germany - 1914"
    {"STR_GERMANY_1918", 1},  // "Germany - 1918"
    {"STR_GERMANY_1927", 1},  // "Germany - 1927"
    {"STR_GERMANY_1935", 1},  // "Germany - 1935"
    {"STR_GERMANY_1939", 1},  // "Germany - 1939"
    {"STR_GERMANY_1940_S", 8},  // "Germany - 1940's"
    {"STR_GERMANY_1941", 2},  // "Germany - 1941"
    {"STR_GERMANY_1942", 2},  // "Germany - 1942"
    {"STR_GERMANY_1944", 2},  // "Germany - 1944"
    {"STR_ITALY_1900", 1},  // "Italy - 1900"
    {"STR_ITALY_1910", 1},  // "Italy - 1910"
    {"STR_ITALY_1914", 1},  // "Italy - 1914"
    {"STR_ITALY_1915", 2},  // "Italy - 1915"
    {"STR_ITALY_1916", 2},  // "Italy - 1916"
    {"STR_ITALY_1920", 1},  // "Italy - 1920"
    {"STR_ITALY_1938", 1},  // "Italy - 1938"
    {"STR_ITALY_1950_S", 1},  // "Italy - 1950's"
    {"STR_JAPAN_1930_S", 1},  // "Japan - 1930's"
    {"STR_JAPAN_1937", 1},  // "Japan - 1937"
    {"STR_JAPAN_1938", 1},  // "Japan - 1938"
    {"STR_RUSSIA_1895", 1},  // "Russia - 1895"
    {"STR_RUSSIA_1904", 3},  // "Russia - 1904"
    {"STR_RUSSIA_1908", 1},  // "Russia - 1908"
    {"STR_RUSSIA_1915", 1},  // "Russia - 1915"
    {"STR_RUSSIA_1917", 1},  // "Russia - 1917"
    {"STR_SOVIET_UNION_1933", 2},  // "Soviet Union - 1933"
    {"STR_SOVIET_UNION_1937", 1},  // "Soviet Union - 1937"
    {"STR_SOVIET_UNION_1938", 3},  // "Soviet Union - 1938"
    {"STR_SOVIET_UNION_1944", 2},  // "Soviet Union - 1944"
    {"STR_SOVIET_UNION_1945", 1},  // "Soviet Union - 1945"
    {"STR_SOVIET_UNION_1950", 1},  // "Soviet Union - 1950"
    {"STR_SOVIET_UNION_1950_S", 1},  // "Soviet Union - 1950's"
    {"STR_SOVIET_UNION_1952", 1},  // "Soviet Union - 1952"
    {"STR_SOVIET_UNION_1954", 1},  // "Soviet Union - 1954"
    {"STR_SOVIET_UNION_1955", 3},  // "Soviet Union - 1955"
    {"STR_SOVIET_UNION_1965", 1},  // "Soviet Union - 1965"
    {"STR_SOVIET_UNION_1969", 2},  // "Soviet Union - 1969"
    {"STR_SOVIET_UNION_1973", 1},  // "Soviet Union - 1973"
    {"STR_SOVIET_UNION_1976", 1},  // "Soviet Union - 1976"
    {"STR_SOVIET_UNION_1980_S", 1},  // "Soviet Union - 1980's"
    {"STR_SWEDEN_1950_S", 1},  // "Sweden - 1950's"
    {"STR_UNITED_KINGDOM_1870_S", 4},  // "United Kingdom - 1870's"
    {"STR_UNITED_KINGDOM_1885", 1},  // "United Kingdom - 1885"
    {"STR_UNITED_KINGDOM_1890_S", 1},  // "United Kingdom - 1890's"
    {"STR_UNITED_KINGDOM_1895", 1},  // "United Kingdom - 1895"
    {"STR_UNITED_KINGDOM_1900", 2},  // "United Kingdom - 1900"
    {"STR_UNITED_KINGDOM_1901", 1},  // "United Kingdom - 1901"
    {"STR_UNITED_KINGDOM_1904", 4},  // "United Kingdom - 1904"
    {"STR_UNITED_KINGDOM_1912", 1},  // "United Kingdom - 1912"
    {"STR_UNITED_KINGDOM_1914", 1},  // "United Kingdom - 1914"
    {"STR_UNITED_KINGDOM_1915", 3},  // "United Kingdom - 1915"
    {"STR_UNITED_KINGDOM_1916", 2},  // "United Kingdom - 1916"
    {"STR_UNITED_KINGDOM_1918", 1},  // "United Kingdom - 1918"
    {"STR_UNITED_KINGDOM_1938", 2},  // "United Kingdom - 1938"
    {"STR_UNITED_KINGDOM_1940", 1},  // "United Kingdom - 1940"
    {"STR_UNITED_KINGDOM_1941", 1},  // "United Kingdom - 1941"
    {"STR_UNITED_KINGDOM_1942", 1},  // "United Kingdom - 1942"
    {"STR_UNITED_KINGDOM_1943", 2},  // "United Kingdom - 1943"
    {"STR_UNITED_KINGDOM_1945", 1},  // "United Kingdom - 1945"
    {"STR_UNITED_STATES_1898", 1},  // "United States - 1898"
    {"STR_UNITED_STATES_1945", 1},  // "United States - 1945"
    {"STR_UNITED_STATES_1950_S", 1},  // "United States - 1950's"
};
