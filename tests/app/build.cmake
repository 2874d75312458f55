# The smoke test runs the real program on its own Xvfb display (skipped when Xvfb is missing).
add_test(NAME app_xvfb_smoke
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/xvfb_smoke.py" $<TARGET_FILE:zarvonne>
          "${CMAKE_BINARY_DIR}/source/Scenarios/Tutorials/Verrin Crossing.sce" "${CMAKE_BINARY_DIR}/smoke")
set_tests_properties(app_xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
# The play test and the dialogs' display tests once more on a real X display, with a picture of
# the window after each step. The optimised build runs every display test, in four parts, each on
# its own display; the sanitized build, many times slower, the play test and the first dialogs.
if(ZARVONNE_SANITIZE)
  add_test(NAME app_xvfb_play
    COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/xvfb_play.py" $<TARGET_FILE:${target}>
            "${CMAKE_BINARY_DIR}/screenshots" "PlayFromWindowTest.*:DialogsOnDisplayTest.*")
  # Beside the other sanitized shards the computer's turn alone can take minutes.
  set_tests_properties(app_xvfb_play PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1800 COST 700
                       ENVIRONMENT "ZARVONNE_XVFB_PLAY_LIMIT=1700")
else()
  foreach(part RANGE 3)
    add_test(NAME app_xvfb_play.${part}
      COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/xvfb_play.py" $<TARGET_FILE:${target}>
              "${CMAKE_BINARY_DIR}/screenshots" "PlayFromWindowTest.*:*OnDisplayTest.*" ${part} 4)
    set_tests_properties(app_xvfb_play.${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 COST 300)
  endforeach()
endif()
if(TARGET sample_scenarios)
  add_dependencies(${target} sample_scenarios zarvonne)
  # The real start-up finds the generated art and the credits beside the program.
  if(TARGET art)
    add_dependencies(${target} art credits)
  endif()
  target_compile_definitions(${target} PRIVATE ZARVONNE_SCENARIOS_DIR="${ZARVONNE_SCENARIOS_DIR}"
                                                 ZARVONNE_PROGRAM_FILE="$<TARGET_FILE:zarvonne>")
endif()
# SIGINT and SIGTERM end the real program through its close path, saving a game in play.
add_test(NAME app_signal_exit
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/signal_exit_test.py" $<TARGET_FILE:zarvonne>
          "${CMAKE_BINARY_DIR}/source/Scenarios/Tutorials/Verrin Crossing.sce")
set_tests_properties(app_signal_exit PROPERTIES TIMEOUT 900 COST 200)
# cmake --install into a temporary PREFIX, the desktop files validated, the installed program run.
add_test(NAME app_install
  COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/app/install_test.py" "${CMAKE_BINARY_DIR}")
set_tests_properties(app_install PROPERTIES TIMEOUT 900)
# The turn message editor's display test drives the toolkit's own dialog with key events.
target_link_libraries(${target} PRIVATE Qt6::Widgets)
# The e-mail games run three and five side programs in turn, each a whole start-up of the program.
# The resize case measures the map panels as a fresh process draws them: after the editors'
# display tests in the same process its panels came out taller and the bar took the second column.
set(separate_cases "PbemByEmailTest.TwoProgramsPlayByEmail_HostileTurnFilesRefused"
                   "PbemByEmailTest.ByEmailAndHotSeat_TheSameTurnsGiveTheSameTables"
                   "MainWindowProcTest.AResize_PutsThePanelsInTheNewCorners_OnlyInTheMapOnlyLayout")
# The scenario made in the window is loaded, saved and played by five programs in turn.
list(APPEND separate_cases "ScenarioEndStateTest.MadeInTheWindow_LoadedByAFreshProgram_PlayedHotSeatAndByEmail")
# The equipment road compares the whole unit table after a save and a load with what the editing
# session held; it starts from the sample as a fresh program opens it.
list(APPEND separate_cases "EquipmentEditingEndStateTest.EditedTypeAndAssignedEquipmentSurviveExportSaveAndLoad")
# Options changed in the dialogs, the program quit and started again: a fresh program's start.
list(APPEND separate_cases "OptionsPersistenceTest.ValuesChangedInTheDialogsAreBackAfterQuitAndANewStart")
