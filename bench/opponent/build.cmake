# The computer move benchmark builds its side with the tests' scenario builder.
if(name STREQUAL "computer_move_bench" AND TARGET zarvonne_test_support)
  target_link_libraries(${name} PRIVATE zarvonne_test_support)
  target_compile_definitions(${name} PRIVATE ZARVONNE_HAVE_TEST_SUPPORT=1)
endif()
