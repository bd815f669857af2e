# Compiler settings shared by every target of the project.
# A launcher given on the command line (-DCMAKE_CXX_COMPILER_LAUNCHER=...) is
# kept, e.g. a wrapper that times every compile.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # ccache caches compilations that use a precompiled header only when told
  # to ignore the header's time stamps. With the project's root as its base
  # folder, ccache hashes the paths inside the checkout relative to the build
  # folder and the system's as they are, so checkouts at any path share
  # compiles (a base folder of / would make the system headers' relative
  # paths depend on how deep the checkout lies). Compiles with debug
  # information are shared only where ccache's hash_dir is false.
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_library(vantarra_options INTERFACE)
target_compile_options(vantarra_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Keeps precompiled headers identical between builds, so ccache can reuse them.
  target_compile_options(vantarra_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Xclang;-fno-pch-timestamp>)
endif()
if(VANTARRA_SANITIZE)
  target_compile_options(vantarra_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vantarra_options INTERFACE -fsanitize=address,undefined)
  # The sanitised executables link at a fixed address (the objects stay
  # position-independent, so their compiles are unchanged): a position-
  # independent test binary made the loader apply about 2 million relative
  # relocations at every start (the sanitizers' and the fuzzer's tables).
  # A test process that runs no test took 0.81 to 0.88 CPU-s and 29,750 page
  # faults, 0.65 to 0.72 and 19,900 linked so; the binary is 256 MB instead
  # of 326. The shipped game's trees keep the compiler's default.
  target_link_options(vantarra_options INTERFACE -no-pie)
  # The sanitised tree is optimised: at -O0 the simulation checks (golden
  # trace, soaks, round trips) ran 10 to 20 times slower than the game, while
  # -O1 keeps every sanitizer check. Line tables are all the sanitizers' stack
  # traces need, and they make objects and links several times smaller. An
  # empty value gives the build type's own flags (-O0 -g for stepping through
  # in a debugger).
  set(VANTARRA_SANITIZE_OPT -O1 -g1 CACHE STRING "Optimisation flags of the sanitised tree")
  target_compile_options(vantarra_options INTERFACE ${VANTARRA_SANITIZE_OPT})
  # A target may set its own optimisation (property VANTARRA_OWN_OPT, e.g. the
  # test binary's -O0); it comes after the tree's, so it wins.
  target_compile_options(vantarra_options INTERFACE
    $<$<BOOL:$<TARGET_PROPERTY:VANTARRA_OWN_OPT>>:$<TARGET_PROPERTY:VANTARRA_OWN_OPT>>)
endif()

# The optimised build types link with link-time optimisation (ThinLTO with
# clang): calls between the layers and files are inlined as calls within a
# file are. The big zoo's tick (BM_HeadlessBigZooTick/ticks:3000, clang
# Release, alternated on one quiet core) took about 1,000 us without it and
# about 905 with it. The price is the link: the game's takes about 3.5
# minutes on two cores, and a changed source links it again (about 3 minutes;
# configure with -DVANTARRA_LTO=OFF for a quick edit loop). ThinLTO keeps its
# optimised modules in BUILD/lto-cache, so a build whose code did not change
# links in seconds. The sanitised tree is not optimised for speed and keeps
# its compiles short.
option(VANTARRA_LTO "Link-time optimisation in the Release, RelWithDebInfo and MinSizeRel trees" ON)
if(VANTARRA_LTO AND NOT VANTARRA_SANITIZE)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT vantarra_ipo_ok OUTPUT vantarra_ipo_why LANGUAGES C CXX)
  if(vantarra_ipo_ok)
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
      set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ON)
    endforeach()
    set(vantarra_lto_cache ${CMAKE_BINARY_DIR}/lto-cache)
  else()
    message(STATUS "Link-time optimisation is not available here: ${vantarra_ipo_why}")
  endif()
endif()

