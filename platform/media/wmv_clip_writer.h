#pragma once
// Encodes a silent clip of solid-colour frames into an ASF file with the
// wmv2 codec: how tests (and, should one ship, the data kit) make a video.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One frame per colour (0xRRGGBB) at `fps` frames a second; width and height
// even. False, with the reason in `error`, when the encoder or file fails.
bool write_wmv_clip(const std::string& real_path, int width, int height, int fps,
                    const std::vector<std::uint32_t>& colours, std::string* error = nullptr);

}  // namespace platform
