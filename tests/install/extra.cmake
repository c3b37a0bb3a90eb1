# These tests install the build and package it, so everything installed must be built.
target_compile_definitions(test_${area} PRIVATE DRAVLEK_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(test_${area} desktop_files)
