// The crocodile as a player sees it: drawn on land; in its pond floating at
// the surface height, paddling, and then lying on the bottom after it sinks.
// (Under the water line the translucent water hides the actors: the zoo
// view's drawing order will show them through it.)
#include <gtest/gtest.h>

#include <cstring>

#include "game/animals/species/unit_crocodile.h"
#include "game/data/animation_res.h"
#include "tests/game/animals/animal_picture_fixture.h"

using namespace animal_picture;

namespace {

class CrocodilePicture : public AnimalPicture {
 protected:
  // Runs its float-or-sink task to its end.
  void float_or_sink(UnitCrocodile& c) {
    c.start_task(UNIT_TASK_CROCODILE_FLOAT_OR_SINK, 0);
    for (int i = 0; i < 3000 && c.task.code == UNIT_TASK_CROCODILE_FLOAT_OR_SINK; ++i) sim->tick();
    EXPECT_NE(c.task.code, UNIT_TASK_CROCODILE_FLOAT_OR_SINK);
  }
  static const char* look(const Unit& u) {
    const auto* entry = static_cast<const AnimationEntry*>(u.action_entry);
    return entry ? entry->anim_name : "";
  }
};

TEST_F(CrocodilePicture, ACrocodileIsDrawnOnLandAndFloatsAtTheSurfaceHeightPaddlingThenLiesOnTheBottom) {
  UnitAnimal* found = animal_where([](UnitAnimal& a) { return a.as_crocodile() && a.is_adult; });
  ASSERT_NE(found, nullptr) << "the golden zoo keeps crocodiles";
  UnitCrocodile& c = *found->as_crocodile();
  c.cancel_all();
  aim(c);
  std::int32_t cx = 0, cy = 0;
  on_screen(c, cx, cy);
  const Picture empty = draw();
  show(c);
  EXPECT_GT(changes_near(empty, draw(), cx, cy), 30) << "drawn where it stands";

  // A deep pond under it, the ground's planes made again.
  const int x1 = c.tile_x - 1, z1 = c.tile_z - 1, x2 = c.tile_x2() + 2, z2 = c.tile_z2() + 2;
  for (int z = z1; z <= z2; ++z)
    for (int x = x1; x <= x2; ++x) zoo->corner(x, z)->z = -63.0f;
  zoo->rebuild_planes(0);
  c.recalc_z();
  ASSERT_FLOAT_EQ(c.y, -63.0f);

  float_or_sink(c);
  ASSERT_EQ(c.floating, 1);
  EXPECT_FLOAT_EQ(c.y, UnitCrocodile::SURFACE_HEIGHT);
  EXPECT_STREQ(look(c), "WALK") << "at rest in the water it paddles";
  show(c);
  EXPECT_FLOAT_EQ(c.actor->get_position().z, UnitCrocodile::SURFACE_HEIGHT) << "its actor floats with it";

  float_or_sink(c);
  ASSERT_EQ(c.floating, 0);
  EXPECT_FLOAT_EQ(c.y, -63.0f);
  show(c);
  EXPECT_FLOAT_EQ(c.actor->get_position().z, -63.0f) << "on the bottom";
}

}  // namespace
