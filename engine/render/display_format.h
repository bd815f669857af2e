#pragma once
// The screen's pixel format, found once per device, and the standard
// 256-colour palette of RESOURCE\PAL_STD.RES.
#include <cstdint>

#include "platform/gfx/device.h"

class Surface;

class DisplayFormat {
 public:
  static constexpr std::uint32_t PALETTE_OFFSET = 8;  // bytes skipped in the file
  static constexpr std::uint32_t PALETTE_BYTES = 768;

  ~DisplayFormat() { release(); }
  // Always true; an unknown display format is warned about and taken as 3.
  bool detect(platform::gfx::Device* device);
  void load_palette(const char* path);
  bool is_ready() const { return state >= 3; }
  void release();
  // Engine start-up hands over the primary surface; nothing needs it.
  void set_primary_surface(Surface*) {}

  std::uint8_t state = 0;
  std::uint8_t palette_loaded = 0;
  std::uint8_t spare = 0;
  platform::gfx::Device* device = nullptr;  // not owned
  std::uint8_t palette[256][4] = {};        // bytes 0-2 the file's colour bytes
  std::int32_t pixel_format = -1;
};

extern DisplayFormat display_format;
