// The komodo dragon: its task registry, its weather, the dry ground it looks
// around and lies on, and the nearest item of its cage it rests on.
#include <gtest/gtest.h>

#include <cstring>

#include "game/animals/species/unit_komodo_dragon.h"
#include "game/animals/species/unit_puma.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/built_in_order_table.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

struct PlaceRow {
  std::int32_t task;
  std::int16_t kind;
  const char* point;
  const char* order;
};

// clang-format off
constexpr PlaceRow PLACES[] = {
    {UNIT_TASK_KOMODO_DRAGON_LIE_ON_SUNBATHING_ROCK, 141, "USE_SUNBROCK_KDRAGON_START", "UNIT_ORDER_KDRAGON_CLIMB_SB_ROCK"},
    {UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG, 147, "KDRAGON_LIE_HOLLOW_LOG", "UNIT_ORDER_KDRAGON_CLIMB_HOLLOW_LOG"},
    {UNIT_TASK_KOMODO_DRAGON_LIE_HEAD_ON_ROCK, 36, "KDRAGON_HEAD_ON_LOG", "UNIT_ORDER_KDRAGON_HEAD_ON_ROCK"},
    {UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK, 32, "KDRAGON_CLIMB_ROCK", "UNIT_ORDER_KDRAGON_CLIMB_ROCK"},
};
// clang-format on

class KomodoDragon : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_KOMODO_DRAGON_IDLE_SP", "ORDER_KOMO_DRAGON_LOOK_AROUND"});
  }
  // A new listed type of the kind with one place of the name north of it.
  std::int16_t place_type(std::int16_t kind, const char* point) {
    const std::int16_t t = listed_type(kind, 4);
    add_point(t, 1, point, 0, -1);
    return t;
  }
  // The name of the unit's built-in order; "" with none.
  static std::string built_in_name(const Unit& u) {
    if (u.order_count == 0 || u.orders[0].kind != OrderRecord::BUILT_IN) return "";
    const BuiltInOrderRow* row = built_in_order_row(u.orders[0].built_in.code);
    return row ? row->name : "";
  }
  // Runs the place task to its order; the chosen item's id, 0 with no order.
  std::int32_t chosen(UnitKomodoDragon& d, std::int32_t task, std::int16_t argument = 5) {
    run_under_report(d, task, argument);
    d.process_task();
    d.process_task();
    const std::int32_t id = d.order_count > 0 ? d.orders[0].built_in.target_id : 0;
    d.clear_orders();
    d.end_all_tasks();
    report->results.clear();
    return id;
  }
  // Every corner under the unit's footprint at the height.
  void ground(const Unit& u, float z) {
    for (int cz = u.tile_z; cz <= u.tile_z2() + 1; ++cz)
      for (int cx = u.tile_x; cx <= u.tile_x2() + 1; ++cx) zoo->corner(cx, cz)->z = z;
  }
};

TEST_F(KomodoDragon, SevenKindsEachRegisteredOnceOverTheStepCodes620To636) {
  const SpeciesTaskRow kinds[] = {
      {184, "UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL", 620, 620},
      {185, "UNIT_TASK_KOMODO_DRAGON_LOOK_AROUND", 621, 621},
      {186, "UNIT_TASK_KOMODO_DRAGON_LIE_ON_SUNBATHING_ROCK", 622, 624},
      {187, "UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG", 625, 627},
      {188, "UNIT_TASK_KOMODO_DRAGON_LIE_DOWN", 628, 630},
      {189, "UNIT_TASK_KOMODO_DRAGON_LIE_HEAD_ON_ROCK", 631, 633},
      {190, "UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK", 634, 636},
  };
  expect_species_tasks_registered(kinds, animal<UnitKomodoDragon>(4, 4), animal<UnitPuma>(8, 8),
                                  KOMODO_DRAGON_FIRST_STEP, KOMODO_DRAGON_LAST_STEP);
}

