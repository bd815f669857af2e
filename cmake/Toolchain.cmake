# Compiler settings shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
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
endif()

# One static library per layer; sources are every .cpp below the folder.
function(vantarra_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vantarra_options)
  # Parsing the standard headers is a third to a half of a file's compile
  # time here; each layer parses them once.
  target_precompile_headers(${name} PRIVATE ${VANTARRA_STD_HEADERS})
endfunction()

# The standard headers most files of the layers include.
set(VANTARRA_STD_HEADERS <algorithm> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <memory>
  <string> <string_view> <vector>)
