target_link_libraries(test_${area} PRIVATE dravlek_page dravlek_crunch)
