#pragma once
// The static models the game asks for by name, built from a few flat parts:
// the empty carriers "NULL" (weather) and "NULL1" (unit attachments), the
// flock members "butterfly" and "zoobird", the grass tufts and the sky dome,
// with the textures they name.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/model_files.h"

namespace datakit {

// kind: null, butterfly, zoobird, grass_short, grass_tall, grass_flowers, sky.
ModelBody static_model(const std::string& kind);

// The textures the static models name. kind: butterfly or zoobird with a
// variant 1 to 3 (the flocks pick one of three looks), grass or flowers.
std::vector<std::uint8_t> static_model_texture(const std::string& kind, std::uint32_t variant);

}  // namespace datakit
