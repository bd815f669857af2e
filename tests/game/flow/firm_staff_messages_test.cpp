// A firm's staff leaving and joining, and its message list with its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/human_res.h"
#include "game/data/message_res.h"
#include "game/flow/firm_message_hooks.h"
#include "game/flow/message_store.h"
#include "game/people/job_applicants.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit_constants.h"
#include "tests/game/flow/economy_fixture.h"
#include "tests/support/message_window_scope.h"
#include "tests/support/table_image.h"

namespace {

// Checks how a firm's staff and its message list change together with the stores behind them. The
// firm keeps an ordered list of message numbers, while the records themselves lie in the global
// message_store, which is emptied before and after every test so that numbering starts afresh.
// Hiring and firing go through the firm, which also moves the target morale of the staff who stay.
// Tests that change the staff settings in unit_constants save them first and put them back at the
// end.
class FirmPeople : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    message_store.clear();
  }
  void TearDown() override {
    message_store.clear();
    EconomyFixture::TearDown();
  }
  MessageWindowScope window;
};

TEST_F(FirmPeople, TheMessageBeyondTheLimitDropsTheOldest) {
  firm_constants.max_messages = 3;
  for (int i = 0; i < 3; ++i) firm->post_message(5, 0, "news");
  EXPECT_TRUE(firm->has_new_message()) << "the screen is closed";
  // The fourth post gets number 4 and pushes out number 1, so the list goes from 1, 2, 3 to 2, 3,
  // 4.
  EXPECT_EQ(firm->post_message(5, 0, "more"), 4);
  ASSERT_EQ(firm->message_count(), 3);
  // The argument is a place in the list counted from 1; the result is the message's number in the
  // store.
  EXPECT_EQ(firm->message(1), 2);
  EXPECT_TRUE(message_store.is_free(1)) << "the oldest left the store";
  message_store.get(2)->read_marker = 1;
  message_store.get(4)->read_marker = 1;
  EXPECT_EQ(firm->unread_message_count(), 1);  // 3 of 2, 3, 4

  // The flag is still up from the posts made while the screen was closed, so it must be lowered
  // before the next check means anything.
  firm->clear_new_message();
  window.open_on(0);  // open on no zoo: another firm's list
  firm->post_message(5, 0, "elsewhere");
  EXPECT_FALSE(firm->has_new_message());
  EXPECT_FALSE(window.refreshed());
  window.open_on(zoo->id);
  // The 1 is a place in the list, not a store number: record 1 left long ago, yet the count falls
  // from 3 to 2.
  firm->delete_message(1);
  EXPECT_TRUE(window.refreshed());
  EXPECT_EQ(firm->message_count(), 2);
  // Posting reaches the firm through the game's answer to the message hooks.
  const std::int16_t posted = firm_message_hooks.firm_post_message(firm->id(), 7, 0, "posted");
  // 0 means that nothing was posted, as for the unknown firm 99 below.
  ASSERT_NE(posted, 0);
  // New messages go to the end, so the count is also the newest one's place.
  EXPECT_EQ(firm->message(firm->message_count()), posted);
  EXPECT_STREQ(message_store.get(posted)->text(), "posted");
  EXPECT_EQ(firm_message_hooks.firm_post_message(99, 7, 0, "nobody"), 0);
}

TEST_F(FirmPeople, FiringLetsTheOthersReactPaysAndRemoves) {
  const StaffSettings saved = unit_constants.staff;
  // The loss is 5 x 2 = 10, which takes the targets set below from 50 to 40.
  unit_constants.staff.moradefv = 5.0f;
  unit_constants.staff.moradeff = 2.0f;
  auto* keeper = add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF);
  auto* vet = add_unit<UnitVet>(3, 3, ZOO_LIST_STAFF);
  auto* curator = add_unit<UnitCurator>(4, 4, ZOO_LIST_STAFF);
  keeper->salary = 500.0f;
  vet->salary = 900.0f;
  EXPECT_FLOAT_EQ(firm->staff_salaries(), 1400.0f);
  for (UnitStaff* s : {static_cast<UnitStaff*>(keeper), static_cast<UnitStaff*>(curator)}) s->target_morale = 50.0f;
  group->add_income(MONEY_INCOME, 1000.0f);
  vet->salary_owed = 300.0f;
  firm->fire(*vet, false);
  // Equal abilities: each still loses MoraDeFV x MoraDeFF.
  EXPECT_FLOAT_EQ(keeper->target_morale, 40.0f);
  EXPECT_FLOAT_EQ(curator->target_morale, 40.0f);
  // Only the 300 owed is booked, not the vet's full salary of 900.
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_SALARIES), 300.0f) << "what was owed is paid";
  EXPECT_EQ(zoo->staff_count(), 2);
  EXPECT_FLOAT_EQ(firm->staff_salaries(), 500.0f);
  unit_constants.staff = saved;
}

