/*
 * Fixes the build's path macros as constants; BUILD_PATH_SOURCE must be a string literal, since
 * "/data" is joined by literal concatenation.
 */
#include "tests/support/build_paths.h"

namespace build_paths {

const char* const source_dir = BUILD_PATH_SOURCE;
const char* const data_dir = BUILD_PATH_SOURCE "/data";
const char* const fuzz_dir = BUILD_PATH_SOURCE "/fuzz";
const char* const built_tree = BUILD_PATH_GAME;
const char* const built_tree_stamp = BUILD_PATH_DATA_STAMP;

}  // namespace build_paths
