# Simplified to traditional Chinese: this library's table walk over code
# page 936 text against OpenCC's s2t conversion of the same text in UTF-8.
pkg_check_modules(BENCH_OPENCC REQUIRED IMPORTED_TARGET opencc)
add_executable(bench_jt2ft ${CMAKE_CURRENT_LIST_DIR}/bench_jt2ft.cpp)
target_link_libraries(bench_jt2ft PRIVATE qdutils_core PkgConfig::BENCH_OPENCC benchmark::benchmark)
