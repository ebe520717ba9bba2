# Fuzz targets of the parsers that read what users and devices hand us. In the
# test suite each runs once over its seed corpus (tests/fuzz/corpus/<name>);
# scripts/fuzz.sh builds them with clang and libFuzzer (XOV_FUZZ) and fuzzes.
function(xov_add_fuzz_target name)
  set(exe fuzz_${name})
  add_executable(${exe} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzz_fail.cpp)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${ARGN})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(XOV_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    return()
  endif()
  target_sources(${exe} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  add_test(NAME fuzz_corpus_${name} COMMAND ${exe} ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
endfunction()

xov_add_fuzz_target(profile xov_pb)
xov_add_fuzz_target(mode_line xov_win32)
xov_add_fuzz_target(des qdutils_core)
xov_add_fuzz_target(codec qdutils_core)
xov_add_fuzz_target(dbase xov_pb)
xov_add_fuzz_target(dw_modify xov_pb)
xov_add_fuzz_target(decimal xov_pb)
