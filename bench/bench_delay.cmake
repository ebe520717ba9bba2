add_executable(bench_delay ${CMAKE_CURRENT_LIST_DIR}/bench_delay.cpp)
target_link_libraries(bench_delay PRIVATE xov_pos benchmark::benchmark)
