#pragma once
// The ground meshes' texture atlases (32-bit TGA): tiles of 248 texels in
// slots of 256, each tile drawn at slot + 4 with its edge texels repeated
// into the 4-texel gutter so filtering never reaches a neighbour.
#include <cstdint>
#include <vector>

namespace datakit {

// 1024 x 1024, one road tile per colour 0xRRGGBB (at most 16), slots row by
// row. A tile holds the four road pieces a road cell samples a quarter of:
// crossing top left, corner top right, T-junction bottom left, straight
// bottom right, each a paved square with kerbs where the road ends; the
// straight piece runs along u.
std::vector<std::uint8_t> road_atlas(const std::vector<std::uint32_t>& colours);
// 512 x 512, four dirt overlays (slot order "Dirty", "Dirty1" to "Dirty3"):
// brown blots whose alpha is the amount of dirt.
std::vector<std::uint8_t> dirt_atlas();
// 512 x 512, the four ground masks MASK1 to MASK4; alpha is the cover of the
// layer. Each mask holds four quarter masks: one corner (u 0.5-1, v 0-0.5),
// two corners on a side (u, v 0.5-1), three corners (u 0-0.5, v 0.5-1) and
// two opposite corners (u, v 0-0.5), each edge ragged by the mask's number.
std::vector<std::uint8_t> mask_atlas();

}  // namespace datakit
