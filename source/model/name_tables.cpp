// The name tables of the game's codes, bound to the slots of the text table.
#include "model/name_tables.h"

#include "text/game_text.h"

namespace {
// The shared empty text of the entries that name nothing but must not be null.
constexpr const char* kEmptyName = "";
}  // namespace

// Every entry is a constant address, so the tables are complete before any code runs.

const TextRef monthNames[12] = {
    TextRef{&JANUARY_STRING},  // 0 "January"
    TextRef{&FEBRUARY_STRING},  // 1 "February"
    TextRef{&MARCH_STRING},  // 2 "March"
    TextRef{&APRIL_STRING},  // 3 "April"
    TextRef{&LMAY_STRING},  // 4 "May"
    TextRef{&JUNE_STRING},  // 5 "June"
    TextRef{&JULY_STRING},  // 6 "July"
    TextRef{&AUGUST_STRING},  // 7 "August"
    TextRef{&SEPTEMBER_STRING},  // 8 "September"
    TextRef{&OCTOBER_STRING},  // 9 "October"
    TextRef{&NOVEMBER_STRING},  // 10 "November"
    TextRef{&DECEMBER_STRING},  // 11 "December"
};

// The position is the season code and starts with winter, so a zero code reads as winter and not
// as the first warm season. The seasons follow their yearly order, which means the step after
// autumn (3) wraps to 0. Swapping two lines still compiles, since the array keeps its four
// entries, but it would silently rename each stored code. The bound 4 is also what nameOrEmpty
// deduces as its limit, so index 4 yields an empty text there instead of reading past the table.
const TextRef seasonNames[4] = {
    TextRef{&WINTER_STRING},  // 0 "Winter"
    TextRef{&SPRING_STRING},  // 1 "Spring"
    TextRef{&SUMMER_STRING},  // 2 "Summer"
    TextRef{&AUTUMN_STRING},  // 3 "Autumn"
};

// Divides the day into four parts of six hours from midnight on, which matches turn code 0, where
// perTurn takes a 28th of a week, or four turns a day. The same index fits quarterDayAmPmNames:
// pre-dawn and morning fall on its two AM entries, afternoon and night on its two PM entries. It
// does not fit halfDayAmPmNames, whose four entries run PM, AM, AM, PM. A change of order here has
// to be made in the quarter day table too, or the part of day and the AM or PM shown with it would
// disagree.
const TextRef dayPartNames[4] = {
    TextRef{&PREDAWN_STRING},  // 0 "Pre-dawn"
    TextRef{&MORNING_STRING},  // 1 "Morning"
    TextRef{&AFTERNOON_STRING},  // 2 "Afternoon"
    TextRef{&NIGHT_STRING},  // 3 "Night"
};

// The index is the hour counted from midnight, 0 to 23, so 13 gives "1:00PM" and no arithmetic is
// needed to get a 12-hour clock. Take care with the two twelves: entry 0 is bound to
// STRING_1200PM, whose text is "12:00AM", and entry 12 to STRING_1200AM, whose text is "12:00PM".
// The binding follows the text and not the slot's name. Exchanging the two slots to make the names
// look right would show noon at midnight unless their texts were exchanged as well.
const TextRef hourClockNames[24] = {
    TextRef{&STRING_1200PM},  // 0 "12:00AM"
    TextRef{&STRING_100AM},  // 1 "1:00AM"
    TextRef{&STRING_200AM},  // 2 "2:00AM"
    TextRef{&STRING_300AM},  // 3 "3:00AM"
    TextRef{&STRING_400AM},  // 4 "4:00AM"
    TextRef{&STRING_500AM},  // 5 "5:00AM"
    TextRef{&STRING_600AM},  // 6 "6:00AM"
    TextRef{&STRING_700AM},  // 7 "7:00AM"
    TextRef{&STRING_800AM},  // 8 "8:00AM"
    TextRef{&STRING_900AM},  // 9 "9:00AM"
    TextRef{&STRING_1000AM},  // 10 "10:00AM"
    TextRef{&STRING_1100AM},  // 11 "11:00AM"
    TextRef{&STRING_1200AM},  // 12 "12:00PM"
    TextRef{&STRING_100PM},  // 13 "1:00PM"
    TextRef{&STRING_200PM},  // 14 "2:00PM"
    TextRef{&STRING_300PM},  // 15 "3:00PM"
    TextRef{&STRING_400PM},  // 16 "4:00PM"
    TextRef{&STRING_500PM},  // 17 "5:00PM"
    TextRef{&STRING_600PM},  // 18 "6:00PM"
    TextRef{&STRING_700PM},  // 19 "7:00PM"
    TextRef{&STRING_800PM},  // 20 "8:00PM"
    TextRef{&STRING_900PM},  // 21 "9:00PM"
    TextRef{&STRING_1000PM},  // 22 "10:00PM"
    TextRef{&STRING_1100PM},  // 23 "11:00PM"
};

// The index counts steps of three hours, not hours: entry i is the text for hour 3 * i, so 5
// stands for hour 15 and reads "3:00PM". An hour has to be divided by 3 first; passing hour 5
// directly would also read "3:00PM", and hours from 8 up lie outside the table. The entries use
// the same slots as positions 0, 3, 6 and so on of hourClockNames, so a changed text shows in both
// tables. That includes the two twelves, where STRING_1200PM again stands at midnight and
// STRING_1200AM at noon.
const TextRef threeHourClockNames[8] = {
    TextRef{&STRING_1200PM},  // 0 "12:00AM"
    TextRef{&STRING_300AM},  // 1 "3:00AM"
    TextRef{&STRING_600AM},  // 2 "6:00AM"
    TextRef{&STRING_900AM},  // 3 "9:00AM"
    TextRef{&STRING_1200AM},  // 4 "12:00PM"
    TextRef{&STRING_300PM},  // 5 "3:00PM"
    TextRef{&STRING_600PM},  // 6 "6:00PM"
    TextRef{&STRING_900PM},  // 7 "9:00PM"
};

// Compact counterpart of hourClockNames with the same index, the hour from midnight, so one hour
// value serves for both the long and the short form. The short texts have their own slots, which
// means that a change to a long text does not reach them. The slots of the two twelves are crossed
// here as well: entry 0 takes STRING_12P with the text "12A", and entry 12 takes STRING_12A with
// "12P". Hour 23 is the last valid index and reads "11P".
const TextRef hourShortNames[24] = {
    TextRef{&STRING_12P},  // 0 "12A"
    TextRef{&STRING_1A},  // 1 "1A"
    TextRef{&STRING_2A},  // 2 "2A"
    TextRef{&STRING_3A},  // 3 "3A"
    TextRef{&STRING_4A},  // 4 "4A"
    TextRef{&STRING_5A},  // 5 "5A"
    TextRef{&STRING_6A},  // 6 "6A"
    TextRef{&STRING_7A},  // 7 "7A"
    TextRef{&STRING_8A},  // 8 "8A"
    TextRef{&STRING_9A},  // 9 "9A"
    TextRef{&STRING_10A},  // 10 "10A"
    TextRef{&STRING_11A},  // 11 "11A"
    TextRef{&STRING_12A},  // 12 "12P"
    TextRef{&STRING_1P},  // 13 "1P"
    TextRef{&STRING_2P},  // 14 "2P"
    TextRef{&STRING_3P},  // 15 "3P"
    TextRef{&STRING_4P},  // 16 "4P"
    TextRef{&STRING_5P},  // 17 "5P"
    TextRef{&STRING_6P},  // 18 "6P"
    TextRef{&STRING_7P},  // 19 "7P"
    TextRef{&STRING_8P},  // 20 "8P"
    TextRef{&STRING_9P},  // 21 "9P"
    TextRef{&STRING_10P},  // 22 "10P"
    TextRef{&STRING_11P},  // 23 "11P"
};

// Short form of threeHourClockNames, indexed by the three hour step of the day: step 6 is hour 18
// and reads "6P". The slots are those of every third entry of hourShortNames, so the two short
// tables cannot drift apart in wording, only in order. Eight steps of three hours fill the 24
// hours exactly, and the step after 7 belongs to the next day, so a running count has to be
// reduced modulo 8 before it is used here. The twelves keep the crossed slots, STRING_12P at 0 and
// STRING_12A at 4.
const TextRef threeHourShortNames[8] = {
    TextRef{&STRING_12P},  // 0 "12A"
    TextRef{&STRING_3A},  // 1 "3A"
    TextRef{&STRING_6A},  // 2 "6A"
    TextRef{&STRING_9A},  // 3 "9A"
    TextRef{&STRING_12A},  // 4 "12P"
    TextRef{&STRING_3P},  // 5 "3P"
    TextRef{&STRING_6P},  // 6 "6P"
    TextRef{&STRING_9P},  // 7 "9P"
};

// Gives AM or PM for a quarter of the day counted from midnight: quarters 0 and 1 lie before noon,
// 2 and 3 after it. Four entries for two texts spare the caller a division, since the quarter used
// for dayPartNames can be used here unchanged. Because two entries share each slot, the table
// works in one direction only: firstNameMatch would answer 0 for "AM" and 2 for "PM", and quarters
// 1 and 3 could not be recovered from their text.
const TextRef quarterDayAmPmNames[4] = {
    TextRef{&AM_STRING},  // 0 "AM"
    TextRef{&AM_STRING},  // 1 "AM"
    TextRef{&PM_STRING},  // 2 "PM"
    TextRef{&PM_STRING},  // 3 "PM"
};

// Has the same two slots as quarterDayAmPmNames but a different pattern: PM, AM, AM, PM. The two
// tables agree at positions 1 and 3 and differ at 0 and 2, so one cannot stand in for the other,
// although both have four entries and the compiler would accept the exchange. The pattern is not a
// plain alternation either: the text cannot be worked out from whether the index is odd or even,
// as 1 and 2 are both AM. A search by text stops at 0 for "PM" and at 1 for "AM".
const TextRef halfDayAmPmNames[4] = {
    TextRef{&PM_STRING},  // 0 "PM"
    TextRef{&AM_STRING},  // 1 "AM"
    TextRef{&AM_STRING},  // 2 "AM"
    TextRef{&PM_STRING},  // 3 "PM"
};

// The index is the turn length code of the scenario calendar, the same code that perTurn and
// computeTimeScaleFactor switch on. Code 4 is the full week in which base movement is expressed;
// code 0 takes a 28th of it, code 9 a 168th and code 10 a 56th. The codes are not sorted by
// duration: lengths grow from 0 to 8, but 9 and 10 are shorter than 0. A comparison such as "code
// greater than 5" therefore also catches one hour and three hour turns, and a new length would
// need a new case in those functions.
const TextRef turnLengthNames[11] = {
    TextRef{&QUARTER_DAY_TURNS_STRING},  // 0 "Six hour turns"
    TextRef{&HALF_DAY_TURNS_STRING},  // 1 "Half day turns"
    TextRef{&FULL_DAY_TURNS_STRING},  // 2 "Full day turns"
    TextRef{&HALF_WEEK_TURNS_STRING},  // 3 "Half week turns"
    TextRef{&FULL_WEEK_TURNS_STRING},  // 4 "Full week turns"
    TextRef{&TWO_WEEK_TURNS_STRING},  // 5 "Two week turns"
    TextRef{&MONTHLY_TURNS_STRING},  // 6 "Monthly turns"
    TextRef{&SEASONAL_TURNS_STRING},  // 7 "Seasonal turns"
    TextRef{&ANNUAL_TURNS_STRING},  // 8 "Annual turns"
    TextRef{&ONE_HOUR_TURNS_STRING},  // 9 "One hour turns"
    TextRef{&THREE_HOUR_TURNS_STRING},  // 10 "Three hour turns"
};

// The index is the map scale code of the scenario environment, which perHex and
// computeTimeScaleFactor also switch on. Their factors are the inverse of the distance named here:
// code 0 is 2.5 kilometres and multiplies by 0.4, code 11 is 200 and multiplies by 0.005. The
// codes are not sorted by size, as 7 to 9 are finer than 0, while 10 and 11 are coarser than 6.
// The slot S_2_KILOMETER_STRING carries the 2.5 kilometre text. A new scale has to be added here
// and in each of those switches under the same code.
const TextRef mapScaleNames[12] = {
    TextRef{&S_2_KILOMETER_STRING},  // 0 "2.5 kilometers per hex"
    TextRef{&S_5_KILOMETER_STRING},  // 1 "5 kilometers per hex"
    TextRef{&S_10_KILOMETER_STRING},  // 2 "10 kilometers per hex"
    TextRef{&S_15_KILOMETER_STRING},  // 3 "15 kilometers per hex"
    TextRef{&S_20_KILOMETER_STRING},  // 4 "20 kilometers per hex"
    TextRef{&S_25_KILOMETER_STRING},  // 5 "25 kilometers per hex"
    TextRef{&S_50_KILOMETER_STRING},  // 6 "50 kilometers per hex"
    TextRef{&S_QUARTER_KILOMETER_STRING},  // 7 "0.25 kilometer per hex"
    TextRef{&S_HALF_KILOMETER_STRING},  // 8 "0.5 kilometer per hex"
    TextRef{&S_1_KILOMETER_STRING},  // 9 "1 kilometer per hex"
    TextRef{&S_100_KILOMETER_STRING},  // 10 "100 kilometers per hex"
    TextRef{&S_200_KILOMETER_STRING},  // 11 "200 kilometers per hex"
};

// The zone code runs northern, southern, equatorial, so the equator is not the middle value, and
// the codes cannot be compared as if they were positions from north to south. A zero code reads as
// northern. The texts begin with a small letter, unlike those of seasonNames, and the difference
// matters for a reverse search: firstNameMatch compares exactly, so "Northern climate area" would
// not be found. With three entries the highest valid code is 2.
const TextRef climateZoneNames[3] = {
    TextRef{&NORTHERN_ZONE_STRING},  // 0 "northern climate area"
    TextRef{&SOUTHERN_ZONE_STRING},  // 1 "southern climate area"
    TextRef{&EQUATOR_ZONE_STRING},  // 2 "equatorial climate area"
};

// Runs from wet to dry, so a higher code means less rain: 0 is heavy and 4 is none. This is easy
// to get wrong, because zero does not mean the absence of precipitation, and a code left at zero
// reads as the heaviest kind. A test for "wetter than light" is therefore code < 2, not code > 2.
// The slots speak of rain while the texts speak of precipitation. Putting the dry entry first
// would turn the meaning of each stored code around, with no complaint from the compiler.
const TextRef precipitationNames[5] = {
    TextRef{&HEAVY_RAIN_STRING},  // 0 "heavy precipitation"
    TextRef{&MODERATE_RAIN_STRING},  // 1 "moderate precipitation"
    TextRef{&LIGHT_RAIN_STRING},  // 2 "light precipitation"
    TextRef{&OCCASIONAL_RAIN_STRING},  // 3 "occasional precipitation"
    TextRef{&NO_RAIN_STRING},  // 4 "no precipitation"
};

// Runs from clear to covered, so a higher code means a worse sky, the opposite direction to
// precipitationNames, where the higher code is the drier one. The two codes can therefore not be
// added or compared to judge the weather as a whole. Zero reads as "Fair". The texts start with a
// capital letter, whereas those of the precipitation and temperature tables do not, which shows
// when they are joined in one line and counts in an exact search.
const TextRef skyConditionNames[3] = {
    TextRef{&FAIR_STRING},  // 0 "Fair"
    TextRef{&HAZY_STRING},  // 1 "Hazy"
    TextRef{&OVERCAST_STRING},  // 2 "Overcast"
};

// Runs from coldest to hottest, so codes can be compared: below 3 is frozen, above 5 is warmer
// than temperate. The three frozen grades carry numbers that run against the index, because a
// larger number means a harder frost: code 0 is "frozen 3", code 2 is "frozen 1", so the grade is
// 3 minus the code. A zero code is thus the hardest frost and not a mild default. The slot at 5 is
// called MODERATE_STRING, but its text is "temperate". temperatureLongNames follows the same
// order.
const TextRef temperatureNames[8] = {
    TextRef{&FROZEN_3_STRING},  // 0 "frozen 3"
    TextRef{&FROZEN_2_STRING},  // 1 "frozen 2"
    TextRef{&FROZEN_1_STRING},  // 2 "frozen 1"
    TextRef{&COLD_STRING},  // 3 "cold"
    TextRef{&COOL_STRING},  // 4 "cool"
    TextRef{&MODERATE_STRING},  // 5 "temperate"
    TextRef{&WARM_STRING},  // 6 "warm"
    TextRef{&HOT_STRING},  // 7 "hot"
};

