/*
 * Checks the animal theater first on its own and then on a small zoo with money, messages and
 * hooks. The lone theater gets animals that are put into unit_array and then handed over by id,
 * which covers room, the rating draw and reading a saved block. In the zoo, the tests steer the
 * time of day and the watched animal through hook members, and process() turns them into hourly
 * charges, retirement and deaths. The excluded list ties the parts together: it keeps animals out
 * of the draw, takes in the old ones and holds on to a watched one.
 */
#include "game/objects/item_animal_theater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/message_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_settings.h"
#include "game/people/visitor_choice_tasks.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo_item_hooks.h"
#include "tests/support/test_animal.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/bare_unit.h"

// A declaration is enough, since as_visitor only has to return a pointer of this type.
class UnitVisitor;

namespace {

class TheaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theater.inside = new std::int16_t[40];
    // inside_room states the length of the array allocated just above, so the two numbers must
    // change together.
    theater.inside_room = 40;
  }
  void TearDown() override {
    // unit_array holds raw pointers to these animals, so they are taken out before the vector
    // frees them.
    for (auto& a : animals) unit_array.remove(a->id);
  }
  // A trained animal of that rating, put inside.
  UnitAnimal& add_animal(float rating, float training = 100.0f) {
    auto& a = animals.emplace_back(std::make_unique<TestAnimal>());
    a->rating_value = rating;
    a->training_level = training;
    // The unit joins unit_array before its id is used, because the theater is given the id and not
    // the pointer.
    unit_array.add(a.get());
    theater.add_unit(a->id);
    return *a;
  }

  ItemAnimalTheater theater;
  std::vector<std::unique_ptr<TestAnimal>> animals;
};

TEST_F(TheaterTest, TenAnimalsRefuseAnEleventh) {
  for (int n = 0; n < 9; ++n) add_animal(1);
  UnitAnimal& ninth = *animals.back();
  EXPECT_FALSE(theater.can_accept(ninth.id));  // already inside
  // can_enter looks at room and not at who is inside: with nine of ten places taken it says yes,
  // and after the tenth it refuses this same animal.
  EXPECT_TRUE(theater.can_enter(ninth.id));
  add_animal(1);
  EXPECT_TRUE(theater.is_full());
  EXPECT_FALSE(theater.can_accept(999));
  EXPECT_FALSE(theater.can_enter(ninth.id));
  EXPECT_TRUE(theater.can_enter(0));  // no such unit: not an animal or visitor
}

TEST_F(TheaterTest, PerformerDrawnByRatingSkippingUntrainedAndExcluded) {
  // With nobody able to perform, the draw gives id 0 and the value is 0, so an average over no
  // animals is never taken.
  EXPECT_EQ(theater.choose_performer(), 0);
  EXPECT_EQ(theater.performance_value(), 0.0f);
  UnitAnimal& low = add_animal(10);
  UnitAnimal& high = add_animal(30);
  add_animal(500, 99.0f);  // not trained yet
  UnitAnimal& kept_out = add_animal(500);
  ASSERT_TRUE(theater.exclude_performer(kept_out.id));
  // item_settings is global, so it is copied here and put back once the value has been checked.
  const ItemSettings saved = item_settings;
  item_settings.theater_number_weight = 80.0f;
  item_settings.theater_average_weight = 2.0f;
  // Two animals count, with an average rating of (10 + 30) / 2 = 20, which gives 160 + 40 = 200.
  // The untrained and the excluded animal add nothing, though both are rated 500.
  EXPECT_FLOAT_EQ(theater.performance_value(), 2 * 80.0f + 20.0f * 2.0f);
  item_settings = saved;
  // The fixed seed makes the draws repeatable. Chances follow the rating, 10 of 40 against 30 of
  // 40, so about 1000 and 3000 of the 4000 draws are expected. The sum of exactly 4000 shows that
  // neither barred animal, nor id 0, ever came up.
  util.set_seed(42);
  int low_count = 0, high_count = 0;
  for (int n = 0; n < 4000; ++n) {
    const std::int16_t id = theater.choose_performer();
    low_count += id == low.id;
    high_count += id == high.id;
  }
  EXPECT_EQ(low_count + high_count, 4000);
  EXPECT_NEAR(double(high_count) / low_count, 3.0, 0.4);
}

