# The DCL decoder has a target of its own (dcl_explode_fuzz). Here its coverage hooks took a tenth of
# every run through the plain side files and find nothing that target does not, so the decoder is
# built into this target without them (the sanitizers stay); the linker then takes this copy and
# leaves the game library's.
set(dcl_decoder "${CMAKE_SOURCE_DIR}/source/files/dcl_explode.cpp")
target_sources(${name} PRIVATE "${dcl_decoder}")
set_source_files_properties("${dcl_decoder}" PROPERTIES COMPILE_OPTIONS "-fno-sanitize=fuzzer-no-link")
