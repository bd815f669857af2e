// The visitor's tasks at the animals, the shows and its mischief. Orders
// are completed by hand (the task machine is under test, not the
// animations), but for the theft, whose booking is the stealing order's.
#include "game/people/visitor_animal_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/data/education_res.h"
#include "game/data/game_play_res.h"
#include "game/data/message_res.h"
#include "game/data/order_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_education_center.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "game/zoo/cage_array.h"
#include "tests/support/order_map.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/test_animal.h"
#include "tests/support/test_orders.h"

namespace {

// Lets a test set the time by hand. The unit code reads calendar.minutes through this hook, so
// time stands still until a test assigns a new value, however many frames are processed.
struct CalendarClock : UnitHooks {
  float calendar_time() override { return calendar.minutes; }
};

// Stands in for the firms' message boxes. With one firm there is one receiver, and each post is
// kept as "type value text" so that a test can compare number, subject and wording in one string.
// The returned count starts at 1, so a post never reports 0.
struct News : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t value, const char* text) override {
    posted.push_back(std::to_string(type) + " " + std::to_string(value) + " " + text);
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

constexpr std::int16_t SUBSPECIES = 3;

// Each test puts a visitor on the map, starts a task and then alternates two steps: until_order()
// runs the task up to its next order, and order_ends() reports that order as finished. The items,
// cages and firm accounts are inspected between these steps.
class VisitorAnimalTasks : public OrderMap {
 protected:
  void SetUp() override {
    OrderMap::SetUp();
    // The unit constants are global and several tests change them, so they are copied here before
    // any change and put back in TearDown.
    saved_units = unit_constants;
    calendar.minutes = 0.0f;
    set_unit_hooks(&clock);
    group = group_array.get(group_array.create_group(0.0f));
    // The zoo joins the group before its firm is created. The theft test relies on this link when
    // it finds the same sum in the firm's and the group's books.
    zoo->group_id = group->id();
    firm = firm_array.create(zoo->id, "Zoo");
    for (const char* name : {"ORDER_VISITOR_BREAK_MACHINE", "ORDER_THROW_RUBBISH_EVERYWHERE1",
                             "ORDER_THROW_RUBBISH_EVERYWHERE2", "ORDER_THROW_RUBBISH_EVERYWHERE3",
                             "ORDER_VISITOR_UM_PICK_UP", "ORDER_VISITOR_UM_PICK_DOWN"})
      define_order(name);
    std::string rows =
        "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
        "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
    // Messages are found by their row number, so 58 filler rows come first to put the vandalism
    // text at 59 and the theft text at 60. Each of the two texts has two %s places, for the
    // visitor and then the item.
    for (int i = 1; i <= 60; ++i)
      rows += i == 59   ? "VISITOR,NORMAL,SKIP,,VANDAL,V,%s broke %s.,Y,N,N,0,0,\n"
              : i == 60 ? "VISITOR,NORMAL,SKIP,,THEFT,T,%s robbed %s.,Y,N,N,0,0,\n"
                        : "GLOBAL,NORMAL,SKIP,,X,X,x,Y,N,N,0,0,\n";
    TableImage table(rows.c_str());
    message_res.load(table.table);
    set_message_hooks(&news);
    const char settings[] = "{UVISITOR}\r\n[ISFAVA]2\r\n[NOTFAVA]1\r\n[AHAPCON]50\r\n";
    // The size is passed less one because sizeof counts the terminating zero of the literal, which
    // is not part of the settings text.
    ASSERT_TRUE(game_play_res.parse(settings, sizeof settings - 1)) << game_play_res.error();
  }
  void TearDown() override {
    set_message_hooks(nullptr);
    message_res.release();
    game_play_res.release();
    education_res.release();
    // A test may end with units still inside an item, such as the two visitors who fill the
    // education centre. Their link to it is cut before the base fixture takes the map down.
    for (auto& u : units) u->inside_item = 0;
    order_res.release();
    set_unit_hooks(nullptr);
    OrderMap::TearDown();
    firm_array.release();
    group_array.release();
    unit_constants = saved_units;
    calendar.minutes = 0.0f;
  }
  static void define_order(const char* name) { define_test_order(name); }
  UnitVisitor& visitor(std::int16_t x, std::int16_t z) {
    UnitVisitor& v = add_unit<UnitVisitor>(x, z);
    // Clears whatever the new visitor may already be doing, so the first order a test sees comes
    // from the task it starts.
    v.cancel_all();
    return v;
  }
  // Updates until the task issues an order or ends; the order's name, or
  // "" when it ended without one.
  static std::string until_order(Unit& v) {
    // The frame limit keeps a task that waits forever from hanging the test. Reaching it also
    // gives "", so the tests check task.code as well where they need to know that the task really
    // ended.
    for (int frame = 0; frame < 100000 && v.task.code != 0; ++frame) {
      v.process_task();
      if (!v.has_no_orders()) return order_name(v);
    }
    return "";
  }
  static std::string order_name(Unit& v) {
    const OrderRecord& o = v.orders[0];
    // An order record holds either a built-in order or a run order, and kind tells which part may
    // be read. Built-in names come from the order table, the others from their definition.
    if (o.kind == OrderRecord::BUILT_IN) return built_in_order_row(o.built_in.code)->name;
    return o.run.definition ? o.run.definition->name : "?";
  }
  static void order_ends(Unit& v, std::int16_t result = 1) {
    // The queue is emptied before the result is reported. Otherwise the finished order would still
    // be there, and until_order() would take it for the next one.
    v.clear_orders();
    v.step_done(result);
  }
  // An enclosure over columns 12-19 of rows 4-11 viewed from the road block
  // at (4, 4), where the visitor stands.
  Cage& exhibit() {
    Cage& cage = *zoo->cage_array.add_cage(zoo->id);
    cage.x1 = 12, cage.y1 = 4, cage.x2 = 19, cage.y2 = 11;
    // Every cell of the rectangle, both edges included, carries the cage's area id, which makes
    // the ground part of the enclosure.
    for (int z = cage.y1; z <= cage.y2; ++z)
      for (int x = cage.x1; x <= cage.x2; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage.area_id));
    const std::int16_t piece = zoo->road_piece_array.add_piece(zoo->id, 4, 4, 1);
    set_block_cells(*zoo, 4, 4, static_cast<std::uint16_t>(piece));
    cage.add_view_road(piece);
    return cage;
  }
  TestAnimal& animal_in(Cage& cage, std::int16_t x, std::int16_t z) {
    TestAnimal& a = add_unit<TestAnimal>(x, z);
    // The subspecies is set before the animal joins the cage. All animals made here share it, so
    // seeing two of them still counts as one subspecies.
    a.type = SUBSPECIES;
    cage.add_animal(a.id);
    return a;
  }