// The same eight codes as temperatureNames with a label in front, so one code picks the short or
// the long form. The long texts have slots of their own and are not put together from the short
// ones: rewording "cool" in one table leaves the other unchanged, and a text has to be edited in
// both places to stay consistent. The order has to stay equal too, with the frozen grades counting
// down from 3 to 1 at the start. Otherwise the same temperature would be named differently
// depending on the form chosen.
const TextRef temperatureLongNames[8] = {
    TextRef{&LONG_FROZEN_3_STRING},  // 0 "temperature: frozen 3"
    TextRef{&LONG_FROZEN_2_STRING},  // 1 "temperature: frozen 2"
    TextRef{&LONG_FROZEN_1_STRING},  // 2 "temperature: frozen 1"
    TextRef{&LONG_COLD_STRING},  // 3 "temperature: cold"
    TextRef{&LONG_COOL_STRING},  // 4 "temperature: cool"
    TextRef{&LONG_MODERATE_STRING},  // 5 "temperature: temperate"
    TextRef{&LONG_WARM_STRING},  // 6 "temperature: warm"
    TextRef{&LONG_HOT_STRING},  // 7 "temperature: hot"
};

// One code range covers ground, rivers, roads, installations and passing conditions such as
// "muddy" or "snowy". Entries 43 to 45 have no slot; they keep the size at 46, and their text has
// to be expected to be null. nameOrEmpty turns that into an empty text, and firstNameMatch tests
// for null before it compares, since a null pointer must not be made into a string_view. Code that
// calls get() itself needs the same test. Some texts differ from their slot names:
// MAJOR_CANAL_STRING reads "Suez canal", PORT_STRING "anchorage" and MIXED_FOREST_STRING "light
// woods".
const TextRef terrainFeatureNames[46] = {
    TextRef{&OPEN_STRING},  // 0 "open"
    TextRef{&ARID_STRING},  // 1 "arid"
    TextRef{&SAND_STRING},  // 2 "sand"
    TextRef{&DUNES_STRING},  // 3 "dunes"
    TextRef{&BADLANDS_STRING},  // 4 "badlands"
    TextRef{&HILLS_STRING},  // 5 "hills"
    TextRef{&MOUNTAINS_STRING},  // 6 "mountains"
    TextRef{&ALPINE_STRING},  // 7 "alpine"
    TextRef{&MARSH_STRING},  // 8 "marsh"
    TextRef{&FLOODED_MARSH_STRING},  // 9 "flooded marsh"
    TextRef{&SHALLOW_WATER_STRING},  // 10 "shallow water"
    TextRef{&DEEP_WATER_STRING},  // 11 "deep water"
    TextRef{&CROPLAND_STRING},  // 12 "cropland"
    TextRef{&DENSE_CROPLAND_STRING},  // 13 "bocage/hedgerow"
    TextRef{&URBAN_STRING},  // 14 "urban"
    TextRef{&DENSE_URBAN_STRING},  // 15 "dense urban"
    TextRef{&URBAN_RUIN_STRING},  // 16 "urban ruin"
    TextRef{&DENSE_URBAN_RUIN_STRING},  // 17 "dense urban ruin"
    TextRef{&ROCKY_STRING},  // 18 "rocky"
    TextRef{&ESCARPMENT_STRING},  // 19 "escarpment"
    TextRef{&MAJOR_ESCARPMENT_STRING},  // 20 "major escarpment"
    TextRef{&WADI_STRING},  // 21 "wadi"
    TextRef{&RIVER_STRING},  // 22 "river"
    TextRef{&MAJOR_RIVER_STRING},  // 23 "super river"
    TextRef{&CANAL_STRING},  // 24 "canal"
    TextRef{&MAJOR_CANAL_STRING},  // 25 "Suez canal"
    TextRef{&CONIFEROUS_FOREST_STRING},  // 26 "evergreen forest"
    TextRef{&DECIDUOUS_FOREST_STRING},  // 27 "forest"
    TextRef{&MIXED_FOREST_STRING},  // 28 "light woods"
    TextRef{&TROPICAL_FOREST_STRING},  // 29 "jungle"
    TextRef{&FORTIFIED_STRING},  // 30 "fortified"
    TextRef{&ROAD_STRING},  // 31 "road"
    TextRef{&IMPROVED_ROAD_STRING},  // 32 "improved road"
    TextRef{&RAILROAD_STRING},  // 33 "rail"
    TextRef{&DAMAGED_RAILROAD_STRING},  // 34 "broken rail"
    TextRef{&PORT_STRING},  // 35 "anchorage"
    TextRef{&AIRFIELD_STRING},  // 36 "airfield"
    TextRef{&PEAK_STRING},  // 37 "peak"
    TextRef{&CONTAMINATED_STRING},  // 38 "contaminated"
    TextRef{&NON_PLAYABLE_STRING},  // 39 "non playable"
    TextRef{&MUDDY_STRING},  // 40 "muddy"
    TextRef{&SNOWY_STRING},  // 41 "snowy"
    TextRef{&BRIDGE_DOWN_STRING},  // 42 "bridge destroyed"
    TextRef{},  // 43
    TextRef{},  // 44
    TextRef{},  // 45
};

// Sizes rise with the index, from section to supreme command, so two codes can be compared
// directly to tell which formation is larger: a brigade (5) ranks above a regiment (4) and below a
// division (6). A new size can therefore not just be added at the end. It would have to go in at
// its rank, which moves the codes of all larger sizes and changes what already stored codes mean.
// Zero is a real size, the section, and not a mark for "no size".
const TextRef unitSizeNames[12] = {
    TextRef{&SECTION_STRING},  // 0 "Section"
    TextRef{&PLATOON_STRING},  // 1 "Platoon"
    TextRef{&COMPANY_STRING},  // 2 "Company"
    TextRef{&BATTALION_STRING},  // 3 "Battalion"
    TextRef{&REGIMENT_STRING},  // 4 "Regiment"
    TextRef{&BRIGADE_STRING},  // 5 "Brigade"
    TextRef{&DIVISION_STRING},  // 6 "Division"
    TextRef{&CORPS_STRING},  // 7 "Corps"
    TextRef{&ARMY_STRING},  // 8 "Army"
    TextRef{&ARMY_GROUP_STRING},  // 9 "Army Group"
    TextRef{&THEATER_STRING},  // 10 "Theater"
    TextRef{&SUPREME_COMMAND_STRING},  // 11 "Supreme Command"
};

// The code runs from the narrowest scope to the widest: internal, army, force, free. A higher code
// thus means support that is less bound to its own formation, going by the texts. Zero is internal
// support, so a code left at zero reads as the most restricted scope. The force editor has a table
// of its own, forceEditorSupportScopeNames, and an index that is valid for one is valid for the
// other because both have four entries in the same order.
const TextRef supportScopeNames[4] = {
    TextRef{&INTERNAL_SUPPORT_STRING},  // 0 "Internal Support"
    TextRef{&ARMY_SUPPORT_STRING},  // 1 "Army Support"
    TextRef{&FORCE_SUPPORT_STRING},  // 2 "Force Support"
    TextRef{&FREE_SUPPORT_STRING},  // 3 "Free Support"
};

// Holds the same four slots in the same order as supportScopeNames, so at present both give the
// same text for each code, and a changed text reaches both at once. What the separate table allows
// is a different choice of slot: an entry here can be bound to another text without touching the
// other users of the names. The reverse also holds, so a scope that is added or moved in
// supportScopeNames does not appear here by itself and has to be entered twice.
const TextRef forceEditorSupportScopeNames[4] = {
    TextRef{&INTERNAL_SUPPORT_STRING},  // 0 "Internal Support"
    TextRef{&ARMY_SUPPORT_STRING},  // 1 "Army Support"
    TextRef{&FORCE_SUPPORT_STRING},  // 2 "Force Support"
    TextRef{&FREE_SUPPORT_STRING},  // 3 "Free Support"
};

// The order code of a formation. Zero is "Defend", a real order; the absence of orders has its own
// code, 13, at the end, so a test for "no orders" must compare with 13 and not with zero. Two
// texts differ from their slot names: FIXED_ORDERS_STRING at 9 reads "Manual", and
// ANY_ORDERS_STRING at 13 reads "No Orders". "Static" (4), "Hold" (6) and "Manual" (9) are
// separate codes in spite of their similar sound. The sequence has no ranking in it: "Advance" and
// "Retreat" stand at 10 and 12, far from "Attack" at 1.
const TextRef formationOrdersNames[14] = {
    TextRef{&DEFEND_ORDERS_STRING},  // 0 "Defend"
    TextRef{&ATTACK_ORDERS_STRING},  // 1 "Attack"
    TextRef{&SECURE_ORDERS_STRING},  // 2 "Secure"
    TextRef{&SCREEN_ORDERS_STRING},  // 3 "Screen"
    TextRef{&STATIC_ORDERS_STRING},  // 4 "Static"
    TextRef{&WAIT_ORDERS_STRING},  // 5 "Wait"
    TextRef{&HOLD_ORDERS_STRING},  // 6 "Hold"
    TextRef{&DELAY_ORDERS_STRING},  // 7 "Delay"
    TextRef{&INDEPENDENT_ORDERS_STRING},  // 8 "Independent"
    TextRef{&FIXED_ORDERS_STRING},  // 9 "Manual"
    TextRef{&ADVANCE_ORDERS_STRING},  // 10 "Advance"
    TextRef{&GARRISON_ORDERS_STRING},  // 11 "Garrison"
    TextRef{&RETREAT_ORDERS_STRING},  // 12 "Retreat"
    TextRef{&ANY_ORDERS_STRING},  // 13 "No Orders"
};

// Acceptance of losses rises with the code: 0 keeps them small, 1 limits them and 2 ignores them.
// The codes can therefore be compared, and the middle one is the normal setting according to its
// slot name. Zero is the cautious setting and not the normal one, so a value that was never set
// reads as "Minimize Losses". The texts speak of losses while the slots speak of emphasis, so a
// search for a slot's wording will not find the entry.
const TextRef emphasisNames[3] = {
    TextRef{&CAUTIOUS_EMPHASIS_STRING},  // 0 "Minimize Losses"
    TextRef{&NORMAL_EMPHASIS_STRING},  // 1 "Limit Losses"
    TextRef{&ALL_COSTS_EMPHASIS_STRING},  // 2 "Ignore Losses"
};

// The codes are not in order of priority: normal, high and very high come first, then none, very
// low and low. From least to most the codes are 3, 4, 5, 0, 1, 2, so a plain comparison would rank
// "Low" (5) above "Very High" (2). For a rank that can be compared, (code + 3) % 6 works: "None"
// gives 0, "Normal" 3 and "Very High" 5. A list built straight from the table shows the entries in
// code order. Zero is "Normal", so an unset value has the ordinary priority.
// NEGATIVE_PRIORITY_STRING is the slot of "None".
const TextRef replacementPriorityNames[6] = {
    TextRef{&NORMAL_PRIORITY_STRING},  // 0 "Normal"
    TextRef{&HIGH_PRIORITY_STRING},  // 1 "High"
    TextRef{&HIGHEST_PRIORITY_STRING},  // 2 "Very High"
    TextRef{&NEGATIVE_PRIORITY_STRING},  // 3 "None"
    TextRef{&LOWEST_PRIORITY_STRING},  // 4 "Very Low"
    TextRef{&LOW_PRIORITY_STRING},  // 5 "Low"
};

// The index is the class that getUnitMovementClass returns and computeUnitMovementAllowance
// switches on. Classes 0, 5, 6 and 15 have no case there and get an allowance of 0. Positions 5
// and 6 point to kEmptyName, so get() gives a valid pointer for them and not null. Positions 0 and
// 15 share one slot, and a search for "Invalid Movement" therefore answers 0, not 15. Class 1 has
// the slot CANT_MOVEMENT_STRING but reads "Very Slow Movement", which fits its base of 1 and its
// minimum of one point. The base for classes 2 to 4 comes from the unit's ground equipment.
const TextRef movementClassNames[16] = {
    TextRef{&INVALID_MOVEMENT_STRING},  // 0 "Invalid Movement"
    TextRef{&CANT_MOVEMENT_STRING},  // 1 "Very Slow Movement"
    TextRef{&FOOT_MOVEMENT_STRING},  // 2 "Foot Movement"
    TextRef{&MIXED_MOVEMENT_STRING},  // 3 "Mixed Movement"
    TextRef{&MOTORIZED_MOVEMENT_STRING},  // 4 "Motorized Movement"
    TextRef{&kEmptyName},  // 5
    TextRef{&kEmptyName},  // 6
    TextRef{&NAVAL_MOVEMENT_STRING},  // 7 "Naval Movement"
    TextRef{&AIR_MOVEMENT_STRING},  // 8 "Air Movement"
    TextRef{&NAVAL_AIR_MOVEMENT_STRING},  // 9 "Naval Air Movement"
    TextRef{&RIVERINE_MOVEMENT_STRING},  // 10 "Riverine Movement"
    TextRef{&RAILROAD_MOVEMENT_STRING},  // 11 "Railroad Movement"
    TextRef{&AIRBORNE_MOVEMENT_STRING},  // 12 "Airborne Movement"
    TextRef{&AIRMOBILE_MOVEMENT_STRING},  // 13 "Airmobile Movement"
    TextRef{&SEABORNE_MOVEMENT_STRING},  // 14 "Seaborne Movement"
    TextRef{&INVALID_MOVEMENT_STRING},  // 15 "Invalid Movement"
};

// Shares its positions with the first 18 entries of counterValueNames, but has gaps where that
// table has names: 5 (armor defense), 14 (all anti-air) and 16 (support) point to kEmptyName. They
// stay non-null, so a caller may print the text without a test. The wording differs between the
// tables for the same code: 6 is "Artillery" here and "Bombard" there, 11 is "Minor Ferry" here
// and "Minor Fording" there. Entry 13 is written with a small letter, "attack", which an exact
// search has to respect.
const TextRef strengthKindNames[18] = {
    TextRef{&ANTI_ARMOR_STRING},  // 0 "Anti armor"
    TextRef{&ANTI_PERSONNEL_STRING},  // 1 "Anti personnel"
    TextRef{&ANTI_AIR_HIGH_STRING},  // 2 "Anti air (high)"
    TextRef{&ANTI_AIR_LOW_STRING},  // 3 "Anti air (low)"
    TextRef{&DEFENSE_STRING},  // 4 "Defense"
    TextRef{&kEmptyName},  // 5
    TextRef{&BOMBARD_STRING},  // 6 "Artillery"
    TextRef{&RECCE_STRING},  // 7 "Reconnaissance"
    TextRef{&ENGINEERING_STRING},  // 8 "Engineering"
    TextRef{&RAIL_REPAIR_STRING},  // 9 "Rail Repair"
    TextRef{&ANTI_AIR_INTERCEPT_STRING},  // 10 "Intercept"
    TextRef{&MINOR_FORDING_STRING},  // 11 "Minor Ferry"
    TextRef{&MAJOR_FORDING_STRING},  // 12 "Major Ferry"
    TextRef{&ATTACK_STRING},  // 13 "attack"
    TextRef{&kEmptyName},  // 14
    TextRef{&AIRMOBILE_LIFT_STRING},  // 15 "Airmobile Lift"
    TextRef{&kEmptyName},  // 16
    TextRef{&TRAFFIC_CONTROL_STRING},  // 17 "Traffic Control"
};

// Names just the first six of 14 positions. The other eight are written out without a slot, so
// unlike the gaps in strengthKindNames they can give a null text; nameOrEmpty is the way to read
// them when the code comes from data. The codes agree with strengthKindNames only up to 4.
// Position 5 is the attack strength here, while there it is a gap and attack stands at 13. An
// index must therefore not be carried over from one table to the other. Entry 3 says "Anti Air
// Strength" without the "(Low)" that a reader might expect next to entry 2.
const TextRef capabilityStrengthNames[14] = {
    TextRef{&CAP_ANTI_ARMOR_STRENGTH_STRING},  // 0 "Anti Armor Strength"
    TextRef{&CAP_ANTI_PERSONNEL_STRENGTH_STRING},  // 1 "Anti Personnel Strength"
    TextRef{&CAP_ANTI_AIR_STRENGTH_HIGH_STRING},  // 2 "Anti Air Strength (High)"
    TextRef{&CAP_ANTI_AIR_STRENGTH_STRING},  // 3 "Anti Air Strength"
    TextRef{&CAP_DEFENSE_STRENGTH_STRING},  // 4 "Defense Strength"
    TextRef{&CAP_ATTACK_STRENGTH_STRING},  // 5 "Attack Strength"
    TextRef{},  // 6
    TextRef{},  // 7
    TextRef{},  // 8
    TextRef{},  // 9
    TextRef{},  // 10
    TextRef{},  // 11
    TextRef{},  // 12
    TextRef{},  // 13
};

