/*
 * Lets the engine's actors read the game's model and bounding-sphere tables through one hook
 * object, which must be registered before they can reach it.
 */
#include "game/data/actor_table_hooks.h"

#include "engine/model/actor_hooks.h"
#include "game/data/bounding_sphere_res.h"
#include "game/data/model_res.h"

namespace {

class GameActorTables : public ActorTableHooks {
 public:
  void model_morphs(const char* name, std::int32_t kind, std::vector<const MorphData*>& out) override {
    const std::int16_t number = model_res.find(name, kind);
    // Number 0 means the model was not found; the list stays as it was.
    if (number == 0) return;
    for (const ModelMorph& m : model_res[number].morphs)
      if (m.data) out.push_back(m.data.get());
  }

  bool bounding_sphere(std::int16_t group, std::int16_t action, std::int16_t condition,
                       SphereCorrection& out) override {
    const BoundingSphere* row = bounding_sphere_res.find(group, action, condition);
    if (!row) return false;
    out.offset = {row->offset_x, row->offset_y, row->offset_z};
    out.factor = row->radius_factor;
    return true;
  }
};

// Static, because the engine is handed its address.
GameActorTables tables;

}  // namespace

void register_actor_table_hooks() { set_actor_table_hooks(&tables); }
