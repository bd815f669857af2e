#pragma once
// The display's gamma ramp as pictures written to files take it: the device's
// ramp, or the identity when there is no device or the picture already went
// through it.
#include <cstdint>

#include "platform/gfx/device_types.h"

platform::gfx::GammaRamp display_gamma_ramp(bool apply_gamma);

// Each byte v of a channel becomes the high byte of the channel's entry v.
inline void apply_gamma_ramp(const platform::gfx::GammaRamp& ramp, std::uint8_t rgb[3]) {
  rgb[0] = static_cast<std::uint8_t>(ramp.red[rgb[0]] >> 8);
  rgb[1] = static_cast<std::uint8_t>(ramp.green[rgb[1]] >> 8);
  rgb[2] = static_cast<std::uint8_t>(ramp.blue[rgb[2]] >> 8);
}
