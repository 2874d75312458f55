// Texts of equipment records and naval classes: safe views, UTF-8 forms and the text pool.
#pragma once

#include <string>
#include <string_view>

#include "equipment/equipment_record.h"
#include "text/game_text.h"

// The text of a fixed NAME, COUNTRY or naval name field: up to its terminator, or the whole
// field when a stored file left it unterminated.
std::string_view fixedFieldText(const char (&field)[kEquipmentNameSize]);

// `field` holds `text` cut at a whole UTF-8 character to 35 bytes, zero-filled behind it.
void setFixedFieldText(char (&field)[kEquipmentNameSize], std::string_view text);

// The text as valid UTF-8: valid UTF-8 unchanged (never converted twice); anything else is taken
// as Windows-1252 (older files), and a byte that code page leaves undefined becomes "?".
std::string equipmentTextAsUtf8(std::string_view text);

// Binary scenario files store these fields whole and may leave them unterminated: forces the
// last byte of NAME and COUNTRY of every equipment record and of every naval class name to 0.
// The loaders of stored tables call it after every read.
void terminateEquipmentTableTexts();

// First pool slot: slots below it carry keys and are never taken for new texts.
inline constexpr int kFirstPoolTextSlot = kGameTextKeyedCount;

// The slot of the game text table that holds `text` (cut to a slot's 254 bytes at a whole
// character), searching slots 0..9998 in order; otherwise the text goes into a new pool slot after
// the last text in use (never below the keyed slots, at most slot 9997). Returns 9999, storing
// nothing, when the pool has no room or the text cannot be stored (not valid UTF-8).
int internGameText(std::string_view text);
inline constexpr int kNoTextRoomSlot = 9999;
