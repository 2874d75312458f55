# The smoke test runs the real program on its own Xvfb display (skipped when Xvfb is missing).
add_test(NAME app_xvfb_smoke
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/xvfb_smoke.py" $<TARGET_FILE:zarvonne>
          "${CMAKE_BINARY_DIR}/source/Scenarios/Verrin Crossing.sce" "${CMAKE_BINARY_DIR}/smoke")
set_tests_properties(app_xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
# The play test once more on a real X display, with a picture of the window after each step.
add_test(NAME app_xvfb_play
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/xvfb_play.py" $<TARGET_FILE:${target}>
          "${CMAKE_BINARY_DIR}/screenshots")
set_tests_properties(app_xvfb_play PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios zarvonne)
  # The real start-up finds the generated art beside the program.
  if(TARGET art)
    add_dependencies(${target} art)
  endif()
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}"
                                                 ZARVONNE_PROGRAM_FILE="$<TARGET_FILE:zarvonne>")
endif()
# SIGINT and SIGTERM end the real program through its close path, saving a game in play.
add_test(NAME app_signal_exit
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/signal_exit_test.py" $<TARGET_FILE:zarvonne>
          "${CMAKE_BINARY_DIR}/source/Scenarios/Verrin Crossing.sce")
set_tests_properties(app_signal_exit PROPERTIES TIMEOUT 900)
# cmake --install into a temporary PREFIX, the desktop files validated, the installed program run.
add_test(NAME app_install
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/install_test.py" "${CMAKE_BINARY_DIR}")
set_tests_properties(app_install PROPERTIES TIMEOUT 900)
