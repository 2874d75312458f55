# The path search benchmark sets Boost Graph Library's Dijkstra beside our search when Boost is
# installed (the graph algorithms are header-only).
if(name STREQUAL "path_search_bench")
  find_package(Boost QUIET)
  if(Boost_FOUND)
    target_include_directories(${name} PRIVATE ${Boost_INCLUDE_DIRS})
    target_compile_definitions(${name} PRIVATE ZARVONNE_HAVE_BGL=1)
  endif()
endif()
