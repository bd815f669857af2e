#pragma once
// The model preview: draws models of a built data tree through the engine on
// the OpenGL device (offscreen with SDL_VIDEODRIVER=offscreen), each posed at
// an action and a time of its animation, into one contact sheet. It is how
// the team looks at the models the kit makes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/datakit/lib/contact_sheet.h"

class Plane;

namespace datakit {

struct PreviewOptions {
  std::vector<std::string> models;  // names as in the model table; empty: every model
  bool companions = false;          // every model includes the level-of-detail companions "NAME#2"...
  std::string action = "IDLE";      // an action name; skinned models play it in the default condition
  float time_ms = 0.0f;             // into the action, looping
  std::uint32_t tile = 160;         // pixels per tile side
  std::uint32_t columns = 0;        // 0: as many as make the sheet about square
  float heading_degrees = -35.0f;   // camera turn about the vertical
  float pitch_degrees = 20.0f;      // camera look below the horizon
};

struct PreviewTile {
  std::string name;           // the model's name
  std::string note;           // why it shows less than asked (no such action, no geometry, draws
                              // nothing from this side); empty when none
  std::uint32_t covered = 0;  // pixels that differ from the background
};

// The engine's drawing of single models of the tree below the current game
// root: the OpenGL device, the game's model tables (loaded here; they must
// not be loaded yet) and a camera fitted to each posed model. Throws KitError
// when no device can be made.
class ModelDrawing {
 public:
  explicit ModelDrawing(std::uint32_t largest_tile);
  ~ModelDrawing();
  ModelDrawing(const ModelDrawing&) = delete;
  ModelDrawing& operator=(const ModelDrawing&) = delete;

  // Model table entry `entry` posed and viewed as `options` ask (its tile
  // size aside), drawn into a tile of `side` pixels (at most the largest),
  // rows top to bottom, 0xFFRRGGBB on PREVIEW_BACKGROUND; `tile` gets the
  // model's name, the note and the covered pixels.
  std::vector<std::uint32_t> draw(std::int16_t entry, std::uint32_t side, const PreviewOptions& options,
                                  PreviewTile& tile);
  // A plane the caller built (a board of ground and path) drawn the same way;
  // `tile` gets the covered pixels.
  std::vector<std::uint32_t> draw_plane(Plane& plane, std::uint32_t side, const PreviewOptions& options,
                                        PreviewTile& tile);

 private:
  struct Parts;
  std::vector<std::uint32_t> draw_in_tile(Plane* plane, std::uint32_t side, const PreviewOptions& options);
  std::unique_ptr<Parts> parts_;
};

// Runs `work` with the game root at game_dir and the readers' warnings sent
// to the error output (marked with the command's name); both restored after.
void with_game_tree(const std::filesystem::path& game_dir, const char* command, const std::function<void()>& work);

// Renders the tiles with the tree below the current game root (the data
// tables must not be loaded yet; they are loaded and released here). The
// tiles are in the order of `models`, or of the model table for every model.
// Throws KitError for an unknown model name or when no device can be made.
ContactSheet render_preview(const PreviewOptions& options, std::vector<PreviewTile>* tiles = nullptr);

// The command: renders the tree in game_dir and writes the PNG; returns the tiles.
std::vector<PreviewTile> write_preview(const std::filesystem::path& game_dir,
                                       const std::filesystem::path& png, const PreviewOptions& options);

// The preview's background colour, 0xAARRGGBB.
constexpr std::uint32_t PREVIEW_BACKGROUND = 0xFF3A4450u;

}  // namespace datakit