TEST_F(TheaterTest, ExcludedListHoldsAtMostTen) {
  // No animals were added here: the list takes ids without asking whether the unit is inside.
  for (std::int16_t id = 1; id <= 10; ++id) EXPECT_TRUE(theater.exclude_performer(id));
  EXPECT_FALSE(theater.exclude_performer(11));
  EXPECT_EQ(theater.excluded_count, 10);
  // Indices count from 0, so id 3 sits at 2 and id 4 at 3. Taking out 3 leaves no gap, and 4
  // answers 2 afterwards.
  theater.remove_performer(3);
  EXPECT_EQ(theater.performer_index(3), -1);
  EXPECT_EQ(theater.performer_index(4), 2);  // later entries moved down
  EXPECT_EQ(theater.excluded_count, 9);
}

TEST_F(TheaterTest, BlockReadRefusesBadCounts) {
  // Builds a zeroed block with the few fields the reader judges, low byte first. Ten ids of two
  // bytes fill bytes 10 to 29, which puts the count at 30. Going through uint16_t before the shift
  // keeps a negative value's bits: -5 becomes 0xFB, 0xFF.
  auto block = [](std::int16_t count, std::int16_t first_id) {
    std::vector<std::uint8_t> b(ItemAnimalTheater::BLOCK_SIZE, 0);
    b[0] = 4;  // number
    b[10] = std::uint8_t(first_id), b[11] = std::uint8_t(std::uint16_t(first_id) >> 8);
    b[30] = std::uint8_t(count), b[31] = std::uint8_t(std::uint16_t(count) >> 8);
    return b;
  };
  struct Case {
    std::int16_t count, first_id;
    // Counts of 0 and 1 pass. 11 is one more than the list can hold, -1 is below zero, and a
    // negative id is refused even when the count is good.
    bool ok;
  } cases[] = {{1, 7, true}, {0, 0, true}, {11, 7, false}, {-1, 7, false}, {1, -5, false}};
  for (const Case& c : cases) {
    ItemAnimalTheater t;
    const auto b = block(c.count, c.first_id);
    ReadStream stream;
    stream.open_memory(b.data(), std::uint32_t(b.size()));
    EXPECT_EQ(t.read_block(stream), c.ok) << c.count << " " << c.first_id;
    // A refused block must leave the theater as it was: the 4 in byte 0 may not reach number.
    EXPECT_EQ(t.number, c.ok ? 4 : 0);
  }
  ItemAnimalTheater t;
  const std::uint8_t short_block[8] = {};
  ReadStream stream;
  stream.open_memory(short_block, sizeof short_block);
  EXPECT_FALSE(t.read_block(stream));
}

// A visitor as the theater sees one: any unit that answers as a visitor.
struct FakeVisitor : BareUnit {
  // The pointer says no more than that this unit is a visitor. No real UnitVisitor lies behind it,
  // so it may be tested for null but not used to reach members.
  UnitVisitor* as_visitor() override { return reinterpret_cast<UnitVisitor*>(this); }
};

// The calendar's time of day and what each visitor watches.
struct TheaterHooks : ItemHooks {
  float calendar_time() override { return now; }
  // One visitor at a time can be watching. Any other gets 0, which stands for no animal.
  std::int16_t watched_animal(std::int16_t visitor) override { return visitor == watcher ? watched : 0; }
  const char* unit_name(std::int16_t) override { return "Leo"; }
  float now = 0.0f;
  std::int16_t watcher = 0, watched = 0;
};

class TheaterInZooTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, {{"THEATER", 7, ItemAnimalTheater::KIND, 1, 0, 4, 4, 5000.0f, {}, 30}});
    std::snprintf(item_res[1].display_name, sizeof item_res[1].display_name, "Animal Show");
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    // The three tables are loaded from the top down, because each row names its parent by code:
    // LION belongs to CAT, and AFRLION and ASIALION belong to LION.
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                          "LION,AFRLION,,,,,\nLION,ASIALION,,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // The table has no columns for price or age, so they are written in afterwards. The cost and
    // age tests count on 2000, 4000 and 20 years.
    species_res.subspecies(1).price = 2000.0f;
    species_res.subspecies(2).price = 4000.0f;
    species_res.subspecies(1).max_age = species_res.subspecies(2).max_age = 20.0f;
    set_item_hooks(&hooks);
  }
  void TearDown() override {
    // The hooks are a member of the fixture, so the global pointer to them must be dropped before
    // the fixture is destroyed.
    set_item_hooks(nullptr);
    species_res.release();
    item_settings = {};
    ZooEditFixture::TearDown();
  }
  ItemAnimalTheater* theater_at(int x) { return add(1, x, 2)->as_animal_theater(); }
  // The animal joins both the zoo's animal list and the theater. The default age of 2 keeps it far
  // from the 16 years at which it would stop performing.
  UnitAnimal* animal_in(ItemAnimalTheater& t, std::int16_t subspecies, float age = 2.0f) {
    TestAnimal* a = add_unit<TestAnimal>(20, 20, ZOO_LIST_ANIMALS);
    a->type = subspecies;
    a->age_years = age;
    t.add_unit(a->id);
    return a;
  }

  TheaterHooks hooks;
};

