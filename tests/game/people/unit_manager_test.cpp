// The managers: their research hours and what a project costs, the offices
// they find, the workers they train, and the kinds' inspections.
#include "game/people/staff_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/data/goods_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/research.h"
#include "game/data/message_res.h"
#include "game/data/research_costs.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The numbers index item_res.types, so their order must match the rows given to make_zoo in SetUp.
// They start at 1, as 0 stands for no type.
enum : std::int16_t { T_OFFICE = 1, T_SHOP, T_CENTRE, T_FENCE };
constexpr std::int32_t TOY = 1;  // goods: speed 1, costs 1000 to 2000

// The messages posted, as "type text".
struct News : MessageHooks {
  // Stands in for the firm's message list and keeps each message with its type number in front, so
  // that a test can check the kind by the first characters. The returned number counts from 1.
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    posted.push_back(std::to_string(type) + " " + text);
    return static_cast<std::int16_t>(posted.size());
  }
  std::vector<std::string> posted;
};

// Fixture with a zoo of 24 by 24 cells, one toy to research, a message table and round settings,
// so that the tests can work out gains and costs by hand. Settings, tables, hooks and calendar are
// global and must be put back in TearDown.
class Managers : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_ = unit_constants;
    // The rows follow the order of the type numbers above. The office's point {0, 2} is counted
    // from the item's own tile, so an office at (6, 6) has its door at (6, 8), and the final 1
    // gives it one place inside.
    make_zoo(24, {{"OFFICE", 18, ITEM_KIND_OFFICE, 1, 0, 2, 2, 0.0f, {{0, 2}}, 1},
                  {"SHOP", 31, 93, 1, 0, 2, 2, 0.0f},
                  {"EDUCENTR", 21, 122, 1, 0, 3, 3, 0.0f, {{-1, 1}}, 12},
                  {"FNC_1", 5, ITEM_KIND_FENCE, 1, 0, 1, 1, 0.0f}});
    // The tasks look for a point by its name. The direction is the way the unit must face there: 6
    // at the office door.
    name_point(T_OFFICE, "USE_OFFICE", 6);
    name_point(T_CENTRE, "USE_INSPECT_EDU", 0);
    TableImage goods(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n,gift,TOY,Toy,,1,50,4,10,1,1000,2000\n");
    goods_res.load(goods.table);
    std::string rows =
        "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
        "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
    // Messages are found by their place in the table, so 31 filler rows come before the staff
    // messages 32 to 35. The number of %s in each row has to match the texts the poster fills in:
    // three for a finished project, one for an added animal, two for the office messages.
    for (int i = 1; i <= 35; ++i)
      rows += i == 32   ? "STAFF,NORMAL,SKIP,,R,R,%s by %s %s.,Y,N,N,0,0,\n"
              : i == 33 ? "STAFF,NORMAL,SKIP,,A,A,%s: an animal.,Y,N,N,0,0,\n"
              : i >= 34 ? "STAFF,NORMAL,SKIP,,O,O,%s %s.,Y,N,N,0,0,\n"
                        : "GLOBAL,NORMAL,SKIP,,X,X,x,Y,N,N,0,0,\n";
    TableImage messages(rows.c_str());
    message_res.load(messages.table);
    // The hook points at a member of the fixture, so TearDown must clear it before the fixture is
    // gone.
    set_message_hooks(&news);
    ManagerSettings& m = unit_constants.manager;
    m = ManagerSettings{};
    // Three skills of 50 weigh 0.01 each, which gives a research weight of 0.5 + 0.5 + 0.5 = 1.5.
    m.rsrchcna = m.rsrchcnb = m.rsrchcnc = 0.01f;
    m.rsrchspg = 1.0f;
    m.skillcna = 1.0f, m.skillcnb = 2.0f;
    m.traincna = m.traincnb = m.traincnc = m.traincnd = m.traincne = 0.01f;
    WorkerSettings& w = unit_constants.worker;
    w.zktransd = w.zktranac = w.zktranfd = w.zktrancr = w.gktrancl = w.mttrantn = w.tgtrancm = 10.0f;
    w.zktrandl = w.gktrandl = w.mttrandl = w.tgtrandl = 10.0f;
    // Projects measure their progress against the calendar's minutes, so every test starts from
    // minute 0 of a fixed day.
    calendar.set_date(2004, 4, 1);
    calendar.minutes = 0.0f;
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    set_cash(100.0);
  }
  void TearDown() override {
    // Tasks are ended first, while the zoo, the tables and the message hook they may use still
    // exist.
    for (auto& u : units) u->end_all_tasks();
    set_message_hooks(nullptr);
    message_res.release();
    goods_res.release();
    unit_constants = saved_;
    ZooEditFixture::TearDown();
    calendar.set_date(2004, 4, 1);
  }
  static void name_point(std::int16_t type, const char* name, std::uint8_t direction) {
    ItemPart& p = item_res.types[static_cast<std::size_t>(type)].groups[0][0];
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.direction = direction;
  }
  // All four skills get the same value, so one number sets the manager's weight: 50 gives 1.5 and
  // 0 gives nothing.
  template <class T>
  T& manager(int x, int z, float skill = 50.0f) {
    T* m = add_unit<T>(x, z, ZOO_LIST_STAFF);
    m->size = 1;
    m->diligence = m->management = m->knowledge = m->morale = skill;
    return *m;
  }
  // A goods project of the manager, started at minute 0 with funding 1000.
  static ResearchProject& toy_project(UnitManager& m, float progress) {
    ResearchProject& p = m.projects.emplace_back();
    p.subject_kind = RESEARCH_GOODS;
    p.subject_id = TOY;
    p.start(p.subject().min_funding());
    p.progress = progress;
    return p;
  }
  // Runs the unit's task until it ends, at most n ticks; true when it ended.
  static bool runs_out(Unit& unit, int n = 12) {
    for (int i = 0; i < n && unit.task.code != 0; ++i) unit.process_task();
    return unit.task.code == 0;
  }

  Firm* firm = nullptr;
  News news;
  UnitConstants saved_;
};

