# The reply readers are windowless files of the online client; they are built into the target
# itself, as the fuzz build has no user-interface library.
target_sources(${name} PRIVATE
  "${CMAKE_SOURCE_DIR}/source/pbem/online_reply.cpp"
  "${CMAKE_SOURCE_DIR}/source/pbem/online_records.cpp"
  "${CMAKE_SOURCE_DIR}/source/pbem/online_log_text.cpp")
target_link_libraries(${name} PRIVATE PkgConfig::JSONCPP)
