#pragma once
// The free-game setup's entrance and wall pictures ("Ent1"-"Ent4" and
// "wall1"-"wall4" of the layouts FREEG1X7 and FREEG8X6): each choice's item
// model drawn with the model preview on a patch of sky and grass, painted
// into the screen's two textures over the stand-ins the kit's atlas holds
// in their places, as the job pictures are painted into theirs.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/preview/model_preview.h"

namespace datakit {

// The textures, game paths: the 800 x 600 one, then the 1024 x 768 one.
inline constexpr const char* FREE_GAME_TEXTURES[2] = {"TEXTURE\\FreeG8x6.TGA", "TEXTURE\\FreeG1x7.TGA"};

struct ChoicePicture {
  std::string name;  // the part and the screen size, "Ent1 at 1024 x 768"
  std::string note;  // what it shows less of (no item type, no model); empty when none
};

// Draws the pictures with `drawing` into the tree below game_dir; the item
// table and the game-play settings (which name the choices) must be loaded.
// A choice without a model keeps its stand-in, named in its note. Throws
// KitError when a texture is not the kit's 32-bit TGA or too small.
std::vector<ChoicePicture> write_free_game_pictures(ModelDrawing& drawing,
                                                    const std::filesystem::path& game_dir);

}  // namespace datakit
