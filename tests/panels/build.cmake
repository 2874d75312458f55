# The classic screen is played once through the real window with the sample scenario.
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