# Links with the first of VANTARRA_LINKER that works here: mold, else lld,
# else the compiler's default. A fuzz target (the whole game library) linked
# in about 3.5 CPU-s with mold against 4.2 with lld and 4.1 s against 5.3 s
# wall; GNU ld took several times longer.
set(VANTARRA_LINKER mold lld CACHE STRING "Linkers tried in order with -fuse-ld= (empty: the compiler's default)")
include(CheckLinkerFlag)
foreach(linker ${VANTARRA_LINKER})
  string(MAKE_C_IDENTIFIER "VANTARRA_LINKER_${linker}_WORKS" works)
  check_linker_flag(CXX -fuse-ld=${linker} ${works})
  if(${works})
    add_link_options(-fuse-ld=${linker})
    if(vantarra_lto_cache AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      if(linker STREQUAL "mold")
        add_link_options($<$<NOT:$<CONFIG:Debug>>:-Wl,-plugin-opt=cache-dir=${vantarra_lto_cache}>)
      elseif(linker STREQUAL "lld")
        add_link_options($<$<NOT:$<CONFIG:Debug>>:-Wl,--thinlto-cache-dir=${vantarra_lto_cache}>)
      endif()
    endif()
    break()
  endif()
endforeach()

# Unity builds: each library and the test binary compile their files in
# batches, one compiler run per batch, so the project's own headers are
# parsed once a batch instead of once a file (about a third of the CPU time).
# A batch is one translation unit: two files' file-local names (anonymous
# namespace, static) must not clash, and a .cpp's macros and
# using-directives reach the files after it.
#
# A batch holds files of one folder only, at most VANTARRA_UNITY_BATCH of
# them in name order, so a file added to a folder can only disturb that
# folder's batches. When a new file clashes with a batch mate (a
# "redefinition" error in a unity_*.cxx), rename the file-local name if that
# is quick, or list the file in cmake/unity_skip.txt: it then compiles on
# its own (a line ending in "/" leaves out a whole folder and those below).
# scripts/unity-clashes lists the clashing files of a tree.
# -DVANTARRA_UNITY=OFF compiles everything file by file.
#
# The batch files are our own (BUILD/.../Unity/TARGET/unity_FOLDER_N.cxx),
# not CMake's: they include their files by paths from the project's root
# (which is on every target's include path), so a batch's text is the same
# in every checkout and ccache shares its compile between worktrees and
# clones. A batch file is written only when its text changes, so
# reconfiguring does not recompile. The batched sources stay in the target
# as headers (HEADER_FILE_ONLY); files with flags of their own are left out.
option(VANTARRA_UNITY "Compile the libraries and the test binary in batches (unity build)" ON)
set(VANTARRA_UNITY_BATCH 16 CACHE STRING "Most files of one folder in one unity batch")
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_skip.txt vantarra_unity_skip REGEX "^[^#]")
set(vantarra_unity_skip_folders ${vantarra_unity_skip})
list(FILTER vantarra_unity_skip_folders INCLUDE REGEX "/$")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/unity_skip.txt)
# The batches are made when the calling CMakeLists.txt ends, so flags given to
# a source after the call still keep it out.
function(vantarra_unity target)
  if(VANTARRA_UNITY)
    # A deferred call reads its arguments when it runs: pass the name's value.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vantarra_unity_batches [[${target}]])")
  endif()
endfunction()

# Whether a source of the target must compile on its own: listed in the skip
# list (or below a listed folder), or given flags of its own.
function(vantarra_unity_alone src rel out)
  set(alone OFF)
  if(rel IN_LIST vantarra_unity_skip)
    set(alone ON)
  endif()
  foreach(folder ${vantarra_unity_skip_folders})
    string(FIND "${rel}" "${folder}" at)
    if(at EQUAL 0)
      set(alone ON)
    endif()
  endforeach()
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
      SKIP_PRECOMPILE_HEADERS SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED)
    get_source_file_property(value ${src} ${property})
    if(value)
      set(alone ON)
    endif()
  endforeach()
  set(${out} ${alone} PARENT_SCOPE)
