# Every folder of src/ is a layer and a library of its own, and a folder may use only the folders
# named on its row below, all of them written out (nothing comes in through another folder).
# Each library compiles against an include root that holds its own folder and those alone, so an
# #include of any other folder fails to compile, and it links only to their libraries.
# tests/app/LayersTest.cpp reads this table too; docs/ARCHITECTURE.md draws it.
#
#   layer        may use
set(NUBO_LAYER_TABLE
    "platform    :"
    "core        : platform"
    "audio       : core platform"
    "effects     : audio core platform"
    "text        : audio core platform"
    "persistence : core platform"
    "controls    : text core platform"
    "pause       : persistence audio core platform"
    "gameplay    : pause persistence effects text audio core platform"
    "opponents   : gameplay effects audio core platform"
    "rewards     : persistence text audio core platform"
    "frontend    : rewards gameplay pause controls persistence effects text audio core platform"
    "app         : frontend rewards opponents gameplay pause controls persistence effects text audio core platform"
)

set(NUBO_LAYERS "")
foreach(row IN LISTS NUBO_LAYER_TABLE)
  string(REGEX MATCH "^([a-z_]+) *:(.*)$" _ "${row}")
  set(layer ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[a-z_]+" uses "${CMAKE_MATCH_2}")
  list(APPEND NUBO_LAYERS ${layer})
  set(NUBO_USES_${layer} ${uses})
endforeach()

# Where the checkout's assets are: the platform's default, and the tests' and fuzzers' folder.
add_library(nubo_asset_dir INTERFACE)
target_compile_definitions(nubo_asset_dir INTERFACE NUBO_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")

# The game's own code is held to more than the tests and tools: no name that hides another, no
# conversion that may change a value without saying so.
add_library(nubo_src_warnings INTERFACE)
target_compile_options(nubo_src_warnings INTERFACE -Wshadow -Wconversion)

foreach(layer IN LISTS NUBO_LAYERS)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  add_library(nubo_${layer} STATIC ${sources})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(seen IN ITEMS ${layer} ${NUBO_USES_${layer}})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${seen} ${root}/${seen} SYMBOLIC)
  endforeach()
  target_include_directories(nubo_${layer} PRIVATE ${root})
  foreach(used IN LISTS NUBO_USES_${layer})
    if(NOT TARGET nubo_${used})
      message(FATAL_ERROR "layer ${layer} uses ${used}, which is not above it in the table")
    endif()
    target_link_libraries(nubo_${layer} PRIVATE nubo_${used})
  endforeach()
  target_link_libraries(nubo_${layer} PRIVATE nubo_warnings nubo_src_warnings nubo_asset_dir)
endforeach()

# Only the platform sees SDL and libpng; the program still links them through the platform's
# library. The SDL2 add-on targets do not pull in SDL2 itself on Debian 12.
target_link_libraries(nubo_platform PRIVATE
    SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf SDL2::SDL2 PNG::PNG)
if(TARGET X11::X11)
  target_link_libraries(nubo_platform PRIVATE X11::X11)
endif()
target_compile_definitions(nubo_app PRIVATE NUBO_BUILD_CONFIG="${NUBO_BUILD_CONFIG}")
# Only the cipher reads the game identifier.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/persistence/EncDecVIGE.cpp
    PROPERTIES COMPILE_DEFINITIONS NUBO_GAME_ID="${NUBO_GAME_ID}")

# The whole game, for the program, the tests, the benchmarks and the fuzz targets, which may
# look at any folder.
add_library(nubo_lib INTERFACE)
target_include_directories(nubo_lib INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(nubo_lib INTERFACE nubo_app nubo_asset_dir)
