# The map click benchmark clicks a unit of the sample scenario the build writes.
if(name STREQUAL "map_click_bench" AND TARGET sample_scenarios)
  add_dependencies(${name} sample_scenarios)
  target_compile_definitions(${name} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