TEST_F(FirmPeople, AnAnnouncedDismissalReachesTheFirmsMessages) {
  // A message table whose row 37 names the staff kind and the person.
  std::string csv =
      "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
      "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  // A row's position is its message kind, so 36 filler rows are needed to reach 37. Only that row
  // has the two places for names.
  for (int n = 1; n <= 37; ++n)
    csv += ",normal,,,K" + std::to_string(n) + ",Title,\"" + (n == 37 ? "%s %s left" : "Text") + "\",Y,N,N,0,0,Why\n";
  TableImage table(csv);
  message_res.load(table.table);
  // The hooks carry the announcement to the firm's list. They are taken off again before the
  // tables they draw on are released.
  set_message_hooks(&firm_message_hooks);
  TableImage people(
      "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Keeper,1,4\nGROUNDSK,Grounds,1,4\n"
      "MAINTWRK,Mechanic,1,4\nFACILMGR,Facilities,1,2\nCURATOR,Curator,1,2\nVET,Vet,1,2\n");
  human_res.load(people.table, nullptr, nullptr);
  auto* vet = add_unit<UnitVet>(3, 3, ZOO_LIST_STAFF);
  vet->type = PERSON_VETERINARIAN;
  // Built before the firing, because the vet is out of the zoo afterwards and should not be read
  // any more.
  const std::string expected = std::string("Vet ") + vet->display_name() + " left";
  firm->fire(*vet, true);
  ASSERT_EQ(firm->message_count(), 1);
  const MessageRecord* m = message_store.get(firm->message(1));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, 37);
  EXPECT_EQ(m->owner, firm->id());
  EXPECT_EQ(std::string(m->text()), expected);
  EXPECT_EQ(zoo->staff_count(), 0);
  set_message_hooks(nullptr);
  message_res.release();
  human_res.release();
}

TEST_F(FirmPeople, HiringTakesThePoolsApplicantAndTheOthersMeetIt) {
  const StaffSettings saved = unit_constants.staff;
  unit_constants.staff.morainff = 1.0f;
  auto* guide = add_unit<UnitTourGuide>(2, 2, ZOO_LIST_STAFF);
  guide->target_morale = 10.0f;
  JobApplicants* pool = firm->applicant_pool(PERSON_TOUR_GUIDE);
  ASSERT_NE(pool, nullptr);
  // Visitors and the player's character have no pool, so a caller has to expect null here.
  EXPECT_EQ(firm->applicant_pool(PERSON_VISITOR), nullptr);
  EXPECT_EQ(firm->applicant_pool(PERSON_PLAYER), nullptr);
  JobApplicant* second = pool->get(2);
  // The skill and the salary are values easy to tell apart, so finding both on the newcomer proves
  // that applicant 2 was taken and not the first one.
  second->skills[SKILL_COMMUNICATION] = 30.0f;
  second->salary = 777.0f;
  Unit* hired = firm->hire(PERSON_TOUR_GUIDE, 6, 6, 2);
  ASSERT_NE(hired, nullptr);
  UnitTourGuide* newcomer = hired->as_tour_guide();
  ASSERT_NE(newcomer, nullptr);
  EXPECT_FLOAT_EQ(newcomer->communication, 30.0f);
  EXPECT_FLOAT_EQ(newcomer->salary, 777.0f);
  EXPECT_EQ(pool->count(), 1) << "the hired applicant left the pool";
  // With a factor of 1 the target rises by 30, from 10 to 40, as much as the newcomer's
  // communication skill.
  EXPECT_FLOAT_EQ(guide->target_morale, 40.0f) << "a better newcomer raises the others' target";
  EXPECT_EQ(firm->hire(PERSON_VISITOR, 6, 6, 1), nullptr) << "no pool of visitors";
  unit_constants.staff = saved;
}

}  // namespace
