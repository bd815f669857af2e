#pragma once
// Pictures of water that the texture effects of the water planes sample:
// ripple heights (made into bump offsets when loaded), the plain water's
// body colour, the light a wavy surface throws, and the sky a river mirrors.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// water_picture KIND FRAME FRAMES SIZE: kinds ripple (grey heights of
// crossing waves; frame 0 to FRAMES-1 moves them one period round, so the
// frames loop), colour (deep blue-green with a soft mottle), caustics
// (bright wavering lines on middle grey, which adds nothing where it is
// grey), sky (pale blue with soft white clouds). Every kind tiles. A 32-bit
// TGA, SIZE pixels a side, opaque.
std::vector<std::uint8_t> water_picture(const std::string& kind, std::uint32_t frame, std::uint32_t frames,
                                        std::uint32_t size);

}  // namespace datakit
