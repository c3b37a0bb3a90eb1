target_link_libraries(test_${area} PRIVATE fontbuild_lib)
