# Build helpers shared by every folder.

# quillon_string_table(<target> <table name> <text file>)
# Embeds a string table (lines "id<TAB>text", C escapes in the text) into <target>.
# The module declares and calls `const quillon::StringTable& QuillonStrings_<table name>();`.
function(quillon_string_table target table file)
  get_filename_component(abs ${file} ABSOLUTE)
  string(MAKE_C_IDENTIFIER ${table} ident)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/strings_${ident}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DTABLE=${table} -DIDENT=${ident}
            -P ${QUILLON_SOURCE_DIR}/cmake/EmbedStringTable.cmake
    DEPENDS ${abs} ${QUILLON_SOURCE_DIR}/cmake/EmbedStringTable.cmake
    COMMENT "Embedding string table ${table}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# quillon_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest executable; its cases are listed to ctest when the tests run.
function(quillon_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# quillon_bench(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark executable; ctest runs it once briefly so that it keeps working.
function(quillon_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(bench.${name} PROPERTIES LABELS bench)
endfunction()

# quillon_qttest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# A QtTest program (windows): one ctest test, run on the offscreen platform so
# that it never needs a display.
function(quillon_qttest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${name} COMMAND ${name})
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  set_tests_properties(${name} PROPERTIES ${props})
endfunction()
