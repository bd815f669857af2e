#include "tests/support/game_data_tree.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/preview/model_tiles.h"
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

// The process's own copy of the tree, made once: each test's tree is hard
// links to its files, so a test costs a link per file instead of a copy of
// the whole tree (a copy was about 0.6 s of system time and 2 s of the
// disk's). A test that writes into a linked file in place, changes its time
// or its mode changes this copy: before each new tree every file's size,
// time and mode are compared with what was copied, and a changed file is
// copied again from the built tree, so every test starts from the kit's
// bytes as with a copy of its own. The built tree itself is never linked.
struct LinkedTree {
  struct Kept {
    std::filesystem::path built, copy, relative;
    // The copy as it was made: its size, time and mode, from one stat.
    off_t size = 0;
    timespec time{};
    mode_t mode = 0;
  };
  std::filesystem::path dir;
  std::vector<Kept> files;
  pid_t owner = getpid();

  LinkedTree(const std::filesystem::path& built, const std::vector<datakit::ManifestOutput>& outputs) {
    remove_abandoned_copies();
    dir = std::filesystem::temp_directory_path() / ("vantarra_data_copy_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (const datakit::ManifestOutput& o : outputs) add(built, datakit::game_file(o.path, built));
    // The tile pictures the kit draws from the built models, when the build drew them.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(built / datakit::MODEL_TILE_FOLDER, ec))
      if (entry.is_regular_file()) add(built, entry.path());
  }
  ~LinkedTree() {
    std::error_code ec;
    if (getpid() == owner) std::filesystem::remove_all(dir, ec);
  }
  // A test process that was killed (a crash, a time-out) never removed its
  // copy: copies whose process is gone are removed, so the temporary folder
  // does not fill up over many runs.
  static void remove_abandoned_copies() {
    const std::string prefix = "vantarra_data_copy_";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(digits));
      if (pid == getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
      std::error_code gone;
      std::filesystem::remove_all(entry.path(), gone);
    }
  }
  void add(const std::filesystem::path& built, const std::filesystem::path& from) {
    const std::filesystem::path relative = std::filesystem::relative(from, built);
    files.push_back(Kept{from, dir / relative, relative});
    restore(files.back());
  }
  // Copies the built file with its time, as the kit wrote it.
  static void restore(Kept& f) {
    std::filesystem::create_directories(f.copy.parent_path());
    std::filesystem::remove(f.copy);
    std::filesystem::copy_file(f.built, f.copy);
    std::filesystem::last_write_time(f.copy, std::filesystem::last_write_time(f.built));
    struct stat st;
    if (::stat(f.copy.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + f.copy.string());
    f.size = st.st_size;
    f.time = st.st_mtim;
    f.mode = st.st_mode;
  }
  static bool unchanged(const Kept& f) {
    struct stat st;
    return ::stat(f.copy.c_str(), &st) == 0 && st.st_mode == f.mode && st.st_size == f.size &&
           st.st_mtim.tv_sec == f.time.tv_sec && st.st_mtim.tv_nsec == f.time.tv_nsec;
  }
  // A stat and a link per file, a folder made once for the files that follow
  // in it: the trees are made thousands of times a run.
  void put(const std::filesystem::path& game_dir) {
    std::filesystem::path made;
    for (Kept& f : files) {
      if (!unchanged(f)) {
        // Another tree of this process that is still there keeps the
        // changed file: say so, as that tree is no longer the kit's.
        std::fprintf(stderr, "note: a test changed the data tree's %s in place; copied again\n",
                     f.relative.c_str());
        restore(f);
      }
      const std::filesystem::path to = game_dir / f.relative;
      if (to.parent_path() != made) {
        std::filesystem::create_directories(to.parent_path());
        made = to.parent_path();
      }
      if (::link(f.copy.c_str(), to.c_str()) == 0) continue;
      if (errno == EEXIST && ::unlink(to.c_str()) == 0 && ::link(f.copy.c_str(), to.c_str()) == 0) continue;
      // Another file system than the temporary folder's: a copy.
      std::filesystem::remove(to);
      std::filesystem::copy_file(f.copy, to);
      std::filesystem::last_write_time(to, std::filesystem::last_write_time(f.copy));
    }
  }
};

}  // namespace

void copy_game_data_tree(const std::filesystem::path& game_dir) {
  static const BuiltTree tree;
  // Only what the kit makes (its sources' outputs and the tiles it draws from
  // them): the game run in the build's folder adds files
  // (settings, captures, rare animal models) that are no part of the data.
  // The files carry the tree's file times: the game prefers a cache (.AMT)
  // only when it is newer than its source, as the kit wrote them.
  static LinkedTree linked(tree.dir, datakit::read_manifest(VANTARRA_DATA_DIR));
  linked.put(game_dir);
}
