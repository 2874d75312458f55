# The compression benchmarks set our implode/explode beside StormLib's when libstorm-dev is there.
find_path(ZARVONNE_STORMLIB_INCLUDE StormLib.h)
find_library(ZARVONNE_STORMLIB_LIBRARY storm)
if(ZARVONNE_STORMLIB_INCLUDE AND ZARVONNE_STORMLIB_LIBRARY)
  target_include_directories(${name} PRIVATE "${ZARVONNE_STORMLIB_INCLUDE}")
  target_link_libraries(${name} PRIVATE "${ZARVONNE_STORMLIB_LIBRARY}")
  target_compile_definitions(${name} PRIVATE ZARVONNE_HAVE_STORMLIB=1)
endif()
# The small loads read the loader fuzz target's seeds.
if(name STREQUAL "game_file_load_bench")
  target_compile_definitions(${name} PRIVATE ZARVONNE_LOAD_SEEDS="${PROJECT_SOURCE_DIR}/fuzz/corpus/game_file_load_fuzz")
endif()
