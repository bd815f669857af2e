// A firm's applicant pools: made on demand, renumbered by a hire, kept while
// the hire screen shows them.
#include <gtest/gtest.h>

#include "engine/app/screen_hooks.h"
#include "game/people/job_applicants.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

struct HireScreen : ScreenHooks {
  // Answers for the hire screen alone and says closed for any other screen, so a refresh that
  // asked about the wrong screen would not be held back by this stub.
  bool is_open(Screen s) override { return open && s == Screen::hire_staff; }
  bool open = false;
};

TEST(JobApplicants, AskingBeyondTheEndMakesApplicantsThatStay) {
  JobApplicants pool;
  pool.set_staff_kind(PERSON_GROUNDS_KEEPER);
  EXPECT_EQ(pool.get(0), nullptr);
  EXPECT_EQ(pool.count(), 0);
  // Positions count from 1: get(0) gave null and made nobody, while get(3) on an empty pool makes
  // three and returns the last.
  JobApplicant* third = pool.get(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(pool.count(), 3);
  JobApplicant* second = pool.get(2);
  second->salary = 123.0f;
  EXPECT_EQ(pool.get(2), second) << "not drawn again";
  EXPECT_FLOAT_EQ(pool.get(2)->salary, 123.0f);
  EXPECT_EQ(pool.get(2)->staff_kind, PERSON_GROUNDS_KEEPER);

  JobApplicant* first = pool.get(1);
  // Later applicants move down one place but keep their addresses, so the old second answers to 1
  // and the old third to 2. After this, first may only be compared, not read.
  pool.discard(1);
  EXPECT_EQ(pool.count(), 2);
  EXPECT_EQ(pool.get(1), second);
  EXPECT_EQ(pool.get(2), third);
  EXPECT_NE(pool.get(1), first);
  pool.discard(5);  // made up to 5, then the fifth goes
  EXPECT_EQ(pool.count(), 4);
}

TEST(JobApplicants, ARefreshKeepsThemWhileTheHireScreenIsOpen) {
  HireScreen screen;
  // The hooks keep a pointer to a local, so the test must clear it before screen goes out of
  // scope.
  set_screen_hooks(&screen);
  JobApplicants pool;
  pool.set_staff_kind(PERSON_CURATOR);
  pool.get(2);
  screen.open = true;
  pool.refresh();
  EXPECT_EQ(pool.count(), 2);
  screen.open = false;
  pool.refresh();
  EXPECT_EQ(pool.count(), 0);
  set_screen_hooks(nullptr);
}

class FirmPools : public EconomyFixture {};

TEST_F(FirmPools, TheFirmRefreshesEveryPoolOnlyAfterItsInterval) {
  // The interval has to be exceeded, not just reached: minute 60 leaves both pools alone, minute
  // 61 empties them and becomes the new refresh time.
  firm_constants.staff_interval = 60;
  JobApplicants* keepers = firm->applicant_pool(PERSON_ZOO_KEEPER);
  JobApplicants* directors = firm->applicant_pool(PERSON_EDUCATION_DIRECTOR);
  ASSERT_TRUE(keepers && directors);
  EXPECT_EQ(directors->staff_kind(), PERSON_EDUCATION_DIRECTOR);
  keepers->get(2);
  directors->get(1);
  calendar.minutes = 60.0f;
  firm->refresh_applicants();
  EXPECT_EQ(keepers->count(), 2) << "within RSTAFINT";
  calendar.minutes = 61.0f;
  firm->refresh_applicants();
  EXPECT_EQ(keepers->count(), 0);
  EXPECT_EQ(directors->count(), 0);
  EXPECT_FLOAT_EQ(firm->applicant_refresh_time, 61.0f);
}

}  // namespace
