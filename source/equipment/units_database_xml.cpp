// The units database XML: the file format of the scenario equipment files (".eqp").
#include "equipment/units_database_xml.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "equipment/effective_values.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "equipment/equipment_xml_files.h"
#include "base/xml_helpers.h"

namespace {

// The 65 lines behind the items, written exactly as older tools expect them (spelling included).
constexpr std::array<const char*, 65> kCharacteristicNotes = {
    "  <!--Equipment Characteristics Notes-->",
    "   <!--2:Armored-->", "   <!--4:Active defender-->", "   <!--8:Reconnaissance capability-->",
    "   <!--16:Must have transport to move-->", "   <!--32:Engineer capability-->", "   <!--64:Horses-->",
    "   <!--128:Bicycles-->",
    "   <!--1:Can transport other equipment-->", "   <!--2:Moves slowly without transport-->",
    "   <!--4:Motorized-->", "   <!--8:Roadbound-->", "   <!--16:High altitude anti aircraft weapon-->",
    "   <!--32:Long range equipment-->", "   <!--64:Light naval vessel-->", "   <!--128:Medium naval vessel-->",
    "   <!--1:Heavy naval vessel-->", "   <!--2:Aircraft carrier-->", "   <!--4:Aircraft attacks at low altitude-->",
    "   <!--8:Aircraft attacks at hight altitude-->", "   <!--16:Amphibious equipment-->",
    "   <!--32:Naval aircraft, can operate from aircraft carriers-->", "   <!--64:Riverrine equipment-->",
    "   <!--128:Railroad repair capability-->",
    "   <!--1:Night/all weather capability-->",
    "   <!--2:Special naval attack capability (torpedo only if anti-personnel is zero)-->",
    "   <!--4:Nuclear attack capability-->", "   <!--8:Major fording capability-->",
    "   <!--16:Rail movement only-->", "   <!--32:Anti shipping attacks only-->",
    "   <!--64:Slow motorized Equipment-->", "   <!--128:Fast motorized Equipment-->",
    "  <!--Equipment Characteristics Notes-->",
    "   <!--1:Composite Armor-->", "   <!--2:Laminate Armor-->", "   <!--4:NBC Equipped-->",
    "   <!--8:Nuclear Equipped-->", "   <!--16:Kinetic Equipped-->", "   <!--32:PGW Equipped-->",
    "   <!--64:IFR Equipped-->", "   <!--128:Lightweight Equipment-->",
    "   <!--1:Airborne Equipment-->", "   <!--2:Optics1-->", "   <!--4:Optics2-->", "   <!--8:Optics3-->",
    "   <!--16:Optics4-->", "   <!--32:Support Equipment-->", "   <!--64:Command Equipment-->",
    "   <!--128:Smoke Equipment-->",
    "   <!--1:Reactive Armor-->", "   <!--2:Police-->", "   <!--4:Light Transport HH-->",
    "   <!--8:Medium Transport HH-->", "   <!--16:Heavy Transport HH-->", "   <!--32:Agile-->",
    "   <!--64:Roadbound-->", "   <!--128:Rocket Assisted Projectiles-->",
    "   <!--1:Standoff-->", "   <!--2:Cavalry-->", "   <!--4:Rail RepairV1EquipmentFromLevel_64-->",
    "   <!--8:Infantry-->", "   <!--16:Boxy-->", "   <!--32:SemiBoxy-->",
    "   <!--64:DPMX anti-ship armament-->", "   <!--128:Torpedo-->",
};

// Where a numeric child goes. In the direct mode AP, DF and EARLY_RNG go to the derived words.
struct NumericChild {
    const char* name;
    std::int32_t EquipmentRecord::*derivedMode;
    std::int32_t EquipmentRecord::*directMode;
};

// The reading order of the numeric children.
constexpr NumericChild kNumericChildren[] = {
    {"EQUIP1", &EquipmentRecord::EQUIP1, &EquipmentRecord::EQUIP1},
    {"EQUIP2", &EquipmentRecord::EQUIP2, &EquipmentRecord::EQUIP2},
    {"AT", &EquipmentRecord::AT, &EquipmentRecord::AT},
    {"AP", &EquipmentRecord::AP, &EquipmentRecord::effectiveAntiPersonnel},
    {"AA", &EquipmentRecord::AA, &EquipmentRecord::AA},
    {"DF", &EquipmentRecord::DF, &EquipmentRecord::effectiveDefense},
    {"ARTY_RNG", &EquipmentRecord::ARTY_RNG, &EquipmentRecord::ARTY_RNG},
    {"EARLY_RNG", &EquipmentRecord::EARLY_RNG, &EquipmentRecord::baseDefense},
    {"SHELL_W", &EquipmentRecord::SHELL_W, &EquipmentRecord::SHELL_W},
    {"SAM_RNG", &EquipmentRecord::SAM_RNG, &EquipmentRecord::SAM_RNG},
    {"NUKE", &EquipmentRecord::NUKE, &EquipmentRecord::NUKE},
    {"VOL", &EquipmentRecord::VOL, &EquipmentRecord::VOL},
    {"WEIGHT", &EquipmentRecord::WEIGHT, &EquipmentRecord::WEIGHT},
    {"ARMOR", &EquipmentRecord::ARMOR, &EquipmentRecord::ARMOR},
};

// The writing order of the numeric children, before DEFENDER and the flag bytes.
constexpr std::int32_t EquipmentRecord::*kWrittenFields[] = {
    &EquipmentRecord::EQUIP1, &EquipmentRecord::EQUIP2,   &EquipmentRecord::AT,      &EquipmentRecord::AP,
    &EquipmentRecord::AA,     &EquipmentRecord::DF,       &EquipmentRecord::ARTY_RNG, &EquipmentRecord::EARLY_RNG,
    &EquipmentRecord::SAM_RNG, &EquipmentRecord::NUKE,    &EquipmentRecord::VOL,     &EquipmentRecord::WEIGHT,
    &EquipmentRecord::SHELL_W, &EquipmentRecord::ARMOR,
};
constexpr const char* kWrittenNames[] = {"EQUIP1", "EQUIP2", "AT",   "AP",  "AA",     "DF",      "ARTY_RNG",
                                         "EARLY_RNG", "SAM_RNG", "NUKE", "VOL", "WEIGHT", "SHELL_W", "ARMOR"};

// The record number of an item element's name: "ITEM_" (any case) and the number in decimal
// without leading zeros, 0..4999; -1 for any other name.
int itemNumber(const char* name) {
    static constexpr char kPrefix[] = "item_";
    for (std::size_t i = 0; i < sizeof kPrefix - 1; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) {
            return -1;
        }
    }
    const char* digits = name + sizeof kPrefix - 1;
    const std::size_t count = std::strlen(digits);
    if (count == 0 || count > 4 || (count > 1 && digits[0] == '0')) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (digits[i] < '0' || digits[i] > '9') {
            return -1;
        }
        value = value * 10 + (digits[i] - '0');
    }
    return value < kEquipmentTypeCount ? value : -1;
}

