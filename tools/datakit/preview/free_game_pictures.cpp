/*
 * Repaints the entrance and wall choice pictures inside both free-game textures, four of each per
 * texture. For each screen size the texture is read into memory, every choice is resolved to a
 * model table entry, drawn as a square tile and composited over a sky and grass backdrop, and the
 * sheet is then written back over the same file. A choice that resolves to no model leaves its
 * pixels as they were and is reported through its note.
 */
#include "tools/datakit/preview/free_game_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/data/model_res.h"
#include "game/objects/item_res.h"
#include "game/screens/setup/free_game_panel.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/lib/screen_atlases.h"

namespace datakit {

namespace {

constexpr const char* SCREEN_NAMES[2] = {"800 x 600", "1024 x 768"};

// Blends each colour channel separately, t = 0 giving a and t = 1 giving b; the result is opaque
// whatever alpha the inputs have.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
  std::uint32_t out = 0xFF000000u;
  for (int s = 0; s < 24; s += 8) {
    const float c = float((a >> s) & 0xFF) * (1 - t) + float((b >> s) & 0xFF) * t;
    out |= std::uint32_t(std::clamp(c, 0.0f, 255.0f)) << s;
  }
  return out;
}

// The sky fading to haze over the grass the choice stands on, its horizon
// at three fifths of the picture.
std::uint32_t backdrop(std::uint32_t y, std::uint32_t h) {
  // With h = 100 the horizon is row 60: row 30 is halfway down the sky blend and row 80 halfway
  // down the grass.
  const std::uint32_t horizon = h * 3 / 5;
  if (y < horizon) return mix(0xFF5A8EC8u, 0xFFC8DCEAu, float(y) / float(horizon));
  return mix(0xFF5E9A3Cu, 0xFF3A6A26u, float(y - horizon) / float(h - horizon));
}

// Returns 0 with the reason in note when there is no usable model; otherwise note is left alone.
std::int16_t choice_model(bool wall, int k, std::string& note) {
  const std::int16_t type =
      wall ? FreeGamePanel::wall_choice_type(k + 1) : FreeGamePanel::entrance_choice_type(k + 1);
  if (type < 1 || type > item_res.count()) {
    note = "no item type";
    return 0;
  }
  ItemType& item = item_res[type];
  item.preview_model();  // the materials as the screen's preview sets them
  if (item.model < 1 || item.model > model_res.count()) {
    note = std::string("no model for ") + item.name;
    return 0;
  }
  return item.model;
}

// The model drawn at the piece's width and laid over the backdrop, rows
// centred, into the sheet at the piece.
void paint(TgaSheet& sheet, const AtlasPiece& piece, const std::vector<std::uint32_t>& tile) {
  // The tile is square, so a piece 100 wide and 60 high takes tile rows 20 to 79. A piece taller
  // than wide would wrap this unsigned subtraction; the caller rejects it.
  const std::uint32_t side = piece.w, top = (side - piece.h) / 2;
  for (std::uint32_t y = 0; y < piece.h; ++y)
    for (std::uint32_t x = 0; x < piece.w; ++x) {
      const std::uint32_t p = tile[std::size_t(y + top) * side + x];
      sheet.at(piece.x + x, piece.y + y) = p == PREVIEW_BACKGROUND ? backdrop(y, piece.h) : p;
    }
}

}  // namespace

std::vector<ChoicePicture> write_free_game_pictures(ModelDrawing& drawing,
                                                    const std::filesystem::path& game_dir) {
  std::vector<ChoicePicture> out;
  for (const bool large : {false, true}) {
    const std::filesystem::path file = game_file(FREE_GAME_TEXTURES[large ? 1 : 0], game_dir);
    std::ifstream in(file, std::ios::binary);
    TgaSheet sheet = read_tga_sheet({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                                    "free-game pictures: " + file.string());
    for (const bool wall : {false, true})
      for (std::uint32_t k = 0; k < 4; ++k) {
        const AtlasPiece piece = free_game_choice_piece(large, wall, k);
        // Checked before any pixel is touched, since paint relies on these bounds.
        if (piece.x + piece.w > sheet.width || piece.y + piece.h > sheet.height || piece.h > piece.w)
          throw KitError("free-game pictures: " + file.string() + " has no room for the pictures");
        ChoicePicture picture;
        picture.name = (wall ? "wall" : "Ent") + std::to_string(k + 1) + " at " + SCREEN_NAMES[large ? 1 : 0];
        if (const std::int16_t entry = choice_model(wall, int(k), picture.note)) {
          PreviewTile drawn;
          PreviewOptions view;
          view.heading_degrees = wall ? -60.0f : -30.0f;
          view.pitch_degrees = 15.0f;
          paint(sheet, piece, drawing.draw(entry, piece.w, view, drawn));
          picture.note = drawn.note;
        }
        out.push_back(picture);
      }
    // Written once all eight pieces are done, so an earlier throw leaves this file unchanged,
    // though the smaller texture may already be rewritten.
    write_file(file, tga_picture(sheet.width, sheet.height,
                                 [&](std::uint32_t x, std::uint32_t y) { return sheet.at(x, y); }));
  }
  return out;
}

}  // namespace datakit
