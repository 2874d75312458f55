# The computer-versus-computer game loads the sample scenario the build converts.
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
# The sounds the game plays are checked against the shipped ones.
target_link_libraries(${target} PRIVATE zarvonne_graphics_tables)
if(TARGET art)
  add_dependencies(${target} art)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SOUND_DIR="${ZARVONNE_SOUND_DIR}")
endif()
