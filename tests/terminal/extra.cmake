# The program the tests drive in tmux panes.
add_executable(terminal_probe ${dir}/probe/terminal_probe.cpp)
target_link_libraries(terminal_probe PRIVATE dravlek_magazine dravlek_terminal)
add_dependencies(test_${area} terminal_probe)
target_compile_definitions(test_${area} PRIVATE DRAVLEK_TERMINAL_PROBE="$<TARGET_FILE:terminal_probe>")
