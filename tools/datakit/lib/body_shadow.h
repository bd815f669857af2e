#pragma once
// The simple shadow of a body: a low, closed prism over the body's footprint
// that the game draws as a stencil volume where no posed shadow is built.
// The game places it at the body's first bone (the pelvis) turned with the
// actor, so the prism lies in the pelvis' frame: it reaches from the pelvis
// down past the ground, and its ellipse is the rest pose's footprint. Bodies
// of one size share one file.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/model_files.h"

namespace datakit {

// Whole world units: the ellipse's half width (x) and half length (y), its
// centre from the pelvis, and the pelvis' height over the ground.
struct BodyBlob {
  int half_width = 0, half_length = 0;
  int x = 0, y = 0;
  int height = 0;
};

// The blob of a plan read with a model's tags.
BodyBlob body_blob(const BodyPlan& plan);
// The model's name (without extension) in MODEL\SHADOW\, at most 32 characters.
std::string body_blob_name(const BodyBlob& blob);
// A static body of exactly one untextured material.
ModelBody body_blob_model(const BodyBlob& blob);

// The generator: body_blob HALF_WIDTH HALF_LENGTH X Y HEIGHT.
std::vector<std::uint8_t> body_blob_file(const std::vector<std::string>& args);

}  // namespace datakit
