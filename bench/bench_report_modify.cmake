# Modify of a report model: time per statement list of growing length.
add_executable(bench_report_modify ${CMAKE_CURRENT_LIST_DIR}/bench_report_modify.cpp)
target_link_libraries(bench_report_modify PRIVATE xov_pb benchmark::benchmark)
