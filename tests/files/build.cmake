# The files tests check our implode/explode against StormLib (Debian's libstorm-dev) when it is there.
find_path(ZARVONNE_STORMLIB_INCLUDE StormLib.h)
find_library(ZARVONNE_STORMLIB_LIBRARY storm)
if(ZARVONNE_STORMLIB_INCLUDE AND ZARVONNE_STORMLIB_LIBRARY)
  target_include_directories(${target} PRIVATE "${ZARVONNE_STORMLIB_INCLUDE}")
  target_link_libraries(${target} PRIVATE "${ZARVONNE_STORMLIB_LIBRARY}")
  target_compile_definitions(${target} PRIVATE ZARVONNE_HAVE_STORMLIB=1)
else()
  message(STATUS "libstorm-dev not found: the StormLib interoperability tests will be skipped")
endif()

# The sample scenario the build converts: the tests load the converted file.
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios)
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}")
endif()

# The command-line file check: its tests run the built program.
if(TARGET zarvonne-check)
  add_dependencies(${target} zarvonne-check)
  target_compile_definitions(${target} PRIVATE ZARVONNE_CHECK_PROGRAM="$<TARGET_FILE:zarvonne-check>")
endif()

# The fuzz seeds' generator writes every form it lists and loads each back: a change of the file
# format that leaves one of those forms unreadable fails here, before the seeds are made again.
if(TARGET fuzzseeds)
  add_test(NAME fuzzseeds_forms
    COMMAND fuzzseeds "${ZARVONNE_DATA_DIR}/scenarios/Verrin Crossing.gam" "${CMAKE_BINARY_DIR}/fuzzseeds-check")
  set_tests_properties(fuzzseeds_forms PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 600)
endif()
