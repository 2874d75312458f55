# The platform tests drive the real toolkit: they inject its events into our windows.
target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Gui Qt6::Core)
