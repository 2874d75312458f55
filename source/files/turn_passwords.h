// The turn passwords of the two forces as saved games and turn files keep them: a salted key
// derived from each password, never the password itself, since a turn file goes to the opponent.
#pragma once

#include <cstddef>
#include <string_view>

struct GameRecord;

// The game record's 17-byte field of a force, in its derived form: a marker byte naming the
// derivation, a random salt, then the first bytes of the PBKDF2-HMAC-SHA-256 key of salt and text.
// A field that does not start with a marker holds clear text: an older file, or the default of a
// new game not saved yet.
inline constexpr std::size_t kTurnPasswordFieldSize = 17;
inline constexpr std::size_t kTurnPasswordSaltSize = 4;
inline constexpr std::size_t kTurnPasswordKeySize = kTurnPasswordFieldSize - 1 - kTurnPasswordSaltSize;
// Markers are control characters, which no typed password starts with. Each marker fixes its
// iteration count, so a later count takes a new marker and the files written before still verify.
inline constexpr unsigned char kTurnPasswordMarker = 0x01;
// About 50 ms of one core for each derivation: cheap for a player, slow for a guesser.
inline constexpr int kTurnPasswordIterations = 200000;
// A typed password counts up to this many bytes, cut at a whole character: what the clear field holds.
inline constexpr std::size_t kTurnPasswordTextSize = 16;

// Gives force (0 or 1) the password text: its field gets a new salt and the key derived from both.
// False, with the field unchanged, when the force is no force or no random salt could be had.
bool setTurnPassword(int force, std::string_view text);

// True when text is force's password. A clear field is compared as text (typed in UTF-8, or the
// Windows-1252 form that files from older programs hold); a derived one by its key. Either
// comparison takes the same time whichever bytes differ.
bool turnPasswordMatches(int force, std::string_view text);

// Both forces get the default password of a new e-mail game, held as clear text until the next save
// derives it: every load resets the game record, and two derivations there would cost a tenth of
// a second.
void giveDefaultTurnPasswords(GameRecord& game);

// Derives every password still held as clear text: the save calls it before the game record is
// written. Within one run a text takes one derived form, its salt made by the first derivation: the
// default password that every load gives both forces is derived once. A password set with
// setTurnPassword always gets a salt of its own. False when a salt or key could not be made; the game cannot then be
// saved without its passwords in the clear.
bool deriveClearTurnPasswords(GameRecord& game);

// A loaded game record: a clear field ends within its 16 bytes of text; a derived one is kept whole
// (its key uses every byte), and one of a marker this version does not know is logged once. It
// then matches no text.
void checkLoadedTurnPasswords(GameRecord& game);