std::uint32_t flagWord(pugi::xml_node item, int firstByte) {
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b) {
        const std::string name = "FLAG" + std::to_string(firstByte + b);
        const char* text = firstText(childElement(item, name));
        const std::uint32_t value = text != nullptr ? parseDecimalUnsigned(text) : 0;
        // No masking: a value above 255 carries into the next byte, as files rely on.
        word += value << (8 * b);
    }
    return word;
}

// NAME or COUNTRY from the item: a text that differs from the record's goes through the text
// pool; when the pool is full the record keeps the text itself rather than an empty one.
void readText(pugi::xml_node item, const char* child, char (&field)[kEquipmentNameSize]) {
    const char* raw = firstText(childElement(item, child));
    if (raw == nullptr) {
        return;
    }
    const std::string text = equipmentTextAsUtf8(raw);
    if (text == fixedFieldText(field)) {
        return;
    }
    const int slot = internGameText(text);
    if (slot == kNoTextRoomSlot) {
        setFixedFieldText(field, text);
    } else {
        setFixedFieldText(field, GameTextTable[slot]);
    }
}

void readItem(pugi::xml_node item, int index, bool direct) {
    EquipmentRecord& r = equipmentTable[index];
    readText(item, "NAME", r.NAME);
    readText(item, "COUNTRY", r.COUNTRY);
    for (const NumericChild& field : kNumericChildren) {
        std::int32_t EquipmentRecord::*target = direct ? field.directMode : field.derivedMode;
        r.*target = getChildIntValue(item, field.name, r.*target);
    }
    // A missing flag child counts as 0: both words are rebuilt from every item.
    r.flagWord1 = flagWord(item, 0);
    r.flagWord2 = flagWord(item, 4);
    if (!direct) {
        deriveEffectiveValues(index);
    }
}

