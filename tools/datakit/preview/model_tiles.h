#pragma once
// The pictures of the catalogue tiles and the adoption tiles, drawn from the
// tree's own models with the model preview: "_" + item type name, 64 x 64 on
// a pale ground, one per item type (the catalogue and the exhibit
// panel draw them), "_" + road texture name, the catalogue's sample board
// of each road type, and "_RemovePath", a board crossed out, for its path
// tiles, and "_" + model name, 128 x 128 and clear around the animal, one
// per animal model record (its skins share it). A type or record without a
// model gets no picture; the game then draws its labelled box.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

inline constexpr std::uint32_t ITEM_TILE_SIDE = 64;
inline constexpr std::uint32_t ADOPTION_TILE_SIDE = 128;
// The catalogue tiles' ground around the item, 0xAARRGGBB.
inline constexpr std::uint32_t ITEM_TILE_GROUND = 0xFFDCE4E8u;
// Where the tiles lie in the tree (the texture search looks into subfolders).
inline constexpr const char* MODEL_TILE_FOLDER = "TEXTURE/TILES";
inline constexpr const char* JOB_PICTURE_NAME = "job picture ";
inline constexpr const char* FREE_GAME_PICTURE_NAME = "free game picture ";

struct ModelTile {
  std::string name;  // "_" + the item type's or the model's name
  bool adoption = false;
  std::string note;  // why no picture was written, or what it shows less of; empty when none
  bool written = false;
};

// Draws every tile of the tree in game_dir into its MODEL_TILE_FOLDER (made
// afresh, so the folder holds only what these sources give) as 32-bit TGA,
// and paints the job description's pictures into their texture (one entry
// each, named JOB_PICTURE_NAME and the kind's number) and the free game's
// entrance and wall pictures into its (FREE_GAME_PICTURE_NAME and the part).
// Throws KitError when no device can be made.
std::vector<ModelTile> write_model_tiles(const std::filesystem::path& game_dir);

}  // namespace datakit
