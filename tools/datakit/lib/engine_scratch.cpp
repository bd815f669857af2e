/*
 * Gets a file's bytes from a writer that can only write below the game root, by moving the root to
 * a scratch folder while it runs.
 */
#include "tools/datakit/lib/engine_scratch.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/files/path_resolver.h"
#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace fs = std::filesystem;

std::vector<std::uint8_t> written_by_engine(const fs::path& scratch, const std::string& name,
                                            const std::function<bool()>& write) {
  fs::create_directories(scratch);
  const std::string previous = platform::game_root();
  platform::set_game_root(scratch.string());
  const bool ok = write();
  // The root is put back before the result is looked at, so a write that returns false leaves it
  // restored too.
  platform::set_game_root(previous);
  std::vector<std::uint8_t> bytes;
  if (ok) {
    std::ifstream in(scratch / name, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The whole folder goes, even after a failed write, so it must hold nothing the caller wants to
  // keep.
  fs::remove_all(scratch);
  if (!ok) throw KitError("cannot make " + name + " through the engine");
  return bytes;
}

fs::path unique_scratch_folder() {
  std::string pattern = (fs::temp_directory_path() / "vantarra-kit-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X's in the string itself, which is then the path
  // to return.
  if (!mkdtemp(pattern.data())) throw KitError("cannot make a scratch folder in " + fs::temp_directory_path().string());
  return pattern;
}

}  // namespace datakit
