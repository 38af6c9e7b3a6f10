# Shared build settings for every ZEL target.

add_library(zel_options INTERFACE)
# The window layers, the headless layers, the tests and the benchmarks alike.
target_compile_options(zel_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                       -Woverloaded-virtual -Wsuggest-override -Wcast-qual -Wold-style-cast)
# Warnings are errors where the build asks for it (the test command does).
option(ZEL_WERROR "Treat warnings as errors" OFF)
if(ZEL_WERROR)
  target_compile_options(zel_options INTERFACE -Werror)
endif()
# Includes are written from the repository root: #include "comm/CDynQueue.h".
target_include_directories(zel_options INTERFACE ${PROJECT_SOURCE_DIR})
# The version header every program prints from: #include "ZelVersion.h".
configure_file(${PROJECT_SOURCE_DIR}/cmake/ZelVersion.h.in ${PROJECT_BINARY_DIR}/generated/ZelVersion.h @ONLY)
target_include_directories(zel_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
if(ZEL_SANITIZE AND ZEL_TSAN)
  message(FATAL_ERROR "ZEL_SANITIZE and ZEL_TSAN exclude each other: use two build folders")
endif()
if(ZEL_TSAN)
  target_compile_options(zel_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zel_options INTERFACE -fsanitize=thread)
endif()
if(ZEL_SANITIZE)
  target_compile_options(zel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zel_options INTERFACE -fsanitize=address,undefined)
endif()

# zel_library(<name> SOURCES ... [LIBS ...])
function(zel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC zel_options ${ARG_LIBS})
endfunction()

# A suite, benchmark or program whose layer (or a program it starts) is missing fails the
# configure rather than quietly dropping out of the build.
function(zel_require_targets)
  foreach(t IN LISTS ARGN)
    if(t MATCHES "^zel" AND NOT TARGET ${t})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} needs ${t}, which this build does not define")
    endif()
  endforeach()
endfunction()

# zel_executable(<name> SOURCES ... [LIBS ...])
function(zel_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  zel_require_targets(${ARG_LIBS})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zel_options ${ARG_LIBS})
endfunction()

# zel_test(<name> SOURCES ... [LIBS ...]): one GoogleTest binary, every case a CTest test.
# GUI suites run on Qt's offscreen platform, so no display is needed.
function(zel_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  zel_require_targets(${ARG_LIBS})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zel_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_LIST ${name}_TESTS)
  # gtest_discover_tests would split an ENVIRONMENT list into separate properties, so the
  # environment is set by a file of our own, run after the discovered tests are known.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${env_file}
"foreach(test IN LISTS ${name}_TESTS)
  set_tests_properties(\"\${test}\" PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;ZEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# The device link, the records, the database layer, the emulator, the RTF reader and the live
# session must stay usable without a display: they may use Qt Core at most. The build refuses
# anything else.
function(zel_check_headless_layers)
  foreach(t zel_text zel_comm zel_data zel_ado zel_emucore zel_voteresults zel_rtf zel_session)
    if(TARGET ${t})
      get_target_property(libs ${t} LINK_LIBRARIES)
      foreach(l IN LISTS libs)
        if(l MATCHES "Qt6?::(Gui|Widgets|OpenGL)")
          message(FATAL_ERROR "${t} must not link ${l}: this layer stays free of windows")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# The test doubles (tests/support) stay out of the program: no target of a layer's folder, nor of
# the folders below it, may link them.
function(zel_check_no_test_doubles)
  set(dirs)
  foreach(layer IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${layer}/CMakeLists.txt)
      list(APPEND dirs ${PROJECT_SOURCE_DIR}/${layer})
    endif()
  endforeach()
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(libs ${t} LINK_LIBRARIES)
      get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
      foreach(l IN LISTS libs interface)
        if(l STREQUAL "zel_test_support")
          message(FATAL_ERROR "${t} must not link ${l}: test doubles never ship in the program")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