  UnitConstants saved_units;
  CalendarClock clock;
  News news;
  Group* group = nullptr;
  Firm* firm = nullptr;
};

TEST_F(VisitorAnimalTasks, ViewingGoesOnForHalfAnHourAddsTheSubspeciesOnceAndLowersTheDesireOnce) {
  unit_constants.visitor.seeanvsd = 10.0f;
  Cage& cage = exhibit();
  TestAnimal& first = animal_in(cage, 14, 6);
  TestAnimal& second = animal_in(cage, 16, 8);
  UnitVisitor& v = visitor(5, 5);
  v.visiting_desire = 50.0f;
  // The argument names one animal, but it only leads the visitor to the enclosure: each look may
  // fall on either of the two, as the check on the watched ids allows.
  v.start_task(UNIT_TASK_VISITOR_SEE_ANIMAL, first.id);
  std::vector<std::int32_t> watched;
  for (int look = 0; look < 6; ++look) {
    ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE") << look;
    const BuiltInOrder& move = v.orders[0].built_in;
    EXPECT_TRUE(move.x >= 4 && move.x <= 5 && move.z >= 4 && move.z <= 5) << "a cell of the viewing block";
    EXPECT_EQ(v.watched_area_id, cage.area_id);
    order_ends(v);
    ASSERT_EQ(until_order(v), "UNIT_ORDER_SEE_ANIMAL") << look;
    watched.push_back(v.orders[0].built_in.parameter);
    EXPECT_EQ(v.seen_animals, std::vector<std::int16_t>{SUBSPECIES}) << "one subspecies, once";
    // The clock reads 0, 5, 10, 15 and 20 as the first five looks end, then 30 at the sixth. It is
    // set before order_ends() because the elapsed time is judged when the look ends: only then
    // does the desire drop from 50 to 40.
    calendar.minutes = look < 5 ? 5.0f * static_cast<float>(look) : 30.0f;
    order_ends(v);
    EXPECT_FLOAT_EQ(v.visiting_desire, look < 5 ? 50.0f : 40.0f) << look;
  }
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);
  EXPECT_FLOAT_EQ(v.visiting_desire, 40.0f) << "lowered by SeeAnVSD once";
  EXPECT_EQ(v.view_cage, 0);
  EXPECT_EQ(v.watched_area_id, 0);
  for (std::int32_t id : watched) EXPECT_TRUE(id == first.id || id == second.id);
  // Six looks leave a single diary entry, made for the subspecies and not for the individual
  // animal.
  ASSERT_EQ(v.diary.size(), 1u);
  EXPECT_EQ(v.diary[0].subject, SUBSPECIES);
}

