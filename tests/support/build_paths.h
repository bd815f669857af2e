#pragma once
// Where the test and benchmark programs find the project's sources and the
// data tree the build made. The paths are compiled into build_paths.cpp
// alone; the build includes this header first in every other file of those
// programs (vantarra_build_paths in cmake/Toolchain.cmake), so their compile
// commands and texts are the same in every checkout and ccache shares them.
namespace build_paths {

extern const char* const source_dir;  // the project's root
extern const char* const data_dir;    // data/, the data kit's sources
extern const char* const fuzz_dir;    // fuzz/
extern const char* const built_tree;  // the data tree beside the built game
extern const char* const built_tree_stamp;  // written when the build finished that tree

}  // namespace build_paths

#define VANTARRA_SOURCE_DIR ::build_paths::source_dir
#define VANTARRA_DATA_DIR ::build_paths::data_dir
#define VANTARRA_FUZZ_DIR ::build_paths::fuzz_dir
#define VANTARRA_BUILT_TREE ::build_paths::built_tree
#define VANTARRA_BUILT_TREE_STAMP ::build_paths::built_tree_stamp
