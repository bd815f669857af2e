#include "tests/support/game_data_tree.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/zoomaps/zoo_map_maker.h"

namespace {

// Every tree a test builds has its zoo maps, as the kit's own does.
const bool zoo_maps_registered = (datakit::register_zoo_maps(), true);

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
  static const std::vector<datakit::ManifestOutput> outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  // Only what the kit makes: the game run in the build's folder adds files
  // (settings, captures, rare animal models) that are no part of the data.
  // Copies carry the tree's file times: the game prefers a cache (.AMT) only
  // when it is newer than its source, as the kit wrote them.
  for (const datakit::ManifestOutput& o : outputs) {
    const std::filesystem::path from = datakit::game_file(o.path, tree.dir);
    const std::filesystem::path to = game_dir / std::filesystem::relative(from, tree.dir);
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(to, std::filesystem::last_write_time(from));
  }
}
