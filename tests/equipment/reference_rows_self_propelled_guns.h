// Rows of self-propelled guns and mortars, written down from the catalogue's reference tables
// independently of data/equipment, so that the tests compare two transcriptions.
#pragma once

#include "catalogue_reference_types.h"

#include <utility>

// Telling rows of self-propelled guns and mortars with every value.
inline constexpr TellingRow kTellingRowsSelfPropelledGuns[] = {
    {264, "Self Propelled Guns & Mortars", "COMMON_USE", 0, 0, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {265, "Armored Truck HMG", "STR_COMMON_EQUIPMENT", 11, 276, {6, 0, 0, 128, 16, 9, 0, 0}, 2, 27, 2, 7, 0, 0, 0, 0, 13, 4500, 0, 1},
    {266, "Wheeled 105mm SP Gun", "STR_COMMON_EQUIPMENT", 260, 367, {2, 36, 0, 0, 0, 0, 0, 0}, 0, 128, 1, 10, 12, 0, 0, 0, 26, 15000, 15, 1},
    {271, "Tracked 155mm SP ER Gun", "STR_COMMON_EQUIPMENT", 188, 279, {2, 36, 0, 0, 8, 0, 128, 0}, 0, 258, 1, 12, 24, 0, 0, 25, 36, 25000, 40, 2},
    {272, "TAM VCA 155 SP Gun", "STR_ARGENTINA_1970_S", 188, 279, {2, 36, 0, 0, 0, 0, 128, 0}, 0, 258, 0, 42, 25, 0, 0, 0, 36, 28000, 0, 14},
    {287, "FH 18/40 auf 38H(f) SP Gun", "STR_GERMANY_1944", 140, 53, {6, 4, 0, 0, 0, 0, 0, 16}, 0, 260, 1, 12, 13, 0, 0, 0, 8, 12000, 0, 1},
    {288, "PzH 2000 155mm SP Gun", "STR_GERMANY_1995", 188, 205, {2, 32, 0, 128, 4, 0, 128, 0}, 0, 387, 1, 55, 30, 0, 0, 0, 64, 55000, 40, 2},
    {295, "M109L 155mm SP Gun", "STR_ITALY_1990_S", 188, 279, {2, 36, 0, 0, 4, 0, 128, 0}, 0, 258, 2, 25, 24, 0, 0, 25, 36, 25000, 40, 2},
    {309, "2S7 203mm SP Gun", "STR_SOVIET_UNION_1977", 187, 278, {0, 36, 0, 0, 8, 0, 128, 0}, 0, 93, 0, 44, 38, 0, 0, 50, 58, 65500, 100, 0},
    {316, "Bishop SP Gun", "STR_UNITED_KINGDOM_1942", 124, 116, {2, 36, 0, 0, 0, 0, 0, 16}, 0, 165, 1, 15, 0, 0, 0, 0, 19, 17900, 15, 6},
    {317, "Wasp", "STR_UNITED_KINGDOM_1944", 129, 118, {6, 4, 0, 0, 16, 0, 0, 16}, 0, 72, 1, 4, 0, 0, 0, 0, 9, 3800, 0, 1},
    {337, "M110 203mm SP Gun", "STR_UNITED_STATES_1962", 189, 280, {0, 36, 0, 0, 8, 0, 0, 0}, 0, 93, 0, 18, 21, 0, 0, 2500, 21, 26534, 100, 0},
    {348, "210mm RR Gun", "STR_GERMANY_1939", 259, 202, {0, 32, 0, 16, 0, 0, 0, 0}, 0, 56, 0, 10, 115, 0, 0, 0, 0, 0, 100, 0},
    {379, "800mm RR Gun", "STR_GERMANY_1941", 259, 202, {0, 32, 0, 16, 0, 0, 0, 0}, 0, 2400, 0, 10, 47, 0, 0, 0, 0, 0, 4800, 0},
    {380, "Armored Train", "COMMON_USE", 259, 201, {6, 0, 0, 16, 16, 0, 0, 0}, 5, 520, 3, 40, 0, 0, 0, 0, 338, 99999, 0, 1},
    {384, "Wheeled 120mm SP Mortar", "STR_COMMON_EQUIPMENT", 263, 345, {2, 36, 0, 0, 0, 0, 0, 0}, 0, 203, 1, 10, 8, 0, 0, 0, 24, 13000, 0, 1},
    {413, "2S9 120mm SP Mortar", "STR_SOVIET_UNION_1985", 273, 322, {2, 32, 16, 128, 4, 1, 160, 0}, 0, 203, 0, 12, 8, 0, 0, 0, 22, 9000, 25, 2},
};

// Every row of self-propelled guns and mortars: English name, name key, group key.
inline constexpr ListedRow kListedRowsSelfPropelledGuns[] = {
    {264, "Self Propelled Guns & Mortars", "STR_SELF_PROPELLED_GUNS_AND_MORTARS", "COMMON_USE"},
    {265, "Armored Truck HMG", "STR_ARMORED_TRUCK_HMG", "STR_COMMON_EQUIPMENT"},
    {266, "Wheeled 105mm SP Gun", "STR_WHEELED_105MM_SP_GUN", "STR_COMMON_EQUIPMENT"},
    {267, "Wheeled 105mm SP ER Gun", "STR_WHEELED_105MM_SP_ER_GUN", "STR_COMMON_EQUIPMENT"},
    {268, "Tracked 105mm SP Gun", "STR_TRACKED_105MM_SP_GUN", "STR_COMMON_EQUIPMENT"},
    {269, "Tracked 105mm SP ER Gun", "STR_TRACKED_105MM_SP_ER_GUN", "STR_COMMON_EQUIPMENT"},
    {270, "Tracked 155mm SP Gun", "STR_TRACKED_155MM_SP_GUN", "STR_COMMON_EQUIPMENT"},
    {271, "Tracked 155mm SP ER Gun", "STR_TRACKED_155MM_SP_ER_GUN", "STR_COMMON_EQUIPMENT"},
    {272, "TAM VCA 155 SP Gun", "STR_TAM_VCA_155", "STR_ARGENTINA_1970_S"},
    {273, "AU-50 105mm SP Gun", "STR_AU_50_105MM_SP_GUN", "STR_FRANCE_1950_S"},
    {274, "Type 54 122mm SP Gun", "STR_TYPE_54_122MM_SP_GUN", "STR_CHINA_1960_S"},
    {275, "Type 85 122mm SP Gun", "STR_TYPE_85_122MM_SP_GUN", "STR_CHINA_1970_S"},
    {276, "Type 531 122mm SP Gun", "STR_TYPE_531_122MM_SP_GUN", "STR_CHINA_1970_S"},
    {277, "Type 83 152mm SP Gun", "STR_TYPE_83_152MM_SP_GUN", "STR_CHINA_1984"},
    {278, "Dana 152mm SP Gun", "STR_DANA_152MM_SP_GUN", "STR_CZECHOSLOVAKIA_1980"},
    {279, "Zuzana 152mm SP Gun", "STR_ZUZANA_152MM_SP_GUN", "STR_CZECHOSLOVAKIA_1980_S"},
    {280, "SP122 122mm SP Gun", "STR_SP122_122MM_SP_GUN", "STR_EGYPT_1994"},
    {281, "F3 155mm SP Gun", "STR_F3_155MM_SP_GUN", "STR_FRANCE_1950_S"},
    {282, "AUF-1 GCT 155mm SP Gun", "STR_AUF_1_GCT_155MM_SP_GUN", "STR_FRANCE_1978"},
    {283, "SdKfz 135/1 SP Gun", "STR_SDKFZ_135_1", "STR_GERMANY_1942"},
    {284, "SdKfz 251/16 SP Gun", "STR_SDKFZ_251_16", "STR_GERMANY_1943"},
    {285, "Wespe SP Gun", "STR_WESPE_SP_GUN", "STR_GERMANY_1942"},
    {286, "Hummel SP Gun", "STR_HUMMEL_SP_GUN", "STR_GERMANY_1943"},
    {287, "FH 18/40 auf 38H(f) SP Gun", "STR_FH_18_40_AUF_38H_F", "STR_GERMANY_1944"},
    {288, "PzH 2000 155mm SP Gun", "STR_PZH_2000_155MM_SP_GUN", "STR_GERMANY_1995"},
    {289, "Model 1950 155mm SPG", "STR_MODEL_1950_155MM_SPG", "STR_ISRAEL_1967"},
    {290, "L-33 155mm SP Gun", "STR_L_33_155MM_SP_GUN", "STR_ISRAEL_1960_S"},
    {291, "Semovente 47/32 SP Gun", "STR_SEMOVENTE_47_32", "STR_ITALY_1942"},
    {292, "Semovente 75/18 SP Gun", "STR_SEMOVENTE_75_18", "STR_ITALY_1942"},
    {293, "Semovente 90/53 SP Gun", "STR_SEMOVENTE_90_53", "STR_ITALY_1943"},
    {294, "Palmaria 155mm SP Gun", "STR_PALMARIA_155MM_SP_GUN", "STR_ITALY_1982"},
    {295, "M109L 155mm SP Gun", "STR_M109L_155MM_SP_GUN", "STR_ITALY_1990_S"},
    {296, "Type 1 75mm SP Gun", "STR_TYPE_1_75MM_SP_GUN", "STR_JAPAN_1944"},
    {297, "Type 4 150mm SP Gun", "STR_TYPE_4_150MM_SP_GUN", "STR_JAPAN_1944"},
    {298, "Type 75 155mm SP Gun", "STR_TYPE_75_155MM_SP_GUN", "STR_JAPAN_1975"},
    {299, "M-1974 152mm SP Gun", "STR_M_1974_152MM_SP_GUN", "STR_NORTH_KOREA_1970_S"},
    {300, "M-1975 130mm SP Gun", "STR_M_1975_130MM_SP_GUN", "STR_NORTH_KOREA_1970_S"},
    {301, "M-1977 122mm SP Gun", "STR_M_1977_122MM_SP_GUN", "STR_NORTH_KOREA_1970_S"},
    {302, "M-1981 122mm SP Gun", "STR_M_1981_122MM_SP_GUN", "STR_NORTH_KOREA_1980_S"},
    {303, "KOKSAN 170mm SP Gun", "STR_KOKSAN_170MM_SP_GUN", "STR_NORTH_KOREA_1980_S"},
    {304, "Model 89 122mm SP Gun", "STR_MODEL_89_122MM_SP_GUN", "STR_ROMANIA_1985"},
    {305, "G6 155mm SP Gun", "STR_G6_155MM_SP_GUN", "STR_SOUTH_AFRICA_1988"},
    {306, "2S1 122mm SP Gun", "STR_2S1_122MM_SP_GUN", "STR_SOVIET_UNION_1974"},
    {307, "2S3 152mm SP Gun", "STR_2S3_152MM_SP_GUN", "STR_SOVIET_UNION_1973"},
    {308, "2S5 152mm SP Gun", "STR_2S5_152MM_SP_GUN", "STR_SOVIET_UNION_1980"},
    {309, "2S7 203mm SP Gun", "STR_2S7_203MM_SP_GUN", "STR_SOVIET_UNION_1977"},
    {310, "2S19 152mm SP Gun", "STR_2S19_152MM_SP_GUN", "STR_SOVIET_UNION_1990"},
    {311, "130mm SP Coast Gun", "STR_130MM_SP_COAST_GUN", "STR_RUSSIA_1990_S"},
    {312, "Bandkanon 1A 155mm SP Gun", "STR_BANDKANON_1A_155MM_SP_GUN", "STR_SWEDEN_1967"},
    {313, "M109U 155mm SP Gun", "STR_M109U_155MM_SP_GUN", "STR_SWITZERLAND_1990_S"},
    {314, "T-34-D30 SP Gun (Syria)", "STR_T_34_D30_SP_GUN_SYRIA", "STR_SYRIA_1970"},
    {315, "M109T 155mm SP Gun", "STR_M109T_155MM_SP_GUN", "STR_TAIWAN_1960_S"},
    {316, "Bishop SP Gun", "STR_BISHOP_SP_GUN", "STR_UNITED_KINGDOM_1942"},
    {317, "Wasp", "STR_WASP", "STR_UNITED_KINGDOM_1944"},
    {318, "Sexton SP Gun", "STR_SEXTON_SP_GUN", "STR_UNITED_KINGDOM_1944"},
    {319, "FV433 Abbot SP Gun", "STR_FV433_ABBOT", "STR_UNITED_KINGDOM_1965"},
    {320, "AS90 155mm SP Gun", "STR_AS90_155MM_SP_GUN", "STR_UNITED_KINGDOM_1989"},
    {321, "Halftrack 75mm Howitzer", "STR_HALFTRACK_75MM_HOWITZER", "STR_UNITED_STATES_1941"},
    {322, "M7 HMC Priest SP Gun", "STR_M7_HMC_PRIEST_SPG", "STR_UNITED_STATES_1942"},
    {323, "M12 HMC SP Gun", "STR_M12_HMC_SP_GUN", "STR_UNITED_STATES_1944"},
    {324, "M37 HMC SP Gun", "STR_M37_HMC_SP_GUN", "STR_UNITED_STATES_1945"},
    {325, "M40 HMC SP Gun", "STR_M40_HMC_SP_GUN", "STR_UNITED_STATES_1945"},
    {326, "M41 HMC SP Gun", "STR_M41_HMC_SP_GUN", "STR_UNITED_STATES_1945"},
    {327, "M44 155mm SP Gun", "STR_M44_155MM_SP_GUN", "STR_UNITED_STATES_1952"},
    {328, "M44T 155mm SP Gun", "STR_M44T_155MM_SP_GUN", "STR_UNITED_STATES_1950_S"},
    {329, "M52 SP Gun", "STR_M52_SP_GUN", "STR_UNITED_STATES_1954"},
    {330, "M53 SP Gun", "STR_M53_SP_GUN", "STR_UNITED_STATES_1954"},
    {331, "M55 SP Gun", "STR_M55_SP_GUN", "STR_UNITED_STATES_1955"},
    {332, "M107 175mm SP Gun", "STR_M107_175MM_SP_GUN", "STR_UNITED_STATES_1962"},
    {333, "M108 105mm SP Gun", "STR_M108_105MM_SP_GUN", "STR_UNITED_STATES_1962"},
    {334, "M109 155mm SP Gun", "STR_M109_155MM_SP_GUN", "STR_UNITED_STATES_1962"},
    {335, "M109A 155mm SP Gun", "STR_M109A_155MM_SP_GUN", "STR_UNITED_STATES_1970_S"},
    {336, "M109A Paladin 155mm SP Gun", "STR_M109A_PALADIN_155MM_SP_GUN", "STR_UNITED_STATES_1992"},
    {337, "M110 203mm SP Gun", "STR_M110_203MM_SP_GUN", "STR_UNITED_STATES_1962"},
    {338, "M110 (Improved) 203mm SP Gun", "STR_M110_203MM_SP_GUN_IMPROVED", "STR_UNITED_STATES_1976"},
    {339, "LVTH6 Amphibious Howitzer", "STR_LVTH6_AMPHIBIOUS_HOWITZER", "STR_UNITED_STATES_1952"},
    {340, "150mm RR Gun", "STR_150MM_RR_GUN", "STR_GERMANY_1937"},
    {341, "160mm RR Gun", "STR_160MM_RR_GUN", "STR_FRANCE_1915"},
    {342, "170mm RR Gun", "STR_170MM_RR_GUN", "STR_GERMANY_1937"},
    {343, "194mm RR Gun", "STR_194MM_RR_GUN", "STR_FRANCE_1915"},
    {344, "200mm RR Gun", "STR_200MM_RR_GUN", "STR_FRANCE_1915"},
    {345, "200mm ER RR Gun", "STR_200MM_ER_RR_GUN", "STR_GERMANY_1940"},
    {346, "8 inch RR Gun", "STR_8_INCH_RR_GUN", "COMMON_USE"},
    {347, "8 inch ER RR Gun", "STR_8_INCH_ER_RR_GUN", "COMMON_USE"},
    {348, "210mm RR Gun", "STR_210MM_RR_GUN", "STR_GERMANY_1939"},
    {349, "9.2 inch RR Gun", "STR_9_2_INCH_RR_GUN", "STR_UNITED_KINGDOM_1914"},
    {350, "9.2 inch ER RR Gun", "STR_9_2_INCH_ER_RR_GUN", "STR_UNITED_KINGDOM_1917"},
    {351, "240mm ER RR Gun", "STR_240MM_ER_RR_GUN", "STR_GERMANY_1937"},
    {352, "240mm RR Gun", "STR_240MM_RR_GUN", "STR_FRANCE_1930_S"},
    {353, "10 inch RR Gun", "STR_10_INCH_RR_GUN", "COMMON_USE"},
    {354, "270mm RR Gun", "STR_270MM_RR_GUN", "STR_FRANCE_1915"},
    {355, "270mm ER RR Gun", "STR_270MM_ER_RR_GUN", "STR_FRANCE_1915"},
    {356, "274mm RR Gun", "STR_274MM_RR_GUN", "COMMON_USE"},
    {357, "280mm RR Howitzer", "STR_280MM_RR_HOWITZER", "COMMON_USE"},
    {358, "280mm RR Gun", "STR_280MM_RR_GUN", "COMMON_USE"},
    {359, "280mm ER RR Gun", "STR_280MM_ER_RR_GUN", "STR_GERMANY_1937"},
    {360, "285mm RR Gun", "STR_285MM_RR_GUN", "STR_FRANCE_1915"},
    {361, "293mm RR Gun", "STR_293MM_RR_GUN", "STR_FRANCE_1915"},
    {362, "12 inch RR Mortar", "STR_12_INCH_RR_MORTAR", "COMMON_USE"},
    {363, "12 inch RR Gun", "STR_12_INCH_RR_GUN", "STR_UNITED_KINGDOM_1917"},
    {364, "12 inch ER RR Gun", "STR_12_INCH_ER_RR_GUN", "COMMON_USE"},
    {365, "305mm RR Gun", "STR_305MM_RR_GUN", "COMMON_USE"},
    {366, "320mm RR Gun", "STR_320MM_RR_GUN", "STR_FRANCE_1915"},
    {367, "340mm RR Gun", "STR_340MM_RR_GUN", "STR_FRANCE_1915"},
    {368, "340mm ER RR Gun", "STR_340MM_ER_RR_GUN", "STR_FRANCE_1915"},
    {369, "13.5 inch RR Gun", "STR_13_5_INCH_RR_GUN", "COMMON_USE"},
    {370, "14 inch RR Gun", "STR_14_INCH_RR_GUN", "COMMON_USE"},
    {371, "14 inch ER RR Gun", "STR_14_INCH_ER_RR_GUN", "COMMON_USE"},
    {372, "370mm RR Gun", "STR_370MM_RR_GUN", "STR_FRANCE_1915"},
    {373, "380mm RR Gun", "STR_380MM_RR_GUN", "STR_GERMANY_1916"},
    {374, "380mm ER RR Gun", "STR_380MM_ER_RR_GUN", "COMMON_USE"},
    {375, "400mm RR Gun", "STR_400MM_RR_GUN", "COMMON_USE"},
    {376, "520mm RR Gun", "STR_520MM_RR_GUN", "STR_FRANCE_1930_S"},
    {377, "16 inch RR Gun", "STR_16_INCH_RR_GUN", "COMMON_USE"},
    {378, "18 inch RR Gun", "STR_18_INCH_RR_GUN", "COMMON_USE"},
    {379, "800mm RR Gun", "STR_800MM_RR_GUN", "STR_GERMANY_1941"},
    {380, "Armored Train", "STR_ARMORED_TRAIN", "COMMON_USE"},
    {381, "Wheeled 81mm SP Mortar", "STR_WHEELED_81MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {382, "Wheeled 82mm SP Mortar", "STR_WHEELED_82MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {383, "Wheeled 107mm SP Mortar", "STR_WHEELED_107MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {384, "Wheeled 120mm SP Mortar", "STR_WHEELED_120MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {385, "Tracked 81mm SP Mortar", "STR_TRACKED_81MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {386, "Tracked 82mm SP Mortar", "STR_TRACKED_82MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {387, "Tracked 107mm SP Mortar", "STR_TRACKED_107MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {388, "Tracked 120mm SP Mortar", "STR_TRACKED_120MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {389, "Tracked 160mm SP Mortar", "STR_TRACKED_160MM_SP_MORTAR", "STR_COMMON_EQUIPMENT"},
    {390, "Halftrack 120mm Mortar", "STR_HALFTRACK_120MM_MORTAR", "STR_COMMON_EQUIPMENT"},
    {391, "S-4K4F - 81mm Mortar", "STR_S_4K4F_81MM_MORTAR", "STR_AUSTRIA_1961"},
    {392, "S-4K7F - 81mm Mortar", "STR_S_4K7F_81MM_MORTAR", "STR_AUSTRIA_1977"},
    {393, "EE-11 Urutu-81mm SP Mortar", "STR_EE_11_URUTU_81MM_SP_MORTAR", "STR_BRAZIL_1974"},
    {394, "LAV 81mm SP Mortar", "STR_LAV_81MM_SP_MORTAR", "STR_CANADA_1983"},
    {395, "LAV 120mm SP Mortar", "STR_LAV_120MM_SP_MORTAR", "STR_CANADA_1980_S"},
    {396, "YW 304 82mm SP Mortar", "STR_YW_304_82MM_SP_MORTAR", "STR_CHINA_1969"},
    {397, "YW 381 120mm SP Mortar", "STR_YW_381_120MM_SP_MORTAR", "STR_CHINA_1969"},
    {398, "AMX VTT/PM 81mm SP Mortar", "STR_AMX_VTT_PM_81MM_SP_MORTAR", "STR_FRANCE_1957"},
    {399, "AMX VTT/PM 120mm SP Mortar", "STR_AMX_VTT_PM_120MM_SP_MORTAR", "STR_FRANCE_1950_S"},
    {400, "VPM 81 SP Mortar", "STR_VPM_81_SP_MORTAR", "STR_FRANCE_1976"},
    {401, "AMX-10TM 120mm SP Mortar", "STR_AMX_10TM_120MM_SP_MORTAR", "STR_FRANCE_1970_S"},
    {402, "VTM 120 SP Mortar", "STR_VTM_120_SP_MORTAR", "STR_FRANCE_1970_S"},
    {403, "Type SX 60 81mm SP Mortar", "STR_TYPE_SX_60_81MM_SP_MORTAR", "STR_JAPAN_1960_S"},
    {404, "Type SX 60 107mm SP Mortar", "STR_TYPE_SX_60_107MM_SP_MORTAR", "STR_JAPAN_1960_S"},
    {405, "YPR 765 120mm SP Mortar", "STR_YPR_765_120MM_SP_MORTAR", "STR_NETHERLANDS_1970_S"},
    {406, "MLVM 120mm SP Mortar", "STR_MLVM_120MM_SP_MORTAR", "STR_ROMANIA_1970_S"},
    {407, "Ratel 81mm SP Mortar", "STR_RATEL_81MM_SP_MORTAR", "STR_SOUTH_AFRICA_1979"},
    {408, "Daewoo SP 81mm SP Mortar", "STR_DAEWOO_SP_81MM_SP_MORTAR", "STR_SOUTH_KOREA_1970_S"},
    {409, "Daewoo SP 107mm SP Mortar", "STR_DAEWOO_SP_107MM_SP_MORTAR", "STR_SOUTH_KOREA_1970_S"},
    {410, "MT-LB - 120mm SP Mortar", "STR_MT_LB_120MM_SP_MORTAR", "STR_SOVIET_UNION_1970_S"},
    {411, "MT-LB - 82mm Vasilek SP Mortar", "STR_MT_LB_82MM_VASILEK_SP_MORTAR", "STR_SOVIET_UNION_1980_S"},
    {412, "2S4 240mm SP Mortar", "STR_2S4_240MM_SP_MORTAR", "STR_SOVIET_UNION_1975"},
    {413, "2S9 120mm SP Mortar", "STR_2S9_120MM_SP_MORTAR", "STR_SOVIET_UNION_1985"},
    {414, "2S23 120mm SP Mortar", "STR_2S23_120MM_SP_MORTAR", "STR_SOVIET_UNION_1980_S"},
    {415, "BMR-600 SP 81mm Mortar", "STR_BMR_600_SP_81MM_MORTAR", "STR_SPAIN_1979"},
    {416, "BMR-600 SP 120mm Mortar", "STR_BMR_600_SP_120MM_MORTAR", "STR_SPAIN_1979"},
    {417, "FMC/NUROL 81mm SP Mortar", "STR_FMC_NUROL_81MM_SP_MORTAR", "STR_TURKEY_1970_S"},
    {418, "FMC/NUROL 120mm SP Mortar", "STR_FMC_NUROL_120MM_SP_MORTAR", "STR_TURKEY_1970_S"},
    {419, "FV432 81mm SP Mortar", "STR_FV432_81MM_SP_MORTAR", "STR_UNITED_KINGDOM_1963"},
    {420, "Halftrack 81mm Mortar", "STR_HALFTRACK_81MM_MORTAR", "STR_UNITED_STATES_1941"},
    {421, "M106 107mm SP Mortar", "STR_M106_107MM_SP_MORTAR", "STR_UNITED_STATES_1960_S"},
    {422, "M125 81mm SP Mortar", "STR_M125_81MM_SP_MORTAR", "STR_UNITED_STATES_1960_S"},
};

// Group keys of rows 264..422 (the header row included) and how many rows carry each.
inline constexpr std::pair<const char*, int> kGroupKeysSelfPropelledGuns[] = {
    {"STR_ARGENTINA_1970_S", 1},  // "Argentina - 1970's"
    {"STR_AUSTRIA_1961", 1},  // "Austria - 1961"
    {"STR_AUSTRIA_1977", 1},  // "Austria - 1977"
    {"STR_BRAZIL_1974", 1},  // "Brazil - 1974"
    {"STR_CANADA_1980_S", 1},  // "Canada - 1980's"
    {"STR_CANADA_1983", 1},  // "Canada - 1983"
    {"STR_CHINA_1960_S", 1},  // "China - 1960's"
    {"STR_CHINA_1969", 2},  // "China - 1969"
    {"STR_CHINA_1970_S", 2},  // "China - 1970's"
    {"STR_CHINA_1984", 1},  // "China - 1984"
    {"COMMON_USE", 18},  // "Common equipment"
    {"STR_COMMON_EQUIPMENT", 17},  // "Common equipment"
    {"STR_CZECHOSLOVAKIA_1980", 1},  // "Czechoslovakia - 1980"
    {"STR_CZECHOSLOVAKIA_1980_S", 1},  // "Czechoslovakia - 1980's"
    {"STR_EGYPT_1994", 1},  // "Egypt - 1994"
    {"STR_FRANCE_1915", 11},  // "France - 1915"
    {"STR_FRANCE_1930_S", 2},  // "France - 1930's"
    {"STR_FRANCE_1950_S", 3},  // "France - 1950's"
    {"STR_FRANCE_1957", 1},  // "France - 1957"
    {"STR_FRANCE_1970_S", 2},  // "France - 1970's"
    {"STR_FRANCE_1976", 1},  // "France - 1976"
    {"STR_FRANCE_1978", 1},  // "France - 1978"
    {"STR_GERMANY_1916", 1},  // "Germany - 1916"
    {"STR_GERMANY_1937", 4},  // "Germany - 1937"
    {"STR_GERMANY_1939", 1},  // "Germany - 1939"
    {"STR_GERMANY_1940", 1},  // "Germany - 1940"
    {"STR_GERMANY_1941", 1},  // "Germany - 1941"
    {"STR_GERMANY_1942", 2},  // "Germany - 1942"
    {"STR_GERMANY_1943", 2},  // "Germany - 1943"
    {"STR_GERMANY_1944", 1},  // "Germany - 1944"
    {"STR_GERMANY_1995", 1},  // "Germany - 1995"
    {"STR_ISRAEL_1960_S", 1},  // "Israel - 1960's"
    {"STR_ISRAEL_1967", 1},  // "Israel - 1967"
    {"STR_ITALY_1942", 2},  // "Italy - 1942"
    {"STR_ITALY_1943", 1},  // "Italy - 1943"
    {"STR_ITALY_1982", 1},  // "Italy - 1982"
    {"STR_ITALY_1990_S", 1},  // "Italy - 1990's"
    {"STR_JAPAN_1944", 2},  // "Japan - 1944"
    {"STR_JAPAN_1960_S", 2},  // "Japan - 1960's"
    {"STR_JAPAN_1975", 1},  // "Japan - 1975"
    {"STR_NETHERLANDS_1970_S", 1},  // "Netherlands - 1970's"
    {"STR_NORTH_KOREA_1970_S", 3},  // "North Korea - 1970's"
    {"STR_NORTH_KOREA_1980_S", 2},  // "North Korea - 1980's"
    {"STR_ROMANIA_1970_S", 1},  // "Romania - 1970's"
    {"STR_ROMANIA_1985", 1},  // "Romania - 1985"
    {"STR_RUSSIA_1990_S", 1},  // "Russia - 1990's"
    {"STR_SOUTH_AFRICA_1979", 1},  // "South Africa - 1979"
    {"STR_SOUTH_AFRICA_1988", 1},  // "South Africa - 1988"
    {"STR_SOUTH_KOREA_1970_S", 2},  // "South Korea - 1970's"
    {"STR_SOVIET_UNION_1970_S", 1},  // "Soviet Union - 1970's"
    {"STR_SOVIET_UNION_1973", 1},  // "Soviet Union - 1973"
    {"STR_SOVIET_UNION_1974", 1},  // "Soviet Union - 1974"
    {"STR_SOVIET_UNION_1975", 1},  // "Soviet Union - 1975"
    {"STR_SOVIET_UNION_1977", 1},  // "Soviet Union - 1977"
    {"STR_SOVIET_UNION_1980", 1},  // "Soviet Union - 1980"
    {"STR_SOVIET_UNION_1980_S", 2},  // "Soviet Union - 1980's"
    {"STR_SOVIET_UNION_1985", 1},  // "Soviet Union - 1985"
    {"STR_SOVIET_UNION_1990", 1},  // "Soviet Union - 1990"
    {"STR_SPAIN_1979", 2},  // "Spain - 1979"
    {"STR_SWEDEN_1967", 1},  // "Sweden - 1967"
    {"STR_SWITZERLAND_1990_S", 1},  // "Switzerland - 1990's"
    {"STR_SYRIA_1970", 1},  // "Syria  - 1970"
    {"STR_TAIWAN_1960_S", 1},  // "Taiwan - 1960's"
    {"STR_TURKEY_1970_S", 2},  // "Turkey - 1970's"
    {"STR_UNITED_KINGDOM_1914", 1},  // "United Kingdom - 1914"
    {"STR_UNITED_KINGDOM_1917", 2},  // "United Kingdom - 1917"
    {"STR_UNITED_KINGDOM_1942", 1},  // "United Kingdom - 1942"
    {"STR_UNITED_KINGDOM_1944", 2},  // "United Kingdom - 1944"
    {"STR_UNITED_KINGDOM_1963", 1},  // "United Kingdom - 1963"
    {"STR_UNITED_KINGDOM_1965", 1},  // "United Kingdom - 1965"
    {"STR_UNITED_KINGDOM_1989", 1},  // "United Kingdom - 1989"
    {"STR_UNITED_STATES_1941", 2},  // "United States - 1941"
    {"STR_UNITED_STATES_1942", 1},  // "United States - 1942"
    {"STR_UNITED_STATES_1944", 1},  // "United States - 1944"
    {"STR_UNITED_STATES_1945", 3},  // "United States - 1945"
    {"STR_UNITED_STATES_1950_S", 1},  // "United States - 1950's"
    {"STR_UNITED_STATES_1952", 2},  // "United States - 1952"
    {"STR_UNITED_STATES_1954", 2},  // "United States - 1954"
    {"STR_UNITED_STATES_1955", 1},  // "United States - 1955"
    {"STR_UNITED_STATES_1960_S", 2},  // "United States - 1960's"
    {"STR_UNITED_STATES_1962", 4},  // "United States - 1962"
    {"STR_UNITED_STATES_1970_S", 1},  // "United States - 1970's"
    {"STR_UNITED_STATES_1976", 1},  // "United States - 1976"
    {"STR_UNITED_STATES_1992", 1},  // "United States - 1992"
};