endfunction()

# The target's sources as full paths without "..".
function(vantarra_target_sources target out)
  get_target_property(srcs ${target} SOURCES)
  set(full "")
  foreach(src ${srcs})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    list(APPEND full ${src})
  endforeach()
  set(${out} ${full} PARENT_SCOPE)
endfunction()

function(vantarra_unity_batches target)
  vantarra_target_sources(${target} srcs)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(SORT srcs)
  # A source another target of the folder compiles too stays a source: the
  # batched ones become headers for every target of the folder.
  set(shared "")
  get_directory_property(folder_targets BUILDSYSTEM_TARGETS)
  foreach(other ${folder_targets})
    if(NOT other STREQUAL target)
      vantarra_target_sources(${other} other_srcs)
      list(APPEND shared ${other_srcs})
    endif()
  endforeach()
  set(dir_prev "")
  set(groups "")
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    get_filename_component(dir ${rel} DIRECTORY)
    if(NOT dir STREQUAL dir_prev)
      set(dir_prev ${dir})
      set(count 0)
      set(batch 0)
    endif()
    if(count EQUAL VANTARRA_UNITY_BATCH)
      set(count 0)
      math(EXPR batch "${batch} + 1")
    endif()
    # A file compiled alone keeps its place in the count, so leaving one out
    # never gives the others new batch mates.
    math(EXPR count "${count} + 1")
    vantarra_unity_alone(${src} ${rel} alone)
    if(src IN_LIST shared)
      set(alone ON)
    endif()
    if(NOT alone)
      string(MAKE_C_IDENTIFIER "${dir}_${batch}" group)
      list(APPEND groups ${group})
      list(APPEND group_${group} ${rel})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES groups)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/Unity/${target})
  foreach(group ${groups})
    list(LENGTH group_${group} files)
    if(files LESS 2)
      continue()  # a batch of one is its file
    endif()
    set(text "/* Unity batch of ${target}, made by cmake/Toolchain.cmake. */\n")
    foreach(rel ${group_${group}})
      string(APPEND text "#include \"${rel}\"\n")
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${rel} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    set(batch_file ${unity_dir}/unity_${group}.cxx)
    set(old "")
    if(EXISTS ${batch_file})
      file(READ ${batch_file} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${batch_file} "${text}")
    endif()
    target_sources(${target} PRIVATE ${batch_file})
  endforeach()
endfunction()

# One static library per layer; sources are every .cpp below the folder.
function(vantarra_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vantarra_options)
  # Parsing the standard headers is a third to a half of a file's compile
  # time here; each layer parses them once.
  target_precompile_headers(${name} PRIVATE ${VANTARRA_STD_HEADERS})
  vantarra_unity(${name})
endfunction()

# The standard headers most files of the layers include.
set(VANTARRA_STD_HEADERS <algorithm> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <memory>
  <string> <string_view> <vector>)

# The test and benchmark programs find the sources and the built data tree
# through tests/support/build_paths.h, included first in each of their files:
# only build_paths.cpp holds the paths, so the other files compile the same
# in every checkout and ccache shares them (a path given with -D to every
# file would make each checkout compile them all again).
function(vantarra_build_paths target)
  set(paths_file ${PROJECT_SOURCE_DIR}/tests/support/build_paths.cpp)
  target_sources(${target} PRIVATE ${paths_file})
  set_source_files_properties(${paths_file} PROPERTIES COMPILE_DEFINITIONS
    "BUILD_PATH_SOURCE=\"${PROJECT_SOURCE_DIR}\";BUILD_PATH_GAME=\"${VANTARRA_GAME_DIR}\";BUILD_PATH_DATA_STAMP=\"${PROJECT_BINARY_DIR}/tools/datakit/data_tree.stamp\"")
  target_compile_options(${target} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/build_paths.h")
endfunction()
