// The animals' life as a player sees it, on the OpenGL device in an
// off-screen window: an animal that takes cover in its shelter fades from
// the picture and is drawn again where it comes out; a newborn appears
// beside its mother. The zoo view, which keeps the units' actors, is still to
// come: the test makes an actor for every unit standing outside an item, as
// the view's update will.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/animals/UAnimal.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_task_birth.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/objects/Itemres.h"
#include "game/objects/actor_fade_list.h"
#include "game/objects/item.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/zoo_picture.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 320, H = 240;
constexpr int BOX = 30;  // pixels around a unit's centre on the screen

using Picture = std::vector<std::uint32_t>;

Picture read_back() {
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
int changes_near(const Picture& a, const Picture& b, int cx, int cy) {
  int n = 0;
  for (int y = std::max(0, cy - BOX); y < std::min(H, cy + BOX); ++y)
    for (int x = std::max(0, cx - BOX); x < std::min(W, cx + BOX); ++x)
      n += a[std::size_t(y) * W + x] != b[std::size_t(y) * W + x];
  return n;
}

class AnimalLifePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("animal life", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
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
    actor_fade_list.clear();
    for (std::int32_t id = 1; id <= unit_array.size(); ++id)
      if (Unit* u = unit_array.get(id); u && u->actor) u->detach_actor(false);
    view.set_scene(nullptr);
    view.release();
    clear_ambient_lights();
    sim.reset();
    set_scene_model_hooks(nullptr);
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
  // The first animal with a drawable model that passes the test: a grown
  // one of the main exhibits, which come before the families with young.
  template <class Test>
  UnitAnimal* animal_where(Test test) {
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
      UnitAnimal* a = zoo->animal(n);
      if (a && a->model_id && model_species_res.record(a->model_id).model_number && test(*a)) return a;
    }
    return nullptr;
  }

  GlTestRenderer gl;
  std::unique_ptr<HeadlessSim> sim;
  Zoo* zoo = nullptr;
  View3D view;
  bool aimed = false;
};

TEST_F(AnimalLifePicture, AnAnimalFadesIntoItsShelterAndIsDrawnAgainWhereItComesOut) {
  const auto hut = static_cast<std::int16_t>(item_res.find("SHELTER"));
  ASSERT_NE(hut, 0);
  const std::int16_t kind = item_res[hut].kind;
  UnitAnimal* found = animal_where([&](UnitAnimal& a) {
    return a.cage() && a.subspecies_record() && a.subspecies_record()->shelter_index(kind) > 0;
  });
  ASSERT_NE(found, nullptr) << "no animal of the small zoo likes the animal shelter";
  UnitAnimal& a = *found;
  // The shelter in the animal's exhibit, in the first place it fits.
  const Cage& cage = *a.cage();
  Item* shelter = nullptr;
  for (int z = cage.y1 + 1; z <= cage.y2 - 5 && !shelter; ++z)
    for (int x = cage.x1 + 1; x <= cage.x2 - 3 && !shelter; ++x)
      if (zoo->can_place_in_area(hut, 0, x, z, false, nullptr)) shelter = zoo->add_item(hut, 0, x, z, false, false);
  ASSERT_NE(shelter, nullptr);

  // Ten seconds of the game clock inside.
  a.start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, 10000);
  for (int i = 0; i < 3000 && a.task.step != 93; ++i) sim->tick();
  ASSERT_EQ(a.task.step, 93) << "it reached the shelter's place";
  aim(a);
  std::int32_t cx = 0, cy = 0;
  on_screen(a, cx, cy);
  const Picture ground = draw();
  show(a);
  const Picture outside = draw();
  EXPECT_GT(changes_near(ground, outside, cx, cy), 30) << "the animal is drawn at the shelter";

  sim->tick();
  ASSERT_EQ(a.task.step, 94);
  ASSERT_EQ(a.inside_item, shelter->item_id);
  EXPECT_EQ(a.actor, nullptr) << "its actor went to the fade-out list";
  ASSERT_EQ(actor_fade_list.count(), 1);
  app.real_time_ms += ActorFadeList::FADE_MILLISECONDS / 2;
  const Picture fading = draw();
  EXPECT_GT(changes_near(ground, fading, cx, cy), 0) << "half faded, still seen";
  EXPECT_GT(changes_near(outside, fading, cx, cy), 0) << "half faded, fainter";
  app.real_time_ms += ActorFadeList::FADE_MILLISECONDS;
  actor_fade_list.process();
  EXPECT_EQ(actor_fade_list.count(), 0);
  EXPECT_EQ(changes_near(ground, draw(), cx, cy), 0) << "gone from the picture";

  for (int i = 0; i < 3000 && a.task.code == UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER; ++i) sim->tick();
  ASSERT_TRUE(a.is_outside_item()) << "it came out after its time";
  aim(a);
  on_screen(a, cx, cy);
  const Picture empty = draw();
  show(a);
  EXPECT_GT(changes_near(empty, draw(), cx, cy), 30) << "drawn again where it came out";
}

TEST_F(AnimalLifePicture, ANewbornAppearsBesideItsMother) {
  // A pair in one exhibit, in season whatever the month.
  UnitAnimal* mother = animal_where([](UnitAnimal& a) { return a.sex() == 'F' && a.cage(); });
  ASSERT_NE(mother, nullptr);
  UnitAnimal* father = animal_where([&](UnitAnimal& a) {
    return a.sex() == 'M' && a.subspecies() == mother->subspecies() && a.cage() == mother->cage();
  });
  ASSERT_NE(father, nullptr);
  Subspecies& kind = species_res.subspecies(mother->subspecies());
  kind.mating_start = 1;
  kind.mating_end = 12;
  mother->partner_id = father->id;
  father->partner_id = mother->id;
  UnitAnimal& larger = mother->id > father->id ? *mother : *father;
  const std::int32_t before = zoo->animal_count();

  aim(*mother);
  show(*mother);
  show(*father);
  const Picture parents = draw();
  ASSERT_TRUE(give_birth(larger));
  ASSERT_EQ(zoo->animal_count(), before + 1);
  UnitAnimal& baby = *zoo->animal(zoo->animal_count());
  EXPECT_EQ(baby.is_adult, 0);
  EXPECT_LE(Util::rect_gap(baby.tile_x, baby.tile_z, baby.tile_x2(), baby.tile_z2(), larger.tile_x, larger.tile_z,
                           larger.tile_x2(), larger.tile_z2()),
            8)
      << "beside the parent";
  std::int32_t cx = 0, cy = 0;
  on_screen(baby, cx, cy);
  EXPECT_TRUE(cx >= 0 && cx < W && cy >= 0 && cy < H);
  show(baby);
  const Picture family = draw();
  EXPECT_GT(changes_near(parents, family, cx, cy), 20) << "the newborn is drawn";
}

}  // namespace