TEST_F(VisitorAnimalTasks, AnAnimalPerformingInATheatreIsNeverWatchedAndAnEmptyEnclosureEndsTheTask) {
  Cage& cage = exhibit();
  TestAnimal& on_view = animal_in(cage, 14, 6);
  TestAnimal& performer = animal_in(cage, 16, 8);
  const std::int16_t stage = add_type(ItemAnimalTheater::KIND, 20, 2);
  // The performer stays on the cage's list but is marked as being inside the theatre, which is
  // what must keep it from being chosen.
  performer.inside_item = add_item(stage, 20, 20).item_id;
  UnitVisitor& v = visitor(5, 5);
  // The task is started on the performer itself, so even the animal named in the argument has to
  // be passed over for the one on view.
  v.start_task(UNIT_TASK_VISITOR_SEE_ANIMAL, performer.id);
  // Many looks are taken so that a wrong choice of animal is unlikely to slip through by chance.
  // The clock stays at 0, so the half hour never runs out and the task keeps looking.
  for (int look = 0; look < 20; ++look) {
    ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
    order_ends(v);
    ASSERT_EQ(until_order(v), "UNIT_ORDER_SEE_ANIMAL");
    EXPECT_EQ(v.orders[0].built_in.parameter, on_view.id);
    order_ends(v);
  }
  cage.remove_animal(on_view.id);
  cage.remove_animal(performer.id);
  EXPECT_EQ(until_order(v), "") << "the spot is gone with the animals";
  EXPECT_EQ(v.task.code, 0);
  // The viewing was broken off before its time was up, so nothing is entered in the diary.
  EXPECT_TRUE(v.diary.empty());
}

