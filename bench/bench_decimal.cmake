# Decimal products: narrow and 28-digit operands, with and without the text shown.
add_executable(bench_decimal ${CMAKE_CURRENT_LIST_DIR}/bench_decimal.cpp)
target_link_libraries(bench_decimal PRIVATE xov_pb benchmark::benchmark)
