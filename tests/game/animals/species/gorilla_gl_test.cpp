// A young gorilla on its adult's back as a player sees it, on the OpenGL
// device in an off-screen window: once taken up, its model hangs on the
// adult's spine bone, is drawn there, and goes along when the adult moves.
// The zoo view, which keeps the units' actors, is still to come: the test
// makes the actors as the view's update will, the adult's first.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/model_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/objects/actor_fade_list.h"
#include "game/objects/game_object.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/zoo_picture.h"
#include "tests/game/animals/animal_picture_fixture.h"

using namespace animal_picture;

namespace {

constexpr int YOUNG_BOX = 12;  // pixels around the young's place on the screen

Vector world_place(Transform& t) {
  const Matrix& m = t.world_matrix();
  return Vector{m(3, 0), m(3, 1), m(3, 2)};
}

class GorillaPicture : public AnimalPicture {
 protected:
  void SetUp() override {
    AnimalPicture::SetUp();
    register_game_object_hooks();  // an actor finds the object it hangs on
  }
  UnitGorilla* gorilla_of(bool adult) {
    for (std::int32_t n = zoo->animal_count(); n >= 1; --n)
      if (UnitAnimal* a = zoo->animal(n); a && a->as_gorilla() && (a->is_adult != 0) == adult) return a->as_gorilla();
    return nullptr;
  }
  // The unit's actor as the view's update makes it: a standing one placed
  // where it stands, a rider placed by its carrier.
  void show(UnitAnimal& a) {
    if (!a.actor) {
      ActorDesc desc;
      desc.clear();
      desc.object = &a;
      desc.scene = zoo->scene;
      desc.model = model_res[model_species_res.record(a.model_id).model_number].model();
      desc.kind = Actor::KIND_UNIT;
      a.actor = actor_pool.create_actor(desc);
    }
    ASSERT_NE(a.actor, nullptr);
    a.update_actor_animation(*a.actor);
    if (a.owner) return;
    a.actor->set_position(a.x, a.z, a.y);
    a.actor->set_heading(a.direction());
  }
  void screen_point(const Vector& v, std::int32_t& cx, std::int32_t& cy) {
    ASSERT_TRUE(view.project(v, cx, cy, nullptr));
    ASSERT_TRUE(cx >= 0 && cx < W && cy >= 0 && cy < H);
  }
};

TEST_F(GorillaPicture, ALoadedYoungIsDrawnOnTheAdultsSpineAndMovesWithIt) {
  UnitGorilla* adult_found = gorilla_of(true);
  UnitGorilla* baby_found = gorilla_of(false);
  ASSERT_TRUE(adult_found && baby_found) << "the small zoo keeps a gorilla troop with its young";
  UnitGorilla& adult = *adult_found;
  UnitGorilla& baby = *baby_found;

  // Side by side in the middle of the exhibit, the adult facing 0: its
  // young's place is the row before it.
  Cage* exhibit = adult.cage();
  ASSERT_NE(exhibit, nullptr);
  bool placed = false;
  for (std::int16_t z = static_cast<std::int16_t>(exhibit->y1 + 2); z <= exhibit->y2 - 1 && !placed; ++z)
    for (std::int16_t x = static_cast<std::int16_t>(exhibit->x1 + 1); x <= exhibit->x2 - 3 && !placed; ++x)
      if (adult.fits_in_area(x, z, x, z, false) && baby.fits_in_area(x, z - 1, x, z - 1, false) &&
          baby.fits_in_area(x + 2, z, x + 2, z, false)) {
        adult.set_position(x, z);
        baby.set_position(static_cast<std::int16_t>(x + 2), z);
        placed = true;
      }
  ASSERT_TRUE(placed);
  adult.set_direction(0);
  // Taken up by the tasks themselves, as the response table starts them.
  adult.start_task(UNIT_TASK_GORILLA_CARRY_BABY, 0);
  adult.partner_id = baby.id;
  baby.start_task(UNIT_TASK_GORILLA_RIDE_ADULT, 0);
  baby.partner_id = adult.id;
  for (int i = 0; i < 3000 && (adult.task.code != 0 || baby.task.code != 0); ++i) sim->tick();
  ASSERT_EQ(baby.riding_adult(), &adult) << baby.tile_x << "," << baby.tile_z << " beside " << adult.tile_x << ","
                                         << adult.tile_z << " facing " << int(adult.direction());
  ASSERT_EQ(baby.owner, &adult);

  aim_zoo_view(view, zoo->scene, W, H, Vector{adult.x, adult.z, adult.y + 16.0f}, 0.6f, 160.0f);
  show(adult);
  const Picture alone = draw();
  show(baby);
  const Picture carried = draw();
  // Hung on a bone of the adult's skeleton, not on its root, near its back.
  ASSERT_NE(baby.actor->transform.parent, nullptr);
  EXPECT_NE(baby.actor->transform.parent, &adult.actor->transform);
  const Vector spine = world_place(*baby.actor->transform.parent);
  const Vector on_back = world_place(baby.actor->transform);
  const Vector feet = world_place(adult.actor->transform);
  EXPECT_GT(spine.z, feet.z + 4.0f) << "the spine is above the ground";
  std::int32_t cx = 0, cy = 0;
  screen_point(on_back, cx, cy);
  EXPECT_GT(changes_near(alone, carried, cx, cy, YOUNG_BOX), 20) << "the young is drawn on the adult's back";

  // The adult moves two tiles on: the young goes along in the next frame.
  const std::int16_t to_x = static_cast<std::int16_t>(adult.tile_x + 2);
  adult.set_position(to_x, adult.tile_z);
  EXPECT_EQ(baby.tile_x, to_x) << "the tile move takes the young along";
  show(adult);
  const Picture moved = draw();
  const Vector feet2 = world_place(adult.actor->transform);
  const Vector on_back2 = world_place(baby.actor->transform);
  EXPECT_NEAR(on_back2.x - on_back.x, feet2.x - feet.x, 1.0f);
  EXPECT_NEAR(on_back2.y - on_back.y, feet2.y - feet.y, 1.0f);
  EXPECT_NEAR(feet2.x - feet.x, 64.0f, 1.0f);
  std::int32_t mx = 0, my = 0;
  screen_point(on_back2, mx, my);
  baby.detach_actor(false);
  const Picture moved_alone = draw();
  EXPECT_GT(changes_near(moved_alone, moved, mx, my, YOUNG_BOX), 20) << "drawn on the adult's back at its new place";
}

}  // namespace
