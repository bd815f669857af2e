#include "tools/datakit/preview/model_tiles.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/resource_sets.h"
#include "engine/model/plane.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/data_table.h"
#include "game/data/game_play_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/road_sample_board.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo_draw_constants.h"
#include "platform/files/path_resolver.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/preview/free_game_pictures.h"
#include "tools/datakit/preview/job_pictures.h"
#include "tools/datakit/preview/model_preview.h"

namespace datakit {

namespace {

constexpr const char* GAME_DATA_SET = "STD";

// The item table, the animal model records, the road types and terrains
// with the layouts that place their pictures, loaded over the drawing's
// model table and released before it.
class TileTables {
 public:
  TileTables() {
    // The tables are read from the game's data sets, as its start-up does.
    resource_sets.load();
    load_interface_layouts();
    const int set = resource_sets.find_set(GAME_DATA_SET);
    if (set == 0 || !resource_sets.select(set)) {
      free_interface_layouts();
      resource_sets.release();
      throw KitError(std::string("tiles: no data set ") + GAME_DATA_SET);
    }
    item_res.init();
    terrain_res.init();
    road_res.init();
    // The subspecies choose which animals' materials are alpha-tested; the
    // player's skins are left out (they share their model's tile).
    game_play_res.init();
    // The road boards are laid with the game's road texture size, whatever the calling process set before.
    zoo_draw_constants_load();
    species_res.init();
    model_species_res.load(
        open_data_table("MSPECIES", ModelSpeciesRes::RECORD_LENGTH, CountWidth::bits16));
  }
  ~TileTables() {
    zoo_draw_constants = saved_constants;
    model_species_res.release();
    species_res.release();
    game_play_res.release();
    road_res.release();
    terrain_res.release();
    item_res.release();
    resource_sets.close_set();
    free_interface_layouts();
    resource_sets.release();
  }
  TileTables(const TileTables&) = delete;
  TileTables& operator=(const TileTables&) = delete;

 private:
  ZooDrawConstants saved_constants = zoo_draw_constants;
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A name from the tables becomes a file name only when it stays in its folder.
bool fit_for_file(const std::string& name) {
  return !name.empty() && name.find_first_of("*?/\\") == std::string::npos && platform::is_contained_name(name);
}

class TileWriter {
 public:
  TileWriter(ModelDrawing& d, std::filesystem::path f) : drawing(d), folder(std::move(f)) {}

  void add(const std::string& name, std::int16_t entry, bool adoption) {
    ModelTile tile;
    tile.name = "_" + name;
    tile.adoption = adoption;
    // Names are looked up without regard to case; the first of a name wins.
    if (!done.insert(upper(tile.name)).second) return;
    if (!fit_for_file(tile.name))
      tile.note = "the name cannot be a file name";
    else if (entry < 1 || entry > model_res.count())
      tile.note = "no model";
    else
      draw(tile, entry);
    tiles.push_back(tile);
  }

  // A road type's tile: the catalogue's sample board of the road, from
  // above; the path remover's (road 0) the first road's board crossed out.
  void add_road(const std::string& name, int road_type) {
    ModelTile tile;
    tile.name = "_" + name;
    if (!done.insert(upper(tile.name)).second) return;
    if (!fit_for_file(tile.name)) {
      tile.note = "the name cannot be a file name";
    } else if (road_res.count() == 0) {
      tile.note = "no road types";
    } else {
      Plane board(Vertex1::TYPE, false);
      board.create(0, 0, 0, 1);
      board.kind = Plane::KIND_TERRAIN;
      build_road_sample_plane(board, road_type == 0 ? 1 : road_type);
      PreviewOptions view;
      view.pitch_degrees = 50.0f;
      PreviewTile drawn;
      // The flat board fills little of a tile fitted to its sphere: drawn larger, its middle is the tile.
      std::vector<std::uint32_t> pixels =
          middle(drawing.draw_plane(board, BOARD_SIDE, view, drawn), BOARD_SIDE, ITEM_TILE_SIDE);
      if (road_type == 0) cross_out(pixels, ITEM_TILE_SIDE);
      write(tile, pixels, drawn);
    }
    tiles.push_back(tile);
  }

  std::vector<ModelTile> tiles;

 private:
  static constexpr std::uint32_t BOARD_SIDE = ITEM_TILE_SIDE * 3 / 2;

