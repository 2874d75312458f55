# The computer move benchmark builds its side with the tests' scenario builder; the turn benchmark
# plays the operational sample the build writes into the scenarios folder.
if((name STREQUAL "computer_move_bench" OR name STREQUAL "computer_turn_bench") AND TARGET zarvonne_test_support)
  target_link_libraries(${name} PRIVATE zarvonne_test_support)
  target_compile_definitions(${name} PRIVATE ZARVONNE_HAVE_TEST_SUPPORT=1)
endif()
if(name STREQUAL "computer_turn_bench" AND TARGET sample_scenarios)
  add_dependencies(${name} sample_scenarios)
  target_compile_definitions(${name} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()
