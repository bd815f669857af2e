#pragma once
// The lens flare's sprites drawn straight through the device layer while no
// 2-D overlay is registered: the whole shared texture, tinted, its light added
// to the picture by its alpha, stretched over each sprite's rectangle.
#include "engine/effects/lens_flare.h"

class FlareDeviceOverlay : public LensFlareOverlay {
 public:
  void draw_part(const FlarePart& part) override;
  // The back buffer's size.
  void screen_size(std::int32_t& width, std::int32_t& height) override;
};
