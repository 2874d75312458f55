# The graphics tables shared by the program, the tests and the art generator: plain C++ with no
# toolkit, so the generator can build them for itself with its own flags.
set(ZARVONNE_GRAPHICS_TABLE_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/button_pictures.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/counter_colours.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/cursor_table.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/hex_shape.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/hexside_bits.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/oem_glyph_table.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/sheet_layouts.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/sound_names.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/tile_cells.cpp")
