add_executable(bench_receipt ${CMAKE_CURRENT_LIST_DIR}/bench_receipt.cpp)
target_link_libraries(bench_receipt PRIVATE xov_pos benchmark::benchmark)
