# The hover and control panel benchmark plays on the sample scenario the build writes.
if(name STREQUAL "classic_screen_bench" AND TARGET sample_scenarios)
  add_dependencies(${name} sample_scenarios)
  target_compile_definitions(${name} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
