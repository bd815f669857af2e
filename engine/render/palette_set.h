#pragma once
// A palette of 256 red, green, blue triples with the maps that turn its
// indices into pixel values of a destination: an index map, u16 pixels or
// u32 pixels. Each block is optional.
#include <cstdint>
#include <memory>

class PaletteSet {
 public:
  static constexpr int PALETTE_BYTES = 768;

  // Copies the palette when given, and each given map along with it.
  PaletteSet(const std::uint8_t* palette, const std::uint8_t* index_map = nullptr,
             const std::uint16_t* map16 = nullptr, const std::uint32_t* map32 = nullptr);
  // Copies the palette and builds the map a destination of that many bytes
  // per pixel needs (1 an unfilled index map, 2 the u16 map, 3 and 4 the u32 map).
  PaletteSet(const std::uint8_t* palette, std::int32_t destination_bytes_per_pixel);
  PaletteSet(const PaletteSet& other);
  PaletteSet& operator=(const PaletteSet&) = delete;

  // 0xFF000000 | red << 16 | green << 8 | blue of each entry; with the flag
  // entry 255 is fully transparent.
  void build_argb_map(bool transparent_255);
  // Drops the maps and builds the one the destination needs again.
  void replace_palette(const std::uint8_t* palette, std::int32_t destination_bytes_per_pixel);

  std::unique_ptr<std::uint8_t[]> palette;
  std::unique_ptr<std::uint8_t[]> index_map;
  std::unique_ptr<std::uint16_t[]> map16;
  std::unique_ptr<std::uint32_t[]> map32;

 private:
  void build_map(std::int32_t destination_bytes_per_pixel);
};
