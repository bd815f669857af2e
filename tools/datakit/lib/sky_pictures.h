#pragma once
// Pictures of the sky and weather: cloud layers, the sun and the rings of
// its lens flare, lightning bolts and the falling snow.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// sky_picture KIND VARIANT SIZE: kinds clouds (variant 1-3 seeds the
// pattern), sun, ring (variant 1-3: glow, ring, halo), bolt (variant 1-4),
// flake. A 32-bit TGA, SIZE pixels a side (a bolt is half as wide).
std::vector<std::uint8_t> sky_picture(const std::string& kind, std::uint32_t variant, std::uint32_t size);

}  // namespace datakit
