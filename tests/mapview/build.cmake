# The graphics tests read the art the build generated, run the generator themselves for the
# determinism checks, and check the hexside bits against the sample scenario's map.
if(TARGET art)
  add_dependencies(${target} art credits)
  target_compile_definitions(${target} PRIVATE ZARVONNE_GRAPHICS_DIR="${ZARVONNE_GRAPHICS_DIR}"
                                               ZARVONNE_SOUND_DIR="${ZARVONNE_SOUND_DIR}"
                                               ZARVONNE_ARTGEN="$<TARGET_FILE:artgen>")
  target_link_libraries(${target} PRIVATE Qt6::Gui PkgConfig::VORBIS)
endif()
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