// Two blocks of 22: positions 0 to 21 name the value of a single unit, 22 to 43 the same value for
// the whole stack. The stack entry is at the single one's index plus 22, so "Attack" at 13 has
// "Stack Attack" at 35, and an index of 22 or more tells that the stack is meant. A new value has
// to be added to both blocks, which also moves the start of the second one and changes the
// distance between them. The first 18 positions follow the codes of strengthKindNames, with names
// in the three places left open there.
const TextRef counterValueNames[44] = {
    TextRef{&ANTI_ARMOR_STRING2},  // 0 "Anti-Armor"
    TextRef{&ANTI_PERSONNEL_STRING2},  // 1 "Anti-Personnel"
    TextRef{&ANTI_AIR_HIGH_STRING2},  // 2 "AA High"
    TextRef{&ANTI_AIR_LOW_STRING2},  // 3 "AA Low"
    TextRef{&DEFENSE_STRING2},  // 4 "Defense"
    TextRef{&ARMOR_DEFENSE_STRING},  // 5 "Armor Defense"
    TextRef{&BOMBARD_STRING2},  // 6 "Bombard"
    TextRef{&RECCE_STRING2},  // 7 "Reconnaissance"
    TextRef{&ENGINEERING_STRING2},  // 8 "Engineering"
    TextRef{&RAIL_REPAIR_STRING2},  // 9 "Rail Repair"
    TextRef{&ANTI_AIR_INTERCEPT_STRING2},  // 10 "AA Intercept"
    TextRef{&MINOR_FORDING_STRING2},  // 11 "Minor Fording"
    TextRef{&MAJOR_FORDING_STRING2},  // 12 "Major Fording"
    TextRef{&ATTACK_STRING2},  // 13 "Attack"
    TextRef{&ANTI_AIR_ALL_STRING},  // 14 "AA All"
    TextRef{&AIRMOBILE_LIFT_STRING2},  // 15 "Airmobile Lift"
    TextRef{&SUPPORT_STRING2},  // 16 "Support"
    TextRef{&POLICE_STRING},  // 17 "Traffic Control"
    TextRef{&ANTI_FORTIFICATION_STRING},  // 18 "Anti-Fortification"
    TextRef{&BOMBARDMENT_DEFENSE_FULL_STRING},  // 19 "Bombardment Defense"
    TextRef{&NUCLEAR_BOMBARD_STRING},  // 20 "Nuclear"
    TextRef{&DEFENDING_TERRAIN_CHECK_FULL_STRING},  // 21 "Defending Terrain Check"
    TextRef{&AGGREGATE_ANTI_ARMOR_STRING},  // 22 "Stack Anti-Armor"
    TextRef{&AGGREGATE_ANTI_PERSONNEL_STRING},  // 23 "Stack Anti-Personnel"
    TextRef{&AGGREGATE_ANTI_AIR_HIGH_STRING},  // 24 "Stack AA High"
    TextRef{&AGGREGATE_ANTI_AIR_LOW_STRING},  // 25 "Stack AA Low"
    TextRef{&AGGREGATE_DEFENSE_STRING},  // 26 "Stack Defense"
    TextRef{&AGGREGATE_ARMOR_DEFENSE},  // 27 "Stack Armor Defense"
    TextRef{&AGGREGATE_BOMBARD_STRING},  // 28 "Stack Bombard"
    TextRef{&AGGREGATE_RECCE_STRING},  // 29 "Stack Reconnaissance"
    TextRef{&AGGREGATE_ENGINEERING_STRING},  // 30 "Stack Engineering"
    TextRef{&AGGREGATE_RAIL_REPAIR_STRING},  // 31 "Stack Rail Repair"
    TextRef{&AGGREGATE_ANTI_AIR_INTERCEPT_STRING},  // 32 "Stack AA Intercept"
    TextRef{&AGGREGATE_MINOR_FORDING_STRING},  // 33 "Stack Minor Fording"
    TextRef{&AGGREGATE_MAJOR_FORDING_STRING},  // 34 "Stack Major Fording"
    TextRef{&AGGREGATE_ATTACK_STRING},  // 35 "Stack Attack"
    TextRef{&AGGREGATE_ANTI_AIR_ALL_STRING},  // 36 "Stack AA All"
    TextRef{&AGGREGATE_AIRMOBILE_LIFT_STRING},  // 37 "Stack Airmobile Lift"
    TextRef{&AGGREGATE_SUPPORT_STRING},  // 38 "Stack Support"
    TextRef{&AGGREGATE_POLICE_STRING},  // 39 "Stack Traffic Control"
    TextRef{&AGGREGATE_ANTI_FORTIFICATION_FULL_STRING},  // 40 "Stack Anti-Fortification"
    TextRef{&AGGREGATE_BOMBARDMENT_DEFENSE_FULL_STRING},  // 41 "Stack Bombardment Defense"
    TextRef{&AGGREGATE_NUCLEAR_BOMBARD_STRING},  // 42 "Stack Nuclear"
    TextRef{&AGGREGATE_DEFENDING_TERRAIN_CHECK_FULL_STRING},  // 43 "Stack Defending Terrain Check"
};

// The index is the icon code, and several icons share a name: 0 and 1 are both "Headquarters", 14
// and 15 "Antitank", 25 and 26 "Motor Antitank", 41 and 66 "Fighter", 62 and 63 "Coastal
// Artillery", 82 and 100 "Transport". Each has its own slot, but a search by text stops at the
// lower code, so an icon cannot be stored by name and read back reliably. The last four, 124 to
// 127, are in parentheses and stand for embarked states instead of a kind of unit. Related kinds
// are scattered, as with the bombers at 43 to 45 and 68 to 72, so ranges of codes are no safe
// test.
const TextRef unitIconNames[128] = {
    TextRef{&HQ_ICON_STRING},  // 0 "Headquarters"
    TextRef{&ALT_HQ_ICON_STRING},  // 1 "Headquarters"
    TextRef{&KAMPHGRUPPE_ICON_STRING},  // 2 "Kampfgruppe"
    TextRef{&ARMORED_ICON_STRING},  // 3 "Tank"
    TextRef{&MECHANIZED_ICON_STRING},  // 4 "Mechanized"
    TextRef{&ARMORED_CAV_ICON_STRING},  // 5 "Armored Cavalry"
    TextRef{&ASSAULT_GUN_ICON_STRING},  // 6 "Assault Gun"
    TextRef{&ARMORED_ARTILLERY_ICON_STRING},  // 7 "Armored Artillery"
    TextRef{&ARMORED_ANTITANK_ARTILLERY_ICON_STRING},  // 8 "Armored Antitank"
    TextRef{&ARMORED_CAR_ICON_STRING},  // 9 "Armored Recon"
    TextRef{&INFANTRY_ICON_STRING},  // 10 "Infantry"
    TextRef{&INFANTRY_HEAVY_ICON_STRING},  // 11 "Infantry Hvy Wpns"
    TextRef{&MACHINE_GUN_ICON_STRING},  // 12 "Machine Gun"
    TextRef{&CAVALRY_ICON_STRING},  // 13 "Cavalry"
    TextRef{&ANTITANK_ICON_STRING},  // 14 "Antitank"
    TextRef{&ANTITANK_ARTILLERY_ICON_STRING},  // 15 "Antitank"
    TextRef{&ARTILLERY_ICON_STRING},  // 16 "Artillery"
    TextRef{&ARTILLERY_HORSE_ICON_STRING},  // 17 "Horse Artillery"
    TextRef{&ARTILLERY_INFANTRY_ICON_STRING},  // 18 "Inf Artillery"
    TextRef{&ARTILLERY_MRL_ICON_STRING},  // 19 "Rocket Artillery"
    TextRef{&ANTIAIR_ICON_STRING},  // 20 "Anti Aircraft"
    TextRef{&INFANTRY_MOTORIZED_ICON_STRING},  // 21 "Motor Infantry"
    TextRef{&INFANTRY_MOTORIZED_HEAVY_ICON_STRING},  // 22 "Motor Hvy Wpns"
    TextRef{&CAVALRY_MOTORIZED_ICON_STRING},  // 23 "Motor Cavalry"
    TextRef{&MOTORCYCLE_ICON_STRING},  // 24 "Motorcycle"
    TextRef{&ANTITANK_MOTORIZED_ICON_STRING},  // 25 "Motor Antitank"
    TextRef{&ANTITANK_ARTILLERY_MOTORIZED_ICON_STRING},  // 26 "Motor Antitank"
    TextRef{&ARTILLERY_MOTORIZED_ICON_STRING},  // 27 "Motor Artillery"
    TextRef{&ARTILLERY_MRL_MOTORIZED_ICON_STRING},  // 28 "Motor Rocket"
    TextRef{&ANTIAIR_MOTORIZED_ICON_STRING},  // 29 "Motor Anti Air"
    TextRef{&MOUNTAIN_INFANTRY_ICON_STRING},  // 30 "Mountain Infantry"
    TextRef{&MOUNTAIN_HEAVY_INFANTRY_ICON_STRING},  // 31 "Mountain Hvy Wpns"
    TextRef{&MOUNTAIN_CAVALRY_ICON_STRING},  // 32 "Mountain Cav"
    TextRef{&MOUNTAIN_HEAVY_CAVALRY_ICON_STRING},  // 33 "Mtn Cav Hvy Wpns"
    TextRef{&AIRBORNE_ICON_STRING},  // 34 "Parachute"
    TextRef{&AIRBORNE_ARMOR_ICON_STRING},  // 35 "Parachute Antitank"
    TextRef{&AIRBORNE_INFANTRY_ICON_STRING},  // 36 "Parachute Infantry"
    TextRef{&AIRBORNE_HEAVY_INFANTRY_ICON_STRING},  // 37 "Parachute Hvy Wpns"
    TextRef{&AIRBORNE_CAVALRY_ICON_STRING},  // 38 "Airborne Recon"
    TextRef{&AIRBORNE_ANTITANK_ICON_STRING},  // 39 "Airborne Artillery"
    TextRef{&AIR_ICON_STRING},  // 40 "Air"
    TextRef{&FIGHTER_ICON_STRING},  // 41 "Fighter"
    TextRef{&FIGHTER_BOMBER_ICON_STRING},  // 42 "Fighter Bomber"
    TextRef{&BOMBER_ICON_STRING},  // 43 "Light Bomber"
    TextRef{&MEDIUM_BOMBER_ICON_STRING},  // 44 "Medium Bomber"
    TextRef{&HEAVY_BOMBER_ICON_STRING},  // 45 "Heavy Bomber"
    TextRef{&NAVAL_FIGHTER_ICON_STRING},  // 46 "Naval Fighter"
    TextRef{&NAVAL_FIGHTER_BOMBER_ICON_STRING},  // 47 "Naval Attack"
    TextRef{&NAVAL_BOMBER_ICON_STRING},  // 48 "Naval Bomber"
    TextRef{&GLIDER_ARMOR_ICON_STRING},  // 49 "Glider Tank"
    TextRef{&GLIDER_INFANTRY_ICON_STRING},  // 50 "Glider Infantry"
    TextRef{&GLIDER_INFANTRY_HEAVY_ICON_STRING},  // 51 "Glider Hvy Wpns"
    TextRef{&GLIDER_INFANTRY_ARTILLERY_ICON_STRING},  // 52 "Glider Artillery"
    TextRef{&GLIDER_CAVALRY_ICON_STRING},  // 53 "Glider Recon"
    TextRef{&GLIDER_ANTITANK_ICON_STRING},  // 54 "Glider Antitank"
    TextRef{&ENGINEER_ICON_STRING},  // 55 "Engineer"
    TextRef{&AIRBORNE_ENGINEER_ICON_STRING},  // 56 "Airborne Engineer"
    TextRef{&ARMORED_ENGINEER_ICON_STRING},  // 57 "Armored Engineer"
    TextRef{&AMPHIBIOUS_ARMOR_ICON_STRING},  // 58 "Amphibious Armor"
    TextRef{&SPECIAL_FORCES_ICON_STRING},  // 59 "Special Forces"
    TextRef{&NAVAL_INFANTRY_ICON_STRING},  // 60 "Marine Infantry"
    TextRef{&CHEMICAL_ICON_STRING},  // 61 "Chemical Artillery"
    TextRef{&COASTAL_ARTILLERY_ICON_STRING},  // 62 "Coastal Artillery"
    TextRef{&ALT_COASTAL_ARTILLERY_ICON_STRING},  // 63 "Coastal Artillery"
    TextRef{&AMPHIBIOUS_ICON_STRING},  // 64 "Amphibious"
    TextRef{&TASK_FORCE_ICON_STRING},  // 65 "Naval Task Force"
    TextRef{&ALT_FIGHTER_ICON_STRING},  // 66 "Fighter"
    TextRef{&ALT_FIGHTER_BOMBER_ICON_STRING},  // 67 "Fighter Bomber"
    TextRef{&ALT_BOMBER_ICON_STRING},  // 68 "Light Bomber"
    TextRef{&ALT_HEAVY_BOMBER_ICON_STRING},  // 69 "Heavy Bomber"
    TextRef{&ALT_JET_FIGHTER_ICON_STRING},  // 70 "Jet Fighter"
    TextRef{&ALT_JET_BOMBER_ICON_STRING},  // 71 "Jet Bomber"
    TextRef{&ALT_JET_HEAVY_BOMBER_ICON_STRING},  // 72 "Jet Heavy Bomber"
    TextRef{&BATTLESHIP_ICON_STRING},  // 73 "Heavy Naval"
    TextRef{&CRUISER_ICON_STRING},  // 74 "Medium Naval"
    TextRef{&DESTROYER_ICON_STRING},  // 75 "Light Naval"
    TextRef{&RIVERINE_ICON_STRING},  // 76 "Riverine"
    TextRef{&CARRIER_ICON_STRING},  // 77 "Carrier Naval"
    TextRef{&ARMORED_TRAIN_ICON_STRING},  // 78 "Armored Train"
    TextRef{&FIXED_ARTILLERY_ICON_STRING},  // 79 "Fixed Artillery"
    TextRef{&RAIL_ARTILLERY_ICON_STRING},  // 80 "Rail Artillery"
    TextRef{&MILITARY_POLICE_ICON_STRING},  // 81 "Military Police"
    TextRef{&TRANSPORT_ICON_STRING},  // 82 "Transport"
    TextRef{&IRREGULAR_ICON_STRING},  // 83 "Irregular"
    TextRef{&BRIDGING_ENGINEER_ICON_STRING},  // 84 "Ferry Engineer"
    TextRef{&ARMORED_AMPHIBIOUS_TRANSPORT_ICON_STRING},  // 85 "Amphib Transport"
    TextRef{&BICYCLE_ICON_STRING},  // 86 "Bicycle"
    TextRef{&SKI_ICON_STRING},  // 87 "Ski"
    TextRef{&CCA_ICON_STRING},  // 88 "Combat Command A"
    TextRef{&CCB_ICON_STRING},  // 89 "Combat Command B"
    TextRef{&CCC_ICON_STRING},  // 90 "Combat Command C"
    TextRef{&CCR_ICON_STRING},  // 91 "Combat Command R"
    TextRef{&ARMY_TASK_FORCE_ICON_STRING},  // 92 "Task Force"
    TextRef{&RR_ENGINEER_ICON_STRING},  // 93 "Railroad Repair"
    TextRef{&HEAVY_ARMORED_ANTITANK_ICON_STRING},  // 94 "Hvy Antitank"
    TextRef{&BORDER_ICON_STRING},  // 95 "Border"
    TextRef{&BATTLEGROUP_ICON_STRING},  // 96 "Battlegroup"
    TextRef{&SECURITY_ICON_STRING},  // 97 "Security"
    TextRef{&HEAVY_ARMOR_ICON_STRING},  // 98 "Hvy Armor"
    TextRef{&RESERVE_ICON_STRING},  // 99 "Reserve"
    TextRef{&TRUCK_ICON_STRING},  // 100 "Transport"
    TextRef{&GARRISON_ICON_STRING},  // 101 "Garrison"
    TextRef{&MOTOR_MACHINEGUN_ICON_STRING},  // 102 "Motor Machinegun"
    TextRef{&ARMORED_HEAVY_ARTILLERY_ICON_STRING},  // 103 "Armored Hvy Arty"
    TextRef{&MOTOR_ENGINEER_ICON_STRING},  // 104 "Motor Engineer"
    TextRef{&HEAVY_ARTILLERY_ICON_STRING},  // 105 "Hvy Artillery"
    TextRef{&MORTAR_ICON_STRING},  // 106 "Mortar"
    TextRef{&HEAVY_MORTAR_ICON_STRING},  // 107 "Hvy Mortar"
    TextRef{&ATTACK_HELICOPTER_ICON_STRING},  // 108 "Attack Helicopter"
    TextRef{&RECON_HELICOPTER_ICON_STRING},  // 109 "Recon Helicopter"
    TextRef{&TRANSPORT_HELICOPTER_ICON_STRING},  // 110 "Trans Helicopter"
    TextRef{&GUERRILLA_ICON_STRING},  // 111 "Guerrilla"
    TextRef{&AIRMOBILE_ICON_STRING},  // 112 "Airmobile"
    TextRef{&AIRMOBILE_ANTITANK_ICON_STRING},  // 113 "Airmobile Antitank"
    TextRef{&AIRMOBILE_INFANTRY_ICON_STRING},  // 114 "Airmobile Infantry"
    TextRef{&AIRMOBILE_HEAVY_WEAPONS_ICON_STRING},  // 115 "Airmobile Hvy Wpn"
    TextRef{&AIRMOBILE_CAVALRY_ICON_STRING},  // 116 "Airmobile Cavalry"
    TextRef{&AIRMOBILE_ARTILLERY_ICON_STRING},  // 117 "Airmobile Arty"
    TextRef{&AIRMOBILE_ENGINEER_ICON_STRING},  // 118 "Airmobile Engineer"
    TextRef{&AIRMOBILE_ANTIAIRCRAFT_ICON_STRING},  // 119 "Airmobile Anti Air"
    TextRef{&AIRBORNE_ANTIAIRCRAFT_ICON_STRING},  // 120 "Parachute Anti Air"
    TextRef{&SSM_ICON_STRING},  // 121 "Missile Artillery"
    TextRef{&CIVILIANS_ICON_STRING},  // 122 "Civilian"
    TextRef{&SUPPLY_ICON_STRING},  // 123 "Supply"
    TextRef{&EMBARKED_HELICOPTER_ICON_STRING},  // 124 "(Embarked Heli)"
    TextRef{&EMBARKED_NAVAL_ICON_STRING},  // 125 "(Embarked Naval)"
    TextRef{&EMBARKED_RAIL_ICON_STRING},  // 126 "(Embarked Rail)"
    TextRef{&EMBARKED_AIR_ICON_STRING},  // 127 "(Embarked Air)"
};

