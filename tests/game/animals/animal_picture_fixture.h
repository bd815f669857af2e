#pragma once
// The animals as a player sees them, on the OpenGL device in an off-screen
// window, on the golden-trace zoo. The zoo view, which keeps the units'
// actors, is still to come: the fixture makes an actor for a unit standing
// outside an item, as the view's update will.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_hooks.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/actor_fade_list.h"
#include "game/objects/object_actor_hooks.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/zoo_picture.h"

namespace gfx = platform::gfx;

namespace animal_picture {

constexpr int W = 320, H = 240;
constexpr int BOX = 30;  // pixels around a unit's centre on the screen

using Picture = std::vector<std::uint32_t>;

inline Picture read_back() {
  Picture pixels(std::size_t(W) * H);
  gfx::LockedRect rect;
  EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  for (int y = 0; y < H; ++y)
    std::memcpy(&pixels[std::size_t(y) * W], static_cast<const std::uint8_t*>(rect.bits) + std::size_t(y) * rect.pitch,
                std::size_t(W) * 4);
  renderer.back_buffer->unlock();
  return pixels;
}

// Pixels that differ between the two pictures in the box around (cx, cy).
inline int changes_near(const Picture& a, const Picture& b, int cx, int cy, int box = BOX) {
  int n = 0;
  for (int y = std::max(0, cy - box); y < std::min(H, cy + box); ++y)
    for (int x = std::max(0, cx - box); x < std::min(W, cx + box); ++x)
      n += a[std::size_t(y) * W + x] != b[std::size_t(y) * W + x];
  return n;
}

class AnimalPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("animal life", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    // Models take their skeleton from their group's set, as in the game.
    saved_model_hooks = model_hooks();
    ModelHooks hooks = saved_model_hooks;
    hooks.group_animation_set = [](std::int32_t group) -> AnimationSet* {
      if (group < 1 || group > animation_res.group_count()) return nullptr;
      AnimationGroup* g = animation_res.group(group);
      return g->entry_count() ? g->entry(1)->animation() : nullptr;
    };
    set_model_hooks(hooks);
    sim = std::make_unique<HeadlessSim>();
    sim->start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
    zoo = sim->zoo();
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(0);
    zoo->environment.release();
    light_zoo_scene(*zoo->scene, 110);
    task_choice_frozen = 1;  // only the tasks the test starts run
  }
  void TearDown() override {
    task_choice_frozen = 0;
    set_actor_game_hooks(nullptr);  // back to the defaults a test may have replaced
    set_actor_object_hooks(nullptr);
    actor_fade_list.clear();
    // A rider's actor hangs on its carrier's: it goes first.
    for (std::int32_t id = unit_array.size(); id >= 1; --id)
      if (Unit* u = unit_array.get(id); u && u->actor && u->owner) u->detach_actor(false);
    for (std::int32_t id = 1; id <= unit_array.size(); ++id)
      if (Unit* u = unit_array.get(id); u && u->actor) u->detach_actor(false);
    view.set_scene(nullptr);
    view.release();
    clear_ambient_lights();
    sim.reset();
    set_scene_model_hooks(nullptr);
    set_model_hooks(saved_model_hooks);
    gl.close();
  }
  // What the zoo view's update does for a unit: an actor while it stands
  // outside any item, placed where the unit stands.
  static void show(UnitAnimal& a) {
    if (!a.is_outside_item()) return;
    if (!a.actor) {
      ActorDesc desc;
      desc.clear();
      desc.object = &a;
      desc.scene = a.zoo()->scene;
      desc.model = model_res[model_species_res.record(a.model_id).model_number].model();
      desc.kind = Actor::KIND_UNIT;
      a.actor = actor_pool.create_actor(desc);
    }
    ASSERT_NE(a.actor, nullptr);
    a.update_actor_animation(*a.actor);  // its pose, which the bones a rider hangs on follow
    a.actor->set_position(a.x, a.z, a.y);
    a.actor->set_heading(a.direction());
  }
  Picture draw() {
    view.render();
    return read_back();
  }
  // The screen point of the unit's middle.
  void aim(UnitAnimal& a) {
    if (aimed) {
      view.set_scene(nullptr);
      view.release();
    }
    aim_zoo_view(view, zoo->scene, W, H, centre(a), 0.6f, 420.0f);
    aimed = true;
  }
  static Vector centre(const UnitAnimal& a) { return Vector{a.x, a.z, a.y + 16.0f}; }
  void on_screen(const UnitAnimal& a, std::int32_t& cx, std::int32_t& cy) {
    ASSERT_TRUE(view.project(centre(a), cx, cy, nullptr));
  }
  // The first animal with a drawable model that passes the test, those of
  // the exhibit grid before the species families.
  template <class Test>
  UnitAnimal* animal_where(Test test) {
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
      UnitAnimal* a = zoo->animal(n);
      if (a && a->model_id && model_species_res.record(a->model_id).model_number && test(*a)) return a;
    }
    return nullptr;
  }

  GlTestRenderer gl;
  ModelHooks saved_model_hooks;
  std::unique_ptr<HeadlessSim> sim;
  Zoo* zoo = nullptr;
  View3D view;
  bool aimed = false;
};

}  // namespace animal_picture
