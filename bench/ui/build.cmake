# The planner's click benchmark builds its front with the tests' scenario builder: a unit that can
# really attack needs formations, equipment and owned ground.
if(name STREQUAL "attack_plan_click_bench" AND TARGET zarvonne_test_support)
  target_link_libraries(${name} PRIVATE zarvonne_test_support)
  target_compile_definitions(${name} PRIVATE ZARVONNE_HAVE_TEST_SUPPORT=1)
endif()
