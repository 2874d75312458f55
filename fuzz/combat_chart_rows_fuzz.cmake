# The chart builder is a windowless file of the combat dialogs; it is built into the target itself,
# as the fuzz build has no user-interface library.
target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/source/dialogs/combat_chart_rows.cpp")
