#pragma once
// The kit's zoo maps: a readable description (data/zoo/*.txt) becomes a zoo
// built with the game's own map operations over the tables of the tree made
// so far, written by the game's zoo file writer.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Zoo;
struct ResourceStep;

namespace datakit {

struct TreeContext;

// The game's tables a map needs (its settings and the tables its names come
// from), loaded from the tree below game_dir with the game root set there,
// and let go again with the root restored.
class TreeTables {
 public:
  explicit TreeTables(const std::filesystem::path& game_dir);
  ~TreeTables();
  TreeTables(const TreeTables&) = delete;
  TreeTables& operator=(const TreeTables&) = delete;

 private:
  std::string previous;
  std::vector<const ResourceStep*> loaded;
};

// Registers the tree generators "zoo_map DESCRIPTION" and the preview
// pictures' "zoo_preview_atlas", "zoo_preview2_atlas", "zoo_map_picture" and
// "zoo_free_game_atlas", and the exhibit designs' "exhibit_thumbnails_archive".
void register_zoo_maps();

std::vector<std::uint8_t> zoo_map(const std::vector<std::string>& args, const TreeContext& tree);

// Builds the zoo of the description at `source` (below the data folder) and
// hands it to `use`; the zoo and the tables go again afterwards.
void with_described_zoo(const std::string& source, const TreeContext& tree, const std::function<void(Zoo&)>& use);

}  // namespace datakit
