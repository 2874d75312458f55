// Equipment list lines.
#include "graphics/equipment_lines.h"

#include <cstdint>

#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "graphics/flag_icons.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "model/country_flags.h"
#include "model/program_state.h"
#include "base/text_helpers.h"

namespace {

// Builds and draws the lines of equipment lists. Both line drawers first check that the record
// belongs to the equipment table, then draw a heading as a centred name, or else the silhouette,
// the flag if one applies, and the text from equipmentLineText. The count kNameOnlyCount switches
// a line to the name alone, and only such lines can show a flag.
constexpr int kLineTextWidth = 26;

// The pointer names one of the table's records (it may come from anywhere).
bool inTable(const EquipmentRecord* record)
{
    // The addresses are compared as integers because ordering unrelated pointers is unspecified in
    // C++. The remainder test also rejects an address inside the table that is not the start of a
    // record.
    const auto address = reinterpret_cast<std::uintptr_t>(record);
    const auto first = reinterpret_cast<std::uintptr_t>(&equipmentTable[0]);
    const auto end = reinterpret_cast<std::uintptr_t>(&equipmentTable[kEquipmentTableSize]);
    return address >= first && address < end && (address - first) % sizeof(EquipmentRecord) == 0;
}

bool isHeading(const EquipmentRecord& record) { return (record.flagWord1 & 1u) != 0; }

std::string_view inlineName(const EquipmentRecord& record) { return boundedText(record.NAME, sizeof record.NAME); }

// The name centred on centreX.
void drawHeading(const EquipmentRecord& record, int centreX, int y, GameFont& font)
{
    const std::string_view name = inlineName(record);
    renderText(0, name, centreX - measureText(name, font).width / 2, y, font);
}

// The flag of the type's country in the force editor, on lines that show the name alone.
void drawCountryFlag(const EquipmentRecord& record, int count, int x, int y)
{
    if (count != kNameOnlyCount || programState != kStateForceEditor)
        return;
    const int flag = iconIndexForName(boundedText(record.COUNTRY, sizeof record.COUNTRY));
    // The name may lead to an icon that is not a country's flag, and then nothing is drawn.
    if (isCountryFlag(flag))
        drawFlagIcon(flag, x, y, false);
}

}  // namespace

platform::Point iconCellOrigin(const EquipmentRecord* record)
{
    // The table test must come first, since the silhouette number is read through the pointer.
    if (!inTable(record) || !equipmentSilhouetteInRange(record->EQUIP1))
        return {0, 0};
    const int icon = record->EQUIP1;
    // Silhouette 32, for example, lies in column 2, row 2, at (100, 40).
    return {(icon / kEquipmentIconsPerColumn) * kEquipmentIconWidth,
            (icon % kEquipmentIconsPerColumn) * kEquipmentIconHeight};
}

void drawEquipmentIcon(const EquipmentRecord* record, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !inTable(record) || isHeading(*record))
        return;
    const platform::Point cell = iconCellOrigin(record);
    drawStandardBitmap(*dc, x + 4, y + 1, kEquipmentIconWidth, kEquipmentIconHeight, equipment256Bitmap, cell.x,
                       cell.y, false, kSizeKindPlain);
}

std::string equipmentLineText(const EquipmentRecord& record, int count, int maximum, int percent)
{
    char text[kTextSize] = {};
    // A real count of 9999 cannot be told from the name-only request; percent is then ignored too.
    if (count != kNameOnlyCount) {
        appendText(text, printfText("%d/%d ", count, maximum));
        if (percent != 0)
            appendText(text, printfText("(%2d%%) ", 100 - percent));
    }
    appendText(text, inlineName(record));
    // The cut applies to the whole line, so a long count or readiness prefix leaves less room for
    // the name.
    return shortenText(boundedText(text, sizeof text), kLineTextWidth);
}

void drawEquipmentLine(const EquipmentRecord* record, int x, int y, int count, int maximum, int percent)
{
    if (!inTable(record))
        return;
    if (isHeading(*record)) {
        drawHeading(*record, x + 136, y + 1, EditorEquipmentFont);
        return;
    }
    drawEquipmentIcon(record, x, y);
    drawCountryFlag(*record, count, x + 243, y + 2);
    drawTextAt(0, equipmentLineText(*record, count, maximum, percent), x + 60, y + 1, true, EditorEquipmentFont);
}

void drawEquipmentLineWithPlate(const EquipmentRecord* record, int x, int y, int plateWidth, int plateHeight,
                                int count, int maximum, int percent, GameFont& font)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !inTable(record))
        return;
    if (isHeading(*record)) {
        drawHeading(*record, x + 146, y + 1, font);
        return;
    }
    // The icon drawer adds 1 to y, so the silhouette's top lands at y - 1, just above the plate.
    drawEquipmentIcon(record, x, y - 2);
    // Percent is the part lost: 50 or more means a readiness of at most 50. The name-only value
    // passed as percent would also exceed 50, so it is excluded.
    const bool highlighted = percent >= 50 && percent != kNameOnlyCount;
    // The plate starts right of the silhouette, which ends at x + 54, and its width shrinks by the
    // same 62 so that its right edge stays at x + plateWidth. It is drawn before the flag and
    // text, which would otherwise be covered.
    drawTextPlate(*dc, highlighted ? 1 : 0, x + 62, y, plateWidth - 62, plateHeight);
    drawCountryFlag(*record, count, x + 243, y + 2);
    drawTextAt(0, equipmentLineText(*record, count, maximum, percent), x + 70, y + 3, true, font);
}
