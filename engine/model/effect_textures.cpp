/*
 * Turns one level's stage names into textures through the texture manager and puts them into the
 * material's free slots, stage s going to slot s.
 */
#include "engine/model/effect_textures.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "engine/model/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect.h"
#include "engine/render/texture_manager.h"

void load_effect_textures(Material& material, const TextureEffect& effect, std::int32_t level) {
  if (level < 0 || level >= std::min<std::int32_t>(effect.level_count, TextureEffect::LEVELS)) return;
  const int stages =
      std::min<int>({effect.stage_count[level], TextureEffect::STAGES, Material::TEXTURE_SLOTS});
  for (int s = 0; s < stages; ++s) {
    const char* name = effect.texture_name[level][s];
    if (material.textures[s] != nullptr || name[0] == '\0' || strcasecmp(name, "none") == 0) continue;
    // The frames have numbered names: "wave" with 4 frames loads "wave1", with 1 frame plain
    // "wave".
    const std::string file = effect.frame_count[level][s] > 1 ? std::string(name) + "1" : std::string(name);
    const std::int32_t kind = effect.bump[level][s] ? TextureManager::LOAD_BUMP : TextureManager::LOAD_2D;
    Texture* texture = texture_manager.load(file.c_str(), kind);
    if (texture == nullptr) continue;
    material.set_texture(s, texture);
    // set_texture took a reference of its own, so the one from the load is given back here.
    texture_manager.release(texture);
  }
}
