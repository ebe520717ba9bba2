# DES block encryption of this library against OpenSSL's DES_ecb_encrypt.
find_package(OpenSSL REQUIRED)
add_executable(bench_des ${CMAKE_CURRENT_LIST_DIR}/bench_des.cpp)
target_link_libraries(bench_des PRIVATE qdutils_core OpenSSL::Crypto benchmark::benchmark)
