target_sources(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/host/web/dom_keys.cpp)
