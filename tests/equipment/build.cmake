# The catalogue generator's own tests run the built tool on small bad inputs.
add_dependencies(${target} equipgen)
target_compile_definitions(${target} PRIVATE ZARVONNE_EQUIPGEN="$<TARGET_FILE:equipgen>")