TEST_F(Managers, AnHourOfResearchGainsAndPaysItsShare) {
  // The manager's weight is 1.5; the toy's factor 1 x speed 1, funding 1000
  // of a highest cost 2000: 0.75 a full hour, costing 7.5.
  struct Case {
    const char* what;
    float skill, cash, minutes, progress_after, paid;
  };
  // The cost is the gained percentage of the funding: 0.75 % of 1000 is 7.5. Three hours gain no
  // more than one, yet last_update moves to minute 180, so the two other hours are lost and not
  // made up later.
  const Case cases[] = {
      {"a full hour", 50.0f, 100.0f, 60.0f, 10.75f, 7.5f},
      {"half an hour", 50.0f, 100.0f, 30.0f, 10.375f, 3.75f},
      {"three hours count as one", 50.0f, 100.0f, 180.0f, 10.75f, 7.5f},
      {"no diligence, knowledge or morale", 0.0f, 100.0f, 60.0f, 10.0f, 0.0f},
      {"the company cannot pay", 50.0f, 1.0f, 60.0f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitCurator& m = manager<UnitCurator>(3, 3, c.skill);
    set_cash(c.cash);
    // The month's expenses keep adding up over the cases, so only the difference belongs to this
    // one.
    const float spent_before = firm->month_expense_total();
    // The clock goes back to 0 before the project starts, since start takes the current minute as
    // the time of the last step.
    calendar.minutes = 0.0f;
    ResearchProject& p = toy_project(m, 10.0f);
    calendar.minutes = c.minutes;
    p.advance(m);
    EXPECT_FLOAT_EQ(p.progress, c.progress_after);
    EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), c.cash - c.paid);
    EXPECT_FLOAT_EQ(firm->month_expense_total() - spent_before, c.paid);
    // With no skill the step costs nothing and the time still moves on. Only a step that could not
    // be paid leaves last_update at 0.
    EXPECT_EQ(p.last_update, c.paid > 0.0f || c.skill == 0.0f ? c.minutes : 0.0f)
        << "a step the company could not pay is tried again from the same time";
  }
}

