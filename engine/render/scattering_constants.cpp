#include "engine/render/scattering_constants.h"

#include <cstring>
#include <type_traits>

namespace {

const float DEFAULTS[24] = {
    0.0138f,   0.0113f,   0.008f,                  // terrain reflectance
    6.95e-6f,  1.18e-5f,  2.44e-5f,                // Rayleigh
    0.00002f,  0.00003f,  0.00004f,                // Mie
    0.000037f, 0.000044f, 0.000065f,               // second Mie
    0.0f,      0.0628f,   -0.998f,                 // sun direction
    0.8764f,   0.8328f,   0.7375f,   100.0f,       // sun colour and intensity
    0.2f,      0.01f,     0.3f,      0.8f,   1.0f  // multipliers, g, extinction scale
};

}  // namespace

void ScatteringConstants::set_defaults() {
  static_assert(std::is_trivially_copyable_v<ScatteringConstants>);
  std::memcpy(static_cast<void*>(this), DEFAULTS, sizeof DEFAULTS);
}
