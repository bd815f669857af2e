# Compiler settings shared by every target of the project.
# A launcher given on the command line (-DCMAKE_CXX_COMPILER_LAUNCHER=...) is
# kept, e.g. a wrapper that times every compile.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # ccache caches compilations that use a precompiled header only when told
  # to ignore the header's time stamps.
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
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
  # The sanitised tree is optimised: at -O0 the simulation checks (golden
  # trace, soaks, round trips) ran 10 to 20 times slower than the game, while
  # -O1 keeps every sanitizer check. Line tables are all the sanitizers' stack
  # traces need, and they make objects and links several times smaller. An
  # empty value gives the build type's own flags (-O0 -g for stepping through
  # in a debugger).
  set(VANTARRA_SANITIZE_OPT -O1 -g1 CACHE STRING "Optimisation flags of the sanitised tree")
  target_compile_options(vantarra_options INTERFACE ${VANTARRA_SANITIZE_OPT})
endif()

# Links with lld where it is installed: the sanitised test binary and the
# fuzz targets link in a fraction of the time GNU ld takes.
set(VANTARRA_LINKER lld CACHE STRING "Linker passed to -fuse-ld= (empty: the compiler's default)")
if(VANTARRA_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${VANTARRA_LINKER} VANTARRA_LINKER_WORKS)
  if(VANTARRA_LINKER_WORKS)
    add_link_options(-fuse-ld=${VANTARRA_LINKER})
  endif()
endif()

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
option(VANTARRA_UNITY "Compile the libraries and the test binary in batches (unity build)" ON)
set(VANTARRA_UNITY_BATCH 16 CACHE STRING "Most files of one folder in one unity batch")
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_skip.txt vantarra_unity_skip REGEX "^[^#]")
set(vantarra_unity_skip_folders ${vantarra_unity_skip})
list(FILTER vantarra_unity_skip_folders INCLUDE REGEX "/$")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/unity_skip.txt)
function(vantarra_unity target)
  if(NOT VANTARRA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(SORT srcs)
  set(dir_prev "")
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
    math(EXPR count "${count} + 1")
    # A skipped file keeps its place in the count, so skipping one never
    # gives the others new batch mates. Files with flags of their own (set
    # before or after this call) are left out by CMake itself.
    set(skip OFF)
    if(rel IN_LIST vantarra_unity_skip)
      set(skip ON)
    endif()
    foreach(folder ${vantarra_unity_skip_folders})
      string(FIND "${rel}" "${folder}" at)
      if(at EQUAL 0)
        set(skip ON)
      endif()
    endforeach()
    if(NOT skip)
      string(MAKE_C_IDENTIFIER "${dir}_${batch}" group)
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${group})
    endif()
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