TEST_F(TheaterInZooTest, NumbersFollowTheHighestTheaterOfTheZoo) {
  ItemAnimalTheater* first = theater_at(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->number, 1);
  // Raising the number by hand tells highest plus one apart from a plain count: the next theater
  // gets 4, not 2.
  first->number = 3;
  ItemAnimalTheater* second = theater_at(10);
  EXPECT_EQ(second->number, 4);
  EXPECT_STREQ(second->display_name(), "Animal Show 4");
  second->set_name("Lion Stage");
  EXPECT_STREQ(second->display_name(), "Lion Stage");
}

TEST_F(TheaterInZooTest, RoomForTwentyVisitorsBesideTheAnimals) {
  ItemAnimalTheater* t = theater_at(2);
  std::vector<std::unique_ptr<FakeVisitor>> visitors;
  int admitted = 0;
  for (int n = 0; n < 25; ++n) {
    auto& v = visitors.emplace_back(std::make_unique<FakeVisitor>());
    unit_array.add(v.get());
    // Visitors who are turned away stay in unit_array, so the removal below runs over all 25.
    if (!t->can_enter(v->id)) continue;
    t->add_unit(v->id);
    ++admitted;
  }
  EXPECT_EQ(admitted, 20);  // max live inside 30, less the 10 places of the animals
  for (auto& v : visitors) unit_array.remove(v->id);
}

TEST_F(TheaterInZooTest, AWatchedAnimalStaysInTheShow) {
  ItemAnimalTheater* t = theater_at(2);
  UnitAnimal* lion = animal_in(*t, 1);
  FakeVisitor visitor;
  unit_array.add(&visitor);
  t->add_unit(visitor.id);
  ASSERT_TRUE(t->exclude_performer(lion->id));
  EXPECT_TRUE(t->can_admit(lion->id));
  EXPECT_FALSE(t->can_admit(555));  // not inside

  // From here the hook names the lion for this visitor. can_admit turns false and remove_performer
  // leaves the list alone; once watched is 0 again, the same removal goes through.
  hooks.watcher = visitor.id, hooks.watched = lion->id;
  EXPECT_FALSE(t->can_admit(lion->id));
  t->remove_performer(lion->id);
  EXPECT_EQ(t->performer_index(lion->id), 0);  // kept while watched
  hooks.watched = 0;
  t->remove_performer(lion->id);
  EXPECT_EQ(t->performer_index(lion->id), -1);
  unit_array.remove(visitor.id);
}

// The zoo's own answers: a visitor watches the animal its show task chose,
// and the stage's death notice names the animal.
TEST_F(TheaterInZooTest, TheZooAnswersWhoIsWatchedAndTheAnimalsName) {
  set_item_hooks(&zoo_item_hooks);
  ItemAnimalTheater* t = theater_at(2);
  UnitAnimal* lion = animal_in(*t, 1);
  lion->set_name("Leo");
  FakeVisitor visitor;
  unit_array.add(&visitor);
  t->add_unit(visitor.id);
  // The argument alone does not count as watching. The task code must be the show's as well, which
  // is why the answer changes only after the next assignment.
  visitor.task.argument = lion->id;
  EXPECT_TRUE(t->can_admit(lion->id)) << "not at the show yet";
  visitor.task.code = UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW;
  EXPECT_FALSE(t->can_admit(lion->id));
  EXPECT_STREQ(zoo_item_hooks.unit_name(lion->id), "Leo");
  EXPECT_STREQ(zoo_item_hooks.unit_name(999), "");
  unit_array.remove(visitor.id);
}

