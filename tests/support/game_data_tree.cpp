#include "tests/support/game_data_tree.h"

#include <unistd.h>

#include <string>

#include "tools/datakit/lib/data_kit.h"

namespace {

// The data tree: the one the build made beside the game when it is there
// (the build remakes it whenever the data or the kit change), else one built
// into a folder of this process, removed when the process that made it ends
// (a death-test child that exits leaves it to its parent).
struct BuiltTree {
  std::filesystem::path dir;
  bool own = false;
  pid_t owner = getpid();

  BuiltTree() {
    if (std::filesystem::exists(VANTARRA_BUILT_TREE_STAMP) && std::filesystem::is_directory(VANTARRA_BUILT_TREE)) {
      dir = VANTARRA_BUILT_TREE;
      return;
    }
    own = true;
    dir = std::filesystem::temp_directory_path() / ("vantarra_data_tree_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    datakit::build_tree(VANTARRA_DATA_DIR, dir);
  }
  ~BuiltTree() {
    std::error_code ec;
    if (own && getpid() == owner) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

void copy_game_data_tree(const std::filesystem::path& game_dir) {
  static const BuiltTree tree;
  std::filesystem::create_directories(game_dir);
  std::filesystem::copy(tree.dir, game_dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
