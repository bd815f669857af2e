/*
 * Turns a picture into a grid of occupied cells, one pixel per cell, mirrored left to right. The
 * reader checks the size and loads the texture before handing the pixels to the converter.
 */
#include "game/objects/item_footprint_mask.h"

#include "engine/render/texture_file.h"
#include "platform/image/image.h"

std::vector<std::uint8_t> footprint_mask_of(const platform::image::Image& picture, int width, int depth) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0);
  if (picture.planes.empty()) return mask;
  const std::vector<std::uint8_t>& pixels = picture.planes[0];
  const auto w = static_cast<long>(picture.width), h = static_cast<long>(picture.height);
  for (int r = 0; r < depth; ++r)
    for (int c = 0; c < width; ++c) {
      // Counted from the picture's right edge: in a picture 4 wide, column 0 reads pixel 3, and a
      // column 4 would give -1 and stay 0.
      const long x = w - 1 - c, y = r;
      if (x < 0 || y >= h) continue;
      const std::size_t at = static_cast<std::size_t>(y * w + x) * 4;
      // Only the three colour bytes need to be present, as alpha is not read.
      if (at + 3 > pixels.size()) continue;
      // Bytes blue, green, red, alpha: white has all three colour bytes full.
      const bool white = pixels[at] == 0xFF && pixels[at + 1] == 0xFF && pixels[at + 2] == 0xFF;
      mask[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
          white ? 0 : 1;
    }
  return mask;
}

bool read_footprint_mask(const char* texture, int width, int depth, std::vector<std::uint8_t>& mask,
                         std::string* why) {
  // On this or a failed load the caller's mask is left unchanged.
  if (width < 1 || depth < 1 || width > MAX_FOOTPRINT_SIDE || depth > MAX_FOOTPRINT_SIDE) {
    if (why) *why = "the footprint " + std::to_string(width) + " x " + std::to_string(depth) + " has no mask";
    return false;
  }
  platform::image::Image picture;
  if (!read_named_texture_pixels(texture, picture, why)) return false;
  mask = footprint_mask_of(picture, width, depth);
  return true;
}
