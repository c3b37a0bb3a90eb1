add_dependencies(test_${area} dumpshot)