// Entries 0 to 278 each have their own slot, numbered like the index. From 279 to the end all 21
// entries repeat ICON_STRING_278, so any code up to 299 still has a slot behind it, and a change
// to that one text shows in 22 places. A search for this text answers 278, the first of them.
// Giving one of the repeated positions a slot of its own leaves the size at 300 and moves no other
// code. Adding an entry in the middle would break the match between slot number and index for all
// that follow.
const TextRef equipmentIconNames[300] = {
    TextRef{&ICON_STRING_0},  // 0
    TextRef{&ICON_STRING_1},  // 1
    TextRef{&ICON_STRING_2},  // 2
    TextRef{&ICON_STRING_3},  // 3
    TextRef{&ICON_STRING_4},  // 4
    TextRef{&ICON_STRING_5},  // 5
    TextRef{&ICON_STRING_6},  // 6
    TextRef{&ICON_STRING_7},  // 7
    TextRef{&ICON_STRING_8},  // 8
    TextRef{&ICON_STRING_9},  // 9
    TextRef{&ICON_STRING_10},  // 10
    TextRef{&ICON_STRING_11},  // 11
    TextRef{&ICON_STRING_12},  // 12
    TextRef{&ICON_STRING_13},  // 13
    TextRef{&ICON_STRING_14},  // 14
    TextRef{&ICON_STRING_15},  // 15
    TextRef{&ICON_STRING_16},  // 16
    TextRef{&ICON_STRING_17},  // 17
    TextRef{&ICON_STRING_18},  // 18
    TextRef{&ICON_STRING_19},  // 19
    TextRef{&ICON_STRING_20},  // 20
    TextRef{&ICON_STRING_21},  // 21
    TextRef{&ICON_STRING_22},  // 22
    TextRef{&ICON_STRING_23},  // 23
    TextRef{&ICON_STRING_24},  // 24
    TextRef{&ICON_STRING_25},  // 25
    TextRef{&ICON_STRING_26},  // 26
    TextRef{&ICON_STRING_27},  // 27
    TextRef{&ICON_STRING_28},  // 28
    TextRef{&ICON_STRING_29},  // 29
    TextRef{&ICON_STRING_30},  // 30
    TextRef{&ICON_STRING_31},  // 31
    TextRef{&ICON_STRING_32},  // 32
    TextRef{&ICON_STRING_33},  // 33
    TextRef{&ICON_STRING_34},  // 34
    TextRef{&ICON_STRING_35},  // 35
    TextRef{&ICON_STRING_36},  // 36
    TextRef{&ICON_STRING_37},  // 37
    TextRef{&ICON_STRING_38},  // 38
    TextRef{&ICON_STRING_39},  // 39
    TextRef{&ICON_STRING_40},  // 40
    TextRef{&ICON_STRING_41},  // 41
    TextRef{&ICON_STRING_42},  // 42
    TextRef{&ICON_STRING_43},  // 43
    TextRef{&ICON_STRING_44},  // 44
    TextRef{&ICON_STRING_45},  // 45
    TextRef{&ICON_STRING_46},  // 46
    TextRef{&ICON_STRING_47},  // 47
    TextRef{&ICON_STRING_48},  // 48
    TextRef{&ICON_STRING_49},  // 49
    TextRef{&ICON_STRING_50},  // 50
    TextRef{&ICON_STRING_51},  // 51
    TextRef{&ICON_STRING_52},  // 52
    TextRef{&ICON_STRING_53},  // 53
    TextRef{&ICON_STRING_54},  // 54
    TextRef{&ICON_STRING_55},  // 55
    TextRef{&ICON_STRING_56},  // 56
    TextRef{&ICON_STRING_57},  // 57
    TextRef{&ICON_STRING_58},  // 58
    TextRef{&ICON_STRING_59},  // 59
    TextRef{&ICON_STRING_60},  // 60
    TextRef{&ICON_STRING_61},  // 61
    TextRef{&ICON_STRING_62},  // 62
    TextRef{&ICON_STRING_63},  // 63
    TextRef{&ICON_STRING_64},  // 64
    TextRef{&ICON_STRING_65},  // 65
    TextRef{&ICON_STRING_66},  // 66
    TextRef{&ICON_STRING_67},  // 67
    TextRef{&ICON_STRING_68},  // 68
    TextRef{&ICON_STRING_69},  // 69
    TextRef{&ICON_STRING_70},  // 70
    TextRef{&ICON_STRING_71},  // 71
    TextRef{&ICON_STRING_72},  // 72
    TextRef{&ICON_STRING_73},  // 73
    TextRef{&ICON_STRING_74},  // 74
    TextRef{&ICON_STRING_75},  // 75
    TextRef{&ICON_STRING_76},  // 76
    TextRef{&ICON_STRING_77},  // 77
    TextRef{&ICON_STRING_78},  // 78
    TextRef{&ICON_STRING_79},  // 79
    TextRef{&ICON_STRING_80},  // 80
    TextRef{&ICON_STRING_81},  // 81
    TextRef{&ICON_STRING_82},  // 82
    TextRef{&ICON_STRING_83},  // 83
    TextRef{&ICON_STRING_84},  // 84
    TextRef{&ICON_STRING_85},  // 85
    TextRef{&ICON_STRING_86},  // 86
    TextRef{&ICON_STRING_87},  // 87
    TextRef{&ICON_STRING_88},  // 88
    TextRef{&ICON_STRING_89},  // 89
    TextRef{&ICON_STRING_90},  // 90
    TextRef{&ICON_STRING_91},  // 91
    TextRef{&ICON_STRING_92},  // 92
    TextRef{&ICON_STRING_93},  // 93
    TextRef{&ICON_STRING_94},  // 94
    TextRef{&ICON_STRING_95},  // 95
    TextRef{&ICON_STRING_96},  // 96
    TextRef{&ICON_STRING_97},  // 97
    TextRef{&ICON_STRING_98},  // 98
    TextRef{&ICON_STRING_99},  // 99
    TextRef{&ICON_STRING_100},  // 100
    TextRef{&ICON_STRING_101},  // 101
    TextRef{&ICON_STRING_102},  // 102
    TextRef{&ICON_STRING_103},  // 103
    TextRef{&ICON_STRING_104},  // 104
    TextRef{&ICON_STRING_105},  // 105
    TextRef{&ICON_STRING_106},  // 106
    TextRef{&ICON_STRING_107},  // 107
    TextRef{&ICON_STRING_108},  // 108
    TextRef{&ICON_STRING_109},  // 109
    TextRef{&ICON_STRING_110},  // 110
    TextRef{&ICON_STRING_111},  // 111
    TextRef{&ICON_STRING_112},  // 112
    TextRef{&ICON_STRING_113},  // 113
    TextRef{&ICON_STRING_114},  // 114
    TextRef{&ICON_STRING_115},  // 115
    TextRef{&ICON_STRING_116},  // 116
    TextRef{&ICON_STRING_117},  // 117
    TextRef{&ICON_STRING_118},  // 118
    TextRef{&ICON_STRING_119},  // 119
    TextRef{&ICON_STRING_120},  // 120
    TextRef{&ICON_STRING_121},  // 121
    TextRef{&ICON_STRING_122},  // 122
    TextRef{&ICON_STRING_123},  // 123
    TextRef{&ICON_STRING_124},  // 124
    TextRef{&ICON_STRING_125},  // 125
    TextRef{&ICON_STRING_126},  // 126
    TextRef{&ICON_STRING_127},  // 127
    TextRef{&ICON_STRING_128},  // 128
    TextRef{&ICON_STRING_129},  // 129
    TextRef{&ICON_STRING_130},  // 130
    TextRef{&ICON_STRING_131},  // 131
    TextRef{&ICON_STRING_132},  // 132
    TextRef{&ICON_STRING_133},  // 133
    TextRef{&ICON_STRING_134},  // 134
    TextRef{&ICON_STRING_135},  // 135
    TextRef{&ICON_STRING_136},  // 136
    TextRef{&ICON_STRING_137},  // 137
    TextRef{&ICON_STRING_138},  // 138
    TextRef{&ICON_STRING_139},  // 139
    TextRef{&ICON_STRING_140},  // 140
    TextRef{&ICON_STRING_141},  // 141
    TextRef{&ICON_STRING_142},  // 142
    TextRef{&ICON_STRING_143},  // 143
    TextRef{&ICON_STRING_144},  // 144
    TextRef{&ICON_STRING_145},  // 145
    TextRef{&ICON_STRING_146},  // 146
    TextRef{&ICON_STRING_147},  // 147
    TextRef{&ICON_STRING_148},  // 148
    TextRef{&ICON_STRING_149},  // 149
    TextRef{&ICON_STRING_150},  // 150
    TextRef{&ICON_STRING_151},  // 151
    TextRef{&ICON_STRING_152},  // 152
    TextRef{&ICON_STRING_153},  // 153
    TextRef{&ICON_STRING_154},  // 154
    TextRef{&ICON_STRING_155},  // 155
    TextRef{&ICON_STRING_156},  // 156
    TextRef{&ICON_STRING_157},  // 157
    TextRef{&ICON_STRING_158},  // 158
    TextRef{&ICON_STRING_159},  // 159
    TextRef{&ICON_STRING_160},  // 160
    TextRef{&ICON_STRING_161},  // 161
    TextRef{&ICON_STRING_162},  // 162
    TextRef{&ICON_STRING_163},  // 163
    TextRef{&ICON_STRING_164},  // 164
    TextRef{&ICON_STRING_165},  // 165
    TextRef{&ICON_STRING_166},  // 166
    TextRef{&ICON_STRING_167},  // 167
    TextRef{&ICON_STRING_168},  // 168
    TextRef{&ICON_STRING_169},  // 169
    TextRef{&ICON_STRING_170},  // 170
    TextRef{&ICON_STRING_171},  // 171
    TextRef{&ICON_STRING_172},  // 172
    TextRef{&ICON_STRING_173},  // 173
    TextRef{&ICON_STRING_174},  // 174
    TextRef{&ICON_STRING_175},  // 175
    TextRef{&ICON_STRING_176},  // 176
    TextRef{&ICON_STRING_177},  // 177
    TextRef{&ICON_STRING_178},  // 178
    TextRef{&ICON_STRING_179},  // 179
    TextRef{&ICON_STRING_180},  // 180
    TextRef{&ICON_STRING_181},  // 181
    TextRef{&ICON_STRING_182},  // 182
    TextRef{&ICON_STRING_183},  // 183
    TextRef{&ICON_STRING_184},  // 184
    TextRef{&ICON_STRING_185},  // 185
    TextRef{&ICON_STRING_186},  // 186
    TextRef{&ICON_STRING_187},  // 187
    TextRef{&ICON_STRING_188},  // 188
    TextRef{&ICON_STRING_189},  // 189
    TextRef{&ICON_STRING_190},  // 190
    TextRef{&ICON_STRING_191},  // 191
    TextRef{&ICON_STRING_192},  // 192
    TextRef{&ICON_STRING_193},  // 193
    TextRef{&ICON_STRING_194},  // 194
    TextRef{&ICON_STRING_195},  // 195
    TextRef{&ICON_STRING_196},  // 196
    TextRef{&ICON_STRING_197},  // 197
    TextRef{&ICON_STRING_198},  // 198
    TextRef{&ICON_STRING_199},  // 199
    TextRef{&ICON_STRING_200},  // 200
    TextRef{&ICON_STRING_201},  // 201
    TextRef{&ICON_STRING_202},  // 202
    TextRef{&ICON_STRING_203},  // 203
    TextRef{&ICON_STRING_204},  // 204
    TextRef{&ICON_STRING_205},  // 205
    TextRef{&ICON_STRING_206},  // 206
    TextRef{&ICON_STRING_207},  // 207
    TextRef{&ICON_STRING_208},  // 208
    TextRef{&ICON_STRING_209},  // 209
    TextRef{&ICON_STRING_210},  // 210
    TextRef{&ICON_STRING_211},  // 211
    TextRef{&ICON_STRING_212},  // 212
    TextRef{&ICON_STRING_213},  // 213
    TextRef{&ICON_STRING_214},  // 214
    TextRef{&ICON_STRING_215},  // 215
    TextRef{&ICON_STRING_216},  // 216
    TextRef{&ICON_STRING_217},  // 217
    TextRef{&ICON_STRING_218},  // 218
    TextRef{&ICON_STRING_219},  // 219
    TextRef{&ICON_STRING_220},  // 220
    TextRef{&ICON_STRING_221},  // 221
    TextRef{&ICON_STRING_222},  // 222
    TextRef{&ICON_STRING_223},  // 223
    TextRef{&ICON_STRING_224},  // 224
    TextRef{&ICON_STRING_225},  // 225
    TextRef{&ICON_STRING_226},  // 226
    TextRef{&ICON_STRING_227},  // 227
    TextRef{&ICON_STRING_228},  // 228
    TextRef{&ICON_STRING_229},  // 229
    TextRef{&ICON_STRING_230},  // 230
    TextRef{&ICON_STRING_231},  // 231
    TextRef{&ICON_STRING_232},  // 232
    TextRef{&ICON_STRING_233},  // 233
    TextRef{&ICON_STRING_234},  // 234
    TextRef{&ICON_STRING_235},  // 235
    TextRef{&ICON_STRING_236},  // 236
    TextRef{&ICON_STRING_237},  // 237
    TextRef{&ICON_STRING_238},  // 238
    TextRef{&ICON_STRING_239},  // 239
    TextRef{&ICON_STRING_240},  // 240
    TextRef{&ICON_STRING_241},  // 241
    TextRef{&ICON_STRING_242},  // 242
    TextRef{&ICON_STRING_243},  // 243
    TextRef{&ICON_STRING_244},  // 244
    TextRef{&ICON_STRING_245},  // 245
    TextRef{&ICON_STRING_246},  // 246
    TextRef{&ICON_STRING_247},  // 247
    TextRef{&ICON_STRING_248},  // 248
    TextRef{&ICON_STRING_249},  // 249
    TextRef{&ICON_STRING_250},  // 250
    TextRef{&ICON_STRING_251},  // 251
    TextRef{&ICON_STRING_252},  // 252
    TextRef{&ICON_STRING_253},  // 253
    TextRef{&ICON_STRING_254},  // 254
    TextRef{&ICON_STRING_255},  // 255
    TextRef{&ICON_STRING_256},  // 256
    TextRef{&ICON_STRING_257},  // 257
    TextRef{&ICON_STRING_258},  // 258
    TextRef{&ICON_STRING_259},  // 259
    TextRef{&ICON_STRING_260},  // 260
    TextRef{&ICON_STRING_261},  // 261
    TextRef{&ICON_STRING_262},  // 262
    TextRef{&ICON_STRING_263},  // 263
    TextRef{&ICON_STRING_264},  // 264
    TextRef{&ICON_STRING_265},  // 265
    TextRef{&ICON_STRING_266},  // 266
    TextRef{&ICON_STRING_267},  // 267
    TextRef{&ICON_STRING_268},  // 268
    TextRef{&ICON_STRING_269},  // 269
    TextRef{&ICON_STRING_270},  // 270
    TextRef{&ICON_STRING_271},  // 271
    TextRef{&ICON_STRING_272},  // 272
    TextRef{&ICON_STRING_273},  // 273
    TextRef{&ICON_STRING_274},  // 274
    TextRef{&ICON_STRING_275},  // 275
    TextRef{&ICON_STRING_276},  // 276
    TextRef{&ICON_STRING_277},  // 277
    TextRef{&ICON_STRING_278},  // 278
    TextRef{&ICON_STRING_278},  // 279
    TextRef{&ICON_STRING_278},  // 280
    TextRef{&ICON_STRING_278},  // 281
    TextRef{&ICON_STRING_278},  // 282
    TextRef{&ICON_STRING_278},  // 283
    TextRef{&ICON_STRING_278},  // 284
    TextRef{&ICON_STRING_278},  // 285
    TextRef{&ICON_STRING_278},  // 286
    TextRef{&ICON_STRING_278},  // 287
    TextRef{&ICON_STRING_278},  // 288
    TextRef{&ICON_STRING_278},  // 289
    TextRef{&ICON_STRING_278},  // 290
    TextRef{&ICON_STRING_278},  // 291
    TextRef{&ICON_STRING_278},  // 292
    TextRef{&ICON_STRING_278},  // 293
    TextRef{&ICON_STRING_278},  // 294
    TextRef{&ICON_STRING_278},  // 295
    TextRef{&ICON_STRING_278},  // 296
    TextRef{&ICON_STRING_278},  // 297
    TextRef{&ICON_STRING_278},  // 298
    TextRef{&ICON_STRING_278},  // 299
};

