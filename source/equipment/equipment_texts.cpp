// Texts of equipment records and naval classes: safe views, UTF-8 forms and the text pool.
#include "equipment/equipment_texts.h"

#include <algorithm>
#include <cstring>

#include "base/text_conversion.h"

std::string_view fixedFieldText(const char (&field)[kEquipmentNameSize]) {
    const void* end = std::memchr(field, '\0', sizeof field);
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field)
                                              : sizeof field;
    return {field, length};
}

void setFixedFieldText(char (&field)[kEquipmentNameSize], std::string_view text) {
    std::memset(field, 0, sizeof field);
    copyUtf8Cut(field, sizeof field, text);
}

std::string equipmentTextAsUtf8(std::string_view text) {
    if (isValidUtf8(text)) {
        return std::string(text);
    }
    std::string converted;
    if (tryAnsiToUtf8(text, converted)) {
        return converted;
    }
    // Only the five bytes Windows-1252 leaves undefined can stop the conversion.
    std::string cleaned(text);
    for (char& c : cleaned) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            c = '?';
        }
    }
    return ansiToUtf8(cleaned);
}

void terminateEquipmentTableTexts() {
    for (EquipmentRecord& r : equipmentTable) {
        r.NAME[kEquipmentNameSize - 1] = '\0';
        r.COUNTRY[kEquipmentNameSize - 1] = '\0';
    }
    for (NavalClassRecord& n : navalClassTable) {
        n.name[kEquipmentNameSize - 1] = '\0';
    }
}

int internGameText(std::string_view text) {
    // A slot holds at most 254 bytes: compare what a slot would hold, or a long text would take a
    // new slot at every read.
    const std::string wanted = cutUtf8(text, kGameTextMaxBytes);
    constexpr int kLastSearchedSlot = kGameTextSlotCount - 2;  // 9998
    int lastInUse = -1;
    for (int slot = 0; slot <= kLastSearchedSlot; ++slot) {
        const char* held = GameTextTable[slot];
        if (held[0] != '\0') {
            lastInUse = slot;
        }
        if (std::strncmp(held, wanted.c_str(), kGameTextSlotSize) == 0 && wanted.size() < kGameTextSlotSize) {
            return slot;
        }
    }
    // New texts go only into the pool: an empty keyed slot is a text of the language, not free.
    const int candidate = std::max(lastInUse + 1, kFirstPoolTextSlot);
    if (candidate >= kLastSearchedSlot) {
        return kNoTextRoomSlot;
    }
    if (!writeTextSlot(candidate, wanted)) {
        return kNoTextRoomSlot;
    }
    return candidate;
}