TEST_F(Managers, TwoStepsAtTheSameGameTimeAdvanceOnce) {
  UnitVet& m = manager<UnitVet>(3, 3);
  ResearchProject& p = toy_project(m, 0.0f);
  calendar.minutes = 60.0f;
  p.advance(m);
  // The first call has moved last_update to minute 60, so no time is left for the second one,
  // which neither gains nor pays.
  p.advance(m);
  EXPECT_FLOAT_EQ(p.progress, 0.75f);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 92.5f);
  // The estimate is for a whole project from 0 to 100 at the given funding and leaves out the 0.75
  // already done: 100 / 0.75 hours are 8000 minutes. Twice the funding doubles the rate and halves
  // this to 4000.
  EXPECT_FLOAT_EQ(p.minutes_to_complete(m, 1000.0f), 100.0f / 0.75f * 60.0f);
  EXPECT_FLOAT_EQ(p.minutes_to_complete(m, 2000.0f), 100.0f / 1.5f * 60.0f) << "full funding, full rate";
}

TEST_F(Managers, AProjectPassing100StopsThereAndPaysOnlyTheRest) {
  UnitCurator& m = manager<UnitCurator>(3, 3);
  // This entry makes the toy the second project, so that the notice below shows project numbers
  // counting from 1. It is added first because a later emplace_back could move p.
  m.projects.emplace_back();  // an idle first entry
  ResearchProject& p = toy_project(m, 99.5f);
  calendar.minutes = 60.0f;
  // A full hour would give 99.5 + 0.75 = 100.25. The gain is cut to 0.5 before paying, so the cost
  // is 5 and not 7.5.
  p.advance(m);
  EXPECT_FLOAT_EQ(p.progress, 100.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 95.0f) << "0.5 of 1000";
  ASSERT_EQ(news.posted.size(), 1u);
  EXPECT_EQ(news.posted[0].rfind("32 Toy by ", 0), 0u) << news.posted[0];  // then the kind's and its own name
  const ResearchNoticeEntry* done = firm->next_research_done();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->unit_id, m.id);
  EXPECT_EQ(done->project, 2);
  EXPECT_EQ(done->added_animal, 0);
  calendar.minutes = 120.0f;
  p.advance(m);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), 95.0f) << "a complete project costs nothing more";
  EXPECT_EQ(firm->research_progress(RESEARCH_GOODS, TOY), 100.0f);
}

