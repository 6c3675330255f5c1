# Helpers that keep the per-folder CMake files short and alike.

# Adds every CMakeLists.txt-bearing sub-folder of the current folder, in name order.
function(rollworks_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A GoogleTest executable from every .cpp in the current folder, registered with ctest.
# rollworks_test(NAME LIBS lib... [LABELS label...])
function(rollworks_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources} $<TARGET_OBJECTS:rollworks_fatal_checks>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rollworks_engine_core GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  # The generated assets (the synthesised sounds) are built first, so any test may load them.
  target_compile_definitions(${name} PRIVATE ROLLWORKS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             ROLLWORKS_GENERATED_DIR="${ROLLWORKS_GENERATED_DIR}")
  add_dependencies(${name} rollworks_sounds)
  if(ARG_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# A Google Benchmark executable from every .cpp in the current folder.
function(rollworks_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# A libFuzzer target from every .cpp in the current folder; the corpus folder sits beside it.
function(rollworks_fuzz name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
