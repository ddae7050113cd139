# ewald_add_library(NAME SOURCES src... [DEPENDS dep...])
# Makes the static library ewald_NAME, with the alias Ewald::NAME, of one folder's sources.
function(ewald_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(ewald_${name} STATIC ${ARG_SOURCES})
  add_library(Ewald::${name} ALIAS ewald_${name})
  target_include_directories(ewald_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(ewald_${name} PRIVATE -Wall -Wextra -Wpedantic)
  if(ARG_DEPENDS)
    target_link_libraries(ewald_${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# ewald_add_test(NAME SOURCES... [DEPENDS dep...] [CORE] [WIDGETS] [DRAWS])
# A GoogleTest program run by CTest. Programs of the core, which link no Qt, say
# CORE; programs of widgets or OpenGL say WIDGETS; the others link neither. Programs
# that draw run under a display (xvfb-run when none is present); the others on Qt's
# offscreen platform.
function(ewald_add_test name)
  cmake_parse_arguments(ARG "CORE;DRAWS;WIDGETS" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_CORE)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ewald_testmain_core GTest::gtest GTest::gmock)
  elseif(ARG_WIDGETS OR ARG_DRAWS)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ewald_testmain_widgets GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ewald_testmain GTest::gtest GTest::gmock)
  endif()
  if(ARG_DRAWS)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${name}>)
    # Mesa's software renderer keeps allocations past exit from code the leak
    # checker cannot unwind, so it cannot tell them apart; the offscreen tests,
    # which run all of our own code, keep the leak check.
    set_tests_properties(${name} PROPERTIES LABELS draws ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
endfunction()
