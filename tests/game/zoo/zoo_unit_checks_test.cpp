// Putting units down, picking them up and moving them: each refusal leaves
// exactly one hint; moves keep the cages' animal lists and carry the young.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/game_hooks.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/animals/unit_animal.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/shown_hint.h"

namespace {

// Answers the scenario number from a field that a test can change between two checks. It starts at
// 0, and SetUp installs it afresh for each test.
struct ScenarioHooks : GameHooks {
  std::int16_t scenario_number() override { return scenario; }
  std::int16_t scenario = 0;
};

// The zoo lives in the global zoo_array, while the units belong to the fixture and are registered
// in unit_array by plain pointer. Both arrays outlive a test, so whatever a test enters there has
// to be taken out again in TearDown.
class ZooUnitChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    item_res.release();
    // 86 entries make 85, the container's kind, the last valid index.
    item_res.kinds.resize(86);
    ItemType& container = item_res.types.emplace_back();
    container.kind = 85;
    zoo = zoo_array.add_zoo(nullptr, 1, 20, 20, false);
    ASSERT_NE(zoo, nullptr);
    set_game_hooks(&scenario);
    // A hint left by an earlier test would otherwise be read as the answer to this test's first
    // check.
    clear_hint();
  }
  void TearDown() override {
    // The hooks point at a member of this fixture, so they are unset before the fixture is
    // destroyed.
    set_game_hooks(nullptr);
    // The ids leave unit_array while the units are still alive; the vector frees the units later,
    // with the fixture.
    for (auto& u : units) unit_array.remove(u->id);
    if (container_id) item_array.remove(container_id);
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
  }
  // Builds a unit, registers it and keeps ownership in `units`. The returned pointer stays good
  // when the vector grows, because the unit itself sits on the heap and does not move.
  template <class T>
  T* add(int x, int y, std::int16_t type, std::uint8_t size = 1) {
    auto u = std::make_unique<T>();
    u->tile_x = static_cast<std::int16_t>(x), u->tile_z = static_cast<std::int16_t>(y);
    u->type = type;
    u->size = size;
    unit_array.add(u.get());
    T* raw = u.get();
    units.push_back(std::move(u));
    return raw;
  }
  // Being in unit_array does not put a unit in the zoo's own lists, so the visitor is entered
  // there by hand.
  Unit* visitor(int x, int y) {
    Unit* v = add<BareUnit>(x, y, HUMAN_VISITOR);
    add_id(zoo->list(ZOO_LIST_VISITORS), v->id);
    return v;
  }
  // Makes an adult koala and, if asked, a baby on the same cell. The two name each other by id, so
  // both must be registered before the links are set.
  UnitAnimal* koala(int x, int y, bool with_baby) {
    UnitAnimal* adult = add<UnitAnimal>(x, y, 1);
    adult->is_adult = 1;
    adult->baby_rider = UnitAnimal::RIDER_KOALA;
    if (with_baby) {
      UnitAnimal* baby = add<UnitAnimal>(x, y, 1);
      baby->is_adult = 0;
      baby->baby_rider = UnitAnimal::RIDER_KOALA;
      baby->riding_adult_id = adult->id;
      adult->riding_baby_id = baby->id;
    }
    return adult;
  }
  // The hint a refused check left: 0 when the check allowed.
  int hint_of(bool allowed) {
    // The hint is read before it is cleared below, and the clearing lets the next check start from
    // none. An allowed check returns 0 without reading, and is then tested for having left no
    // hint.
    const int hint = allowed ? 0 : shown_hint();
    if (!allowed) {
      EXPECT_NE(hint, 0) << "a refusal leaves a hint";
    }
    if (allowed) {
      EXPECT_EQ(shown_hint(), 0) << "an allowed check leaves none";
    }
    clear_hint();
    return hint;
  }

  TakeHints take_hints;
  Zoo* zoo = nullptr;
  ScenarioHooks scenario;
  std::vector<std::unique_ptr<Unit>> units;
  std::int32_t container_id = 0;
};

