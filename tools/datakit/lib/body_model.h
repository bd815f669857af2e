#pragma once
// Skinned models and textures made from body plans. Every shape of a plan
// becomes a grid of rings on one bone (rigid skinning); its texture
// coordinates run along the shape (u, a texture width every 1.5 m) and
// down its sides (v, top at the band's first row, belly at its last; both
// sides alike), inside the band of its paint. A texture stacks the bands of
// its paints, 48 rows each, 96 texels wide.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/model_files.h"

namespace datakit {

// Ring segments and cap rings of the main body and its two coarser companions.
constexpr int BODY_LODS = 3;

// The texture kinds a plan paints, in material order: main, or head and body.
std::vector<std::string> body_texture_kinds(const BodyPlan& plan);

// The skinned body (version 500, one material per texture) at level of
// detail `lod` (0 the finest); `textures` name the textures of the
// materials: one for "main" paints, or the "head" and "body" ones.
ModelBody body_model(const BodyPlan& plan, int lod, const std::vector<std::string>& textures);

// The picture of texture `kind` (main, head or body) as a 24-bit BMP.
std::vector<std::uint8_t> body_texture(const BodyPlan& plan, const std::string& kind);

}  // namespace datakit
