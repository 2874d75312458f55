# The map view benchmark draws the art the build generates.
if(name STREQUAL "map_view_bench" AND TARGET art)
  add_dependencies(${name} art)
  target_compile_definitions(${name} PRIVATE ZARVONNE_GRAPHICS_DIR="${ZARVONNE_GRAPHICS_DIR}")
endif()