// Each of the 387 entries is bound to the slot with its own number, with no repeats and no gaps,
// so the slot number can be read as the index. The table is independent of equipmentIconNames: it
// is longer, uses the IMAGE_STRING slots, and still has separate slots from 279 on, where the
// other repeats one. An index that is valid here may lie outside the 300 entries there. Keeping
// number and index equal is what makes the long list checkable by eye; an entry dropped in the
// middle would leave the last position without a slot, and the compiler would accept it.
const TextRef d3IconNames[387] = {
    TextRef{&IMAGE_STRING_0},  // 0
    TextRef{&IMAGE_STRING_1},  // 1
    TextRef{&IMAGE_STRING_2},  // 2
    TextRef{&IMAGE_STRING_3},  // 3
    TextRef{&IMAGE_STRING_4},  // 4
    TextRef{&IMAGE_STRING_5},  // 5
    TextRef{&IMAGE_STRING_6},  // 6
    TextRef{&IMAGE_STRING_7},  // 7
    TextRef{&IMAGE_STRING_8},  // 8
    TextRef{&IMAGE_STRING_9},  // 9
    TextRef{&IMAGE_STRING_10},  // 10
    TextRef{&IMAGE_STRING_11},  // 11
    TextRef{&IMAGE_STRING_12},  // 12
    TextRef{&IMAGE_STRING_13},  // 13
    TextRef{&IMAGE_STRING_14},  // 14
    TextRef{&IMAGE_STRING_15},  // 15
    TextRef{&IMAGE_STRING_16},  // 16
    TextRef{&IMAGE_STRING_17},  // 17
    TextRef{&IMAGE_STRING_18},  // 18
    TextRef{&IMAGE_STRING_19},  // 19
    TextRef{&IMAGE_STRING_20},  // 20
    TextRef{&IMAGE_STRING_21},  // 21
    TextRef{&IMAGE_STRING_22},  // 22
    TextRef{&IMAGE_STRING_23},  // 23
    TextRef{&IMAGE_STRING_24},  // 24
    TextRef{&IMAGE_STRING_25},  // 25
    TextRef{&IMAGE_STRING_26},  // 26
    TextRef{&IMAGE_STRING_27},  // 27
    TextRef{&IMAGE_STRING_28},  // 28
    TextRef{&IMAGE_STRING_29},  // 29
    TextRef{&IMAGE_STRING_30},  // 30
    TextRef{&IMAGE_STRING_31},  // 31
    TextRef{&IMAGE_STRING_32},  // 32
    TextRef{&IMAGE_STRING_33},  // 33
    TextRef{&IMAGE_STRING_34},  // 34
    TextRef{&IMAGE_STRING_35},  // 35
    TextRef{&IMAGE_STRING_36},  // 36
    TextRef{&IMAGE_STRING_37},  // 37
    TextRef{&IMAGE_STRING_38},  // 38
    TextRef{&IMAGE_STRING_39},  // 39
    TextRef{&IMAGE_STRING_40},  // 40
    TextRef{&IMAGE_STRING_41},  // 41
    TextRef{&IMAGE_STRING_42},  // 42
    TextRef{&IMAGE_STRING_43},  // 43
    TextRef{&IMAGE_STRING_44},  // 44
    TextRef{&IMAGE_STRING_45},  // 45
    TextRef{&IMAGE_STRING_46},  // 46
    TextRef{&IMAGE_STRING_47},  // 47
    TextRef{&IMAGE_STRING_48},  // 48
    TextRef{&IMAGE_STRING_49},  // 49
    TextRef{&IMAGE_STRING_50},  // 50
    TextRef{&IMAGE_STRING_51},  // 51
    TextRef{&IMAGE_STRING_52},  // 52
    TextRef{&IMAGE_STRING_53},  // 53
    TextRef{&IMAGE_STRING_54},  // 54
    TextRef{&IMAGE_STRING_55},  // 55
    TextRef{&IMAGE_STRING_56},  // 56
    TextRef{&IMAGE_STRING_57},  // 57
    TextRef{&IMAGE_STRING_58},  // 58
    TextRef{&IMAGE_STRING_59},  // 59
    TextRef{&IMAGE_STRING_60},  // 60
    TextRef{&IMAGE_STRING_61},  // 61
    TextRef{&IMAGE_STRING_62},  // 62
    TextRef{&IMAGE_STRING_63},  // 63
    TextRef{&IMAGE_STRING_64},  // 64
    TextRef{&IMAGE_STRING_65},  // 65
    TextRef{&IMAGE_STRING_66},  // 66
    TextRef{&IMAGE_STRING_67},  // 67
    TextRef{&IMAGE_STRING_68},  // 68
    TextRef{&IMAGE_STRING_69},  // 69
    TextRef{&IMAGE_STRING_70},  // 70
    TextRef{&IMAGE_STRING_71},  // 71
    TextRef{&IMAGE_STRING_72},  // 72
    TextRef{&IMAGE_STRING_73},  // 73
    TextRef{&IMAGE_STRING_74},  // 74
    TextRef{&IMAGE_STRING_75},  // 75
    TextRef{&IMAGE_STRING_76},  // 76
    TextRef{&IMAGE_STRING_77},  // 77
    TextRef{&IMAGE_STRING_78},  // 78
    TextRef{&IMAGE_STRING_79},  // 79
    TextRef{&IMAGE_STRING_80},  // 80
    TextRef{&IMAGE_STRING_81},  // 81
    TextRef{&IMAGE_STRING_82},  // 82
    TextRef{&IMAGE_STRING_83},  // 83
    TextRef{&IMAGE_STRING_84},  // 84
    TextRef{&IMAGE_STRING_85},  // 85
    TextRef{&IMAGE_STRING_86},  // 86
    TextRef{&IMAGE_STRING_87},  // 87
    TextRef{&IMAGE_STRING_88},  // 88
    TextRef{&IMAGE_STRING_89},  // 89
    TextRef{&IMAGE_STRING_90},  // 90
    TextRef{&IMAGE_STRING_91},  // 91
    TextRef{&IMAGE_STRING_92},  // 92
    TextRef{&IMAGE_STRING_93},  // 93
    TextRef{&IMAGE_STRING_94},  // 94
    TextRef{&IMAGE_STRING_95},  // 95
    TextRef{&IMAGE_STRING_96},  // 96
    TextRef{&IMAGE_STRING_97},  // 97
    TextRef{&IMAGE_STRING_98},  // 98
    TextRef{&IMAGE_STRING_99},  // 99
    TextRef{&IMAGE_STRING_100},  // 100
    TextRef{&IMAGE_STRING_101},  // 101
    TextRef{&IMAGE_STRING_102},  // 102
    TextRef{&IMAGE_STRING_103},  // 103
    TextRef{&IMAGE_STRING_104},  // 104
    TextRef{&IMAGE_STRING_105},  // 105
    TextRef{&IMAGE_STRING_106},  // 106
    TextRef{&IMAGE_STRING_107},  // 107
    TextRef{&IMAGE_STRING_108},  // 108
    TextRef{&IMAGE_STRING_109},  // 109
    TextRef{&IMAGE_STRING_110},  // 110
    TextRef{&IMAGE_STRING_111},  // 111
    TextRef{&IMAGE_STRING_112},  // 112
    TextRef{&IMAGE_STRING_113},  // 113
    TextRef{&IMAGE_STRING_114},  // 114
    TextRef{&IMAGE_STRING_115},  // 115
    TextRef{&IMAGE_STRING_116},  // 116
    TextRef{&IMAGE_STRING_117},  // 117
    TextRef{&IMAGE_STRING_118},  // 118
    TextRef{&IMAGE_STRING_119},  // 119
    TextRef{&IMAGE_STRING_120},  // 120
    TextRef{&IMAGE_STRING_121},  // 121
    TextRef{&IMAGE_STRING_122},  // 122
    TextRef{&IMAGE_STRING_123},  // 123
    TextRef{&IMAGE_STRING_124},  // 124
    TextRef{&IMAGE_STRING_125},  // 125
    TextRef{&IMAGE_STRING_126},  // 126
    TextRef{&IMAGE_STRING_127},  // 127
    TextRef{&IMAGE_STRING_128},  // 128
    TextRef{&IMAGE_STRING_129},  // 129
    TextRef{&IMAGE_STRING_130},  // 130
    TextRef{&IMAGE_STRING_131},  // 131
    TextRef{&IMAGE_STRING_132},  // 132
    TextRef{&IMAGE_STRING_133},  // 133
    TextRef{&IMAGE_STRING_134},  // 134
    TextRef{&IMAGE_STRING_135},  // 135
    TextRef{&IMAGE_STRING_136},  // 136
    TextRef{&IMAGE_STRING_137},  // 137
    TextRef{&IMAGE_STRING_138},  // 138
    TextRef{&IMAGE_STRING_139},  // 139
    TextRef{&IMAGE_STRING_140},  // 140
    TextRef{&IMAGE_STRING_141},  // 141
    TextRef{&IMAGE_STRING_142},  // 142
    TextRef{&IMAGE_STRING_143},  // 143
    TextRef{&IMAGE_STRING_144},  // 144
    TextRef{&IMAGE_STRING_145},  // 145
    TextRef{&IMAGE_STRING_146},  // 146
    TextRef{&IMAGE_STRING_147},  // 147
    TextRef{&IMAGE_STRING_148},  // 148
    TextRef{&IMAGE_STRING_149},  // 149
    TextRef{&IMAGE_STRING_150},  // 150
    TextRef{&IMAGE_STRING_151},  // 151
    TextRef{&IMAGE_STRING_152},  // 152
    TextRef{&IMAGE_STRING_153},  // 153
    TextRef{&IMAGE_STRING_154},  // 154
    TextRef{&IMAGE_STRING_155},  // 155
    TextRef{&IMAGE_STRING_156},  // 156
    TextRef{&IMAGE_STRING_157},  // 157
    TextRef{&IMAGE_STRING_158},  // 158
    TextRef{&IMAGE_STRING_159},  // 159
    TextRef{&IMAGE_STRING_160},  // 160
    TextRef{&IMAGE_STRING_161},  // 161
    TextRef{&IMAGE_STRING_162},  // 162
    TextRef{&IMAGE_STRING_163},  // 163
    TextRef{&IMAGE_STRING_164},  // 164
    TextRef{&IMAGE_STRING_165},  // 165
    TextRef{&IMAGE_STRING_166},  // 166
    TextRef{&IMAGE_STRING_167},  // 167
    TextRef{&IMAGE_STRING_168},  // 168
    TextRef{&IMAGE_STRING_169},  // 169
    TextRef{&IMAGE_STRING_170},  // 170
    TextRef{&IMAGE_STRING_171},  // 171
    TextRef{&IMAGE_STRING_172},  // 172
    TextRef{&IMAGE_STRING_173},  // 173
    TextRef{&IMAGE_STRING_174},  // 174
    TextRef{&IMAGE_STRING_175},  // 175
    TextRef{&IMAGE_STRING_176},  // 176
    TextRef{&IMAGE_STRING_177},  // 177
    TextRef{&IMAGE_STRING_178},  // 178
    TextRef{&IMAGE_STRING_179},  // 179
    TextRef{&IMAGE_STRING_180},  // 180
    TextRef{&IMAGE_STRING_181},  // 181
    TextRef{&IMAGE_STRING_182},  // 182
    TextRef{&IMAGE_STRING_183},  // 183
    TextRef{&IMAGE_STRING_184},  // 184
    TextRef{&IMAGE_STRING_185},  // 185
    TextRef{&IMAGE_STRING_186},  // 186
    TextRef{&IMAGE_STRING_187},  // 187
    TextRef{&IMAGE_STRING_188},  // 188
    TextRef{&IMAGE_STRING_189},  // 189
    TextRef{&IMAGE_STRING_190},  // 190
    TextRef{&IMAGE_STRING_191},  // 191
    TextRef{&IMAGE_STRING_192},  // 192
    TextRef{&IMAGE_STRING_193},  // 193
    TextRef{&IMAGE_STRING_194},  // 194
    TextRef{&IMAGE_STRING_195},  // 195
    TextRef{&IMAGE_STRING_196},  // 196
    TextRef{&IMAGE_STRING_197},  // 197
    TextRef{&IMAGE_STRING_198},  // 198
    TextRef{&IMAGE_STRING_199},  // 199
    TextRef{&IMAGE_STRING_200},  // 200
    TextRef{&IMAGE_STRING_201},  // 201
    TextRef{&IMAGE_STRING_202},  // 202
    TextRef{&IMAGE_STRING_203},  // 203
    TextRef{&IMAGE_STRING_204},  // 204
    TextRef{&IMAGE_STRING_205},  // 205
    TextRef{&IMAGE_STRING_206},  // 206
    TextRef{&IMAGE_STRING_207},  // 207
    TextRef{&IMAGE_STRING_208},  // 208
    TextRef{&IMAGE_STRING_209},  // 209
    TextRef{&IMAGE_STRING_210},  // 210
    TextRef{&IMAGE_STRING_211},  // 211
    TextRef{&IMAGE_STRING_212},  // 212
    TextRef{&IMAGE_STRING_213},  // 213
    TextRef{&IMAGE_STRING_214},  // 214
    TextRef{&IMAGE_STRING_215},  // 215
    TextRef{&IMAGE_STRING_216},  // 216
    TextRef{&IMAGE_STRING_217},  // 217
    TextRef{&IMAGE_STRING_218},  // 218
    TextRef{&IMAGE_STRING_219},  // 219
    TextRef{&IMAGE_STRING_220},  // 220
    TextRef{&IMAGE_STRING_221},  // 221
    TextRef{&IMAGE_STRING_222},  // 222
    TextRef{&IMAGE_STRING_223},  // 223
    TextRef{&IMAGE_STRING_224},  // 224
    TextRef{&IMAGE_STRING_225},  // 225
    TextRef{&IMAGE_STRING_226},  // 226
    TextRef{&IMAGE_STRING_227},  // 227
    TextRef{&IMAGE_STRING_228},  // 228
    TextRef{&IMAGE_STRING_229},  // 229
    TextRef{&IMAGE_STRING_230},  // 230
    TextRef{&IMAGE_STRING_231},  // 231
    TextRef{&IMAGE_STRING_232},  // 232
    TextRef{&IMAGE_STRING_233},  // 233
    TextRef{&IMAGE_STRING_234},  // 234
    TextRef{&IMAGE_STRING_235},  // 235
    TextRef{&IMAGE_STRING_236},  // 236
    TextRef{&IMAGE_STRING_237},  // 237
    TextRef{&IMAGE_STRING_238},  // 238
    TextRef{&IMAGE_STRING_239},  // 239
    TextRef{&IMAGE_STRING_240},  // 240
    TextRef{&IMAGE_STRING_241},  // 241
    TextRef{&IMAGE_STRING_242},  // 242
    TextRef{&IMAGE_STRING_243},  // 243
    TextRef{&IMAGE_STRING_244},  // 244
    TextRef{&IMAGE_STRING_245},  // 245
    TextRef{&IMAGE_STRING_246},  // 246
    TextRef{&IMAGE_STRING_247},  // 247
    TextRef{&IMAGE_STRING_248},  // 248
    TextRef{&IMAGE_STRING_249},  // 249
    TextRef{&IMAGE_STRING_250},  // 250
    TextRef{&IMAGE_STRING_251},  // 251
    TextRef{&IMAGE_STRING_252},  // 252
    TextRef{&IMAGE_STRING_253},  // 253
    TextRef{&IMAGE_STRING_254},  // 254
    TextRef{&IMAGE_STRING_255},  // 255
    TextRef{&IMAGE_STRING_256},  // 256
    TextRef{&IMAGE_STRING_257},  // 257
    TextRef{&IMAGE_STRING_258},  // 258
    TextRef{&IMAGE_STRING_259},  // 259
    TextRef{&IMAGE_STRING_260},  // 260
    TextRef{&IMAGE_STRING_261},  // 261
    TextRef{&IMAGE_STRING_262},  // 262
    TextRef{&IMAGE_STRING_263},  // 263
    TextRef{&IMAGE_STRING_264},  // 264
    TextRef{&IMAGE_STRING_265},  // 265
    TextRef{&IMAGE_STRING_266},  // 266
    TextRef{&IMAGE_STRING_267},  // 267
    TextRef{&IMAGE_STRING_268},  // 268
    TextRef{&IMAGE_STRING_269},  // 269
    TextRef{&IMAGE_STRING_270},  // 270
    TextRef{&IMAGE_STRING_271},  // 271
    TextRef{&IMAGE_STRING_272},  // 272
    TextRef{&IMAGE_STRING_273},  // 273
    TextRef{&IMAGE_STRING_274},  // 274
    TextRef{&IMAGE_STRING_275},  // 275
    TextRef{&IMAGE_STRING_276},  // 276
    TextRef{&IMAGE_STRING_277},  // 277
    TextRef{&IMAGE_STRING_278},  // 278
    TextRef{&IMAGE_STRING_279},  // 279
    TextRef{&IMAGE_STRING_280},  // 280
    TextRef{&IMAGE_STRING_281},  // 281
    TextRef{&IMAGE_STRING_282},  // 282
    TextRef{&IMAGE_STRING_283},  // 283
    TextRef{&IMAGE_STRING_284},  // 284
    TextRef{&IMAGE_STRING_285},  // 285
    TextRef{&IMAGE_STRING_286},  // 286
    TextRef{&IMAGE_STRING_287},  // 287
    TextRef{&IMAGE_STRING_288},  // 288
    TextRef{&IMAGE_STRING_289},  // 289
    TextRef{&IMAGE_STRING_290},  // 290
    TextRef{&IMAGE_STRING_291},  // 291
    TextRef{&IMAGE_STRING_292},  // 292
    TextRef{&IMAGE_STRING_293},  // 293
    TextRef{&IMAGE_STRING_294},  // 294
    TextRef{&IMAGE_STRING_295},  // 295
    TextRef{&IMAGE_STRING_296},  // 296
    TextRef{&IMAGE_STRING_297},  // 297
    TextRef{&IMAGE_STRING_298},  // 298
    TextRef{&IMAGE_STRING_299},  // 299
    TextRef{&IMAGE_STRING_300},  // 300
    TextRef{&IMAGE_STRING_301},  // 301
    TextRef{&IMAGE_STRING_302},  // 302
    TextRef{&IMAGE_STRING_303},  // 303
    TextRef{&IMAGE_STRING_304},  // 304
    TextRef{&IMAGE_STRING_305},  // 305
    TextRef{&IMAGE_STRING_306},  // 306
    TextRef{&IMAGE_STRING_307},  // 307
    TextRef{&IMAGE_STRING_308},  // 308
    TextRef{&IMAGE_STRING_309},  // 309
    TextRef{&IMAGE_STRING_310},  // 310
    TextRef{&IMAGE_STRING_311},  // 311
    TextRef{&IMAGE_STRING_312},  // 312
    TextRef{&IMAGE_STRING_313},  // 313
    TextRef{&IMAGE_STRING_314},  // 314
    TextRef{&IMAGE_STRING_315},  // 315
    TextRef{&IMAGE_STRING_316},  // 316
    TextRef{&IMAGE_STRING_317},  // 317
    TextRef{&IMAGE_STRING_318},  // 318
    TextRef{&IMAGE_STRING_319},  // 319
    TextRef{&IMAGE_STRING_320},  // 320
    TextRef{&IMAGE_STRING_321},  // 321
    TextRef{&IMAGE_STRING_322},  // 322
    TextRef{&IMAGE_STRING_323},  // 323
    TextRef{&IMAGE_STRING_324},  // 324
    TextRef{&IMAGE_STRING_325},  // 325
    TextRef{&IMAGE_STRING_326},  // 326
    TextRef{&IMAGE_STRING_327},  // 327
    TextRef{&IMAGE_STRING_328},  // 328
    TextRef{&IMAGE_STRING_329},  // 329
    TextRef{&IMAGE_STRING_330},  // 330
    TextRef{&IMAGE_STRING_331},  // 331
    TextRef{&IMAGE_STRING_332},  // 332
    TextRef{&IMAGE_STRING_333},  // 333
    TextRef{&IMAGE_STRING_334},  // 334
    TextRef{&IMAGE_STRING_335},  // 335
    TextRef{&IMAGE_STRING_336},  // 336
    TextRef{&IMAGE_STRING_337},  // 337
    TextRef{&IMAGE_STRING_338},  // 338
    TextRef{&IMAGE_STRING_339},  // 339
    TextRef{&IMAGE_STRING_340},  // 340
    TextRef{&IMAGE_STRING_341},  // 341
    TextRef{&IMAGE_STRING_342},  // 342
    TextRef{&IMAGE_STRING_343},  // 343
    TextRef{&IMAGE_STRING_344},  // 344
    TextRef{&IMAGE_STRING_345},  // 345
    TextRef{&IMAGE_STRING_346},  // 346
    TextRef{&IMAGE_STRING_347},  // 347
    TextRef{&IMAGE_STRING_348},  // 348
    TextRef{&IMAGE_STRING_349},  // 349
    TextRef{&IMAGE_STRING_350},  // 350
    TextRef{&IMAGE_STRING_351},  // 351
    TextRef{&IMAGE_STRING_352},  // 352
    TextRef{&IMAGE_STRING_353},  // 353
    TextRef{&IMAGE_STRING_354},  // 354
    TextRef{&IMAGE_STRING_355},  // 355
    TextRef{&IMAGE_STRING_356},  // 356
    TextRef{&IMAGE_STRING_357},  // 357
    TextRef{&IMAGE_STRING_358},  // 358
    TextRef{&IMAGE_STRING_359},  // 359
    TextRef{&IMAGE_STRING_360},  // 360
    TextRef{&IMAGE_STRING_361},  // 361
    TextRef{&IMAGE_STRING_362},  // 362
    TextRef{&IMAGE_STRING_363},  // 363
    TextRef{&IMAGE_STRING_364},  // 364
    TextRef{&IMAGE_STRING_365},  // 365
    TextRef{&IMAGE_STRING_366},  // 366
    TextRef{&IMAGE_STRING_367},  // 367
    TextRef{&IMAGE_STRING_368},  // 368
    TextRef{&IMAGE_STRING_369},  // 369
    TextRef{&IMAGE_STRING_370},  // 370
    TextRef{&IMAGE_STRING_371},  // 371
    TextRef{&IMAGE_STRING_372},  // 372
    TextRef{&IMAGE_STRING_373},  // 373
    TextRef{&IMAGE_STRING_374},  // 374
    TextRef{&IMAGE_STRING_375},  // 375
    TextRef{&IMAGE_STRING_376},  // 376
    TextRef{&IMAGE_STRING_377},  // 377
    TextRef{&IMAGE_STRING_378},  // 378
    TextRef{&IMAGE_STRING_379},  // 379
    TextRef{&IMAGE_STRING_380},  // 380
    TextRef{&IMAGE_STRING_381},  // 381
    TextRef{&IMAGE_STRING_382},  // 382
    TextRef{&IMAGE_STRING_383},  // 383
    TextRef{&IMAGE_STRING_384},  // 384
    TextRef{&IMAGE_STRING_385},  // 385
    TextRef{&IMAGE_STRING_386},  // 386
};

