# The headless simulation and the data tree it loads are the tests' own
# support, compiled once for the benchmarks, the soak program and the fuzz
# target that plays real saves. It keeps the tree's optimisation (the
# simulation runs through it) and no floating-point contraction, so it
# ticks to the golden checksum in every build type.
add_library(vantarra_headless STATIC ${PROJECT_SOURCE_DIR}/tests/support/headless_sim.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/headless_families.cpp ${PROJECT_SOURCE_DIR}/tests/support/headless_census.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/headless_browse_trees.cpp ${PROJECT_SOURCE_DIR}/tests/support/headless_food_dispensers.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/golden_trace_file.cpp ${PROJECT_SOURCE_DIR}/tests/support/game_data_tree.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/temp_root.cpp)
target_link_libraries(vantarra_headless PUBLIC vantarra_game vantarra_datakit vantarra_zoomaps)
target_compile_options(vantarra_headless PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/build_paths.h")
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/headless_sim.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
