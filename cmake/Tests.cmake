# The test programs. A test says what it needs by what it includes: one that includes
# tests/WholeGame.h or a header of app/ (itself or through a header of tests/ it includes) plays
# the game as the program builds it, and goes into nubo_tests with the whole game. Every other
# test of tests/LAYER/ goes into nubo_tests_LAYER, which compiles against that layer's include
# root and links only its libraries, so it cannot reach a folder above the layer. app/ is the
# whole game itself, and a folder that is no layer (tests/assets/) holds whole-game tests.

# Whether `file` needs the whole game; every file read is a configure dependency, so a changed
# include moves the test to its program at the next build.
function(nubo_test_needs_whole_game file out)
  set(whole FALSE)
  set(pending ${file})
  set(seen "")
  while(pending AND NOT whole)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${current})
    get_filename_component(here ${current} DIRECTORY)
    file(STRINGS ${current} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
      if(target MATCHES "^app/")
        set(whole TRUE)
        break()
      endif()
      # A quoted include is looked for beside the file first, then in tests/.
      foreach(candidate ${here}/${target} ${CMAKE_SOURCE_DIR}/tests/${target})
        if(EXISTS ${candidate})
          cmake_path(NORMAL_PATH candidate)
          if(candidate STREQUAL "${CMAKE_SOURCE_DIR}/tests/WholeGame.h")
            set(whole TRUE)
          else()
            list(APPEND pending ${candidate})
          endif()
          break()
        endif()
      endforeach()
      if(whole)
        break()
      endif()
    endforeach()
  endwhile()
  set(${out} ${whole} PARENT_SCOPE)
endfunction()

include(GoogleTest)
# The long autoplayed games run several times slower under the sanitizers.
if(NUBO_SANITIZE)
  set(NUBO_TEST_TIMEOUT 900)
else()
  set(NUBO_TEST_TIMEOUT 120)
endif()
set(NUBO_TEST_PROPERTIES TIMEOUT ${NUBO_TEST_TIMEOUT}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# What every test program shares: GoogleTest, the warnings, the checkout's assets, the built
# program (some tests run it) and the sources (some tests read them), and ctest's view of it.
function(nubo_test_program program)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${program} PRIVATE nubo_warnings nubo_asset_dir GTest::gtest
      GTest::gtest_main)
  target_compile_definitions(${program} PRIVATE NUBO_BINARY="$<TARGET_FILE:nubo>"
      NUBO_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
  add_dependencies(${program} nubo)
  if(NUBO_SANITIZE)
    # The OpenGL driver the accelerated renderer's tests load keeps tables until the process
    # ends and is unloaded before the leak check, which can then neither name nor suppress
    # them: those tests run with every check but that one. (Their fixture picks its own video
    # driver.)
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 TEST_FILTER "AcceleratedTest.*"
        PROPERTIES TIMEOUT ${NUBO_TEST_TIMEOUT} ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 TEST_FILTER "-AcceleratedTest.*"
        PROPERTIES ${NUBO_TEST_PROPERTIES})
  else()
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 PROPERTIES ${NUBO_TEST_PROPERTIES})
  endif()
  set_property(GLOBAL APPEND PROPERTY NUBO_TEST_PROGRAMS ${program})
endfunction()

file(GLOB_RECURSE NUBO_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
if(WIN32)
  # These end a child process in the middle of a save, start one with a changed environment or
  # send one signals, through fork, exec and kill, which Windows has not; the Linux build runs
  # them.
  list(FILTER NUBO_TEST_SOURCES EXCLUDE REGEX "/(SaveCrashTest|BadInputTest|ProgramEndTest)\\.cpp$")
endif()
set(NUBO_WHOLE_GAME_TEST_SOURCES "")
foreach(layer IN LISTS NUBO_LAYERS)
  set(NUBO_LAYER_TEST_SOURCES_${layer} "")
endforeach()
foreach(source IN LISTS NUBO_TEST_SOURCES)
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/tests OUTPUT_VARIABLE rel)
  cmake_path(GET rel PARENT_PATH folder)
  set(whole TRUE)
  if(folder IN_LIST NUBO_LAYERS AND NOT folder STREQUAL "app")
    nubo_test_needs_whole_game(${source} whole)
  endif()
  if(whole)
    list(APPEND NUBO_WHOLE_GAME_TEST_SOURCES ${source})
  else()
    list(APPEND NUBO_LAYER_TEST_SOURCES_${folder} ${source})
  endif()
endforeach()

foreach(layer IN LISTS NUBO_LAYERS)
  if(NOT NUBO_LAYER_TEST_SOURCES_${layer})
    continue()
  endif()
  set(program nubo_tests_${layer})
  add_executable(${program} ${NUBO_LAYER_TEST_SOURCES_${layer}})
  # The layer's own include root first: a header of a folder the layer may not use is not there.
  target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/layers/${layer})
  foreach(linked IN ITEMS ${layer} ${NUBO_USES_${layer}})
    target_link_libraries(${program} PRIVATE nubo_${linked})
  endforeach()
  nubo_test_program(${program})
endforeach()

# The platform's tests compare the canvas's stretch with SDL's own: they alone may reach SDL, as
# the platform alone does.
target_link_libraries(nubo_tests_platform PRIVATE SDL2::SDL2)

add_executable(nubo_tests ${NUBO_WHOLE_GAME_TEST_SOURCES})
target_link_libraries(nubo_tests PRIVATE nubo_lib)
nubo_test_program(nubo_tests)

get_property(NUBO_TEST_PROGRAMS GLOBAL PROPERTY NUBO_TEST_PROGRAMS)