TEST_F(Managers, AFinishedSpeciesProjectAddsAnAdultFromScenario6) {
  TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
  species_res.load_species(species.table);
  TableImage subspecies(
      "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\nLION,AFRLION,Lion,,,,\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  Subspecies& lion = species_res.subspecies(1);
  lion.research_speed = 1.0f, lion.research_cost_min = 10.0f, lion.research_cost_max = 20.0f, lion.price = 500.0f;
  // The rate for an hour is 1.5 x 200 x 1 x 10 / 20 = 150, more than the 100 needed. The finished
  // project costs its whole funding of 10, so the starting cash of 100 covers all three cases.
  unit_constants.manager.rsrchspa = 200.0f;  // done in one hour
  // There is an adult model for each gender, so an adult can be made whichever gender is picked.
  TableImage models(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,N2:N:6.2\nAFRLION,M,A,2,2,0,lion,0,0,0,N,\nAFRLION,F,A,2,2,0,lion,0,0,0,N,\n");
  model_species_res.load(models.table);
  const std::int16_t capacity = firm_constants.profile_capacity;
  struct Case {
    std::int16_t scenario;
    bool takes;
    const char* message;
    float assets;
  };
  // Two things must hold for the animal to be added: scenario 6 or later, and room in the profile.
  // Only the third case has both; it posts message 33 instead of 32 and raises the assets by the
  // subspecies' price of 500.
  for (const Case c : {Case{5, true, "32", 0.0f}, Case{6, false, "32", 0.0f}, Case{6, true, "33", 500.0f}}) {
    SCOPED_TRACE(c.scenario);
    game.scenario_number = c.scenario;
    // The career's animal profile takes the adult while it has room.
    firm_constants.profile_capacity = c.takes ? 10 : 0;
    animal_profile.clear();
    news.posted.clear();
    const float assets_before = group->balance(1);
    UnitCurator& m = manager<UnitCurator>(3, 3);
    calendar.minutes = 0.0f;
    ResearchProject& p = m.projects.emplace_back();
    // The kind is left at its default, which makes number 1 the subspecies set up above.
    p.subject_id = 1;
    p.start(p.subject().min_funding());
    calendar.minutes = 60.0f;
    p.advance(m);
    EXPECT_TRUE(p.is_complete());
    EXPECT_EQ(animal_profile.count(), c.scenario >= 6 && c.takes ? 1 : 0);
    ASSERT_EQ(news.posted.size(), 1u);
    EXPECT_EQ(news.posted[0].substr(0, 2), c.message);
    EXPECT_FLOAT_EQ(group->balance(1) - assets_before, c.assets);
    // The second digit tells the two messages apart: 33 means that the animal was added.
    EXPECT_EQ(firm->next_research_done()->added_animal, c.message[1] == '3' ? 1 : 0);
    // next_research_done leaves the notice in the list. Without dropping it, the next case would
    // read this one again.
    firm->drop_research_done(1);
  }
  game.scenario_number = 0;
  animal_profile.clear();
  firm_constants.profile_capacity = capacity;
  model_species_res.release();
  species_res.release();
}

TEST_F(Managers, TheNoteStepWaitsForTheNoteAndTakesItsResult) {
  UnitVet& m = manager<UnitVet>(3, 3);
  m.start_task(UNIT_TASK_MANAGER_INSPECT_ANIMAL, 0);
  // The inspection is put straight at the note step, so that no animal is needed. The first tick
  // suspends it and starts the note on top.
  m.task.step = STEP_INSPECT_ANIMAL_NOTE;
  m.process_task();
  EXPECT_EQ(m.task.code, UNIT_TASK_MANAGER_JOT_NOTE);
  ASSERT_EQ(m.suspended_count, 1);
  m.process_task();  // no note order in this table: the note fails
  EXPECT_EQ(m.task.code, UNIT_TASK_MANAGER_INSPECT_ANIMAL);
  // The inspection moves on to its last step even though the note failed, so a missing note cannot
  // hold it up.
  EXPECT_EQ(m.task.step, STEP_INSPECT_ANIMAL_DONE);
  EXPECT_TRUE(runs_out(m, 2));
}

TEST_F(Managers, EachKindHoldsItsLimitOfOpenProjects) {
  // The limits are settings of each kind: one open project for a vet, two for a curator. That is
  // why one project fills the vet's list and leaves room in the curator's.
  unit_constants.manager.mrsrchve = 1.0f;
  unit_constants.manager.mrsrchzc = 2.0f;
  UnitVet& vet = manager<UnitVet>(3, 3);
  UnitCurator& curator = manager<UnitCurator>(4, 3);
  EXPECT_TRUE(vet.can_start_project());
  ResearchProject& p = toy_project(vet, 0.0f);
  toy_project(curator, 0.0f);
  EXPECT_FALSE(vet.can_start_project());
  EXPECT_TRUE(curator.can_start_project());
  p.progress = 100.0f;
  EXPECT_TRUE(vet.can_start_project()) << "a complete project no longer counts";
  p.clear();
  EXPECT_EQ(p.active, 0);
  EXPECT_EQ(p.progress, 0.0f);
  EXPECT_TRUE(vet.can_start_project());
}

TEST_F(Managers, ResearchRunsHourlyOnlyWithAnOffice) {
  UnitCurator& m = manager<UnitCurator>(3, 3);
  ResearchProject& p = toy_project(m, 0.0f);
  calendar.minutes = 60.0f;
  m.process_role();
  // Without an office the step is skipped whole and last_update stays at 0. The same minute
  // therefore still yields a full hour once the office is set below.
  EXPECT_EQ(p.progress, 0.0f);
  m.office = add(T_OFFICE, 10, 10)->item_id;
  m.process_role();
  EXPECT_FLOAT_EQ(p.progress, 0.75f);
}

TEST_F(Managers, TheProjectRecordIs21BytesAndReadsBack) {
  ResearchProject p;
  p.subject_kind = RESEARCH_ITEM;
  p.subject_id = 0x01020304;
  p.progress = 42.5f;
  p.funding = 1000.0f;
  p.last_update = 90.0f;
  p.active = 1;
  // Five fields of four bytes and the active byte make 21. The byte after them is a marker that
  // write must leave alone.
  std::uint8_t bytes[ResearchProject::RECORD_SIZE + 1] = {};
  bytes[ResearchProject::RECORD_SIZE] = 0xEE;
  p.write(bytes);
  EXPECT_EQ(bytes[0], RESEARCH_ITEM);
  // The number starts at byte 4, lowest byte first: 0x01020304 begins with 0x04.
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[20], 1);
  EXPECT_EQ(bytes[21], 0xEE) << "nothing past the record";
  ResearchProject q;
  q.read(bytes);
  EXPECT_EQ(q.subject_kind, p.subject_kind);
  EXPECT_EQ(q.subject_id, p.subject_id);
  EXPECT_EQ(q.progress, p.progress);
  EXPECT_EQ(q.funding, p.funding);
  EXPECT_EQ(q.last_update, p.last_update);
  EXPECT_EQ(q.active, 1);
  // A kind that is not known still gives a subject that can be asked, with a funding of 0.
  q.subject_kind = 7;
  EXPECT_STREQ(q.subject().name_key(), "");
  EXPECT_EQ(q.subject().min_funding(), 0.0f);
}

// The tables' init runs this on every record (the shipped data passes it:
// GameDataKit.ManagersHaveOfficesOrdersMessagesAndMonthLongResearch).
TEST(ManagerData, AResearchableSubjectWithAHighestCostOf0IsRefused) {
  // These two calls run in the test process itself and must simply return. A refusal ends the
  // program with code 254, so the calls below run in the child process that EXPECT_EXIT starts. A
  // negative highest cost is refused like 0.
  refuse_free_research("GOODS", "NONE", 0.0f, 0.0f);   // not researchable: no cost needed
  refuse_free_research("GOODS", "PAID", 1.0f, 20.0f);
  EXPECT_EXIT(refuse_free_research("GOODS", "FREE", 1.0f, 0.0f), ::testing::ExitedWithCode(254), "FREE is researchable");
  EXPECT_EXIT(refuse_free_research("ITEM", "OWED", 0.5f, -5.0f), ::testing::ExitedWithCode(254), "OWED is researchable");
}

TEST_F(Managers, ManagersOfAKindShareOutTheOffices) {
  UnitCurator& a = manager<UnitCurator>(2, 2);
  UnitCurator& b = manager<UnitCurator>(2, 3);
  Item* near = add(T_OFFICE, 4, 4);
  Item* far = add(T_OFFICE, 16, 16);
  // a asks first and takes the nearer office. The order matters, because an office already held by
  // a manager of the same kind is passed over while another is left.
  EXPECT_EQ(a.find_office(), near);
  EXPECT_EQ(b.find_office(), far) << "the nearer one is taken";
  EXPECT_EQ(a.find_office(), near) << "remembered";
  // b held this office, so its remembered number no longer leads anywhere and it has to search
  // again. Sharing is the fallback when each office is already taken by its kind.
  zoo->remove_item(*far, false, false, false);
  EXPECT_EQ(b.find_office(), near) << "with one office they share it";
  UnitVet& vet = manager<UnitVet>(20, 20);
  EXPECT_EQ(vet.find_office(), near) << "another kind does not count";
  // The office has a single place, so unit 999 fills it. A full office is given up even by a
  // manager who remembered it, and the stored number goes back to 0.
  near->add_unit(999);  // the one place taken by someone else
  EXPECT_EQ(a.find_office(), nullptr);
  EXPECT_EQ(a.office, 0);
}

TEST_F(Managers, TheOfficeTaskTellsWhyItFailed) {
  UnitCurator& m = manager<UnitCurator>(2, 2);
  // With no office in the zoo the task ends and posts message 34. The second run finds an office,
  // but a full one, and posts 35.
  m.start_task(UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE, 1000);
  EXPECT_TRUE(runs_out(m));
  Item* office = add(T_OFFICE, 6, 6);
  office->add_unit(999);
  m.start_task(UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE, 1000);
  EXPECT_TRUE(runs_out(m));
  ASSERT_EQ(news.posted.size(), 2u);
  EXPECT_EQ(news.posted[0].substr(0, 3), "34 ");
  EXPECT_EQ(news.posted[1].substr(0, 3), "35 ");
  EXPECT_NE(news.posted[1].find(m.display_name()), std::string::npos);
}

TEST_F(Managers, AtTheDoorTheManagerStaysInTheOfficeForTheArgument) {
  Item* office = add(T_OFFICE, 6, 6);  // its door point: (6, 8), facing 6
  UnitCurator& m = manager<UnitCurator>(6, 8);
  m.start_task(UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE, 1000);
  // The walk to the door is skipped by setting the step, so only the check at the door is tested.
  // Direction 2 is opposite to the door's 6, and the task ends without taking the office.
  m.task.step = STEP_OFFICE_ENTER;
  m.set_direction(2);
  m.process_task();
  EXPECT_EQ(m.inside_item, 0) << "facing away from the door";
  EXPECT_EQ(m.office, 0);
  m.start_task(UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE, 1000);
  m.task.step = STEP_OFFICE_ENTER;
  m.set_direction(6);
  app.game_time_ms = 5000;
  m.process_task();
  ASSERT_EQ(m.inside_item, office->item_id);
  EXPECT_EQ(m.office, office->item_id);
  EXPECT_EQ(m.office_time, 5000);
  // The stay is over only when more than the argument has passed: 6000 - 5000 is exactly 1000 and
  // keeps the manager inside, while 6001 lets it out. office_time is stamped on entering and again
  // on leaving.
  app.game_time_ms = 6000;
  m.process_task();
  EXPECT_EQ(m.inside_item, office->item_id) << "1000 ms have not yet passed";
  app.game_time_ms = 6001;
  m.process_task();
  EXPECT_EQ(m.inside_item, 0);
  EXPECT_EQ(m.office_time, 6001);
  EXPECT_EQ(m.task.step, STEP_OFFICE_STEP_OUT);
}

TEST_F(Managers, EachKindTrainsItsOwnSkillsAndOnlyFromAnOffice) {
  UnitCurator& curator = manager<UnitCurator>(2, 2);
  UnitVet& vet = manager<UnitVet>(3, 2);
  UnitEducationDirector& director = manager<UnitEducationDirector>(4, 2);
  UnitGroundsKeeper* grounds = add_unit<UnitGroundsKeeper>(5, 5, ZOO_LIST_STAFF);
  UnitTourGuide* guide = add_unit<UnitTourGuide>(6, 5, ZOO_LIST_STAFF);
  const std::int32_t office = add(T_OFFICE, 10, 10)->item_id;
  // The director is left without an office on purpose, so that the first training of diligence
  // below can show that an office is required.
  for (UnitManager* m : {static_cast<UnitManager*>(&curator), static_cast<UnitManager*>(&vet)}) m->office = office;
  // No keepers: the curator and the vet train none of these.
  for (UnitStaff* worker : {static_cast<UnitStaff*>(grounds), static_cast<UnitStaff*>(guide)})
    for (const WorkerSkill s : {WorkerSkill::SUBDUE, WorkerSkill::CARE, WorkerSkill::FEEDING, WorkerSkill::CURING,
                                WorkerSkill::CLEANING, WorkerSkill::COMMUNICATION}) {
      float skill = 20.0f;
      // The skill is passed by reference and raised in place. A local variable stands in for the
      // worker's own value, so the start value is the same in each round.
      train_from_managers(*worker, skill, s);
      EXPECT_EQ(skill, 20.0f);
    }
  // The director trains diligence once it has an office: rate 1.5 (its
  // diligence, management and morale, 0.01 x 50 each; the worker's are 0),
  // strength 10 / 100 x 60 = 6.
  float diligence = 20.0f;
  train_from_managers(*grounds, diligence, WorkerSkill::DILIGENCE);
  EXPECT_EQ(diligence, 20.0f) << "no office yet";
  director.office = office;
  train_from_managers(*guide, diligence, WorkerSkill::DILIGENCE);
  // The gain is rate times strength, 1.5 x 6 = 9, so 20 becomes 29. From 95 it would be 104 and is
  // cut to 100.
  EXPECT_FLOAT_EQ(diligence, 29.0f);
  diligence = 95.0f;
  train_from_managers(*grounds, diligence, WorkerSkill::DILIGENCE);
  EXPECT_EQ(diligence, 100.0f) << "capped";
  // The ability weighs the first skill by 1 and the second by 2, as set in SetUp: 150 here.
  EXPECT_FLOAT_EQ(director.ability(), 50.0f + 2.0f * 50.0f);
}

TEST_F(Managers, InspectionsWithNothingToInspectFinishAtOnce) {
  UnitVisitorService& service = manager<UnitVisitorService>(5, 5);
  UnitEducationDirector& director = manager<UnitEducationDirector>(7, 5);
  UnitFacilityManager& facilities = manager<UnitFacilityManager>(1, 1);
  // The facility manager stands at (1, 1), 22 cells away on both axes, so this fence is out of its
  // reach. The zoo has no road, shop or centre either.
  add(T_FENCE, 23, 23);  // more than 20 cells away
  const std::pair<Unit*, std::int32_t> runs[] = {{&service, UNIT_TASK_VISSERV_INSPECT_ITEM},
                                                 {&director, UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER},
                                                 {&facilities, UNIT_TASK_FACIMAN_INSPECT_ROAD},
                                                 {&facilities, UNIT_TASK_FACIMAN_INSPECT_FENCE}};
  for (const auto& [unit, code] : runs) {
    SCOPED_TRACE(code);
    unit->start_task(code, 0);
    ASSERT_EQ(unit->task.code, code);
    EXPECT_TRUE(runs_out(*unit, 4));
    // The argument holds the number of the item being inspected, and 0 means that none was chosen.
    EXPECT_EQ(unit->task.argument, 0);
    EXPECT_TRUE(unit->has_no_orders());
  }
}

TEST_F(Managers, ABrokenCentreIsNeverInspected) {
  UnitEducationDirector& director = manager<UnitEducationDirector>(2, 2);
  Item* centre = add(T_CENTRE, 10, 10);
  // A damage of 100 counts as broken. At 99, below, the same centre is still inspected, so the
  // limit is the full 100.
  centre->damage = 100.0f;
  director.start_task(UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER, 0);
  EXPECT_TRUE(runs_out(director, 4));
  EXPECT_TRUE(director.has_no_orders());
  centre->damage = 99.0f;
  director.start_task(UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER, 0);
  // One tick chooses the centre and stores it in the argument, the next gives the order to walk
  // there.
  director.process_task();
  director.process_task();
  EXPECT_EQ(director.task.argument, centre->item_id);
  EXPECT_FALSE(director.has_no_orders()) << "walking to its inspection point";
}

TEST_F(Managers, TwoVisitorServiceManagersNeverChooseTheSameShop) {
  add(T_SHOP, 4, 12);
  add(T_SHOP, 12, 12);
  // The shop is drawn at random, so several seeds are tried. With a single one the two managers
  // could differ by chance.
  for (std::int32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    util.set_seed(seed);
    UnitVisitorService& a = manager<UnitVisitorService>(6, 4);
    UnitVisitorService& b = manager<UnitVisitorService>(8, 4);
    // a chooses first, so b has to see a's choice in a's running task and take the shop that is
    // left.
    for (UnitVisitorService* m : {&a, &b}) {
      m->start_task(UNIT_TASK_VISSERV_INSPECT_ITEM, 0);
      m->process_task();
      m->process_task();
      ASSERT_EQ(m->task.code, UNIT_TASK_VISSERV_INSPECT_ITEM);
    }
    EXPECT_NE(a.task.argument, 0);
    EXPECT_NE(b.task.argument, 0);
    EXPECT_NE(a.task.argument, b.task.argument);
    // can_inspect does not ask who else is at the shop: a may inspect the one b has chosen. The
    // managers are kept apart when a shop is chosen, not by this check.
    EXPECT_TRUE(a.can_inspect(*item_array.get(b.task.argument))) << "a chosen shop is kept whoever else inspects it";
    EXPECT_FALSE(b.has_no_orders()) << "walking beside its shop";
    // The managers stay in the zoo for the following seeds. If their tasks went on, both shops
    // would remain taken and the next pair would find none.
    a.end_all_tasks();
    b.end_all_tasks();
  }
}

}  // namespace