TEST_F(VisitorAnimalTasks, ATheatreWithCapacityLessTenVisitorsInsideAdmitsNobodyAndOneFewerAdmitsAndChargesAfterTheShow) {
  const std::int16_t type = add_type(ItemAnimalTheater::KIND, 20, 2);
  add_point(type, 1, "USE_ANIMAL_THEATER", 0, 2);
  // Ten places are held back from visitors, so a capacity of 12 leaves room for two. Two inside
  // means full, while one inside lets another in.
  item_res[type].max_live_inside = 12;
  item_res[type].usage_fee = 4.0f;
  unit_constants.animal.repuperf = 1.0f;
  Item& stage = add_item(type, 8, 8);
  ItemAnimalTheater& theater = *stage.as_animal_theater();
  TestAnimal& star = add_unit<TestAnimal>(20, 20);
  star.training_level = 100.0f;
  star.rating_value = 50.0f;
  theater.add_unit(star.id);
  // These two are put inside directly, without a task, so they fill places but add nothing to the
  // use count or the takings.
  for (int n = 0; n < 2; ++n) visitor(3, static_cast<std::int16_t>(3 + n)).enter_item(stage);
  ASSERT_EQ(theater.visitor_count(), 2);

  UnitVisitor& v = visitor(5, 5);
  v.start_task(UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW, stage.item_id);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);
  EXPECT_EQ(v.inside_item, 0) << "12 - 10 inside already";
  EXPECT_EQ(stage.use_count, 0);

  // The visitor under test was added last, so the unit before it is the second of the two
  // spectators. Its leaving brings the count from 2 to 1, below the limit.
  units[units.size() - 2]->leave_item(-1, -1);
  v.start_task(UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW, stage.item_id);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  // Entering and choosing a performer take separate frames: the first call brings the visitor
  // inside, the next one picks the animal and counts the use.
  v.process_task();
  ASSERT_EQ(v.inside_item, stage.item_id);
  v.process_task();
  // The task's argument is reused. It starts as the theatre's item id and holds the performer's id
  // once the show begins.
  EXPECT_EQ(v.task.argument, star.id) << "the performer watched";
  EXPECT_EQ(stage.use_count, 1);
  // The show began at minute 0 and the limit is strict: at exactly 30 the visitor stays and
  // nothing is booked, at 31 it leaves and the fee of 4 is paid.
  calendar.minutes = 30.0f;
  v.process_task();
  EXPECT_EQ(v.inside_item, stage.item_id) << "the show lasts more than 30 minutes";
  EXPECT_DOUBLE_EQ(firm->month_value(0), 0.0);
  calendar.minutes = 31.0f;
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.inside_item, 0);
  EXPECT_DOUBLE_EQ(firm->month_value(0), 4.0) << "paid after the show";
  EXPECT_GT(star.performance_reputation, 0.0f);
}

TEST_F(VisitorAnimalTasks, AProgrammeLastsItsDurationCountsItsTopicAndIsPaidAndAFullCentreIsTriedAHundredTimes) {
  TableImage programmes(
      "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DURATION:N:4,VALUE:N:4,RSPEED:N:11.2,RMIN:N:11.2,RMAX:N:11.2\n"
      "TALK,HABITAT,Habitats,,45,10,0,0,0\n");  // needs no research
  education_res.load(programmes.table);
  const std::int16_t type = add_type(122, 26, 2);
  add_point(type, 1, "USE_EDU_CENTER", 0, 2);
  // Unlike the theatre, no places are held back here: the centre is full only when two are inside.
  item_res[type].max_live_inside = 2;
  item_res[type].usage_fee = 3.0f;
  Item& centre = add_item(type, 8, 8);
  UnitVisitor& v = visitor(5, 5);
  v.start_task(UNIT_TASK_VISITOR_USE_EDUCATION_CENTER, centre.item_id);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  v.process_task();
  ASSERT_EQ(v.inside_item, centre.item_id);
  v.process_task();
  // As at the theatre, the argument changes its meaning once inside, here from the item id to the
  // number of the programme, the only row of the table.
  EXPECT_EQ(v.task.argument, 1) << "the programme";
  // The duration comes from the table's 45 and is compared strictly, so the visitor is still
  // inside at 45 and gone at 46.
  calendar.minutes = 45.0f;
  v.process_task();
  EXPECT_EQ(v.inside_item, centre.item_id) << "the programme lasts more than its 45 minutes";
  calendar.minutes = 46.0f;
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.inside_item, 0);
  EXPECT_EQ(centre.use_count, 1);
  EXPECT_EQ(*centre.as_education_center()->topic_counter(1), 1);
  EXPECT_DOUBLE_EQ(firm->month_value(0), 3.0);
  EXPECT_EQ(v.diary.size(), 1u);

  for (int n = 0; n < 2; ++n) visitor(3, static_cast<std::int16_t>(3 + n)).enter_item(centre);
  v.start_task(UNIT_TASK_VISITOR_USE_EDUCATION_CENTER, centre.item_id);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  order_ends(v);
  int frames = 0;
  // The task is driven frame by frame instead of through until_order(), because the number of
  // frames is the result wanted. The limit of 1000 separates a task that gives up from one that
  // waits forever.
  for (; frames < 1000 && v.task.code != 0; ++frames) v.process_task();
  EXPECT_EQ(v.task.code, 0);
  EXPECT_GE(frames, 100) << "a hundred tries, one a frame";
  // Failed tries are not uses, so the count still shows only the first visit.
  EXPECT_EQ(centre.use_count, 1);
}

