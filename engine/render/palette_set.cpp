/*
 * Owns copies of a palette and its optional maps, and builds maps from the palette. The palette is
 * copied first, then build_map makes the one map that suits the pixel size, passing each entry
 * through pixel_from_colour. Those pixels follow the pixel format current at that moment, so they
 * are out of date once it changes; the ARGB map does not depend on it.
 */
#include "engine/render/palette_set.h"

#include <algorithm>

#include "engine/render/pixel_format.h"

namespace {

// A null source gives a null block, so a map absent in the source stays absent in the copy.
template <class T>
std::unique_ptr<T[]> copy_block(const T* source, int n) {
  if (!source) return nullptr;
  auto block = std::make_unique<T[]>(static_cast<std::size_t>(n));
  std::copy(source, source + n, block.get());
  return block;
}

// Packs red into the lowest byte, as pixel_from_colour expects: the triple 255, 128, 0 becomes
// 0x0080FF.
std::uint32_t entry_pixel(const std::uint8_t* rgb) {
  return pixel_from_colour(static_cast<std::uint32_t>(rgb[0]) | rgb[1] << 8 | rgb[2] << 16);
}

}  // namespace

PaletteSet::PaletteSet(const std::uint8_t* p, const std::uint8_t* index, const std::uint16_t* m16,
                       const std::uint32_t* m32)
    : palette(copy_block(p, PALETTE_BYTES)) {
  // Without a palette the given maps are ignored and all four blocks stay null.
  if (!p) return;
  index_map = copy_block(index, 256);
  map16 = copy_block(m16, 256);
  map32 = copy_block(m32, 256);
}

PaletteSet::PaletteSet(const std::uint8_t* p, std::int32_t destination_bytes_per_pixel)
    : palette(copy_block(p, PALETTE_BYTES)) {
  if (p) build_map(destination_bytes_per_pixel);
}

PaletteSet::PaletteSet(const PaletteSet& other)
    : palette(copy_block(other.palette.get(), PALETTE_BYTES)),
      index_map(copy_block(other.index_map.get(), 256)),
      map16(copy_block(other.map16.get(), 256)),
      map32(copy_block(other.map32.get(), 256)) {}

void PaletteSet::build_argb_map(bool transparent_255) {
  if (!palette) return;
  if (!map32) map32 = std::make_unique<std::uint32_t[]>(256);
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* e = &palette[static_cast<std::size_t>(3 * i)];
    map32[static_cast<std::size_t>(i)] = 0xFF000000u | e[0] << 16 | e[1] << 8 | e[2];
  }
  // Only alpha is cleared; the entry keeps its red, green and blue.
  if (transparent_255) map32[255] &= 0x00FFFFFFu;
}

void PaletteSet::replace_palette(const std::uint8_t* p, std::int32_t destination_bytes_per_pixel) {
  index_map.reset();
  map16.reset();
  map32.reset();
  // A null palette drops the maps but leaves the old colours in place.
  if (!p) return;
  if (!palette) palette = std::make_unique<std::uint8_t[]>(PALETTE_BYTES);
  std::copy(p, p + PALETTE_BYTES, palette.get());
  build_map(destination_bytes_per_pixel);
}

void PaletteSet::build_map(std::int32_t bytes) {
  if (bytes == 1) {
    // make_unique zeroes the block, so each index maps to 0 until someone fills it.
    index_map = std::make_unique<std::uint8_t[]>(256);
  } else if (bytes == 2) {
    map16 = std::make_unique<std::uint16_t[]>(256);
    for (int i = 0; i < 256; ++i)
      map16[static_cast<std::size_t>(i)] =
          static_cast<std::uint16_t>(entry_pixel(&palette[static_cast<std::size_t>(3 * i)]));
  } else if (bytes == 3 || bytes == 4) {
    map32 = std::make_unique<std::uint32_t[]>(256);
    for (int i = 0; i < 256; ++i)
      map32[static_cast<std::size_t>(i)] = entry_pixel(&palette[static_cast<std::size_t>(3 * i)]);
  }
}
