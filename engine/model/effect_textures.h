#pragma once
// The textures a texture effect's stages name, for materials made in code
// (water, cloud layers); a model file names its materials' textures itself.
#include <cstdint>

struct Material;
struct TextureEffect;

// Fills each empty texture slot of the level's stages with the texture its
// stage names: a stage with frames gets its first frame (the plane renderer
// steps to the others), a bump stage its picture made into bump offsets.
// Stages named "none" and names that do not load leave their slot empty.
void load_effect_textures(Material& material, const TextureEffect& effect, std::int32_t level);