TEST_F(VisitorAnimalTasks, KickingAMachineAt95WithADrawOf10BreaksItAndPostsMessage59) {
  // With equal lower and upper bounds the random damage is always 10. Starting from 95 this would
  // make 105, and the machine must stop at 100.
  unit_constants.visitor.brmablmn = unit_constants.visitor.brmablmx = 10.0f;
  const std::int16_t type = add_type(58, 22);
  add_point(type, 1, "USE_BREAK_MACHINE", 0, 1);
  Item& machine = add_item(type, 8, 8);
  machine.damage = 95.0f;
  UnitVisitor& v = visitor(5, 5);
  v.start_task(UNIT_TASK_VISITOR_BREAK_MACHINE, machine.item_id);
  ASSERT_EQ(until_order(v), "ORDER_VISITOR_BREAK_MACHINE");
  const std::int16_t variant = v.orders[0].run.parameter1;
  EXPECT_TRUE(variant >= 1 && variant <= 6) << variant;
  // The visitor holds the use point while it kicks and gives it back when the order ends, so the
  // machine is not left occupied.
  EXPECT_EQ(machine.use_point_user(1), v.id);
  order_ends(v);
  EXPECT_FLOAT_EQ(machine.damage, 100.0f);
  EXPECT_EQ(machine.use_point_user(1), 0);
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], "59 " + std::to_string(v.id) + " " + v.display_name() + " broke " + machine.display_name() + ".");
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);

  // Broken now: the next visitor gives up at once, no order and no message.
  v.start_task(UNIT_TASK_VISITOR_BREAK_MACHINE, machine.item_id);
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(news.posted.size(), 1u);
}

TEST_F(VisitorAnimalTasks, ABinNamedWithATrailing1IsEmptiedTheFirstWayEveryOtherBinTheSecond) {
  struct Case {
    const char* name;
    const char* order;
  };
  // The third name contains ones but does not end in one, which shows that only the last character
  // decides.
  for (const Case& c : {Case{"BIN1", "ORDER_THROW_RUBBISH_EVERYWHERE1"}, Case{"BIN", "ORDER_THROW_RUBBISH_EVERYWHERE2"},
                        Case{"BIN11X", "ORDER_THROW_RUBBISH_EVERYWHERE2"}}) {
    const std::int16_t type = add_type(67, 25);
    std::snprintf(item_res[type].name, sizeof item_res[type].name, "%s", c.name);
    add_point(type, 1, "USE_RUBBISH_BIN_THROW", 0, 1);
    Item& bin = add_item(type, 8, 8);
    UnitVisitor& v = visitor(5, 5);
    v.start_task(UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE, bin.item_id);
    EXPECT_EQ(until_order(v), c.order) << c.name;
    // The visitor lets go of the bin before it is removed, and the removal frees the cell for the
    // next case, which builds at the same place.
    v.cancel_all();
    item_array.remove(bin.item_id);
  }
}