// Text for an element: valid UTF-8 (never converted twice), the five special characters
// escaped, and control characters, which XML 1.0 cannot carry, shown as "?".
std::string elementText(std::string_view field) {
    return xmlEscapedText(equipmentTextAsUtf8(field), XmlControlCharacters::shownAsQuestionMarks);
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

bool readUnitsDatabaseXml(const std::filesystem::path& path, std::string& error) {
    pugi::xml_document document;
    pugi::xml_node root;
    if (!loadEquipmentXml(document, path, "QLMB_EXE", root, error)) {
        return false;
    }
    const pugi::xml_node database = childElement(childElement(root, "UNITS"), "UNITS_DATABASE");
    if (!database) {
        return true;
    }
    const pugi::xml_attribute scaled = findAttribute(database, "SCALED");
    const bool direct = scaled && std::strcmp(scaled.value(), "0") == 0;

    // One pass over the children finds the first item of every number; a search per record would
    // cost 5000 scans of up to 5000 children.
    std::vector<pugi::xml_node> items(kEquipmentTypeCount);
    for (pugi::xml_node child = database.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const int n = itemNumber(child.name());
        if (n >= 0 && !items[static_cast<std::size_t>(n)]) {
            items[static_cast<std::size_t>(n)] = child;
        }
    }
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        if (items[static_cast<std::size_t>(i)]) {
            readItem(items[static_cast<std::size_t>(i)], i, direct);
        }
    }
    return true;
}

std::string unitsDatabaseXmlText() {
    std::string out;
    out.reserve(5u * 1024u * 1024u);
    appendLine(out, "<QLMB_EXE>");
    appendLine(out, "<UNITS>");
    appendLine(out, "<UNITS_DATABASE>");
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        const EquipmentRecord& r = equipmentTable[i];
        appendLine(out, formatText("<ITEM_%d>", i));
        appendLine(out, "<NAME>" + elementText(fixedFieldText(r.NAME)) + "</NAME>");
        appendLine(out, "<COUNTRY>" + elementText(fixedFieldText(r.COUNTRY)) + "</COUNTRY>");
        for (std::size_t f = 0; f < std::size(kWrittenFields); ++f) {
            appendLine(out, formatText("<%s>%d</%s>", kWrittenNames[f], r.*kWrittenFields[f], kWrittenNames[f]));
        }
        appendLine(out, formatText("<DEFENDER>%u</DEFENDER>",
                                   hasEquipmentFlag(r, EquipmentFlag::ActiveDefender) ? 1u : 0u));
        for (int b = 0; b < 8; ++b) {
            appendLine(out, formatText("<FLAG%d>%u</FLAG%d>", b, unsigned{equipmentFlagByte(r, b)}, b));
        }
        appendLine(out, formatText("</ITEM_%d>", i));
    }
    appendLine(out, "");
    for (const char* note : kCharacteristicNotes) {
        appendLine(out, note);
    }
    appendLine(out, "");
    appendLine(out, "</UNITS_DATABASE>");
    appendLine(out, "</UNITS>");
    appendLine(out, "</QLMB_EXE>");
    return out;
}

bool exportUnitsDatabaseXml(const std::filesystem::path& path, std::string& error) {
    return writeEquipmentXmlFile(path, unitsDatabaseXmlText(), error);
}