  // The middle `side` x `side` of a square picture of `from` pixels a side.
  static std::vector<std::uint32_t> middle(const std::vector<std::uint32_t>& pixels, std::uint32_t from,
                                           std::uint32_t side) {
    std::vector<std::uint32_t> out(std::size_t(side) * side);
    const std::uint32_t margin = (from - side) / 2;
    for (std::uint32_t y = 0; y < side; ++y)
      for (std::uint32_t x = 0; x < side; ++x)
        out[std::size_t(y) * side + x] = pixels[std::size_t(y + margin) * from + x + margin];
    return out;
  }

  // A red cross over the picture, corner to corner, three pixels thick.
  static void cross_out(std::vector<std::uint32_t>& pixels, std::uint32_t side) {
    const std::uint32_t margin = side / 8;
    for (std::uint32_t i = margin; i + margin < side; ++i)
      for (std::uint32_t d = 0; d < 3; ++d) {
        const std::uint32_t x = std::min(i + d, side - 1);
        pixels[std::size_t(i) * side + x] = 0xFFD02020u;
        pixels[std::size_t(i) * side + (side - 1 - x)] = 0xFFD02020u;
      }
  }

  void draw(ModelTile& tile, std::int16_t entry) {
    const std::uint32_t side = tile.adoption ? ADOPTION_TILE_SIDE : ITEM_TILE_SIDE;
    PreviewTile drawn;
    write(tile, drawing.draw(entry, side, PreviewOptions{}, drawn), drawn);
  }

  void write(ModelTile& tile, const std::vector<std::uint32_t>& pixels, const PreviewTile& drawn) {
    const std::uint32_t side = tile.adoption ? ADOPTION_TILE_SIDE : ITEM_TILE_SIDE;
    tile.note = drawn.note;
    if (drawn.covered == 0) return;
    // The adoption panel draws its tile over a backdrop, overlapping the
    // frame: clear around the animal. The catalogue's tiles stand on a pale
    // ground that thin dark parts (wire, posts) show against.
    const std::uint32_t ground = tile.adoption ? 0u : ITEM_TILE_GROUND;
    write_file(folder / (tile.name + ".TGA"), tga_picture(side, side, [&](std::uint32_t x, std::uint32_t y) {
                 const std::uint32_t p = pixels[std::size_t(y) * side + x];
                 return p == PREVIEW_BACKGROUND ? ground : p;
               }));
    tile.written = true;
  }

  ModelDrawing& drawing;
  std::filesystem::path folder;
  std::set<std::string> done;
};

}  // namespace

std::vector<ModelTile> write_model_tiles(const std::filesystem::path& game_dir) {
  std::vector<ModelTile> out;
  with_game_tree(game_dir, "tiles", [&] {
    const std::filesystem::path folder = game_dir / MODEL_TILE_FOLDER;
    std::filesystem::remove_all(folder);
    ModelDrawing drawing(std::max({ITEM_TILE_SIDE, ADOPTION_TILE_SIDE, JOB_PICTURE_WIDTH}));
    TileTables tables;
    TileWriter writer(drawing, folder);
    for (int i = 1; i <= item_res.count(); ++i) {
      ItemType& type = item_res[i];
      type.preview_model();  // the materials as the catalogue's preview sets them
      writer.add(type.name, type.model, false);
    }
    writer.add_road("RemovePath", 0);
    for (int i = 1; i <= road_res.count(); ++i) writer.add_road(road_res[i].key, i);
    for (int i = 1; i <= model_species_res.count(); ++i) {
      const ModelSpeciesRecord& record = model_species_res.record(i);
      // Posed on the processor as the drawing poses every model, so loaded that way.
      if (record.model_number >= 1 && record.model_number <= model_res.count())
        model_res[record.model_number].hardware_skinning = 0;
      record.model();  // the materials as the game sets them for an animal
      writer.add(record.model_name, record.model_number, true);
    }
    out = std::move(writer.tiles);
    for (const JobPicture& job : write_job_pictures(drawing, game_dir)) {
      ModelTile tile;
      tile.name = std::string(JOB_PICTURE_NAME) + std::to_string(job.kind);
      tile.note = job.note;
      tile.written = true;
      out.push_back(tile);
    }
    for (const ChoicePicture& choice : write_free_game_pictures(drawing, game_dir)) {
      ModelTile tile;
      tile.name = std::string(FREE_GAME_PICTURE_NAME) + choice.name;
      tile.note = choice.note;
      tile.written = choice.note.empty();
      out.push_back(tile);
    }
  });
  return out;
}

}  // namespace datakit
