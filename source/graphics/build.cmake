# The built-in cursors compiled into the program: the art generator writes their ".cur" bytes as a
# source file (rewritten only when a cursor changes). A build without the generator (fuzzing)
# has none, and the cursor loader falls back on the shipped files or the system's shapes.
set(built_in_cursor_source "${CMAKE_CURRENT_BINARY_DIR}/generated/built_in_cursor_bytes.cpp")
if(TARGET artgen)
  add_custom_command(
    OUTPUT "${built_in_cursor_source}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:artgen> --cursor-source "${built_in_cursor_source}"
    DEPENDS artgen
    COMMENT "Drawing the built-in cursors"
    VERBATIM)
else()
  file(WRITE "${built_in_cursor_source}.in"
       "#include \"graphics/cursor_table.h\"\n"
       "std::span<const std::uint8_t> builtInCursorBytes(std::string_view) { return {}; }\n")
  configure_file("${built_in_cursor_source}.in" "${built_in_cursor_source}" COPYONLY)
endif()
target_sources(zarvonne_ui PRIVATE "${built_in_cursor_source}")
