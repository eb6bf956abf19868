# Fuzz targets (libFuzzer, clang only): configure a build folder of its own with
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DJADE_FUZZ=ON -DJADE_BENCH=OFF
# and build the target `jade_fuzzers`. Everything is compiled with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the engine and game with libFuzzer's coverage, so a target stops
# at the first fault. tools/run-fuzzers runs each on its seed corpus in fuzz/corpus/<name>.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "JADE_FUZZ needs clang (CC=clang CXX=clang++)")
endif()

set(JADE_FUZZ_TARGETS)
file(GLOB JADE_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
foreach(src ${JADE_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE jade_game)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    list(APPEND JADE_FUZZ_TARGETS ${name})
endforeach()
add_custom_target(jade_fuzzers DEPENDS ${JADE_FUZZ_TARGETS})
