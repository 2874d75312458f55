// Fuzz target: any bytes as a units database or naval file must be read or refused, never crash.
#include "equipment/equipment_xml_files.h"
#include "equipment/naval_classes.h"
#include "equipment/units_database_xml.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zarvonne-equipment-fuzz-" + std::to_string(getpid()) + ".xml");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    readUnitsDatabaseXml(path, error);
    readNavalXml(path, error);
    quoteBareAttributeValues(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string text;
    navalXmlText(text, error);
    return 0;
}
