#pragma once
// The textures of the building and item models (item_models.h), which take
// their colours from them:
//
//   item_texture KIND RRGGBB [RRGGBB]
//
// A 64 x 64 BMP: planks, bricks (mortar of the second colour), stone,
// tiles, thatch, hay, canvas (stripes of the two colours), metal, iron
// (hammered, flecked with rust of the second colour), paint,
// gold, sign (a board of the first colour with a disc of the second),
// leaves (flecked with the second), bark, rock, water, glass (panes framed
// in the second), paving, dark, fur.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

std::vector<std::uint8_t> item_texture(const std::string& kind, std::uint32_t rgb, std::uint32_t second);

}  // namespace datakit