TEST_F(TheaterInZooTest, AnimalsCostAShareOfTheirPriceEveryGameHour) {
  item_settings.living_cost = 5.0f;
  ItemAnimalTheater* t = theater_at(2);
  animal_in(*t, 1);
  UnitAnimal* old = animal_in(*t, 2, 17.0f);  // old from 16 years (0.8 of 20)
  const Firm& firm = *zoo->firm();
  const double firm_cash = firm.balance(0), group_cash = group->balance(0);
  // A living cost of 5 is a percentage: 5% of 2000 + 4000 is 300 an hour for the two animals.
  const double hour = 0.05 * (2000 + 4000);

  // A charge falls due 60 minutes after the last one. 120.5 is 60.5 past the charge at 60, so it
  // pays; the jump to 1430 pays once, however many hours it skips. Past midnight, 20 is 10 + 20 =
  // 30 minutes later and free, while 50 makes the full 60.
  struct Step {
    float time;
    double charged;  // total so far
  } steps[] = {{0.5f, 0}, {30, 0}, {60, hour}, {60.9f, hour}, {110, hour}, {120.5f, 2 * hour},
               {1430, 3 * hour}, {20, 3 * hour}, {50, 4 * hour}};  // the hour runs on past midnight
  for (const Step& s : steps) {
    hooks.now = s.time;
    t->process();
    EXPECT_DOUBLE_EQ(firm.year_value(ItemAnimalTheater::EXPENSE_LIVING_COST), s.charged) << s.time;
    EXPECT_DOUBLE_EQ(group->year_value(ItemAnimalTheater::EXPENSE_LIVING_COST), s.charged) << s.time;
  }
  EXPECT_DOUBLE_EQ(firm.balance(0), firm_cash) << "the group's cash pays, not the firm's accounts";
  EXPECT_DOUBLE_EQ(group->balance(0), group_cash - 4 * hour);
  // The old animal has left the show; the young one still performs.
  EXPECT_EQ(t->excluded_count, 1);
  EXPECT_EQ(t->performer_index(old->id), 0);
}

// What the firm is told, and the table row it is told with.
struct StageNews : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int firm, std::int16_t type, std::int32_t, const char* text) override {
    // Firm, type and text are joined into one string, so a single comparison checks all three.
    posted.push_back(std::to_string(firm) + " " + std::to_string(type) + " " + text);
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

TEST_F(TheaterInZooTest, AnAnimalPastItsGreatestAgeDiesOnTheStage) {
  // A row's place in the table is its message type: SHOWDIED comes third, and the post is expected
  // to carry 3. Its two %s take the theater's display name and the animal's name from the hook.
  TableImage table(
      "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
      "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n"
      "GLOBAL,NORMAL,SKIP,,A,A,a,Y,N,N,0,0,\nGLOBAL,NORMAL,SKIP,,B,B,b,Y,N,N,0,0,\n"
      "GLOBAL,NORMAL,SKIP,,SHOWDIED,Died,%s: %s died.,Y,N,N,0,0,\n");
  message_res.load(table.table);
  StageNews news;
  set_message_hooks(&news);
  ItemAnimalTheater* t = theater_at(2);
  UnitAnimal* young = animal_in(*t, 1);
  UnitAnimal* dying = animal_in(*t, 2, 20.5f);  // past the greatest age of 20
  // The id is copied now because the animal no longer exists after process(), and dying may not be
  // read then.
  const std::int16_t id = dying->id;
  t->exclude_performer(id);
  const std::int32_t animals = zoo->animal_count();
  // One minute is far short of the hourly charge, so the death does not wait for it.
  hooks.now = 1.0f;
  t->process();
  EXPECT_EQ(t->units_inside(), 1);
  EXPECT_EQ(t->unit_inside(1), young->id);
  EXPECT_EQ(t->performer_index(id), -1) << "taken off the excluded list";
  EXPECT_EQ(zoo->animal_count(), animals - 1);
  EXPECT_EQ(unit_array.get(id), nullptr);
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0], std::to_string(zoo->firm_id) + " 3 Animal Show 1: Leo died.");
  // news lives on the stack, so the global pointer to it must not outlast the test.
  set_message_hooks(nullptr);
  message_res.release();
}

}  // namespace
