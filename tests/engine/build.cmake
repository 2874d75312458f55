# The sample scenario the build converts: the undo tests load it into the tables.
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
