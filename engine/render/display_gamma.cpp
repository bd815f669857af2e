/*
 * Picks between the global renderer's current ramp and a computed one that changes nothing.
 */
#include "engine/render/display_gamma.h"

#include "engine/render/renderer.h"

platform::gfx::GammaRamp display_gamma_ramp(bool apply_gamma) {
  if (apply_gamma && renderer.device) return renderer.device->gamma_ramp();
  platform::gfx::GammaRamp identity;
  // Multiplying by 257 repeats the byte: 255 gives 65535, and the high byte of entry i is i again.
  for (int i = 0; i < 256; ++i)
    identity.red[i] = identity.green[i] = identity.blue[i] = static_cast<std::uint16_t>(i * 257);
  return identity;
}
