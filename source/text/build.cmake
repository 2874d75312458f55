# The text table is generated from the lists in data/text (one KEY<TAB>TEXT line per slot, the
# files read in name order) by tools/textgen, and compiled into zarvonne_core.
file(GLOB text_lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/text/game_texts_*.tsv")
list(SORT text_lists)

set(text_generated_dir "${PROJECT_BINARY_DIR}/generated/text_table")
set(text_generated_sources
  "${text_generated_dir}/game_text_table.cpp"
  "${text_generated_dir}/game_text_pointers.cpp"
  "${text_generated_dir}/game_text_defaults.cpp")
file(MAKE_DIRECTORY "${text_generated_dir}/text")

add_custom_command(
  OUTPUT ${text_generated_sources} "${text_generated_dir}/text/game_text_keys.h"
  COMMAND textgen "${text_generated_dir}" ${text_lists}
  DEPENDS textgen ${text_lists}
  COMMENT "Generating the text table from data/text"
  VERBATIM)

target_sources(zarvonne_core PRIVATE ${text_generated_sources}
  "${text_generated_dir}/text/game_text_keys.h")
target_include_directories(zarvonne_core PUBLIC "${text_generated_dir}")

# The program's version, from the project's version; only this file carries it, so that a new
# version recompiles one object.
set(program_version_tweak "${PROJECT_VERSION_TWEAK}")
if(program_version_tweak STREQUAL "")
  set(program_version_tweak 0)
endif()
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/text/program_version.cpp" PROPERTIES
  COMPILE_DEFINITIONS "ZARVONNE_VERSION_PARTS=${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${program_version_tweak}")
