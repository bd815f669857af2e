// The player's shadow setting over a zoo's scene: its stencil shadows, the
// sectors' planes, the actors and the lights.
#include <gtest/gtest.h>

#include "engine/app/config.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/flow/firm_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// Steps config.shadow_level through 0, 2, 4 and back to 0 over one zoo scene, and after each
// apply_shadow_setting checks what the scene, a sector's plane, two actors and a light report. The
// level is global, so each case writes it first and then makes that call. The objects are all
// created before the first case, so the call has to reach what already stands in the scene.
TEST(ZooShadows, TheSettingReachesEverythingInTheZoosScene) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
  ASSERT_NE(zoo, nullptr);
  ASSERT_NE(zoo->scene, nullptr);
  Scene& scene = *zoo->scene;
  Sector* sector = scene.add_sector();
  auto* ground = new Plane;
  sector->set_plane(ground);
  auto* p = new Plane;
  p->create(3, 1, 1, 1);
  p->set_triangle(0, 0, 0, 1, 2);
  Model model;
  model.create_from_plane(p, nullptr);
  ActorDesc d;
  d.clear();
  d.sector = sector;
  d.model = &model;
  d.kind = Actor::KIND_ITEM;
  Actor* actor = actor_pool.create_actor(d);
  ASSERT_NE(actor, nullptr);
  // Posing a model-less actor gives no plane: nothing to shade.
  d.model = nullptr;
  Actor* bare = actor_pool.create_actor(d);
  ASSERT_NE(bare, nullptr);
  Light* light = scene.add_light();

  const std::uint8_t saved = config.shadow_level;
  // At level 2 shadows are cast and the ground takes them, but the actor takes them only at 4. The
  // second 0 row checks that the call also switches off what 4 switched on.
  const struct {
    std::uint8_t setting;
    bool on, actor_receives;
  } cases[] = {{0, false, false}, {2, true, false}, {4, true, true}, {0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.setting));
    config.shadow_level = c.setting;
    zoo->apply_shadow_setting();
    EXPECT_EQ(scene.shadows_enabled(), c.on);
    EXPECT_EQ(ground->receives_shadows_flag != 0, c.on);
    EXPECT_EQ(ground->receives_shadows(), c.on);
    EXPECT_EQ(actor->plane->receives_shadows(), c.actor_receives) << "the actor's plane follows the actor";
    EXPECT_EQ(actor->casts_shadow(), c.on);
    EXPECT_EQ(actor->receives_shadows(), c.actor_receives);
    EXPECT_EQ(light->casts_shadows(), c.on);
    EXPECT_FALSE(bare->receives_shadows());
  }
  config.shadow_level = saved;
  // The actors were made from a model local to this test and a sector of the zoo's scene, so they
  // go while both still exist.
  actor_pool.clear();
  zoo_array.release_all();
  firm_array.release();
}

}  // namespace