// The index is the flag number, and each entry uses the FLAG_STRING slot of the same number. The
// number beside each text in countryFlagKeys is a position in this numbering: the key for France
// carries 37, for example, as does the slot here. Many keys there use these very slots, so a
// changed text alters both the flag's name and the key. Flags 127 to 129 have no key in that
// table; the highest number used there is 126. A flag inserted in the middle would make the
// numbers in countryFlagKeys point to the wrong flags.
const TextRef flagNames[130] = {
    TextRef{&FLAG_STRING_0},  // 0
    TextRef{&FLAG_STRING_1},  // 1
    TextRef{&FLAG_STRING_2},  // 2
    TextRef{&FLAG_STRING_3},  // 3
    TextRef{&FLAG_STRING_4},  // 4
    TextRef{&FLAG_STRING_5},  // 5
    TextRef{&FLAG_STRING_6},  // 6
    TextRef{&FLAG_STRING_7},  // 7
    TextRef{&FLAG_STRING_8},  // 8
    TextRef{&FLAG_STRING_9},  // 9
    TextRef{&FLAG_STRING_10},  // 10
    TextRef{&FLAG_STRING_11},  // 11
    TextRef{&FLAG_STRING_12},  // 12
    TextRef{&FLAG_STRING_13},  // 13
    TextRef{&FLAG_STRING_14},  // 14
    TextRef{&FLAG_STRING_15},  // 15
    TextRef{&FLAG_STRING_16},  // 16
    TextRef{&FLAG_STRING_17},  // 17
    TextRef{&FLAG_STRING_18},  // 18
    TextRef{&FLAG_STRING_19},  // 19
    TextRef{&FLAG_STRING_20},  // 20
    TextRef{&FLAG_STRING_21},  // 21
    TextRef{&FLAG_STRING_22},  // 22
    TextRef{&FLAG_STRING_23},  // 23
    TextRef{&FLAG_STRING_24},  // 24
    TextRef{&FLAG_STRING_25},  // 25
    TextRef{&FLAG_STRING_26},  // 26
    TextRef{&FLAG_STRING_27},  // 27
    TextRef{&FLAG_STRING_28},  // 28
    TextRef{&FLAG_STRING_29},  // 29
    TextRef{&FLAG_STRING_30},  // 30
    TextRef{&FLAG_STRING_31},  // 31
    TextRef{&FLAG_STRING_32},  // 32
    TextRef{&FLAG_STRING_33},  // 33
    TextRef{&FLAG_STRING_34},  // 34
    TextRef{&FLAG_STRING_35},  // 35
    TextRef{&FLAG_STRING_36},  // 36
    TextRef{&FLAG_STRING_37},  // 37
    TextRef{&FLAG_STRING_38},  // 38
    TextRef{&FLAG_STRING_39},  // 39
    TextRef{&FLAG_STRING_40},  // 40
    TextRef{&FLAG_STRING_41},  // 41
    TextRef{&FLAG_STRING_42},  // 42
    TextRef{&FLAG_STRING_43},  // 43
    TextRef{&FLAG_STRING_44},  // 44
    TextRef{&FLAG_STRING_45},  // 45
    TextRef{&FLAG_STRING_46},  // 46
    TextRef{&FLAG_STRING_47},  // 47
    TextRef{&FLAG_STRING_48},  // 48
    TextRef{&FLAG_STRING_49},  // 49
    TextRef{&FLAG_STRING_50},  // 50
    TextRef{&FLAG_STRING_51},  // 51
    TextRef{&FLAG_STRING_52},  // 52
    TextRef{&FLAG_STRING_53},  // 53
    TextRef{&FLAG_STRING_54},  // 54
    TextRef{&FLAG_STRING_55},  // 55
    TextRef{&FLAG_STRING_56},  // 56
    TextRef{&FLAG_STRING_57},  // 57
    TextRef{&FLAG_STRING_58},  // 58
    TextRef{&FLAG_STRING_59},  // 59
    TextRef{&FLAG_STRING_60},  // 60
    TextRef{&FLAG_STRING_61},  // 61
    TextRef{&FLAG_STRING_62},  // 62
    TextRef{&FLAG_STRING_63},  // 63
    TextRef{&FLAG_STRING_64},  // 64
    TextRef{&FLAG_STRING_65},  // 65
    TextRef{&FLAG_STRING_66},  // 66
    TextRef{&FLAG_STRING_67},  // 67
    TextRef{&FLAG_STRING_68},  // 68
    TextRef{&FLAG_STRING_69},  // 69
    TextRef{&FLAG_STRING_70},  // 70
    TextRef{&FLAG_STRING_71},  // 71
    TextRef{&FLAG_STRING_72},  // 72
    TextRef{&FLAG_STRING_73},  // 73
    TextRef{&FLAG_STRING_74},  // 74
    TextRef{&FLAG_STRING_75},  // 75
    TextRef{&FLAG_STRING_76},  // 76
    TextRef{&FLAG_STRING_77},  // 77
    TextRef{&FLAG_STRING_78},  // 78
    TextRef{&FLAG_STRING_79},  // 79
    TextRef{&FLAG_STRING_80},  // 80
    TextRef{&FLAG_STRING_81},  // 81
    TextRef{&FLAG_STRING_82},  // 82
    TextRef{&FLAG_STRING_83},  // 83
    TextRef{&FLAG_STRING_84},  // 84
    TextRef{&FLAG_STRING_85},  // 85
    TextRef{&FLAG_STRING_86},  // 86
    TextRef{&FLAG_STRING_87},  // 87
    TextRef{&FLAG_STRING_88},  // 88
    TextRef{&FLAG_STRING_89},  // 89
    TextRef{&FLAG_STRING_90},  // 90
    TextRef{&FLAG_STRING_91},  // 91
    TextRef{&FLAG_STRING_92},  // 92
    TextRef{&FLAG_STRING_93},  // 93
    TextRef{&FLAG_STRING_94},  // 94
    TextRef{&FLAG_STRING_95},  // 95
    TextRef{&FLAG_STRING_96},  // 96
    TextRef{&FLAG_STRING_97},  // 97
    TextRef{&FLAG_STRING_98},  // 98
    TextRef{&FLAG_STRING_99},  // 99
    TextRef{&FLAG_STRING_100},  // 100
    TextRef{&FLAG_STRING_101},  // 101
    TextRef{&FLAG_STRING_102},  // 102
    TextRef{&FLAG_STRING_103},  // 103
    TextRef{&FLAG_STRING_104},  // 104
    TextRef{&FLAG_STRING_105},  // 105
    TextRef{&FLAG_STRING_106},  // 106
    TextRef{&FLAG_STRING_107},  // 107
    TextRef{&FLAG_STRING_108},  // 108
    TextRef{&FLAG_STRING_109},  // 109
    TextRef{&FLAG_STRING_110},  // 110
    TextRef{&FLAG_STRING_111},  // 111
    TextRef{&FLAG_STRING_112},  // 112
    TextRef{&FLAG_STRING_113},  // 113
    TextRef{&FLAG_STRING_114},  // 114
    TextRef{&FLAG_STRING_115},  // 115
    TextRef{&FLAG_STRING_116},  // 116
    TextRef{&FLAG_STRING_117},  // 117
    TextRef{&FLAG_STRING_118},  // 118
    TextRef{&FLAG_STRING_119},  // 119
    TextRef{&FLAG_STRING_120},  // 120
    TextRef{&FLAG_STRING_121},  // 121
    TextRef{&FLAG_STRING_122},  // 122
    TextRef{&FLAG_STRING_123},  // 123
    TextRef{&FLAG_STRING_124},  // 124
    TextRef{&FLAG_STRING_125},  // 125
    TextRef{&FLAG_STRING_126},  // 126
    TextRef{&FLAG_STRING_127},  // 127
    TextRef{&FLAG_STRING_128},  // 128
    TextRef{&FLAG_STRING_129},  // 129
};

