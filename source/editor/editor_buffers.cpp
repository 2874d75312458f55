// The scenario editor's buffers, made on first use (all empty or zero).
#include "editor/editor_buffers.h"

std::string& editedScenarioText()
{
    static std::string text;
    return text;
}

EquipmentRecord& editedEquipmentRecord()
{
    static EquipmentRecord record{};
    return record;
}

EquipmentRecord& savedEquipmentRecord()
{
    static EquipmentRecord record{};
    return record;
}
