#pragma once
// A font picture made in code on the recording fake device: cells of 8 x 10
// with a gap of 1, 16 to a row, codes 33 ("!") to 122 ("z"). The glyph of
// code c is inked in columns 1 .. width(c) and rows top(c) .. 7 of its cell;
// the cell of "#" is left empty.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "platform/gfx/device_types.h"

struct FontTestPicture {
  static constexpr std::int32_t CELL_W = 8, CELL_H = 10, PER_ROW = 16, GAP = 1, FIRST = 33, LAST = 122;
  static constexpr std::int32_t WIDTH = GAP + PER_ROW * (CELL_W + GAP);
  static constexpr std::int32_t ROWS = (LAST - FIRST + PER_ROW) / PER_ROW;
  static constexpr std::int32_t HEIGHT = GAP + ROWS * (CELL_H + GAP);

  static std::int32_t width(std::int32_t code) { return 1 + code % 5; }
  static std::int32_t top(std::int32_t code) { return 2 + code % 3; }
  static bool empty(std::int32_t code) { return code == '#'; }
  static std::int32_t cell_x(std::int32_t code) { return GAP + (code - FIRST) % PER_ROW * (CELL_W + GAP); }
  static std::int32_t cell_y(std::int32_t code) { return GAP + (code - FIRST) / PER_ROW * (CELL_H + GAP); }

  // Makes the named texture; `rows_short` leaves that many pixel rows off the bottom.
  static Texture* make(const char* name, std::int32_t rows_short = 0) {
    namespace gfx = platform::gfx;
    const std::int32_t h = HEIGHT - rows_short;
    std::shared_ptr<gfx::DeviceTexture> t;
    if (renderer.device->create_texture(WIDTH, static_cast<std::uint32_t>(h), 1, 0, gfx::Format::A8R8G8B8,
                                        gfx::Pool::Managed, &t) != gfx::Result::Ok)
      return nullptr;
    gfx::LockedRect r;
    if (t->lock(0, &r, nullptr, 0) != gfx::Result::Ok) return nullptr;
    auto* bits = static_cast<std::uint8_t*>(r.bits);
    for (std::int32_t y = 0; y < h; ++y)
      std::memset(bits + y * r.pitch, 0, static_cast<std::size_t>(WIDTH) * 4);
    for (std::int32_t c = FIRST; c <= LAST; ++c) {
      if (empty(c)) continue;
      for (std::int32_t y = top(c); y <= 7; ++y)
        for (std::int32_t x = 1; x <= width(c); ++x) {
          const std::int32_t px = cell_x(c) + x, py = cell_y(c) + y;
          if (py < h) std::memcpy(bits + py * r.pitch + px * 4, "\xFF\xFF\xFF\x80", 4);  // white, half alpha
        }
    }
    t->unlock(0);
    Texture* made = texture_manager.new_texture();
    made->attach(t, Texture::KIND_2D);
    made->set_name(name);
    return made;
  }

  static int init(Font2D& font, const char* name, std::uint16_t last = LAST, std::int16_t spacing = 1) {
    return font.init(name, CELL_W, CELL_H, PER_ROW, FIRST, last, GAP, spacing, 0);
  }
};
