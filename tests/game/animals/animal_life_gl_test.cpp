// The animals' life as a player sees it, on the OpenGL device in an
// off-screen window: an animal that takes cover in its shelter fades from
// the picture and is drawn again where it comes out; a newborn appears
// beside its mother; a koala up its tree is drawn at the tree's height and
// a baby koala rides on its mother's back. The zoo view, which keeps the units' actors, is still to
// come: the test makes an actor for every unit standing outside an item, as
// the view's update will.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/animals/animal_species.h"
#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_task_birth.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/objects/actor_fade_list.h"
#include "game/objects/game_object.h"
#include "game/objects/item_res.h"
#include "game/objects/object_actor_hooks.h"
#include "game/objects/item.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/game/animals/animal_picture_fixture.h"

using namespace animal_picture;

namespace {

class AnimalLifePicture : public AnimalPicture {};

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

TEST_F(AnimalLifePicture, ABabyAnteaterRidesOnItsMothersBack) {
  UnitAnimal* baby = animal_where([](UnitAnimal& a) { return a.as_anteater() && !a.is_adult; });
  ASSERT_NE(baby, nullptr);
  UnitAnimal* mother = animal_where(
      [&](UnitAnimal& a) { return a.as_anteater() && a.is_adult && a.sex() == 'F' && a.cage() == baby->cage(); });
  ASSERT_NE(mother, nullptr);
  mother->start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT, 0);
  baby->start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_BABY, 0);
  mother->partner_id = baby->id;
  baby->partner_id = mother->id;
  for (int i = 0; i < 3000 && (mother->task.code || baby->task.code); ++i) sim->tick();
  ASSERT_EQ(baby->riding_adult(), mother) << "loaded";
  // The game's links between objects and actors, as start-up registers them.
  register_game_object_hooks();
  set_actor_game_hooks(&object_actor_hooks);

  aim(*mother);
  show(*mother);
  std::int32_t cx = 0, cy = 0;
  on_screen(*mother, cx, cy);
  const Picture alone = draw();
  // The view makes the rider's actor as for any unit; it hangs on the mother's.
  ActorDesc desc;
  desc.clear();
  desc.object = baby;
  desc.scene = zoo->scene;
  desc.model = model_res[model_species_res.record(baby->model_id).model_number].model();
  desc.kind = Actor::KIND_UNIT;
  baby->actor = actor_pool.create_actor(desc);
  ASSERT_NE(baby->actor, nullptr);
  Vector on_back, carrier;
  matrix_get_translation(on_back, baby->actor->world_matrix());
  matrix_get_translation(carrier, mother->actor->world_matrix());
  EXPECT_LT(std::hypot(on_back.x - carrier.x, on_back.y - carrier.y), 40.0f) << "over the mother";
  EXPECT_GT(on_back.z, carrier.z + 16.0f) << "up on her back";
  EXPECT_GT(changes_near(alone, draw(), cx, cy), 20) << "the baby is drawn on its mother";
}

}  // namespace

namespace {

// The koala family's exhibit: a grown female and the young.
TEST_F(AnimalLifePicture, AKoalaUpItsTreeIsDrawnAtTheTreesHeight) {
  UnitAnimal* found = animal_where([](UnitAnimal& a) { return a.as_koala() && a.is_adult && a.cage(); });
  ASSERT_NE(found, nullptr) << "the small zoo has its koala family";
  UnitKoala& k = *found->as_koala();
  std::vector<Item*> trees = species_step::cage_items_of_kind(k, 7);
  ASSERT_FALSE(trees.empty()) << "the koalas' exhibit has its trees";
  Item& tree = *trees.front();
  tree.height_offset = 120.0f;  // a tall tree
  k.cancel_all();
  k.release_use_points();
  std::int16_t point = 0, position = 0;
  ASSERT_TRUE(k.find_use_point(tree, &point, &position, "USE_KOALA_CLIMB"));
  k.reserve_use_point(tree, point, position);
  k.tree_id = static_cast<std::int16_t>(tree.item_id);
  k.on_tree = 1;
  k.recalc_z();
  EXPECT_FLOAT_EQ(k.y, tree.height);
  const float ground = zoo->ground_height(k.x, k.z);
  ASSERT_GT(k.y, ground + 100.0f);

  aim(k);
  std::int32_t cx = 0, cy = 0;
  on_screen(k, cx, cy);
  const Picture empty = draw();
  show(k);
  const Picture up = draw();
  const int seen_up = changes_near(empty, up, cx, cy);
  EXPECT_GT(seen_up, 30) << "drawn up the tree";
  k.actor->set_position(k.x, k.z, ground);
  const Picture down = draw();
  EXPECT_LT(changes_near(empty, down, cx, cy), seen_up / 2) << "not where a koala on the ground stands";
}

TEST_F(AnimalLifePicture, ABabyKoalaRidesOnItsMothersBack) {
  UnitAnimal* m = animal_where([](UnitAnimal& a) { return a.as_koala() && a.sex() == 'F' && a.is_adult; });
  UnitAnimal* b = animal_where([](UnitAnimal& a) { return a.as_koala() && !a.is_adult; });
  ASSERT_NE(m, nullptr);
  ASSERT_NE(b, nullptr) << "the koala family's young";
  UnitKoala& mother = *m->as_koala();
  UnitKoala& baby = *b->as_koala();
  register_game_object_hooks();  // the game's start-up: actors hang on their carriers
  mother.cancel_all();
  baby.cancel_all();
  mother.carry_baby(baby);
  ASSERT_EQ(baby.riding_adult(), &mother);
  EXPECT_FALSE(baby.is_outside_item()) << "the view makes no actor of its own for a rider";

  aim(mother);
  std::int32_t cx = 0, cy = 0;
  on_screen(mother, cx, cy);
  const Picture empty = draw();
  show(mother);
  // What the view does for a rider: its actor made on the mother's.
  ActorDesc desc;
  desc.clear();
  desc.object = &baby;
  desc.scene = zoo->scene;
  desc.model = model_res[model_species_res.record(baby.model_id).model_number].model();
  desc.kind = Actor::KIND_UNIT;
  baby.actor = actor_pool.create_actor(desc);
  ASSERT_NE(baby.actor, nullptr) << "the rider hangs on its mother's actor";
  const Picture together = draw();
  EXPECT_GT(changes_near(empty, together, cx, cy), 30) << "drawn where she stands";
  const Matrix at = baby.actor->transform.world_matrix();
  // On her back: over her (within half a cell) and above the ground.
  EXPECT_NEAR(at.m[12], mother.x, 16.0f);
  EXPECT_NEAR(at.m[13], mother.z, 16.0f);
  EXPECT_GT(at.m[14], mother.y + 4.0f) << "up on her back";
  // She walks off: the baby goes with her, nothing is left where she was.
  mother.actor->set_position(mother.x + 160.0f, mother.z, mother.y);
  const Picture moved = draw();
  EXPECT_EQ(changes_near(empty, moved, cx, cy), 0) << "no baby left standing where she was";
  const Matrix& later = baby.actor->transform.world_matrix();
  EXPECT_NEAR(later.m[12] - at.m[12], 160.0f, 1.0f) << "it rides along";
}

}  // namespace
