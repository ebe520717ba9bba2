# One setting saved into a settings file of about 200 lines.
add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/bench_settings.cpp)
target_link_libraries(bench_settings PRIVATE xov_pb benchmark::benchmark)
