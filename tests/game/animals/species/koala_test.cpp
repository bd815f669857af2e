// The koala: up and down its trees, its young on its back through growing
// up, suckling, loading and birth, the tree visit of a mating pair, its
// conditions, task-rule values and saved block.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/byte_order.h"
#include "game/animals/species/unit_koala.h"
#include "game/data/order_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_orders.h"
#include "engine/core/res_format.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

constexpr std::int16_t KIND_TREE = 7, CLASS_TREE = 3;

class Koalas : public LifeTaskMap {
 protected:
  void SetUp() override {
    LifeTaskMap::SetUp();
    load_koala_tables();
    group = group_array.get(group_array.create_group(0.0f));
    zoo->group_id = group->id();
    firm = firm_array.create(zoo->id, "Zoo");
    for (const char* name :
         {"ORDER_KOALA_CLIMB_UP_TREE", "ORDER_KOALA_CLIMB_DOWN_TREE", "ORDER_KOALA_CLIMB_UP_TREE_MATE",
          "ORDER_KOALA_CLIMB_DOWN_TREE_MATE", "ORDER_KOALA_MATE", "ORDER_MATE", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
          "ORDER_KOALA_UNLOAD", "ORDER_KOALA_LOAD", "UNIT_ORDER_KOALA_SLEEP", "ORDER_NEW_BORN"})
      define_order(name);
    tree_type = listed_type(KIND_TREE, CLASS_TREE);
    add_point(tree_type, 1, "USE_KOALA_CLIMB", 0, 1);
    add_point(tree_type, 2, "USE_KOALA_MATE", 0, 1);
    add_point(tree_type, 3, "USE_KOALA_LOAD", 0, 1);
  }
  void TearDown() override {
    // The zoo's own babies go before the fixture's units.
    for (std::int32_t n = zoo->animal_count(); n >= 1; --n)
      if (UnitAnimal* a = zoo->animal(n); a && !owned(*a)) zoo->remove_unit(*a, false, false);
    order_res.release();
    LifeTaskMap::TearDown();
    firm_array.release();
    group_array.release();
  }
  // Species 13 is the koala's class; one subspecies with two adult and
  // six baby models.
  static void load_koala_tables() {
    species_res.release();
    TableImage types("CODE:C:8,NAME:C:32\nMARSUP,Marsupials\n");
    species_res.load_types(types.table);
    std::string rows = "TYPE:C:8,CODE:C:8,NAME:C:32\n";
    for (int n = 1; n <= 12; ++n) rows += "MARSUP,S" + std::to_string(n) + ",Other\n";
    TableImage species(rows + "MARSUP,KOALA,Koala\n");
    species_res.load_species(species.table);
    TableImage subspec(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\nKOALA,KOALA,Koala,,N,,\n");
    species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
    TableImage relations("ROW:C:20,C01:C:10\n");
    species_res.load_relations(relations.table);
    Subspecies& s = species_res.subspecies(1);
    s.mating_start = 1;
    s.mating_end = 12;
    s.price = 500.0f;
    std::string models =
        "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,POINTX:N:6.1,POINTY:N:6.1,"
        "POINTZ:N:6.1,SWIM:C:1,FACTOR:N:7.2\nKOALA,M,A,1,1,80,koala,0,0,0,N,1\nKOALA,F,A,1,1,80,koala,0,0,0,N,1\n";
    for (int n = 0; n < 6; ++n) models += std::string("KOALA,") + (n % 2 ? "F" : "M") + ",B,1,1,40,koala_b,0,0,0,N,1\n";
    model_species_res.release();
    TableImage m(models);
    model_species_res.load(m.table);
  }
  static void define_order(const char* name) {
    define_test_order(name);
  }
  bool owned(const Unit& u) const {
    for (const auto& p : units)
      if (p.get() == &u) return true;
    return false;
  }
  // A grown koala in the cage and in the zoo's list of animals.
  UnitKoala& koala(std::int16_t x, std::int16_t z, char sex = 'F') {
    UnitKoala& k = animal<UnitKoala>(x, z, sex);
    zoo->register_unit(k.id);
    return k;
  }
  UnitKoala& young(std::int16_t x, std::int16_t z, char sex = 'M') {
    UnitKoala& k = koala(x, z, sex);
    k.is_adult = 0;
    return k;
  }
  Item& tree(int x, int z) { return place(tree_type, x, z); }
  // The koala sits up the tree, as its climb leaves it.
  static void up_tree(UnitKoala& k, Item& t) {
    std::int16_t point = 0, position = 0;
    ASSERT_TRUE(k.find_use_point(t, &point, &position, "USE_KOALA_CLIMB"));
    k.reserve_use_point(t, point, position);
    k.tree_id = static_cast<std::int16_t>(t.item_id);
    k.unmark_occupancy();
    k.on_tree = 1;
  }
  // A young of age riding its mother, who sits up a tree at (6, 6).
  struct Ride {
    UnitKoala& mother;
    UnitKoala& young;
  };
  Ride young_of_age_riding_up_tree() {
    species_res.subspecies(1).adult_age = 0.0f;  // every baby is of age
    UnitKoala& mother = koala(6, 6);
    up_tree(mother, tree(6, 6));
    UnitKoala& baby = young(6, 6);
    mother.carry_baby(baby);
    return {mother, baby};
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }

  std::int16_t tree_type = 0;
  Group* group = nullptr;
  Firm* firm = nullptr;
};

TEST_F(Koalas, ItClimbsDownOntoTheTileItFacesAwayFromAndTurnsRound) {
  struct Case {
    std::uint8_t facing;
    std::int16_t x, z;
    std::uint8_t after;
  } cases[] = {{0, 6, 7, 4}, {2, 5, 6, 6}, {4, 6, 5, 0}, {6, 7, 6, 2}};
  Item& t = tree(6, 6);
  UnitKoala& k = koala(6, 6);
  for (const Case& c : cases) {
    k.set_position(6, 6);
    k.set_direction(c.facing);
    up_tree(k, t);
    run_under_report(k, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, 0);
    run_task(k);
    EXPECT_EQ(report->results.back(), 1) << "it came down, facing " << int(c.facing);
    EXPECT_EQ(k.tile_x, c.x);
    EXPECT_EQ(k.tile_z, c.z);
    EXPECT_EQ(k.direction(), c.after);
    EXPECT_EQ(k.on_tree, 0);
    EXPECT_EQ(k.tree_id, 0);
    EXPECT_EQ(t.use_point_user(1), 0) << "its place on the tree is free again";
    k.cancel_all();
  }
  // The place taken (or outside its exhibit, for a tree at the fence), it
  // climbs down on the next free side of its exhibit round from there: left
  // to the one side it waited up its tree for hours.
  struct Taken {
    const char* what;
    std::int16_t tree_x, tree_z;
    std::vector<std::pair<int, int>> cells;
    std::int16_t x, z;
    std::uint8_t after;
  } taken[] = {{"the place below taken", 6, 6, {{6, 7}}, 5, 6, 6},
               {"three sides taken", 6, 6, {{6, 7}, {5, 6}, {6, 5}}, 7, 6, 2},
               {"the place below outside the exhibit", 6, 13, {}, 5, 13, 6}};
  for (const Taken& c : taken) {
    Item& at = c.tree_x == 6 && c.tree_z == 6 ? t : tree(c.tree_x, c.tree_z);
    k.set_position(c.tree_x, c.tree_z);
    k.set_direction(0);
    up_tree(k, at);
    for (const auto& [x, z] : c.cells) block(x, z, x, z);
    run_under_report(k, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, 0);
    run_task(k);
    EXPECT_EQ(report->results.back(), 1) << c.what;
    EXPECT_EQ(k.tile_x, c.x) << c.what;
    EXPECT_EQ(k.tile_z, c.z) << c.what;
    EXPECT_EQ(k.direction(), c.after) << c.what;
    for (const auto& [x, z] : c.cells) zoo->set_occupancy(x, z, x, z, 0);
    k.cancel_all();
  }
  // No side free: the sides are tried five times and the result is 0.
  k.set_position(6, 6);
  k.set_direction(0);
  up_tree(k, t);
  block(5, 5, 7, 5);
  block(5, 7, 7, 7);
  block(5, 6, 5, 6);
  block(7, 6, 7, 6);
  run_under_report(k, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, 0);
  int updates = 0;
  for (; updates < 20 && k.task.code == UNIT_TASK_KOALA_CLIMB_DOWN_TREE; ++updates) tick(k);
  EXPECT_EQ(report->results.back(), 0);
  EXPECT_EQ(k.on_tree, 1) << "still up its tree";
  k.cancel_all();
  // A male on his mate's tree after the visit gives up the same way: he
  // tried without limit.
  UnitKoala& female = koala(10, 10);
  pair(k, female);
  k.sex_letter = 'M';
  k.start_task(UNIT_TASK_KOALA_MATE, 0);
  k.task.step = 612;
  for (updates = 0; updates < 50 && k.task.code == UNIT_TASK_KOALA_MATE; ++updates) tick(k);
  EXPECT_NE(k.task.code, UNIT_TASK_KOALA_MATE) << "it ended";
  EXPECT_EQ(k.on_tree, 1) << "still up the tree";
}

// Facing a diagonal, it climbs down beside its tree as for the main
// direction below: the place was left unchanged, and a koala that never
// had one climbed down at the map's corner, outside every exhibit.
TEST_F(Koalas, FacingADiagonalItClimbsDownBesideItsTree) {
  struct Case {
    std::uint8_t facing;
    std::int16_t x, z;
    std::uint8_t after;
  } cases[] = {{1, 6, 7, 4}, {3, 5, 6, 6}, {5, 6, 5, 0}, {7, 7, 6, 2}};
  Item& t = tree(6, 6);
  UnitKoala& k = koala(6, 6);
  for (const Case& c : cases) {
    k.set_position(6, 6);
    k.set_direction(c.facing);
    k.climb_down_x = k.climb_down_z = 0;  // never set
    up_tree(k, t);
    run_under_report(k, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, 0);
    run_task(k);
    EXPECT_EQ(report->results.back(), 1) << "it came down, facing " << int(c.facing);
    EXPECT_EQ(k.tile_x, c.x) << "facing " << int(c.facing);
    EXPECT_EQ(k.tile_z, c.z) << "facing " << int(c.facing);
    EXPECT_EQ(k.direction(), c.after);
    k.cancel_all();
  }
}

TEST_F(Koalas, ItClimbsATreeOfItsExhibitAndSitsAtTheTreesHeight) {
  Item& t = tree(8, 8);
  t.height_offset = 40.0f;
  UnitKoala& k = koala(4, 4);
  run_under_report(k, UNIT_TASK_KOALA_CLIMB_UP_TREE, 0);
  run_task(k);
  EXPECT_EQ(report->results.back(), 1);
  EXPECT_EQ(k.tree_id, t.item_id);
  EXPECT_EQ(k.on_tree, 1);
  EXPECT_EQ(t.use_point_user(1), k.id) << "it keeps its place up the tree";
  EXPECT_FLOAT_EQ(k.y, t.height);
  EXPECT_GT(k.y, 30.0f);
  EXPECT_EQ(k.species_value(69), 1.0f) << "koala_is_on_tree";
  // The tree is taken: another koala finds none and takes the walk-around chance.
  unit_constants.unit.fwalkcha = -1.0f;  // never walks
  UnitKoala& other = koala(10, 10);
  run_under_report(other, UNIT_TASK_KOALA_CLIMB_UP_TREE, 0);
  run_task(other);
  EXPECT_EQ(other.tree_id, 0);
  EXPECT_EQ(other.on_tree, 0);
}

TEST_F(Koalas, ARidingBabyOfAdultAgeWaitsWhileItsMotherIsTreatedAndGrowsUpOnHerTree) {
  auto [mother, baby] = young_of_age_riding_up_tree();
  ASSERT_EQ(baby.riding_adult(), &mother);

  mother.task.code = UNIT_TASK_ANIMAL_BEING_CURED;
  baby.select_task();
  EXPECT_EQ(baby.task.code, 0) << "it waits while she is cured";
  mother.task.code = 0;
  mother.suspended[0].code = UNIT_TASK_ANIMAL_BEING_TRANQUILIZED;
  mother.suspended_count = 1;
  baby.select_task();
  EXPECT_EQ(baby.task.code, 0) << "or tranquilized";
  mother.suspended_count = 0;

  baby.select_task();
  EXPECT_EQ(baby.task.code, UNIT_TASK_ANIMAL_GROW_UP);
  EXPECT_EQ(baby.riding_adult(), &mother) << "up the tree it does not get off";
  baby.set_direction(2);
  baby.process_task();
  EXPECT_EQ(baby.task.step, 46) << "a young riding on a tree is set down first";
  EXPECT_EQ(baby.on_tree, 1);
  baby.process_task();
  EXPECT_EQ(baby.task.step, 47);
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_EQ(mother.riding_baby_id, 0);
  EXPECT_EQ(baby.climb_down_facing, 6) << "it faces away from where it faced";
  EXPECT_EQ(baby.animation_condition(), 14) << "off her back, up the tree";
}

// Facing a diagonal, a young growing up on its mother's back up a tree kept
// a climb-down place it had never set, the map's corner (0, 0): it grew up
// there, outside every exhibit, and starved. It climbs down beside the tree
// in its exhibit.
TEST_F(Koalas, FacingADiagonalARidingBabyGrowsUpBesideItsMothersTree) {
  auto [mother, baby] = young_of_age_riding_up_tree();
  baby.select_task();
  ASSERT_EQ(baby.task.code, UNIT_TASK_ANIMAL_GROW_UP);
  baby.set_direction(3);
  for (int i = 0; i < 200 && baby.task.code == UNIT_TASK_ANIMAL_GROW_UP && baby.task.step < 48; ++i) tick(baby);
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_LE(std::abs(baby.tile_x - 6) + std::abs(baby.tile_z - 6), 1) << baby.tile_x << "," << baby.tile_z;
  EXPECT_EQ(animal_task::area_at(baby, baby.tile_x, baby.tile_z), cage->area_id) << "inside its exhibit";
}

// A cage mate's group sleep or group drink starts the sub-task in every mate
// the kit's rules let start it. A young riding on its mother's back once
// walked off to sleep still linked to her (a rider chooses nothing, so it
// stood with no task for game months), and its mother left her tree for the
// ground with her tree flag still set.
TEST_F(Koalas, TheKitsRulesKeepARiderAndAKoalaUpATreeOutOfTheirMatesGroupSleepAndDrink) {
  std::ifstream file(std::string(VANTARRA_SOURCE_DIR) + "/data/resource/atask/koala.txt", std::ios::binary);
  ASSERT_TRUE(file);
  std::ostringstream text;
  text << file.rdbuf();
  // The kit's text entries end their lines with CR LF.
  std::string rules;
  for (const char c : text.str()) rules += c == '\n' ? std::string("\r\n") : std::string(1, c);
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  writer.add("KOALA", std::vector<std::uint8_t>(rules.begin(), rules.end()));
  const std::vector<std::uint8_t> archive = writer.build();
  task_res.load_animal_archive(archive.data(), archive.size());
  ASSERT_NE(task_res.species_rules(1), nullptr);
  ASSERT_NE(task_res.species_rules(1)->find_rule(UNIT_TASK_ANIMAL_SLEEP), nullptr);

  // The rules weigh needs against the start levels: the kit's gameplay file
  // gives 40 each, whatever settings an earlier test left loaded.
  const float eat = task_start_eat_level, drink = task_start_drink_level;
  task_start_eat_level = task_start_drink_level = 40.0f;

  UnitKoala& mother = koala(6, 6);
  up_tree(mother, tree(6, 6));
  UnitKoala& baby = young(6, 6);
  mother.carry_baby(baby);
  UnitKoala& male = koala(3, 3, 'M');
  for (const std::int32_t code : {UNIT_TASK_ANIMAL_SLEEP, UNIT_TASK_ANIMAL_DRINK}) {
    EXPECT_TRUE(male.can_start_task(code)) << code << ": a koala on the ground joins";
    EXPECT_FALSE(baby.can_start_task(code)) << code << ": the young on her back stays there";
    EXPECT_FALSE(mother.can_start_task(code)) << code << ": she stays up her tree";
  }
  task_res.release();
  task_start_eat_level = eat;
  task_start_drink_level = drink;
}

TEST_F(Koalas, ARidingBabyOfAdultAgeOnAMotherOnTheGroundGetsOffFirst) {
  species_res.subspecies(1).adult_age = 0.0f;
  UnitKoala& mother = koala(6, 6);
  mother.unmark_occupancy();
  UnitKoala& baby = young(6, 6);
  mother.carry_baby(baby);
  baby.select_task();
  EXPECT_EQ(baby.task.code, UNIT_TASK_ANIMAL_GROW_UP);
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_EQ(mother.riding_baby_id, 0);
}

TEST_F(Koalas, ASuckledBabyIsBackOnItsMothersBackWithHasEatCleared) {
  UnitKoala& mother = koala(6, 6);
  up_tree(mother, tree(6, 6));
  UnitKoala& baby = young(6, 6);
  mother.carry_baby(baby);
  baby.hungry_level = 57.0f;
  baby.thirsty_level = 30.0f;
  baby.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
  pair(mother, baby);
  mother.start_task(UNIT_TASK_KOALA_FEED_CHILD, 0);
  baby.start_task(UNIT_TASK_KOALA_DRINK_MILK, 0);
  bool fed_off_her_back = false;
  for (int i = 0; i < 500 && (mother.task.code != 0 || baby.task.code != 0); ++i) {
    tick(mother);
    tick(baby);
    if (mother.order_count > 0 && baby.order_count > 0) {
      fed_off_her_back = baby.riding_adult() == nullptr;
      EXPECT_EQ(baby.orders[0].run.parameter1, 5) << "a tenth of its hunger";
      EXPECT_EQ(baby.orders[0].run.parameter2, mother.id) << "the direction names the mother";
    }
  }
  EXPECT_TRUE(fed_off_her_back);
  EXPECT_EQ(mother.task.code, 0);
  EXPECT_EQ(baby.task.code, 0);
  EXPECT_EQ(baby.riding_adult(), &mother) << "back on her back";
  EXPECT_EQ(baby.hungry_level, 0.0f);
  EXPECT_EQ(baby.thirsty_level, 0.0f);
  EXPECT_FALSE(baby.animal_flags & UnitAnimal::FLAG_HAS_EAT);
}

// Steps in the order they were first reached.
void note_step(std::vector<std::int32_t>& steps, const Unit& u) {
  if (u.task.code == UNIT_TASK_KOALA_MATE && (steps.empty() || steps.back() != u.task.step))
    steps.push_back(u.task.step);
}

TEST_F(Koalas, AMatingPairVisitsTheFemalesTreeAndTheMaleEndsOnHisOwn) {
  Item& his = tree(4, 4);
  Item& hers = tree(10, 10);
  UnitKoala& male = koala(4, 4, 'M');
  UnitKoala& female = koala(10, 10, 'F');
  bool born = false;
  for (int seed = 1; seed <= 30 && !born; ++seed) {
    util.set_seed(seed * 7919);
    male.set_position(4, 4);
    male.set_direction(0);
    female.set_position(10, 10);
    male.saved_tree_id = 0;
    up_tree(male, his);
    up_tree(female, hers);
    male.mating_desire = female.mating_desire = 100.0f;
    pair(male, female);
    male.start_task(UNIT_TASK_KOALA_MATE, 0);
    female.start_task(UNIT_TASK_KOALA_MATE, 0);
    std::vector<std::int32_t> male_steps, female_steps;
    note_step(male_steps, male);
    note_step(female_steps, female);
    const int animals = zoo->animal_count();
    for (int i = 0; i < 2000 && (male.task.code != 0 || female.task.code != 0); ++i) {
      tick(female);
      tick(male);
      // The climb up her tree walks him there (the test's orders stand still).
      if (male.task.step == 609 && male.tile_x != female.tile_x) male.set_position(female.tile_x, female.tile_z - 1);
      note_step(male_steps, male);
      note_step(female_steps, female);
    }
    EXPECT_EQ(male.task.code, 0);
    EXPECT_EQ(female.task.code, 0);
    EXPECT_EQ(male.mating_desire, 0.0f);
    // The male's walk: down his tree, up hers, mate, perhaps the birth steps
    // (610, 611; a partner gone at 610 skips 611), down hers, up his own,
    // the meeting.
    std::vector<std::int32_t> walk;
    for (const std::int32_t step : male_steps)
      if (step != 610 && step != 611) walk.push_back(step);
    EXPECT_EQ(walk, (std::vector<std::int32_t>{605, 606, 607, 608, 609, 612, 613, 614, 615, 616}))
        << seed << ": " << testing::PrintToString(male_steps);
    EXPECT_EQ(female_steps.front(), 605);
    EXPECT_EQ(female_steps[1], 609) << "she waits on her tree";
    EXPECT_EQ(male.tree_id, his.item_id) << "back on his own tree";
    EXPECT_EQ(male.on_tree, 1);
    EXPECT_EQ(male.saved_tree_id, 0);
    EXPECT_EQ(his.use_point_user(1), male.id);
    if (zoo->animal_count() > animals) {
      born = true;
      UnitAnimal* made = zoo->animal(zoo->animal_count());
      UnitKoala* baby = made ? made->as_koala() : nullptr;
      ASSERT_NE(baby, nullptr);
      EXPECT_EQ(baby->riding_adult(), &female) << "born onto its mother's back";
      EXPECT_EQ(female.riding_baby(), baby);
      EXPECT_EQ(baby->tree_id, hers.item_id);
      EXPECT_EQ(baby->mother_id, female.id);
      EXPECT_EQ(baby->father_id, male.id);
      EXPECT_EQ(baby->model_id >= 3 && baby->model_id <= 7, true) << "one of the first five baby models";
      EXPECT_EQ(firm->counts.births(1), 1);
    }
    male.cancel_all();
    female.cancel_all();
    male.release_use_points();
    female.release_use_points();
  }
  EXPECT_TRUE(born);
}

TEST_F(Koalas, LoadingPicksOnlyAFreeMotherUpATree) {
  unit_constants.unit.fwalkcha = -1.0f;  // no walk around: a search without a mother fails
  // Mothers up trees that each have something else on their minds.
  const auto busy_mother = [&](int x) -> UnitKoala& {
    UnitKoala& m = koala(static_cast<std::int16_t>(x), 4);
    up_tree(m, tree(x, 4));
    return m;
  };
  UnitKoala& carries = busy_mother(3);
  UnitKoala& rider = young(3, 12);
  carries.carry_baby(rider);
  busy_mother(5).waiting_for_baby = 1;
  busy_mother(7).task.code = UNIT_TASK_KOALA_MATE;
  busy_mother(9).task.code = 170;  // climbing up
  busy_mother(11).task.code = UNIT_TASK_ANIMAL_BEING_CURED;
  busy_mother(13).task.code = UNIT_TASK_ANIMAL_BEING_TRANQUILIZED;
  koala(12, 12);  // on the ground

  UnitKoala& baby = young(8, 10);
  run_under_report(baby, 183, 0);
  run_task(baby);
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_EQ(baby.tree_id, 0);
  for (const auto& u : units)
    if (UnitKoala* k = u->as_koala(); k && k != &carries) {
      EXPECT_EQ(k->waiting_for_baby, k->tile_x == 5 ? 1 : 0);
    }

  // A free mother is the one.
  UnitKoala& free = busy_mother(8);
  run_under_report(baby, 183, 0);
  tick(baby);
  tick(baby);
  EXPECT_EQ(baby.loading_mother_id, free.id);
  EXPECT_EQ(free.waiting_for_baby, 1);
  run_task(baby);
  EXPECT_EQ(baby.riding_adult(), &free);
  EXPECT_EQ(baby.tree_id, free.tree_id);
  EXPECT_EQ(free.waiting_for_baby, 0);
  EXPECT_EQ(baby.loading_mother_id, 0);
  EXPECT_EQ(free.species_value(75), 1.0f) << "koala_is_carrying_baby";
  EXPECT_EQ(baby.species_value(77), 1.0f) << "koala_mother_is_on_tree";
}

TEST_F(Koalas, ItsConditionsShowWhereItIsAndWhetherItIsSick) {
  unit_constants.animal.condsick = 50.0f;
  UnitKoala& mother = koala(6, 6);
  UnitKoala& baby = young(6, 6);
  mother.carry_baby(baby);
  EXPECT_EQ(baby.animation_condition(), 12);
  baby.injured_level = 60.0f;
  EXPECT_EQ(baby.animation_condition(), 13) << "an injured rider";
  EXPECT_EQ(mother.species_value(76), 13.0f) << "koala_baby_cond_id";
  up_tree(mother, tree(6, 6));
  EXPECT_EQ(mother.animation_condition(), 14);
  mother.health = UnitAnimal::HEALTH_SICK;
  EXPECT_EQ(mother.animation_condition(), 15);
  EXPECT_TRUE(mother.is_on_tree());
  EXPECT_FALSE(baby.is_outside_item()) << "a rider stands on no cell";
}

TEST_F(Koalas, TheSleepOrderEndsItsSleepWithItsResult) {
  UnitKoala& k = koala(6, 6);
  run_under_report(k, 173, 0);
  EXPECT_EQ(k.task.step, 578);
  tick(k);
  EXPECT_EQ(k.task.step, 579);
  tick(k);
  ASSERT_EQ(k.order_count, 1);
  run_task(k);
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1});
}