// Cells 2 to 7 of row 2 differ in one respect each, so a refusal has a single cause. Animals and
// people get different numbers for like causes: a unit's cell gives 36 or 40, ground outside the
// zoo 35 or 39.
TEST_F(ZooUnitChecks, PlacingAnAnimalOrAPersonGivesOneHintPerRefusal) {
  zoo->cell(2, 2)->set_occupancy_value(OCCUPANCY_GATE);
  zoo->cell(3, 2)->set_occupancy_value(OCCUPANCY_UNIT);
  zoo->cell(4, 2)->set_flag(CELL_OUTSIDE, true);
  zoo->cell(5, 2)->set_flag(CELL_ANIMAL, false);  // people only
  zoo->cell(6, 2)->set_human_passable(false);     // animals only
  visitor(7, 2);
  auto animal = [&](int x, int y) { return hint_of(zoo->can_place_unit(1, 'A', x, y, x, y, false, nullptr)); };
  auto person = [&](std::int16_t type, int x, int y) { return hint_of(zoo->area_is_free(type, x, y, x, y, nullptr)); };
  // A braced list is evaluated from top to bottom, so each check has had its hint read and cleared
  // before the next one runs. The loop below merely compares numbers. The map is 20 cells wide, so
  // the area 19 .. 20 runs one cell past its edge.
  struct Case {
    const char* what;
    int hint, expected;
  } cases[] = {
      {"a gate does not block", animal(2, 2), 0},
      {"a unit's cell does", animal(3, 2), 36},
      {"outside the zoo", animal(4, 2), 35},
      {"off the map", hint_of(zoo->can_place_unit(1, 'A', 19, 19, 20, 20, false, nullptr)), 35},
      {"not passable for the animal", animal(5, 2), 37},
      {"a visitor stands there", animal(7, 2), 37},
      {"a keeper on animal-only ground", person(HUMAN_KEEPER, 6, 2), 0},
      {"other staff on animal-only ground", person(3, 6, 2), 41},
      {"a person on a unit's cell", person(3, 3, 2), 40},
      {"staff outside the zoo", person(3, 4, 2), 39},
      {"a visitor outside the zoo", person(HUMAN_VISITOR, 4, 2), 0},
      {"a visitor ignores visitors", person(HUMAN_VISITOR, 7, 2), 0},
      {"staff do not", person(3, 7, 2), 41},
      {"off the map for people", hint_of(zoo->area_is_free(3, -1, 0, 0, 0, nullptr)), 39},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hint, c.expected) << c.what;
}

TEST_F(ZooUnitChecks, AUnitsOwnCellsNeverRefuseItsMove) {
  zoo->cell(3, 3)->set_occupancy_value(OCCUPANCY_UNIT);
  UnitAnimal* a = add<UnitAnimal>(3, 3, 1, 2);  // its footprint 3 .. 4
  EXPECT_TRUE(zoo->can_move_unit(*a, 2, 4, 3));
  // At (2, 2) the footprint would be 2 .. 3 both ways, which takes in the marked cell (3, 3). That
  // cell is under the animal now, so it does not count against the move.
  EXPECT_EQ(hint_of(zoo->can_move_unit(*a, 2, 2, 2)), 0);
  // This cell lies outside the present footprint 3 .. 4, so the same move is now refused.
  zoo->cell(2, 2)->set_occupancy_value(OCCUPANCY_UNIT);
  EXPECT_EQ(hint_of(zoo->can_move_unit(*a, 2, 2, 2)), 36);
}