// Pairs a country text with a flag number. Position and number are equal up to 38, then part: four
// German keys (38 to 41) share flag 38 and two (42 and 43) share flag 39, so from position 43 on
// the flag is the position minus 4, as with "United States" at 108 and flag 104. The number must
// be read from the entry and not taken from the index. Where a STR_ slot is used, the text is
// separate from the one in flagNames. firstNameMatch takes arrays of TextRef and does not accept
// this table. The text "UN" occurs twice, with flags 102 and 116.
const CountryFlagKey countryFlagKeys[131] = {
    {TextRef{&FLAG_STRING_0}, 0},  // 0 "Afghanistan"
    {TextRef{&FLAG_STRING_1}, 1},  // 1 "Albania (mod)"
    {TextRef{&FLAG_STRING_2}, 2},  // 2 "Algeria"
    {TextRef{&STR_ARGENTINA}, 3},  // 3 "Argentina"
    {TextRef{&STR_AUSTRALIA}, 4},  // 4 "Australia"
    {TextRef{&STR_AUSTRIA_HUNGARY}, 5},  // 5 "Austria Hungary -"
    {TextRef{&STR_AUSTRIA}, 6},  // 6 "Austria -"
    {TextRef{&FLAG_STRING_7}, 7},  // 7 "Azerbaijan"
    {TextRef{&FLAG_STRING_8}, 8},  // 8 "Bangla Desh"
    {TextRef{&FLAG_STRING_9}, 9},  // 9 "Belarus"
    {TextRef{&STR_BELGIUM}, 10},  // 10 "Belgium"
    {TextRef{&FLAG_STRING_11}, 11},  // 11 "Bolivia"
    {TextRef{&STR_BOSNIA}, 12},  // 12 "Bosnia"
    {TextRef{&FLAG_STRING_13}, 13},  // 13 "Bosnia (WW1)"
    {TextRef{&STR_BRAZIL}, 14},  // 14 "Brazil"
    {TextRef{&STR_BULGARIA}, 15},  // 15 "Bulgaria"
    {TextRef{&FLAG_STRING_16}, 16},  // 16 "Bulgaria (mod)"
    {TextRef{&FLAG_STRING_17}, 17},  // 17 "Bulgaria (WW1-WW2)"
    {TextRef{&FLAG_STRING_18}, 18},  // 18 "Cambodia"
    {TextRef{&STR_CANADA}, 19},  // 19 "Canada"
    {TextRef{&FLAG_STRING_20}, 20},  // 20 "Canada (WW1-WW2)"
    {TextRef{&FLAG_STRING_21}, 21},  // 21 "Chile"
    {TextRef{&STR_CHINA}, 22},  // 22 "China"
    {TextRef{&STR_TAIWAN}, 23},  // 23 "Taiwan"
    {TextRef{&FLAG_STRING_24}, 24},  // 24 "Colombia"
    {TextRef{&FLAG_STRING_25}, 25},  // 25 "Croatia (mod)"
    {TextRef{&FLAG_STRING_26}, 26},  // 26 "Croatia (WW1)"
    {TextRef{&FLAG_STRING_27}, 27},  // 27 "Croatia (WW2)"
    {TextRef{&FLAG_STRING_28}, 28},  // 28 "Cuba"
    {TextRef{&FLAG_STRING_29}, 29},  // 29 "Cyprus"
    {TextRef{&STR_CZECHOSLOVAKIA}, 30},  // 30 "Czech"
    {TextRef{&FLAG_STRING_31}, 31},  // 31 "Denmark"
    {TextRef{&FLAG_STRING_32}, 32},  // 32 "Ecuador"
    {TextRef{&STR_EGYPT}, 33},  // 33 "Egypt"
    {TextRef{&FLAG_STRING_34}, 34},  // 34 "El Salvador"
    {TextRef{&FLAG_STRING_35}, 35},  // 35 "Estonia"
    {TextRef{&STR_FINLAND}, 36},  // 36 "Finland"
    {TextRef{&STR_FRANCE}, 37},  // 37 "France"
    {TextRef{&STR_GERMANY_0}, 38},  // 38 "Germany - 18"
    {TextRef{&STR_GERMANY_1}, 38},  // 39 "Germany - 190"
    {TextRef{&STR_GERMANY_2}, 38},  // 40 "Germany - 191"
    {TextRef{&STR_GERMANY_3}, 38},  // 41 "Germany - 192"
    {TextRef{&STR_GERMANY_4}, 39},  // 42 "Germany - 193"
    {TextRef{&STR_GERMANY_5}, 39},  // 43 "Germany - 194"
    {TextRef{&FLAG_STRING_40}, 40},  // 44 "East Germany"
    {TextRef{&STR_GERMANY_6}, 41},  // 45 "Germany"
    {TextRef{&FLAG_STRING_42}, 42},  // 46 "Greece"
    {TextRef{&FLAG_STRING_43}, 43},  // 47 "Grenada ('80s)"
    {TextRef{&FLAG_STRING_44}, 44},  // 48 "Guatemala"
    {TextRef{&FLAG_STRING_45}, 45},  // 49 "Honduras"
    {TextRef{&FLAG_STRING_46}, 46},  // 50 "Hungary (Com)"
    {TextRef{&FLAG_STRING_47}, 47},  // 51 "Hungary (mod)"
    {TextRef{&STR_HUNGARY}, 48},  // 52 "Hungary"
    {TextRef{&STR_INDIA}, 49},  // 53 "India"
    {TextRef{&STR_IRAN}, 50},  // 54 "Iran"
    {TextRef{&FLAG_STRING_51}, 51},  // 55 "Iraq"
    {TextRef{&STR_ISRAEL}, 52},  // 56 "Israel"
    {TextRef{&STR_ITALY}, 53},  // 57 "Italy"
    {TextRef{&FLAG_STRING_54}, 54},  // 58 "Italy (WW1-WW2)"
    {TextRef{&STR_JAPAN}, 55},  // 59 "Japan"
    {TextRef{&STR_JORDAN}, 56},  // 60 "Jordan"
    {TextRef{&STR_NORTH_KOREA}, 57},  // 61 "North Korea"
    {TextRef{&STR_SOUTH_KOREA}, 58},  // 62 "South Korea"
    {TextRef{&FLAG_STRING_59}, 59},  // 63 "Kuwait"
    {TextRef{&FLAG_STRING_60}, 60},  // 64 "Laos"
    {TextRef{&FLAG_STRING_61}, 61},  // 65 "Latvia"
    {TextRef{&FLAG_STRING_62}, 62},  // 66 "Lebanon"
    {TextRef{&FLAG_STRING_63}, 63},  // 67 "Libya"
    {TextRef{&FLAG_STRING_64}, 64},  // 68 "Lithuania"
    {TextRef{&FLAG_STRING_65}, 65},  // 69 "Macedonia (mod)"
    {TextRef{&FLAG_STRING_66}, 66},  // 70 "Mexico"
    {TextRef{&FLAG_STRING_67}, 67},  // 71 "Mongolia"
    {TextRef{&FLAG_STRING_68}, 68},  // 72 "Montenegro (WW1)"
    {TextRef{&FLAG_STRING_69}, 69},  // 73 "Morocco"
    {TextRef{&STR_NETHERLANDS}, 70},  // 74 "Netherlands"
    {TextRef{&FLAG_STRING_71}, 71},  // 75 "New Zealand"
    {TextRef{&FLAG_STRING_72}, 72},  // 76 "Nicaragua"
    {TextRef{&STR_NORWAY}, 73},  // 77 "Norway"
    {TextRef{&FLAG_STRING_74}, 74},  // 78 "Pakistan"
    {TextRef{&FLAG_STRING_75}, 75},  // 79 "Panama"
    {TextRef{&FLAG_STRING_76}, 76},  // 80 "Paraguay"
    {TextRef{&FLAG_STRING_77}, 77},  // 81 "Peru"
    {TextRef{&FLAG_STRING_78}, 78},  // 82 "Philippines"
    {TextRef{&STR_POLAND}, 79},  // 83 "Poland"
    {TextRef{&FLAG_STRING_80}, 80},  // 84 "Romania (Com)"
    {TextRef{&STR_ROMANIA_1}, 81},  // 85 "Romania"
    {TextRef{&FLAG_STRING_82}, 82},  // 86 "Romania (WW1)"
    {TextRef{&STR_ROMANIA_0}, 83},  // 87 "Romania - 194"
    {TextRef{&STR_RUSSIA}, 84},  // 88 "Russia"
    {TextRef{&STR_SAUDI_ARABIA}, 85},  // 89 "Saudi Arabia"
    {TextRef{&FLAG_STRING_86}, 86},  // 90 "Serbia (WW1)"
    {TextRef{&FLAG_STRING_87}, 87},  // 91 "Slovakia (WW2 & mod)"
    {TextRef{&FLAG_STRING_88}, 88},  // 92 "Slovenia"
    {TextRef{&STR_SOUTH_AFRICA}, 89},  // 93 "South Africa"
    {TextRef{&FLAG_STRING_90}, 90},  // 94 "South Africa (new)"
    {TextRef{&FLAG_STRING_91}, 91},  // 95 "Spain (Franco's)"
    {TextRef{&STR_SPAIN}, 92},  // 96 "Spain"
    {TextRef{&FLAG_STRING_93}, 93},  // 97 "Spain ('30s Rep.)"
    {TextRef{&STR_SWEDEN}, 94},  // 98 "Sweden"
    {TextRef{&STR_SWITZERLAND}, 95},  // 99 "Switzerland"
    {TextRef{&STR_SYRIA}, 96},  // 100 "Syria"
    {TextRef{&FLAG_STRING_97}, 97},  // 101 "Thailand"
    {TextRef{&FLAG_STRING_98}, 98},  // 102 "Tunisia"
    {TextRef{&STR_TURKEY}, 99},  // 103 "Turkey"
    {TextRef{&STR_UNITED_KINGDOM}, 100},  // 104 "United Kingdom"
    {TextRef{&STR_UKRAINE}, 101},  // 105 "Ukraine"
    {TextRef{&FLAG_STRING_102}, 102},  // 106 "UN"
    {TextRef{&FLAG_STRING_103}, 103},  // 107 "Uruguay"
    {TextRef{&STR_UNITED_STATES}, 104},  // 108 "United States"
    {TextRef{&STR_SOVIET_UNION}, 105},  // 109 "Soviet Union"
    {TextRef{&FLAG_STRING_106}, 106},  // 110 "Venezuela"
    {TextRef{&FLAG_STRING_107}, 107},  // 111 "Vietnam (North & mod)"
    {TextRef{&FLAG_STRING_108}, 108},  // 112 "South Vietnam"
    {TextRef{&STR_YUGOSLAVIA}, 109},  // 113 "Yugoslavia"
    {TextRef{&FLAG_STRING_110}, 110},  // 114 "Yugoslavia (mod)"
    {TextRef{&FLAG_STRING_111}, 111},  // 115 "Blue"
    {TextRef{&FLAG_STRING_112}, 112},  // 116 "Green"
    {TextRef{&FLAG_STRING_113}, 113},  // 117 "Red"
    {TextRef{&FLAG_STRING_114}, 114},  // 118 "NATO"
    {TextRef{&FLAG_STRING_115}, 115},  // 119 "European Union"
    {TextRef{&FLAG_STRING_116}, 116},  // 120 "UN"
    {TextRef{&FLAG_STRING_117}, 117},  // 121 "Terrorist"
    {TextRef{&FLAG_STRING_118}, 118},  // 122 "CSA - Battle Flag"
    {TextRef{&FLAG_STRING_119}, 119},  // 123 "USA - Civil War"
    {TextRef{&FLAG_STRING_120}, 120},  // 124 "USA - Revolutionary War"
    {TextRef{&FLAG_STRING_121}, 121},  // 125 "CSA - Stars & Bars"
    {TextRef{&FLAG_STRING_122}, 122},  // 126 "Japan - Rising Sun"
    {TextRef{&FLAG_STRING_123}, 123},  // 127 "Germany - Imperial War Ensign"
    {TextRef{&FLAG_STRING_124}, 124},  // 128 "Flag7"
    {TextRef{&FLAG_STRING_125}, 125},  // 129 "Flag8"
    {TextRef{&FLAG_STRING_126}, 126},  // 130 "Flag9"
};

// The index is the trigger code, and findEventTriggerByName goes the other way by comparing the
// current texts, so these have to stay distinct: with two equal texts the higher code could not be
// found. The comparison is exact, and "turn" does not find "Turn". Triggers for a force come in
// neighbouring pairs, the first force before the second. The slot names count the forces 0 and 1
// while the texts count 1 and 2, so OCCUPATION_0_TRIGGER_STRING reads "1 occupies". An unknown
// name gives -1, which differs from 0, "No trigger". eventTriggerHelp uses the same codes.
const TextRef eventTriggerNames[16] = {
    TextRef{&NO_TRIGGER_STRING},  // 0 "No trigger"
    TextRef{&OCCUPATION_0_TRIGGER_STRING},  // 1 "1 occupies"
    TextRef{&OCCUPATION_1_TRIGGER_STRING},  // 2 "2 occupies"
    TextRef{&TIMER_TRIGGER_STRING},  // 3 "Turn"
    TextRef{&WINNING_0_TRIGGER_STRING},  // 4 "Force 1 winning"
    TextRef{&WINNING_1_TRIGGER_STRING},  // 5 "Force 2 winning"
    TextRef{&EVENT_ACTIVATED_TRIGGER_STRING},  // 6 "Event activated"
    TextRef{&EVENT_CANCELLED_TRIGGER_STRING},  // 7 "Event cancelled"
    TextRef{&CHEMICAL_0_TRIGGER_STRING},  // 8 "1 uses chemical"
    TextRef{&CHEMICAL_1_TRIGGER_STRING},  // 9 "2 uses chemical"
    TextRef{&NUCLEAR_0_TRIGGER_STRING},  // 10 "1 uses nuclear"
    TextRef{&NUCLEAR_1_TRIGGER_STRING},  // 11 "2 uses nuclear"
    TextRef{&ATTACK_0_TRIGGER_STRING},  // 12 "1 attacks"
    TextRef{&ATTACK_1_TRIGGER_STRING},  // 13 "2 attacks"
    TextRef{&VARIABLE_TRIGGER_STRING},  // 14 "Variable value"
    TextRef{&UNIT_DESTROYED_TRIGGER_STRING},  // 15 "Unit destroyed"
};

