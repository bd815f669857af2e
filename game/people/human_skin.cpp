// A person's look on a model instance: the head and body variants of its
// person model record replace the textures named like each list's first
// name (unit_human.h).
#include <vector>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/data/model_human_res.h"
#include "game/people/unit_human.h"

namespace {

// Every material of one plane whose first texture bears the list's first
// name takes the variant's texture; true when one did.
bool swap_variant(Plane& plane, const std::vector<SkinName>& list, std::int16_t variant) {
  if (variant < 1 || static_cast<std::size_t>(variant) > list.size()) return false;
  const char* base = list.front().name;
  const char* name = list[static_cast<std::size_t>(variant - 1)].name;
  bool changed = false;
  for (std::int32_t m = 0; m < plane.material_count; ++m) {
    Material& material = plane.materials[static_cast<std::size_t>(m)];
    const Texture* first = material.textures[0];
    if (!first || !Util::equals_ignore_case(first->name(), base)) continue;
    Texture* texture = texture_manager.load(name, TextureManager::LOAD_2D);
    if (!texture) continue;
    material.set_texture(0, texture);
    texture_manager.release(texture);
    changed = true;
  }
  return changed;
}

}  // namespace

void apply_human_skin(Plane* mesh, std::int16_t model, std::int16_t variant1, std::int16_t variant2) {
  if (!mesh || model < 1 || model > model_human_res.count()) return;
  const HumanModelRecord& record = model_human_res.record(model);
  bool changed = false;
  for (std::int32_t level = 0; level <= Plane::LOD_LEVELS; ++level) {
    std::int32_t asked = level;
    Plane* plane = level == 0 ? mesh : mesh->get_lod(asked, false);
    if (!plane) continue;
    changed |= swap_variant(*plane, record.heads, variant1);
    changed |= swap_variant(*plane, record.bodies, variant2);
  }
  if (changed) mesh->mark_changed(Plane::CHANGED_VERTICES);
}

void apply_human_skin(Actor* instance, std::int16_t model, std::int16_t variant1, std::int16_t variant2) {
  if (instance) apply_human_skin(instance->plane, model, variant1, variant2);
}
