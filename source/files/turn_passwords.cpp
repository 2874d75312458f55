// The turn passwords of the two forces as saved games and turn files keep them.
#include "files/turn_passwords.h"

#include <array>
#include <cstring>
#include <mutex>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/game_host.h"
#include "base/text_conversion.h"
#include "files/scenario_file.h"
#include "files/turn_password_setting.h"

namespace {

constexpr std::string_view kStartLog = "Start    :";

static_assert(sizeof GameRecord::pbemPasswords[0] == kTurnPasswordFieldSize);
using Field = char[kTurnPasswordFieldSize];
using Form = std::array<unsigned char, kTurnPasswordFieldSize>;
constexpr std::size_t kSaltAt = 1;
constexpr std::size_t kKeyAt = kSaltAt + kTurnPasswordSaltSize;

// The iteration count of each marker this version has written.
struct Derivation {
    unsigned char marker;
    int iterations;
};
constexpr Derivation kDerivations[] = {{kTurnPasswordMarker, kTurnPasswordIterations}};

bool isDerived(const Field& field)
{
    const auto first = static_cast<unsigned char>(field[0]);
    return first != 0 && first < 0x20;
}

const Derivation* derivationOf(const Field& field)
{
    for (const Derivation& d : kDerivations) {
        if (static_cast<unsigned char>(field[0]) == d.marker) {
            return &d;
        }
    }
    return nullptr;
}

bool deriveKey(std::string_view text, const unsigned char* salt, int iterations, unsigned char* key)
{
    const std::string password = cutUtf8(text, kTurnPasswordTextSize);
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(kTurnPasswordSaltSize), iterations, EVP_sha256(),
                             static_cast<int>(kTurnPasswordKeySize), key) == 1;
}

bool storeDerived(Field& field, std::string_view text)
{
    Form form{};
    form[0] = kTurnPasswordMarker;
    // The library's generator, not the game's: a draw from that would change every replay.
    if (RAND_bytes(form.data() + kSaltAt, static_cast<int>(kTurnPasswordSaltSize)) != 1 ||
        !deriveKey(text, form.data() + kSaltAt, kTurnPasswordIterations, form.data() + kKeyAt)) {
        return false;
    }
    std::memcpy(field, form.data(), form.size());
    return true;
}

// The last clear text derived by a save, and its derived form. Every load gives both forces the
// default password again, and each derivation costs a twentieth of a second of the start-up: within
// one run that text takes the one derived form (one salt) for both forces and every later game.
// Only in memory; the text is wiped when another takes its place.
struct LastDerivation {
    std::mutex lock;
    std::array<char, kTurnPasswordTextSize + 1> text{};
    std::size_t length = 0;
    Form form{};
    bool held = false;
};

LastDerivation& lastDerivation()
{
    // Never torn down: a save at exit may still ask for it.
    static auto* last = new LastDerivation;
    return *last;
}

bool storeClearTextDerived(Field& field, std::string_view text)
{
    LastDerivation& last = lastDerivation();
    const std::string cut = cutUtf8(text, kTurnPasswordTextSize);
    const std::lock_guard<std::mutex> hold(last.lock);
    if (!last.held || last.length != cut.size() || std::memcmp(last.text.data(), cut.data(), cut.size()) != 0) {
        Field derived{};
        if (!storeDerived(derived, cut)) {
            return false;
        }
        OPENSSL_cleanse(last.text.data(), last.text.size());
        std::memcpy(last.text.data(), cut.data(), cut.size());
        last.length = cut.size();
        std::memcpy(last.form.data(), derived, last.form.size());
        last.held = true;
    }
    std::memcpy(field, last.form.data(), last.form.size());
    return true;
}

// A clear field's text as it would be typed: the bytes before its end, at most 16.
std::string_view clearText(const Field& field)
{
    return {field, ::strnlen(field, kTurnPasswordTextSize)};
}

// Both texts in a zeroed field's width, so that the comparison does not stop at the first byte
// that differs.
bool sameClearText(std::string_view stored, std::string_view typed)
{
    Form a{};
    Form b{};
    std::memcpy(a.data(), stored.data(), stored.size());
    const std::string cut = cutUtf8(typed, kTurnPasswordTextSize);
    std::memcpy(b.data(), cut.data(), cut.size());
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool setTurnPassword(int force, std::string_view text)
{
    if (force != 0 && force != 1) {
        return false;
    }
    return storeDerived(scenarioFile.game.pbemPasswords[force], text);
}

bool turnPasswordMatches(int force, std::string_view text)
{
    if (force != 0 && force != 1) {
        return false;
    }
    const Field& field = scenarioFile.game.pbemPasswords[force];
    if (!isDerived(field)) {
        bool matches = sameClearText(clearText(field), text);
        std::string ansi;
        if (tryUtf8ToAnsi(text, ansi) && ansi != text) {
            matches = sameClearText(clearText(field), ansi) || matches;
        }
        return matches;
    }
    const Derivation* derivation = derivationOf(field);
    std::array<unsigned char, kTurnPasswordKeySize> key{};
    if (derivation == nullptr ||
        !deriveKey(text, reinterpret_cast<const unsigned char*>(field) + kSaltAt, derivation->iterations, key.data())) {
        return false;
    }
    return CRYPTO_memcmp(key.data(), field + kKeyAt, key.size()) == 0;
}

void giveDefaultTurnPasswords(GameRecord& game)
{
    // The setting holds no control character, so the clear text cannot read as a marker.
    for (Field& field : game.pbemPasswords) {
        std::memset(field, 0, sizeof field);
        copyUtf8Cut(field, sizeof field, defaultTurnPassword());
    }
}

bool deriveClearTurnPasswords(GameRecord& game)
{
    for (Field& field : game.pbemPasswords) {
        if (isDerived(field)) {
            continue;
        }
        // An older program's file holds its text in Windows-1252; the derived form is of UTF-8,
        // as the player types it.
        std::string text(clearText(field));
        if (!isValidUtf8(text)) {
            tryAnsiToUtf8(std::string(text), text);
        }
        if (!storeClearTextDerived(field, text)) {
            return false;
        }
    }
    return true;
}

void checkLoadedTurnPasswords(GameRecord& game)
{
    for (int force = 0; force < 2; ++force) {
        Field& field = game.pbemPasswords[force];
        if (!isDerived(field)) {
            field[kTurnPasswordFieldSize - 1] = 0;
        } else if (derivationOf(field) == nullptr) {
            gameHost().logLine(kStartLog, "Turn password of force " + std::to_string(force + 1) +
                                              " is kept in a form this version does not know; no password opens it");
        }
    }
}
