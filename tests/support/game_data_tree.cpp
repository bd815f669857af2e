#include "tests/support/game_data_tree.h"

#include <unistd.h>

#include <string>

#include "tools/datakit/lib/data_kit.h"

namespace {

// The built tree in a folder of its own, removed when the process that made
// it ends (a death-test child that exits leaves it to its parent).
struct BuiltTree {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantarra_data_tree_" + std::to_string(getpid()));
  pid_t owner = getpid();

  BuiltTree() {
    std::filesystem::remove_all(dir);
    datakit::build_tree(VANTARRA_DATA_DIR, dir);
  }
  ~BuiltTree() {
    std::error_code ec;
    if (getpid() == owner) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

void copy_game_data_tree(const std::filesystem::path& game_dir) {
  static const BuiltTree tree;
  std::filesystem::create_directories(game_dir);
  std::filesystem::copy(tree.dir, game_dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
