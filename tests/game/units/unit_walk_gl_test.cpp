// A walking unit as a player sees it, on the OpenGL device in an off-screen
// window: an animal of the headless zoo sent across its exhibit gets an
// actor that plays the head order's WALK, and two frames 300 ms apart (the
// unit held in place) differ where the unit stands and nowhere far from it.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/zoo_picture.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 320, H = 240;
constexpr int BOX = 40;  // pixels around the unit's centre on the screen

std::vector<std::uint32_t> read_back() {
  std::vector<std::uint32_t> pixels(std::size_t(W) * H);
  gfx::LockedRect rect;
  EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  for (int y = 0; y < H; ++y)
    std::memcpy(&pixels[std::size_t(y) * W], static_cast<const std::uint8_t*>(rect.bits) + std::size_t(y) * rect.pitch,
                std::size_t(W) * 4);
  renderer.back_buffer->unlock();
  return pixels;
}

TEST(UnitWalkPicture, AWalkingUnitsActorPlaysWalkAndMovesItsBodyWhereItStands) {
  GlTestRenderer gl;
  ASSERT_TRUE(gl.open("unit walk", W, H)) << SDL_GetError();
  ASSERT_TRUE(gl.start());
  install_model_scene_hooks();
  {
    HeadlessSim sim;
    sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
    Zoo& zoo = *sim.zoo();
    // The first animal with a model that has an animation group.
    UnitAnimal* animal = nullptr;
    for (std::int32_t n = zoo.animal_count(); n >= 1 && !animal; --n) {
      UnitAnimal* a = zoo.animal(n);
      if (a && a->animation_group() != 0) animal = a;
    }
    ASSERT_NE(animal, nullptr) << "no kit animal has an animated model";
    const std::int16_t model = model_species_res.record(animal->model_id).model_number;

    // Across its exhibit: a few ticks make it walk.
    const Cage* cage = animal->cage();
    ASSERT_NE(cage, nullptr);
    // North or south, so the camera in the east sees it from the side.
    const auto to_z = static_cast<std::int16_t>(animal->tile_z - cage->y1 > cage->y2 - animal->tile_z ? cage->y1 + 1 : cage->y2 - 1);
    ASSERT_EQ(animal->issue_order("UNIT_ORDER_MOVE", animal->tile_x, to_z), 1);
    // Held, so no task choice takes the order back.
    task_choice_frozen = 1;
    for (int i = 0; i < 10 && animal->action.code != ACTION_WALK; ++i) sim.tick();
    sim.tick();
    task_choice_frozen = 0;
    ASSERT_EQ(animal->action.code, ACTION_WALK);

    zoo.rebuild_planes(0);
    zoo.environment.release();
    light_zoo_scene(*zoo.scene, 110);
    ActorDesc desc;
    desc.clear();
    desc.object = animal;
    desc.scene = zoo.scene;
    desc.model = model_res[model].model();
    desc.kind = Actor::KIND_UNIT;
    Actor* actor = actor_pool.create_actor(desc);
    ASSERT_NE(actor, nullptr);
    actor->set_position(animal->x, animal->z, animal->y);
    actor->set_heading(animal->direction());
    ASSERT_TRUE(animal->play_order_animation(*actor));
    ASSERT_NE(actor->last_request.name, nullptr);
    EXPECT_STREQ(actor->last_request.name, "WALK");

    View3D view;
    const Vector centre{animal->x, animal->z, animal->y + 24.0f};
    aim_zoo_view(view, zoo.scene, W, H, centre, 0.4f, 220.0f);
    std::int32_t cx = 0, cy = 0;
    ASSERT_TRUE(view.project(centre, cx, cy, nullptr));
    view.render();
    const std::vector<std::uint32_t> first = read_back();
    // The unit stays put; only the game clock, and with it the animation, moves on.
    app.game_time_ms += 300;
    animal->play_order_animation(*actor);
    view.render();
    const std::vector<std::uint32_t> second = read_back();

    int near_changes = 0, far_changes = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (first[std::size_t(y) * W + x] == second[std::size_t(y) * W + x]) continue;
        const bool near = std::abs(x - cx) <= BOX && std::abs(y - cy) <= BOX;
        ++(near ? near_changes : far_changes);
      }
    EXPECT_GT(near_changes, 30) << "the walk's pose changes the unit's pixels";
    EXPECT_EQ(far_changes, 0) << "nothing else in the picture moves";

    actor_pool.destroy_actor(actor);
    animal->actor = nullptr;
    view.set_scene(nullptr);
    view.release();
    clear_ambient_lights();
  }
  set_scene_model_hooks(nullptr);
  gl.close();
}

}  // namespace
