#pragma once
// The game's data tree as the data kit builds it from data/ (with the tiles
// it draws from the built models, when the build drew them), for tests that
// need the real files. Building takes seconds under the sanitizers, so the
// kit runs once per test process and every later test gets the tree as hard
// links to one copy the process keeps (a file written in place is put back
// before the next tree).
#include <filesystem>

// Puts the whole tree below `game_dir` (created when missing).
void copy_game_data_tree(const std::filesystem::path& game_dir);
