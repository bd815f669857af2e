#include "game/data/actor_table_hooks.h"

#include "engine/model/actor_hooks.h"
#include "game/data/model_res.h"

namespace {

class GameActorTables : public ActorTableHooks {
 public:
  void model_morphs(const char* name, std::int32_t kind, std::vector<const MorphData*>& out) override {
    const std::int16_t number = model_res.find(name, kind);
    if (number == 0) return;
    for (const ModelMorph& m : model_res[number].morphs)
      if (m.data) out.push_back(m.data.get());
  }
};

GameActorTables tables;

}  // namespace

void register_actor_table_hooks() { set_actor_table_hooks(&tables); }
