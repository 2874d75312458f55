// The naval class table: its reset and its XML file (".nqp").
#include "equipment/naval_classes.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "equipment/equipment_xml_files.h"
#include "base/xml_helpers.h"
#include "base/game_host.h"
#include "base/text_conversion.h"

namespace {

// readClass and navalXmlText must use the same limit, or values would come back off by a factor of
// a million.
constexpr int kScaledClassCount = 6;      // records 0..5 are written in millionths
constexpr float kMillion = 1000000.0f;

// One class from its element. The defaults are the current values at the file's precision.
void readClass(pugi::xml_node element, int index) {
    // `index` must be in 0..999; the loop in readNavalXml keeps it there.
    NavalClassRecord& c = navalClassTable[index];
    setFixedFieldText(c.name, element.name());
    const bool scaled = index < kScaledClassCount;
    // In a scaled class 250000 in the file becomes 0.25. A missing attribute falls back to the
    // current value cut to what the file can hold: in an unscaled class 2.7 becomes 2.
    auto readFloat = [&](const char* attribute, float& value) {
        if (scaled) {
            // The products are single precision and the quotient double, as the stored tables were made.
            const std::int32_t current = truncatedFloatToInt(value * kMillion);
            value = static_cast<float>(getIntAttribute(element, attribute, current) * 0.000001);
        } else {
            value = static_cast<float>(getIntAttribute(element, attribute, truncatedFloatToInt(value)));
        }
    };
    readFloat("DURABILITY", c.durability);
    readFloat("ARMOR", c.armor);
    c.agility = getIntAttribute(element, "AGILITY", c.agility);
    readFloat("ACCURACY", c.accuracy);
    c.speed = getIntAttribute(element, "SPEED", c.speed);
}

// Bytes from 0x80 up pass one by one, which is enough only because isXmlElementName has already
// checked the whole name as UTF-8.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

const NavalClassRecord* ownNavalClass(const EquipmentRecord& record) {
    const bool naval = hasEquipmentFlag(record, EquipmentFlag::LightNaval) ||
                       hasEquipmentFlag(record, EquipmentFlag::MediumNaval) ||
                       hasEquipmentFlag(record, EquipmentFlag::HeavyNaval) ||
                       hasEquipmentFlag(record, EquipmentFlag::CarrierNaval) ||
                       hasEquipmentFlag(record, EquipmentFlag::RiverineMovement);
    // Tested before the table is indexed. Class 0 exists in the table, but no type can name it.
    if (!naval || record.WEIGHT < 1 || record.WEIGHT >= kNavalClassTableSize) {
        return nullptr;
    }
    const NavalClassRecord& found = navalClassTable[record.WEIGHT];
    // The result points into navalClassTable itself, so a later reset or load changes what the
    // caller sees through it.
    return found.durability != 0.0f ? &found : nullptr;
}

void resetNavalTable() {
    // The built-in classes cover only the first records, so the whole table is zeroed first to
    // clear the classes behind them.
    std::memset(navalClassTable, 0, sizeof navalClassTable);
    std::memcpy(navalClassTable, builtInNavalClasses, sizeof builtInNavalClasses);
    gameHost().logLine("Start    :", "Resetting Naval Equipment File");
}

std::int32_t truncatedFloatToInt(float value) {
    // The test is negated so that NaN, which fails both comparisons, also lands here. -2147483904
    // is the next float below -2147483648, so the lowest int32 value itself still converts.
    if (!(value > -2147483904.0f && value < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

bool isXmlElementName(std::string_view name) {
    // The empty test must come first, since name[0] is read in the same condition.
    if (name.empty() || !isValidUtf8(name) || !isNameStart(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (const char c : name) {
        if (!isNameChar(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool readNavalXml(const std::filesystem::path& path, std::string& error) {
    pugi::xml_document document;
    pugi::xml_node root;
    // Nothing in the table is touched until the whole file has parsed.
    if (!loadEquipmentXml(document, path, "QLMB_EXE", root, error, true)) {
        return false;
    }
    // Without a NAVAL element the loop finds no child, the table stays as it is and the result is
    // still true.
    const pugi::xml_node naval = childElement(root, "NAVAL");
    int index = 0;
    for (pugi::xml_node child = naval.first_child(); child && index < kNavalClassTableSize;
         child = child.next_sibling()) {
        // Only elements use up an index, so comments between the classes do not shift them.
        // Classes beyond the last element keep their values.
        if (child.type() == pugi::node_element) {
            readClass(child, index++);
        }
    }
    return true;
}

bool navalXmlText(std::string& out, std::string& error) {
    out.clear();
    std::string text = "<QLMB_EXE>\r\n<NAVAL>\r\n";
    for (int i = 0; i < kNavalClassTableSize; ++i) {
        const NavalClassRecord& c = navalClassTable[i];
        const bool scaled = i < kScaledClassCount;
        // Records 0..5 are written even when undefined, which keeps the first six positions in the
        // file, the ones read in millionths, for them.
        if (!scaled && c.durability == 0.0f) {
            continue;
        }
        const std::string_view name = fixedFieldText(c.name);
        // An empty name fails here too, so a record 0..5 without a name stops the whole export.
        if (!isXmlElementName(name)) {
            error = "Naval class " + std::to_string(i) + " has the name '" + equipmentTextAsUtf8(name) +
                    "', which cannot be written as an XML element name.";
            return false;
        }
        // The reverse of readClass: 0.25 in class 0 is written as 250000, and 40.9 in class 6 as
        // 40.
        const auto value = [&](float v) { return truncatedFloatToInt(scaled ? v * kMillion : v); };
        // The name is a view that may lack a terminator, hence the explicit length.
        text += formatText("<%.*s DURABILITY=\"%d\" ARMOR=\"%d\" AGILITY=\"%d\" ACCURACY=\"%d\" SPEED=\"%d\" />\r\n",
                           static_cast<int>(name.size()), name.data(), value(c.durability), value(c.armor),
                           c.agility, value(c.accuracy), c.speed);
    }
    text += "</NAVAL>\r\n</QLMB_EXE>\r\n";
    out = std::move(text);
    return true;
}

bool exportNavalXml(const std::filesystem::path& path, std::string& error) {
    std::string text;
    // The text is complete before the file is touched, so a bad name leaves the old file in place.
    if (!navalXmlText(text, error)) {
        return false;
    }
    return writeEquipmentXmlFile(path, text, error);
}