TEST_F(KomodoDragon, LightningAndSnowSendItToShelterRainDoesNot) {
  struct Case {
    std::int32_t event;
    std::int32_t taken;
  };
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(4, 4);
  for (const Case t :
       {Case{GO_EVENT_START_RAIN, 0}, Case{GO_EVENT_LIGHTNING, 1}, Case{GO_EVENT_START_SNOW, 1}}) {
    EXPECT_EQ(event(d, t.event), t.taken) << t.event;
    EXPECT_EQ(d.task.code, t.taken ? UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER : 0) << t.event;
    if (t.taken) {
      EXPECT_EQ(d.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
    }
    d.end_all_tasks();
  }
  // Refused, the task it runs goes on.
  d.start_task(UNIT_TASK_KOMODO_DRAGON_LIE_DOWN, 0);
  allow_only(UNIT_TASK_ANIMAL_SLEEP);
  for (const std::int32_t code : {GO_EVENT_LIGHTNING, GO_EVENT_START_SNOW}) {
    EXPECT_EQ(event(d, code), 0) << code;
    EXPECT_EQ(d.task.code, UNIT_TASK_KOMODO_DRAGON_LIE_DOWN) << code;
  }
}

// -16 is dry enough to look around but too wet to lie on.
TEST_F(KomodoDragon, ItLooksAroundFromMinus16UpButLiesDownOnlyAboveIt) {
  struct Case {
    float lowest;
    bool looks, lies;
  };
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(6, 6, 'M', 2);
  for (const Case t : {Case{-16.5f, false, false}, Case{-16.0f, true, false}, Case{-15.5f, true, true}}) {
    ground(d, 10.0f);
    zoo->corner(d.tile_x2() + 1, d.tile_z2() + 1)->z = t.lowest;  // only the far corner is low
    run_under_report(d, UNIT_TASK_KOMODO_DRAGON_LOOK_AROUND, 4);
    d.process_task();
    EXPECT_EQ(queued(d) == "ORDER_KOMO_DRAGON_LOOK_AROUND", t.looks) << t.lowest;
    if (t.looks) {
      EXPECT_EQ(queued_parameter(d), 4);
      order_done(d, 0);
    }
    // Looked or not, the look ends well.
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << t.lowest;
    report->results.clear();

    run_under_report(d, UNIT_TASK_KOMODO_DRAGON_LIE_DOWN, 3000);
    d.process_task();
    d.process_task();
    EXPECT_EQ(built_in_name(d) == "UNIT_ORDER_KDRAGON_LIE", t.lies) << t.lowest;
    if (t.lies) {
      EXPECT_EQ(d.orders[0].built_in.parameter, 3000);
      order_done(d, 1);
    }
    run_task(d, 4);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << t.lowest;
    report->results.clear();
    d.clear_orders();
  }
}

TEST_F(KomodoDragon, OutsideEveryCageEachItemTaskEndsWithoutAnOrderThoughTheItemsAreCloseBy) {
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(18, 18);
  ASSERT_EQ(d.cage(), nullptr);
  int x = 16;
  for (const PlaceRow& r : PLACES) {
    place(place_type(r.kind, r.point), x, 20);
    x += 2;
    run_under_report(d, r.task, 5);
    for (int i = 0; i < 4 && d.task.code == r.task; ++i) {
      d.process_task();
      EXPECT_EQ(d.order_count, 0) << task_name(r.task);
    }
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << task_name(r.task);
    EXPECT_EQ(d.use_point_count, 0) << task_name(r.task);
    report->results.clear();
  }
  // Items of the same kinds in its cage are taken, each with its own order.
  UnitKomodoDragon& inside = animal<UnitKomodoDragon>(6, 5);
  x = 4;
  for (const PlaceRow& r : PLACES) {
    Item& item = place(place_type(r.kind, r.point), x, 9);
    x += 2;
    run_under_report(inside, r.task, 5);
    inside.process_task();
    inside.process_task();
    EXPECT_EQ(built_in_name(inside), r.order);
    ASSERT_EQ(inside.order_count, 1) << task_name(r.task);
    EXPECT_EQ(inside.orders[0].built_in.target_id, item.item_id);
    EXPECT_EQ(inside.orders[0].built_in.parameter, 5);
    EXPECT_EQ(inside.use_point_count, 1);
    inside.clear_orders();
    inside.end_all_tasks();
    EXPECT_EQ(inside.use_point_count, 0);
  }
}

TEST_F(KomodoDragon, OfTwoRocksAtEqualGapTheOneNearerTheEndOfTheListWinsAStrictlyNearerOneBeatsBoth) {
  const std::int16_t rock = place_type(32, "KDRAGON_CLIMB_ROCK");
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(7, 6);
  // Both rocks 4 cells from the dragon, one west and one east; a third further.
  Item& west = place(rock, 3, 8);
  Item& east = place(rock, 11, 8);
  place(rock, 12, 12);
  std::vector<Item*> listed;
  zoo->items_in_area(listed, cage->x1, cage->y1, cage->x2, cage->y2, true);
  std::int32_t last_of_two = 0;
  for (const Item* i : listed)
    if (i == &west || i == &east) last_of_two = i->item_id;
  ASSERT_NE(last_of_two, 0);
  for (int n = 0; n < 6; ++n) EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK), last_of_two);
  Item& near = place(rock, 7, 9);  // 3 cells away
  for (int n = 0; n < 6; ++n) EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK), near.item_id);
}

TEST_F(KomodoDragon, ABrokenItemOrOneWhosePlaceItCannotStandOnIsNeverChosen) {
  const std::int16_t log = place_type(147, "KDRAGON_LIE_HOLLOW_LOG");
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(7, 6);
  Item& far = place(log, 7, 12);
  Item& near = place(log, 7, 9);
  near.damage = 100.0f;
  EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG), far.item_id);
  near.damage = 99.5f;
  EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG), near.item_id);
  // A place it cannot stand on leaves the near log out.
  block(7, 8, 7, 8);
  EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG), far.item_id);
  // Nothing fits and nothing is left: no order, no place held.
  far.damage = 100.0f;
  EXPECT_EQ(chosen(d, UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG), 0);
  EXPECT_EQ(d.use_point_count, 0);
}

TEST_F(KomodoDragon, TheIdleSpecialPlaysOnceAndEndsWithItsOrdersResult) {
  UnitKomodoDragon& d = animal<UnitKomodoDragon>(4, 4);
  for (const std::int16_t result : {1, 0}) {
    run_under_report(d, UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL, 7);
    d.process_task();
    ASSERT_EQ(queued(d), "ORDER_KOMODO_DRAGON_IDLE_SP");
    EXPECT_EQ(queued_parameter(d), 0);
    order_done(d, result);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{result}));
    report->results.clear();
  }
}

}  // namespace