TEST_F(ZooUnitChecks, RemovalAndMoveRefusals) {
  UnitAnimal* dead = add<UnitAnimal>(1, 1, 1);
  dead->health = UnitAnimal::HEALTH_DEATH;
  UnitAnimal* dying = add<UnitAnimal>(1, 1, 1);
  dying->task.code = UNIT_TASK_ANIMAL_DIE_TOO_OLD;
  UnitAnimal* flagged = add<UnitAnimal>(1, 1, 1);
  flagged->flags = Unit::FLAG_FROM_ZOO_FILE;
  UnitAnimal* carrier = koala(5, 5, true);
  UnitAnimal* mating = koala(6, 6, false);
  mating->task.code = UNIT_TASK_KOALA_MATE;
  // A gorilla carrying its young, and one whose link is stale (it names
  // an animal that is no young gorilla).
  UnitGorilla* gorilla = add<UnitGorilla>(8, 8, 1);
  gorilla->is_adult = 1;
  UnitGorilla* young = add<UnitGorilla>(8, 8, 1);
  young->riding_adult_id = gorilla->id;
  gorilla->riding_baby_id = young->id;
  UnitGorilla* stale = add<UnitGorilla>(7, 7, 1);
  stale->is_adult = 1;
  stale->riding_baby_id = dead->id;
  Unit* guest = visitor(9, 9);
  Unit* me = add<BareUnit>(10, 10, HUMAN_PLAYER_CHARACTER);
  zoo->player_character_id = me->id;
  // Kept in the fixture's field so that TearDown removes the item.
  container_id = item_array.create(zoo->id, 1, 0, 12, 12);
  UnitAnimal* boxed = add<UnitAnimal>(12, 12, 1);
  boxed->inside_item = container_id;

  // With true the check is for picking up, with false for selling. An animal that is held gives 98
  // when sold, but 97 when picked up or moved.
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*guest, false)), 96);
  EXPECT_EQ(hint_of(zoo->can_move_unit(*guest, 0, 3, 3)), 33);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*dead, false)), 87) << "selling a dead animal";
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*dead, true)), 0) << "picking it up is allowed";
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*dying, false)), 87);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*flagged, false)), 0) << "only scenarios 20 and 21 keep it";
  // Stays 21 for the rest of this test; the same animal was allowed just above under scenario 0.
  scenario.scenario = 21;
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*flagged, false)), 104);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*carrier, false)), 98);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*mating, false)), 98);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*gorilla, false)), 98);
  EXPECT_EQ(hint_of(zoo->can_move_unit(*young, 0, 2, 2)), 97) << "nor its young";
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*stale, false)), 0) << "a stale link holds nothing";
  // The check does more than answer: it also clears the link that names no young gorilla.
  EXPECT_EQ(stale->riding_baby_id, 0);
  EXPECT_EQ(hint_of(zoo->can_move_unit(*carrier, 0, 2, 2)), 97) << "an adult koala carrying a baby";
  EXPECT_EQ(hint_of(zoo->can_move_unit(*unit_array.get(carrier->riding_baby_id), 0, 2, 2)), 97)
      << "nor the baby";
  EXPECT_EQ(hint_of(zoo->can_move_unit(*mating, 0, 2, 2)), 97);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*boxed, false)), 98);
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*boxed, true)), 97);
  // This hint is compared as text and not through hint_of, so it must be cleared by hand before
  // the next check.
  EXPECT_FALSE(zoo->can_remove_unit(*me, false));
  EXPECT_STREQ(zoo_view.hint, t_basic.text_50()) << "the player character's text is a basic one";
  clear_hint();
  EXPECT_EQ(hint_of(zoo->can_remove_unit(*me, true)), 0);
}

TEST_F(ZooUnitChecks, MovesKeepTheCagesAnimalListsAndCarryTheYoung) {
  Cage* left = zoo->cage_array.add_cage(zoo->id);
  Cage* right = zoo->cage_array.add_cage(zoo->id);
  // Columns 0 .. 9 belong to the left cage and 10 .. 19 to the right one.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(x < 10 ? left->area_id : right->area_id));
  UnitAnimal* adult = koala(2, 2, true);
  Unit* baby = unit_array.get(adult->riding_baby_id);
  // The lists are filled by hand, as registering a unit does not enter it in a cage.
  left->add_animal(adult->id);
  left->add_animal(baby->id);
  add_id(zoo->list(ZOO_LIST_ANIMALS), adult->id);
  // A task and a history are set so that their reset by the move can be seen.
  adult->task.code = UNIT_TASK_KOALA_DRINK_MILK;
  adult->history_count = 3;

  zoo->move_unit(*adult, 4, 5, 5, false);  // within its cage
  EXPECT_EQ(left->animal_count(), 2);
  EXPECT_EQ(adult->tile_x, 5);
  EXPECT_EQ(adult->direction(), 4);
  EXPECT_EQ(adult->task.code, 0) << "its tasks end";
  EXPECT_EQ(adult->history_count, 0);
  EXPECT_EQ(adult->comfort_stale, 0xFF);

  // Going from x = 5 to x = 14 crosses into the right cage. Only the adult is passed, yet both ids
  // must change lists, the adult's first.
  zoo->move_unit(*adult, 2, 14, 6, false);  // as an undo replays it: the baby comes along
  EXPECT_EQ(baby->tile_x, 14);
  EXPECT_EQ(baby->tile_z, 6);
  EXPECT_EQ(baby->direction(), 2);
  EXPECT_EQ(left->animal_count(), 0);
  ASSERT_EQ(right->animal_count(), 2);
  EXPECT_EQ(right->animal_id(1), adult->id);
}

}  // namespace
