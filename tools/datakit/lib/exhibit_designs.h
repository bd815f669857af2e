#pragma once
// The ready-made exhibit designs the player unlocks: a fenced pond enclosure
// written through the game's own .XBT writer (their thumbnails are drawn
// from the built designs: zoomaps/exhibit_thumbnails.h).
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// exhibit_design NAME GRASS POND [FENCE]: the design with its display name
// and the names of the terrains of its ground and of its pond ('_' in the
// name stands for a space), fenced in the family FENCE (FENCE_P, FENCE_3...;
// by default the wooden FNC).
std::vector<std::uint8_t> exhibit_design_file(const std::vector<std::string>& args);
// exhibit_picture: a top view of the same design, its top 96 rows drawn.
std::vector<std::uint8_t> exhibit_picture_file(const std::vector<std::string>& args);

}  // namespace datakit
