#pragma once
// Footprint masks of item types (LOCFLAGMAP): which cells of an item's
// rectangle it occupies, read from a picture of the texture folders.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {
struct Image;
}

// Footprints larger than this on a side are refused (no map is wider).
inline constexpr int MAX_FOOTPRINT_SIDE = 256;

// Depth rows of width bytes from the picture's level 0: cell (row r, column c)
// is 1 unless the pixel at (width - 1 - c, r) is pure white (alpha aside);
// cells outside the picture are 0.
std::vector<std::uint8_t> footprint_mask_of(const platform::image::Image& picture, int width, int depth);

// The mask from the texture of that name; false and a reason when the sizes
// are out of range or the picture cannot be read.
bool read_footprint_mask(const char* texture, int width, int depth, std::vector<std::uint8_t>& mask,
                         std::string* why);
