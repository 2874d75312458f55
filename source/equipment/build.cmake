# The built-in equipment catalogue: data/equipment/*.eqd turned into constant tables by equipgen.
# Text keys become slot numbers through the key list of data/text (line i of the files in name order
# is slot i).
file(GLOB equipment_catalogue_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/equipment/*.eqd")
file(GLOB equipment_text_key_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/text/game_texts_*.tsv")
list(SORT equipment_catalogue_files)
list(SORT equipment_text_key_files)

set(equipment_generated "${CMAKE_CURRENT_BINARY_DIR}/generated/equipment")
set(equipment_table_cpp "${equipment_generated}/default_equipment_table.cpp")
set(equipment_sources_cpp "${equipment_generated}/default_equipment_sources.cpp")

add_custom_command(
  OUTPUT "${equipment_table_cpp}" "${equipment_sources_cpp}"
  COMMAND equipgen
          --out-table "${equipment_table_cpp}"
          --out-sources "${equipment_sources_cpp}"
          --keys ${equipment_text_key_files}
          --catalogue ${equipment_catalogue_files}
  DEPENDS equipgen ${equipment_catalogue_files} ${equipment_text_key_files}
  COMMENT "Generating the built-in equipment catalogue"
  VERBATIM)

target_sources(zarvonne_core PRIVATE "${equipment_table_cpp}" "${equipment_sources_cpp}")