TEST_F(VisitorAnimalTasks, WithNoFreeTileWithinTenTheThrowerThrowsWhereItStands) {
  const std::int16_t type = add_type(67, 25);
  add_point(type, 1, "USE_RUBBISH_BIN_THROW", 0, 1);
  Item& bin = add_item(type, 8, 8);
  UnitVisitor& v = visitor(8, 9);
  v.start_task(UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE, bin.item_id);
  ASSERT_EQ(until_order(v), "ORDER_THROW_RUBBISH_EVERYWHERE2");
  // No cell a person may enter, its own included.
  for (int z = 0; z < 24; ++z)
    for (int x = 0; x < 24; ++x) zoo->cell(x, z)->set_human_passable(false);
  order_ends(v);
  EXPECT_EQ(until_order(v), "ORDER_THROW_RUBBISH_EVERYWHERE3") << "no walk first";
  // The last throw is not tied to any item, unlike the first one at the bin.
  EXPECT_EQ(v.orders[0].run.item, 0);
  order_ends(v);
  EXPECT_EQ(until_order(v), "");
  EXPECT_EQ(v.task.code, 0);

  // With room about, it runs off first.
  for (int z = 0; z < 24; ++z)
    for (int x = 0; x < 24; ++x) zoo->cell(x, z)->set_human_passable(true);
  v.start_task(UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE, bin.item_id);
  ASSERT_EQ(until_order(v), "ORDER_THROW_RUBBISH_EVERYWHERE2");
  order_ends(v);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_MOVE");
  EXPECT_EQ(v.orders[0].built_in.move_flags, 3);
  order_ends(v);
  EXPECT_EQ(until_order(v), "ORDER_THROW_RUBBISH_EVERYWHERE3");
}

TEST_F(VisitorAnimalTasks, AShotFromADiagonalSendsTheVisitorRoundItsOwnPlaceAndAStraightOneFiveCellsOn) {
  // The places to run to are drawn at random. A fixed seed makes every run of the test draw the
  // same ones.
  util.set_seed(7);
  // The median of the runs' x offsets: about 0 around its own place, about
  // 5 for a shot from compass direction 0 (+x).
  const auto median_dx = [&](std::int32_t direction) {
    std::vector<int> dx;
    // An odd number of runs gives a true middle value: with 41 sorted offsets, index 20 has twenty
    // on either side. The median is used because single runs scatter around the centre.
    for (int run = 0; run < 41; ++run) {
      UnitVisitor& v = visitor(12, 12);
      v.start_task(UNIT_TASK_VISITOR_RUN_AWAY, direction);
      // The flag is already up when start_task() returns, before any frame is processed, and it
      // must be down again once the run has ended.
      EXPECT_NE(v.visitor_flags & UnitVisitor::FLAG_RUNNING_FROM_SHOT, 0);
      EXPECT_EQ(until_order(v), "UNIT_ORDER_MOVE");
      dx.push_back(v.orders[0].built_in.x - 12);
      order_ends(v);
      EXPECT_EQ(v.task.code, 0);
      EXPECT_EQ(v.visitor_flags & UnitVisitor::FLAG_RUNNING_FROM_SHOT, 0);
      // Each run gets a new visitor on the same cell, so the old one is taken away first.
      remove_last();
    }
    std::nth_element(dx.begin(), dx.begin() + 20, dx.end());
    return dx[20];
  };
  for (const std::int32_t diagonal : {1, 3, 5, 7}) EXPECT_LE(std::abs(median_dx(diagonal)), 1) << diagonal;
  const int straight = median_dx(0);
  EXPECT_TRUE(straight >= 4 && straight <= 6) << straight;
}