TEST_F(Koalas, ItsSavedBlockKeepsItsFieldsInOrderAndRefusesBadValues) {
  UnitKoala& k = koala(6, 6);
  k.tree_id = 300;
  k.saved_tree_id = 301;
  k.on_tree = 1;
  k.waiting_for_baby = 1;
  k.loading_mother_id = 7;
  k.climb_down_x = 12;
  k.climb_down_z = -1;
  k.climb_down_facing = 6;
  k.carry_start_clock = 0x01020304;
  k.riding_adult_id = 9;
  k.riding_baby_id = 10;
  ASSERT_EQ(k.own_block_size(), 20) << "the saved game's size";
  std::uint8_t block[20] = {};
  k.write_own_block(block);
  EXPECT_EQ(byte_order::get_i16(block), 300);
  EXPECT_EQ(block[4], 3) << "on the tree and waiting, in one byte";
  EXPECT_EQ(block[11], 6);
  EXPECT_EQ(byte_order::get_u32(block + 12), 0x01020304u);
  UnitKoala copy;
  ASSERT_TRUE(copy.read_own_block(block));
  EXPECT_EQ(copy.saved_tree_id, 301);
  EXPECT_EQ(copy.on_tree, 1);
  EXPECT_EQ(copy.waiting_for_baby, 1);
  EXPECT_EQ(copy.loading_mother_id, 7);
  EXPECT_EQ(copy.climb_down_z, -1);
  EXPECT_EQ(copy.riding_baby_id, 10);
  for (const int at : {4, 11}) {
    std::uint8_t bad[20];
    std::memcpy(bad, block, sizeof bad);
    bad[at] = 9;
    UnitKoala untouched;
    EXPECT_FALSE(untouched.read_own_block(bad)) << at;
    EXPECT_EQ(untouched.tree_id, 0);
  }
}

}  // namespace
