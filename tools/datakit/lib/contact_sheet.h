#pragma once
// A contact sheet: equal tiles in rows, each with a caption band under it in
// a small built-in pixel font, kept as 0xAARRGGBB pixels for the PNG writer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace datakit {

class ContactSheet {
 public:
  static constexpr std::uint32_t CAPTION_HEIGHT = 14;
  static constexpr std::uint32_t BACKGROUND = 0xFF202020u;

  // `count` tiles of tile_width x tile_height, `columns` to a row (at least 1).
  ContactSheet(std::uint32_t count, std::uint32_t columns, std::uint32_t tile_width,
               std::uint32_t tile_height);

  // Copies tile `index` (tile_width x tile_height pixels, rows top to bottom)
  // into its place and writes the caption under it, cut to fit the tile.
  void place(std::uint32_t index, std::span<const std::uint32_t> tile, const std::string& caption);

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  // The top-left pixel of tile `index`.
  void tile_origin(std::uint32_t index, std::uint32_t& x, std::uint32_t& y) const;

 private:
  void write_text(std::uint32_t x, std::uint32_t y, const std::string& text, std::uint32_t max_width);

  std::uint32_t count_, columns_, tile_width_, tile_height_, width_, height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace datakit
