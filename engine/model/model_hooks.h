#pragma once
// What models ask of the game's tables, registered by the game at start-up:
// the shadow models the model table names for a model, a table entry's
// loaded model, and the animation set of an animation group. Without a
// registration models get no shadows and no group sets.
#include <cstdint>
#include <string>

class AnimationSet;
class Model;

struct ShadowModelEntry {
  std::int32_t number = 0;  // the table entry, 0 for none
  std::string folder;       // folder text, ending in a backslash
  std::string name;
  bool skinned = false;
};

struct ModelHooks {
  // The detail-shadow and simple-shadow entries of the model (name, kind);
  // false when the table has no entry for it.
  bool (*shadow_entries)(const char* name, std::int32_t kind, ShadowModelEntry* detail,
                         ShadowModelEntry* simple) = nullptr;
  // Entry `number`'s model, loaded on first use; null when there is none.
  Model* (*entry_model)(std::int32_t number) = nullptr;
  // The animation set of the file named by the group's first entry; null when none.
  AnimationSet* (*group_animation_set)(std::int32_t group) = nullptr;
};

void set_model_hooks(const ModelHooks& hooks);
const ModelHooks& model_hooks();
