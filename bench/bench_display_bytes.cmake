add_executable(bench_display_bytes ${CMAKE_CURRENT_LIST_DIR}/bench_display_bytes.cpp)
target_link_libraries(bench_display_bytes PRIVATE xov_pos benchmark::benchmark)
