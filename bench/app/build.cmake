# The map click benchmark clicks a unit of the sample scenario the build writes.
if(name STREQUAL "map_click_bench" AND TARGET sample_scenarios)
  add_dependencies(${name} sample_scenarios)
  target_compile_definitions(${name} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
# The start-up benchmark starts the real program (in process and as the built file) on the bundled
# scenarios, with the generated art beside it.
if(name STREQUAL "startup_bench" AND TARGET sample_scenarios)
  add_dependencies(${name} sample_scenarios zarvonne)
  if(TARGET art)
    add_dependencies(${name} art)
  endif()
  target_compile_definitions(${name} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}"
                                             ZARVONNE_PROGRAM_FILE="$<TARGET_FILE:zarvonne>")
endif()