TEST_F(VisitorAnimalTasks, ATheftBooksCategory9InFirmAndGroupAndPostsMessage60) {
  // The loot is drawn between these two bounds, so the test checks a range and then compares the
  // two books with each other.
  unit_constants.visitor.steaacmn = 20.0f;
  unit_constants.visitor.steaacmx = 80.0f;
  for (const std::int16_t x : {0, 4}) set_block_cells(*zoo, x, 8, zoo->road_piece_array.add_piece(zoo->id, x, 8, 1));
  const std::int16_t stall = add_type(98, 22);
  add_point(stall, 1, "USE_STEAL", 0, 0, 6);
  Item& shop = add_item(stall, 6, 8);
  UnitVisitor& v = visitor(6, 8);
  v.start_task(UNIT_TASK_VISITOR_STEAL, shop.item_id);
  ASSERT_EQ(until_order(v), "UNIT_ORDER_VISITOR_STEAL");
  EXPECT_EQ(shop.use_point_user(1), v.id);
  // Here the order really runs, because it is the order that books the money. The task is
  // processed only in frames where no order is left, and the limit ends the loop if the theft
  // never finishes.
  for (int i = 0; i < 3000 && v.task.code != 0; ++i) {
    step(v);
    if (v.has_no_orders()) v.process_task();
  }
  const double stolen = firm->month_value(9);
  EXPECT_GE(stolen, 20.0);
  EXPECT_LE(stolen, 80.0);
  EXPECT_DOUBLE_EQ(group->month_value(9), stolen);
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], "60 " + std::to_string(v.id) + " " + v.display_name() + " robbed " + shop.display_name() + ".");
  // The theft is over only when the visitor has stopped fleeing and the stall's use point is free
  // again.
  EXPECT_EQ(v.visitor_flags & UnitVisitor::FLAG_FLEEING, 0);
  EXPECT_EQ(shop.use_point_user(1), 0);
}

TEST_F(VisitorAnimalTasks, TheUmbrellaTasksPlayTheirOrderAndFinishWithItsResult) {
  UnitVisitor& v = visitor(5, 5);
  v.start_task(UNIT_TASK_PICK_UP_UMBRELLA, 0);
  EXPECT_EQ(until_order(v), "ORDER_VISITOR_UM_PICK_UP");
  order_ends(v);
  EXPECT_EQ(v.task.code, 0);
  // The finished task moves to last_task, so its code can still be read after task.code has gone
  // to 0.
  EXPECT_EQ(v.last_task.code, UNIT_TASK_PICK_UP_UMBRELLA);
  v.start_task(UNIT_TASK_PICK_DOWN_UMBRELLA, 0);
  EXPECT_EQ(until_order(v), "ORDER_VISITOR_UM_PICK_DOWN");
  // This order ends with result 0 instead of 1, and the task must come to an end all the same.
  order_ends(v, 0);
  EXPECT_EQ(v.task.code, 0);
}

TEST_F(VisitorAnimalTasks, EveryTaskOfTheVisitorsIsRegisteredForVisitorsOnly) {
  UnitVisitor& v = visitor(5, 5);
  // A plain unit that is no visitor, used to show that each task type turns down other units.
  BareUnit& other = add_unit(9, 9);
  for (const std::int32_t code :
       {UNIT_TASK_VISITOR_RUN_AWAY, UNIT_TASK_VISITOR_SEE_ANIMAL, UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW,
        UNIT_TASK_VISITOR_USE_EDUCATION_CENTER, UNIT_TASK_VISITOR_BREAK_MACHINE, UNIT_TASK_VISITOR_STEAL,
        UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE, UNIT_TASK_PICK_UP_UMBRELLA, UNIT_TASK_PICK_DOWN_UMBRELLA}) {
    TaskType* kind = task_types.find(code);
    ASSERT_NE(kind, nullptr) << code;
    EXPECT_TRUE(kind->applies_to(v)) << code;
    EXPECT_FALSE(kind->applies_to(other)) << code;
    // Looking up the type's own name must lead back to the same code, so no two of these tasks can
    // share a name.
    EXPECT_EQ(task_code_by_name(kind->name), code) << kind->name;
  }
}

}  // namespace
