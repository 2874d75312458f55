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
# The computer-versus-computer games are played once per process and shared by the suite's tests;
# spread over the shards, every shard played them again. The suite runs whole in a test of its own.
set(separate_cases "ComputerGame.*")
# Each plays the large scenario's first turn twice; in tests of their own they start first and run
# beside the rest instead of lengthening one shard.
list(APPEND separate_cases "SearchCaches.FirstTurnOfTheLargeScenarioIsTheSameWithCachesOnAndOff"
                           "SearchCaches.LargeScenarioTurnIsTheSameInTwoProcesses")
