#pragma once
// The model preview: draws models of a built data tree through the engine on
// the OpenGL device (offscreen with SDL_VIDEODRIVER=offscreen), each posed at
// an action and a time of its animation, into one contact sheet. It is how
// the team looks at the models the kit makes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/lib/contact_sheet.h"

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
