#pragma once
// Bitmaps of a fixed cell size in one block: width (i16), height (i16), then
// the cells row by row. A grid object is a view over such a block.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/byte_order.h"
#include "engine/render/soft_draw.h"

// Cell width in bits: 1, 8, 16, 24 or 32.
template <int Bits>
class Grid {
 public:
  static constexpr std::int32_t HEADER_SIZE = 4;

  static std::int32_t size(std::int16_t width, std::int16_t height) {
    const std::int64_t cells = std::int64_t(width > 0 ? width : 0) * (height > 0 ? height : 0);
    return std::int32_t((Bits == 1 ? (cells + 7) / 8 : cells * (Bits / 8)) + HEADER_SIZE);
  }
  // A fresh block of the right size with its header filled in.
  static std::unique_ptr<std::uint8_t[]> create(std::int16_t width, std::int16_t height) {
    auto block = std::make_unique<std::uint8_t[]>(std::size_t(size(width, height)));
    init(block.get(), width, height);
    return block;
  }
  static void init(std::uint8_t* block, std::int16_t width, std::int16_t height) {
    byte_order::put_i16(block, width);
    byte_order::put_i16(block + 2, height);
  }

  explicit Grid(std::uint8_t* block) : block_(block) {}
  std::int16_t width() const { return byte_order::get_i16(block_); }
  std::int16_t height() const { return byte_order::get_i16(block_ + 2); }
  std::int32_t row_length() const { return std::int32_t(width()) * (Bits / 8); }
  std::int32_t block_size() const { return size(width(), height()); }
  // Address of cell (x, y); null outside the grid.
  std::uint8_t* cell(std::int32_t x, std::int32_t y) const {
    static_assert(Bits % 8 == 0, "bit grids have no addressable cells");
    if (x < 0 || y < 0 || x >= width() || y >= height()) return nullptr;
    return block_ + HEADER_SIZE + (std::int64_t(y) * width() + x) * (Bits / 8);
  }
  // A byte grid read as a run-length palette picture (its header has the
  // picture's layout): the code at (x, y), 255 in a transparent run or
  // outside the grid, or when the codes do not cover the grid.
  std::uint8_t palette_sample(std::int32_t x, std::int32_t y) const {
    static_assert(Bits == 8, "only byte grids hold palette codes");
    if (x < 0 || y < 0 || x >= width() || y >= height()) return PICTURE_KEY;
    if (rle_picture_size(block_, std::size_t(block_size())) == 0) return PICTURE_KEY;
    return rle_pixel_at(block_, x, y);
  }

 private:
  std::uint8_t* block_;
};

using BitGrid = Grid<1>;
using ByteGrid = Grid<8>;
using Grid16 = Grid<16>;
using Grid24 = Grid<24>;
using Grid32 = Grid<32>;