// The index is the effect code; findEventEffectByName turns a text back into it and gives -1 when
// nothing matches, while 0 is the valid code "No effect". Effects for a force stand in pairs,
// first force first, but single effects lie between them, so the force cannot be told from odd or
// even: "Victory 1+" is 1 and "Shock 1" is 37, yet "Theater recon 1" is 26. The slots count the
// forces from 0, the texts from 1. Spelling is part of the lookup, including signs and apostrophes
// as in "Supply 1-" and "Form'n orders". A new effect needs its line in eventEffectHelp as well.
const TextRef eventEffectNames[74] = {
    TextRef{&NO_EFFECT_STRING},  // 0 "No effect"
    TextRef{&VICTORY_0_ADD_EFFECT_STRING},  // 1 "Victory 1+"
    TextRef{&VICTORY_1_ADD_EFFECT_STRING},  // 2 "Victory 2+"
    TextRef{&REFUGEES_0_EFFECT_STRING},  // 3 "Refugees 1"
    TextRef{&REFUGEES_1_EFFECT_STRING},  // 4 "Refugees 2"
    TextRef{&STORM_EFFECT_STRING},  // 5 "Storms"
    TextRef{&COOLING_EFFECT_STRING},  // 6 "Cool front"
    TextRef{&WARMING_EFFECT_STRING},  // 7 "Warm front"
    TextRef{&VICTORY_0_EFFECT_STRING},  // 8 "End victory 1"
    TextRef{&VICTORY_1_EFFECT_STRING},  // 9 "End victory 2"
    TextRef{&END_SCENARIO_EFFECT_STRING},  // 10 "End normal"
    TextRef{&NEWS_EFFECT_STRING},  // 11 "News only"
    TextRef{&WITHDRAW_UNIT_EFFECT_STRING},  // 12 "Withdraw unit"
    TextRef{&CHEMICAL_RELEASE_0_EFFECT_STRING},  // 13 "Use chemicals 1"
    TextRef{&CHEMICAL_RELEASE_1_EFFECT_STRING},  // 14 "Use chemicals 2"
    TextRef{&NUCLEAR_RELEASE_0_EFFECT_STRING},  // 15 "Nuclear OK 1"
    TextRef{&NUCLEAR_RELEASE_1_EFFECT_STRING},  // 16 "Nuclear OK 2"
    TextRef{&MULTIPLY_REPLACEMENTS_0_EFFECT_STRING},  // 17 "Replacements 1*"
    TextRef{&MULTIPLY_REPLACEMENTS_1_EFFECT_STRING},  // 18 "Replacements 2*"
    TextRef{&SUPPLY_ADD_0_EFFECT_STRING},  // 19 "Supply 1+"
    TextRef{&SUPPLY_ADD_1_EFFECT_STRING},  // 20 "Supply 2+"
    TextRef{&SUPPLY_SUBTRACT_0_EFFECT_STRING},  // 21 "Supply 1-"
    TextRef{&SUPPLY_SUBTRACT_1_EFFECT_STRING},  // 22 "Supply 2-"
    TextRef{&ACTIVATE_EVENT_EFFECT_STRING},  // 23 "Activate event"
    TextRef{&CANCEL_EVENT_EFFECT_STRING},  // 24 "Cancel event"
    TextRef{&ENABLE_EVENT_EFFECT_STRING},  // 25 "Enable event"
    TextRef{&GLOBAL_RECCE_0_EVENT_EFFECT_STRING},  // 26 "Theater recon 1"
    TextRef{&GLOBAL_RECCE_1_EVENT_EFFECT_STRING},  // 27 "Theater recon 2"
    TextRef{&GLOBAL_GUERRILLA_0_EVENT_EFFECT_STRING},  // 28 "Guerrillas 1"
    TextRef{&GLOBAL_GUERRILLA_1_EVENT_EFFECT_STRING},  // 29 "Guerrillas 2"
    TextRef{&GLOBAL_AIRCAP_0_EVENT_EFFECT_STRING},  // 30 "Air transport 1"
    TextRef{&GLOBAL_AIRCAP_1_EVENT_EFFECT_STRING},  // 31 "Air transport 2"
    TextRef{&GLOBAL_SEACAP_0_EVENT_EFFECT_STRING},  // 32 "Sea transport 1"
    TextRef{&GLOBAL_SEACAP_1_EVENT_EFFECT_STRING},  // 33 "Sea transport 2"
    TextRef{&GLOBAL_RAILCAP_0_EVENT_EFFECT_STRING},  // 34 "Rail transport 1"
    TextRef{&GLOBAL_RAILCAP_1_EVENT_EFFECT_STRING},  // 35 "Rail transport 2"
    TextRef{&WITHDRAW_ARMY_EFFECT_STRING},  // 36 "Withdraw army"
    TextRef{&HANDICAP_0_EFFECT_STRING},  // 37 "Shock 1"
    TextRef{&HANDICAP_1_EFFECT_STRING},  // 38 "Shock 2"
    TextRef{&RAIL_REPAIR_0_EFFECT_STRING},  // 39 "Rail repair 1"
    TextRef{&RAIL_REPAIR_1_EFFECT_STRING},  // 40 "Rail repair 2"
    TextRef{&RAIL_DAMAGE_0_EFFECT_STRING},  // 41 "Rail damage 1"
    TextRef{&RAIL_DAMAGE_1_EFFECT_STRING},  // 42 "Rail damage 2"
    TextRef{&ROAD_SUPPLY_RADIUS_0_EFFECT_STRING},  // 43 "Supply radius 1"
    TextRef{&ROAD_SUPPLY_RADIUS_1_EFFECT_STRING},  // 44 "Supply radius 2"
    TextRef{&GLOBAL_AIR_HANDICAP_0_EFFECT_STRING},  // 45 "Air Shock 1"
    TextRef{&GLOBAL_AIR_HANDICAP_1_EFFECT_STRING},  // 46 "Air Shock 2"
    TextRef{&CEASE_FIRE_EFFECT_STRING},  // 47 "Cease Fire"
    TextRef{&OPEN_FIRE_EFFECT_STRING},  // 48 "Open Fire"
    TextRef{&SET_SUPPLY_POINT_0_EFFECT_STRING},  // 49 "Supply Point 1"
    TextRef{&SET_SUPPLY_POINT_1_EFFECT_STRING},  // 50 "Supply Point 2"
    TextRef{&SET_FORMATION_ORDERS_EFFECT_STRING},  // 51 "Form'n orders"
    TextRef{&REMOVE_EXCLUSION_ZONE_0_EFFECT_STRING},  // 52 "Remove zone 1"
    TextRef{&REMOVE_EXCLUSION_ZONE_1_EFFECT_STRING},  // 53 "Remove zone 2"
    TextRef{&SET_FORCE_0_BIAS_EFFECT_STRING},  // 54 "Strategic bias 1"
    TextRef{&SET_FORCE_1_BIAS_EFFECT_STRING},  // 55 "Strategic bias 2"
    TextRef{&SET_LOCATION_OWNERSHIP_0_EFFECT_STRING},  // 56 "Set ownership 1"
    TextRef{&SET_LOCATION_OWNERSHIP_1_EFFECT_STRING},  // 57 "Set ownership 2"
    TextRef{&VARIABLE_ADD_EFFECT_STRING},  // 58 "Variable +"
    TextRef{&VARIABLE_SUBTRACT_EFFECT_STRING},  // 59 "Variable -"
    TextRef{&STRATEGIC_OPTION_0_EFFECT_STRING},  // 60 "Theater Option 1"
    TextRef{&STRATEGIC_OPTION_1_EFFECT_STRING},  // 61 "Theater Option 2"
    TextRef{&SELECT_FORMATION_TRACK_0_EFFECT_STRING},  // 62 "Force 1 track"
    TextRef{&SELECT_FORMATION_TRACK_1_EFFECT_STRING},  // 63 "Force 2 track"
    TextRef{&DISBAND_UNIT_EFFECT_STRING},  // 64 "Disband unit"
    TextRef{&PO_0_ACTIVATE_EVENT_EFFECT_STRING},  // 65 "PO 1 Activate"
    TextRef{&PO_1_ACTIVATE_EVENT_EFFECT_STRING},  // 66 "PO 2 Activate"
    TextRef{&NUKE_EFFECT_STRING},  // 67 "Nuclear Attack"
    TextRef{&PESTILENCE_0_EVENT_EFFECT_STRING},  // 68 "Pestilence 1"
    TextRef{&PESTILENCE_1_EVENT_EFFECT_STRING},  // 69 "Pestilence 2"
    TextRef{&ZOC_0_EVENT_EFFECT_STRING},  // 70 "ZOC Cost 1"
    TextRef{&ZOC_1_EVENT_EFFECT_STRING},  // 71 "ZOC Cost 2"
    TextRef{&MOVE_BIAS_0_EVENT_EFFECT_STRING},  // 72 "Move Bias 1"
    TextRef{&MOVE_BIAS_1_EVENT_EFFECT_STRING},  // 73 "Move Bias 2"
};

// Help texts for the triggers, in step with eventTriggerNames: the code that gives "Turn" at 3
// gives the help of the timer here. Nothing ties the two tables together except their order and
// equal size of 16, so a trigger that is moved or inserted in one has to be moved in the other, or
// the help would describe a neighbour. For the paired triggers such a slip is hard to notice,
// since it would just exchange the two forces. Each entry has its own slot, also within a pair, so
// the help can differ between the forces.
const TextRef eventTriggerHelp[16] = {
    TextRef{&NO_TRIGGER_HELP},  // 0
    TextRef{&OCCUPATION_0_TRIGGER_HELP},  // 1
    TextRef{&OCCUPATION_1_TRIGGER_HELP},  // 2
    TextRef{&TIMER_TRIGGER_HELP},  // 3
    TextRef{&WINNING_0_TRIGGER_HELP},  // 4
    TextRef{&WINNING_1_TRIGGER_HELP},  // 5
    TextRef{&EVENT_ACTIVATED_TRIGGER_HELP},  // 6
    TextRef{&EVENT_CANCELLED_TRIGGER_HELP},  // 7
    TextRef{&CHEMICAL_0_TRIGGER_HELP},  // 8
    TextRef{&CHEMICAL_1_TRIGGER_HELP},  // 9
    TextRef{&NUCLEAR_0_TRIGGER_HELP},  // 10
    TextRef{&NUCLEAR_1_TRIGGER_HELP},  // 11
    TextRef{&ATTACK_0_TRIGGER_HELP},  // 12
    TextRef{&ATTACK_1_TRIGGER_HELP},  // 13
    TextRef{&VARIABLE_TRIGGER_HELP},  // 14
    TextRef{&UNIT_DESTROYED_TRIGGER_HELP},  // 15
};

// Help texts for the effects, with the codes of eventEffectNames. Entries 65 and 66, the two "PO"
// activations, reuse the slot of entry 23, "Activate event", so their help is the same text
// although their names differ, and rewording it changes all three. The slot at 67 is
// NUKE_EVENT_EFFECT_HELP, while the name table uses NUKE_EFFECT_STRING: the slot names do not
// follow one pattern, and the help slot cannot be derived from the name slot by changing the
// ending. Both tables have 74 entries, which the compiler does not check against each other.
const TextRef eventEffectHelp[74] = {
    TextRef{&NO_EFFECT_HELP},  // 0
    TextRef{&VICTORY_0_ADD_EFFECT_HELP},  // 1
    TextRef{&VICTORY_1_ADD_EFFECT_HELP},  // 2
    TextRef{&REFUGEES_0_EFFECT_HELP},  // 3
    TextRef{&REFUGEES_1_EFFECT_HELP},  // 4
    TextRef{&STORM_EFFECT_HELP},  // 5
    TextRef{&COOLING_EFFECT_HELP},  // 6
    TextRef{&WARMING_EFFECT_HELP},  // 7
    TextRef{&VICTORY_0_EFFECT_HELP},  // 8
    TextRef{&VICTORY_1_EFFECT_HELP},  // 9
    TextRef{&END_SCENARIO_EFFECT_HELP},  // 10
    TextRef{&NEWS_EFFECT_HELP},  // 11
    TextRef{&WITHDRAW_UNIT_EFFECT_HELP},  // 12
    TextRef{&CHEMICAL_RELEASE_0_EFFECT_HELP},  // 13
    TextRef{&CHEMICAL_RELEASE_1_EFFECT_HELP},  // 14
    TextRef{&NUCLEAR_RELEASE_0_EFFECT_HELP},  // 15
    TextRef{&NUCLEAR_RELEASE_1_EFFECT_HELP},  // 16
    TextRef{&MULTIPLY_REPLACEMENTS_0_EFFECT_HELP},  // 17
    TextRef{&MULTIPLY_REPLACEMENTS_1_EFFECT_HELP},  // 18
    TextRef{&SUPPLY_ADD_0_EFFECT_HELP},  // 19
    TextRef{&SUPPLY_ADD_1_EFFECT_HELP},  // 20
    TextRef{&SUPPLY_SUBTRACT_0_EFFECT_HELP},  // 21
    TextRef{&SUPPLY_SUBTRACT_1_EFFECT_HELP},  // 22
    TextRef{&ACTIVATE_EVENT_EFFECT_HELP},  // 23
    TextRef{&CANCEL_EVENT_EFFECT_HELP},  // 24
    TextRef{&ENABLE_EVENT_EFFECT_HELP},  // 25
    TextRef{&GLOBAL_RECCE_0_EVENT_EFFECT_HELP},  // 26
    TextRef{&GLOBAL_RECCE_1_EVENT_EFFECT_HELP},  // 27
    TextRef{&GLOBAL_GUERRILLA_0_EVENT_EFFECT_HELP},  // 28
    TextRef{&GLOBAL_GUERRILLA_1_EVENT_EFFECT_HELP},  // 29
    TextRef{&GLOBAL_AIRCAP_0_EVENT_EFFECT_HELP},  // 30
    TextRef{&GLOBAL_AIRCAP_1_EVENT_EFFECT_HELP},  // 31
    TextRef{&GLOBAL_SEACAP_0_EVENT_EFFECT_HELP},  // 32
    TextRef{&GLOBAL_SEACAP_1_EVENT_EFFECT_HELP},  // 33
    TextRef{&GLOBAL_RAILCAP_0_EVENT_EFFECT_HELP},  // 34
    TextRef{&GLOBAL_RAILCAP_1_EVENT_EFFECT_HELP},  // 35
    TextRef{&WITHDRAW_ARMY_EFFECT_HELP},  // 36
    TextRef{&HANDICAP_0_EFFECT_HELP},  // 37
    TextRef{&HANDICAP_1_EFFECT_HELP},  // 38
    TextRef{&RAIL_REPAIR_0_EFFECT_HELP},  // 39
    TextRef{&RAIL_REPAIR_1_EFFECT_HELP},  // 40
    TextRef{&RAIL_DAMAGE_0_EFFECT_HELP},  // 41
    TextRef{&RAIL_DAMAGE_1_EFFECT_HELP},  // 42
    TextRef{&ROAD_SUPPLY_RADIUS_0_EFFECT_HELP},  // 43
    TextRef{&ROAD_SUPPLY_RADIUS_1_EFFECT_HELP},  // 44
    TextRef{&GLOBAL_AIR_HANDICAP_0_EFFECT_HELP},  // 45
    TextRef{&GLOBAL_AIR_HANDICAP_1_EFFECT_HELP},  // 46
    TextRef{&CEASE_FIRE_EFFECT_HELP},  // 47
    TextRef{&OPEN_FIRE_EFFECT_HELP},  // 48
    TextRef{&SET_SUPPLY_POINT_0_EFFECT_HELP},  // 49
    TextRef{&SET_SUPPLY_POINT_1_EFFECT_HELP},  // 50
    TextRef{&SET_FORMATION_ORDERS_EFFECT_HELP},  // 51
    TextRef{&REMOVE_EXCLUSION_ZONE_0_EFFECT_HELP},  // 52
    TextRef{&REMOVE_EXCLUSION_ZONE_1_EFFECT_HELP},  // 53
    TextRef{&SET_FORCE_0_BIAS_EFFECT_HELP},  // 54
    TextRef{&SET_FORCE_1_BIAS_EFFECT_HELP},  // 55
    TextRef{&SET_LOCATION_OWNERSHIP_0_EFFECT_HELP},  // 56
    TextRef{&SET_LOCATION_OWNERSHIP_1_EFFECT_HELP},  // 57
    TextRef{&VARIABLE_ADD_EFFECT_HELP},  // 58
    TextRef{&VARIABLE_SUBTRACT_EFFECT_HELP},  // 59
    TextRef{&STRATEGIC_OPTION_0_EFFECT_HELP},  // 60
    TextRef{&STRATEGIC_OPTION_1_EFFECT_HELP},  // 61
    TextRef{&SELECT_FORMATION_TRACK_0_EFFECT_HELP},  // 62
    TextRef{&SELECT_FORMATION_TRACK_1_EFFECT_HELP},  // 63
    TextRef{&DISBAND_UNIT_EFFECT_HELP},  // 64
    TextRef{&ACTIVATE_EVENT_EFFECT_HELP},  // 65
    TextRef{&ACTIVATE_EVENT_EFFECT_HELP},  // 66
    TextRef{&NUKE_EVENT_EFFECT_HELP},  // 67
    TextRef{&PESTILENCE_0_EVENT_EFFECT_HELP},  // 68
    TextRef{&PESTILENCE_1_EVENT_EFFECT_HELP},  // 69
    TextRef{&ZOC_0_EVENT_EFFECT_HELP},  // 70
    TextRef{&ZOC_1_EVENT_EFFECT_HELP},  // 71
    TextRef{&MOVE_BIAS_0_EVENT_EFFECT_HELP},  // 72
    TextRef{&MOVE_BIAS_1_EVENT_EFFECT_HELP},  // 73
};

// The code of an operation on a value. Setting stands between subtracting and adding, so for the
// first three the code minus 1 is -1, 0 and 1, which is the direction of the change; "Randomize"
// at 3 lies outside that pattern. Zero is "Subtract" and not a neutral choice, so a code left at
// zero names a real change. The order is also opposite to that of the variable effects in
// eventEffectNames, where adding (58) comes before subtracting (59). A code can therefore not be
// carried over from there by a fixed offset.
const TextRef valueOperationNames[4] = {
    TextRef{&SUBTRACT_STRING},  // 0 "Subtract"
    TextRef{&SET_STRING},  // 1 "Set"
    TextRef{&ADD_STRING},  // 2 "Add"
    TextRef{&RANDOMIZE_STRING},  // 3 "Randomize"
};
