#pragma once
// Pictures of the zoo's drawn planes: the sky a lake reflects, a wire fence
// for the flat fences, the train track's ballast bed and the land grid.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// plane_picture KIND SIZE: kinds sphere (a sky reflection, pale at the
// rim), wire (a wire mesh between two rails, clear in the holes; x along
// the fence, y downward), ballast (gravel with sleepers across and two
// rails along x). A 32-bit TGA, SIZE pixels a side. Kind landgrid (the
// land grid's cell: its left half a plain cell edge, its right half a
// highlighted cell) is twice as wide.
std::vector<std::uint8_t> plane_picture(const std::string& kind, std::uint32_t size);

}  // namespace datakit
