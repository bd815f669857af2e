// What particle scripts get of the models: a MODEL from its folder, an actor
// per particle that shows it, and nothing for a name without a file.
#include "engine/model/model_particle_resources.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/model_files.h"

namespace {

TEST(ModelParticleResources, ScriptModelsLoadFromTheirFolderAndDressTheParticleActors) {
  TempRoot root;
  const auto bytes = datakit::model_bytes(datakit::quad_model(500, false));
  root.write("MODEL/LEAF.SMO", std::string(bytes.begin(), bytes.end()));
  ModelParticleResources resources;
  EXPECT_EQ(resources.load_model("NO_SUCH_LEAF"), 0u);
  const ParticleModelHandle leaf = resources.load_model("leaf");
  ASSERT_NE(leaf, 0u);
  ASSERT_NE(resources.model(leaf), nullptr);

  Actor* actor = resources.create_model_actor(leaf);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->kind, Actor::KIND_PARTICLE_MODEL);
  EXPECT_EQ(actor->model, resources.model(leaf));
  ASSERT_NE(actor->plane, nullptr);
  EXPECT_TRUE(actor->plane->has_geometry());
  resources.delete_actor(actor);

  Actor* bare = resources.create_model_actor(0);
  EXPECT_EQ(bare->plane, nullptr);
  resources.delete_actor(bare);
  resources.free_model(leaf);
  EXPECT_EQ(resources.model(leaf), nullptr);
}

}  // namespace
