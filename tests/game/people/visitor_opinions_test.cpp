// Visitors' opinions: formed pending, voiced once they recur often enough
// (complaints, the firm's list and opinion level), replaced by a more
// serious level, removed and destroyed; the missing-facility draw.
#include "game/people/visitor_opinions.h"

#include <gtest/gtest.h>

#include "engine/core/util.h"
#include "game/flow/game.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "tests/game/flow/economy_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/opinion_table.h"

namespace {

constexpr int FEE = 10;  // the opinion the tests form

struct Named : BareUnit {
  const char* display_name() override { return "Bongo"; }
};

class Opinions : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    visitor = add_unit<UnitVisitor>(3, 3, ZOO_LIST_VISITORS);
  }
  int held_count(int list) const { return visitor->opinion_count(list); }

  UnitVisitor* visitor = nullptr;
};

// Required frequency 3: pending at 1 and 2, voiced at 3 (complaints, the
// firm's list, one raise of its opinion level), a fourth only counts.
TEST_F(Opinions, AnOpinionIsVoicedWhenItHasRecurredOften) {
  OpinionTable table({{"FEE", opinion_text(3, {{1, 5, "1"}})}});
  VisitorOpinion* first = visitor_opinions.update(FEE, *visitor, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->visitor, visitor->id);
  EXPECT_EQ(first->level, 1);
  EXPECT_EQ(first->date, calendar.date);
  EXPECT_STREQ(first->text(), "level 1");
  struct Step {
    int count, pending, complaints, firm_list;
    float opinion_level;
  };
  const Step steps[] = {{1, 1, 0, 0, 0.0f}, {2, 1, 0, 0, 0.0f}, {3, 0, 1, 1, 5.0f}, {4, 0, 1, 1, 5.0f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    VisitorOpinion* o = i == 0 ? first : visitor_opinions.update(FEE, *visitor, nullptr);
    EXPECT_EQ(o, first) << "the same opinion, refreshed";
    EXPECT_EQ(o->count, steps[i].count);
    EXPECT_EQ(held_count(OPINION_LIST_PENDING), steps[i].pending);
    EXPECT_EQ(held_count(OPINION_LIST_COMPLAINTS), steps[i].complaints);
    EXPECT_EQ(firm->opinion_count(), steps[i].firm_list);
    EXPECT_FLOAT_EQ(firm->opinion_level(), steps[i].opinion_level);
  }
  EXPECT_EQ(first->firm, firm->id());
  EXPECT_EQ(firm->opinion(1), first->id);
}

TEST_F(Opinions, AMoreSeriousLevelReplacesTheOpinionAndTakesItsCount) {
  OpinionTable table({{"FEE", opinion_text(2, {{1, 1, "1"}, {4, 3, "ADMISSION_FEE > 10"}})}});
  VisitorOpinion* old = visitor_opinions.update(FEE, *visitor, nullptr);
  visitor_opinions.update(FEE, *visitor, nullptr);
  ASSERT_EQ(held_count(OPINION_LIST_COMPLAINTS), 1);
  const std::int16_t old_id = old->id;
  EXPECT_FLOAT_EQ(firm->opinion_level(), 1.0f);

  firm->set_admission_fee(20.0f);
  VisitorOpinion* now = visitor_opinions.update(FEE, *visitor, nullptr);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->level, 2);
  EXPECT_EQ(now->count, 3);
  EXPECT_EQ(opinion_array.get(old_id), nullptr) << "destroyed";
  EXPECT_EQ(held_count(OPINION_LIST_PENDING), 0);
  ASSERT_EQ(held_count(OPINION_LIST_COMPLAINTS), 1) << "voiced at once, the old one gone";
  EXPECT_EQ(visitor->opinion(1, OPINION_LIST_COMPLAINTS), now);
  ASSERT_EQ(firm->opinion_count(), 1);
  EXPECT_EQ(firm->opinion(1), now->id);
  EXPECT_FLOAT_EQ(firm->opinion_level(), 1.0f + 3.0f);

  firm->set_admission_fee(0.0f);  // a less serious level does not replace it
  EXPECT_EQ(visitor_opinions.update(FEE, *visitor, nullptr), now);
  EXPECT_EQ(now->count, 4);
}

TEST_F(Opinions, NothingHappensInScenarioOneOrWhenNoLevelHolds) {
  OpinionTable table({{"FEE", opinion_text(1, {{1, 1, "ADMISSION_FEE > 10"}})}});
  EXPECT_EQ(visitor_opinions.update(FEE, *visitor, nullptr), nullptr);
  EXPECT_EQ(visitor_opinions.update(OPINION_NOFOOD, *visitor, nullptr), nullptr) << "no such group";
  firm->set_admission_fee(20.0f);
  game.scenario_number = 1;
  EXPECT_EQ(visitor_opinions.update(FEE, *visitor, nullptr), nullptr);
  game.scenario_number = 0;
  EXPECT_EQ(held_count(OPINION_LIST_PENDING) + held_count(OPINION_LIST_COMPLAINTS), 0);
  EXPECT_EQ(firm->opinion_count(), 0);
  EXPECT_EQ(opinion_array.used_count(), 0);
  EXPECT_NE(visitor_opinions.update(FEE, *visitor, nullptr), nullptr);
}

TEST_F(Opinions, TheUnhappyAnimalOpinionNamesTheAnimal) {
  OpinionTable table({{"UNHAPPYA", "STR %1s looks sad.\r\nSERIOUS 1\r\nCOND 1\r\nREQ_FREQ 9\r\n"}});
  Named animal;
  VisitorOpinion* o = visitor_opinions.update(OPINION_UNHAPPY_ANIMAL, *visitor, &animal);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->text(), "Bongo looks sad.");
  ASSERT_NE(o->definition(), nullptr);
  EXPECT_STREQ(o->definition()->text, "%1s looks sad.");
}

// Removing takes an opinion off its list and the firm's; a visitor that
// goes leaves its voiced opinions with the firm, which drops them on the hour.
TEST_F(Opinions, RemovedAndForgottenOpinions) {
  OpinionTable table({{"FEE", opinion_text(1, {{1, 1, "1"}})}, {"NOFOOD", opinion_text(5, {{1, 1, "1"}})}});
  visitor_opinions.update(FEE, *visitor, nullptr);
  visitor_opinions.update(OPINION_NOFOOD, *visitor, nullptr);
  visitor_opinions.remove(FEE, *visitor, OPINION_LIST_PENDING);
  EXPECT_EQ(held_count(OPINION_LIST_COMPLAINTS), 1) << "not in that list";
  visitor_opinions.remove(FEE, *visitor, OPINION_LIST_COMPLAINTS);
  EXPECT_EQ(held_count(OPINION_LIST_COMPLAINTS), 0);
  EXPECT_EQ(firm->opinion_count(), 0);
  visitor_opinions.remove(OPINION_NOFOOD, *visitor);
  EXPECT_EQ(held_count(OPINION_LIST_PENDING), 0);
  EXPECT_EQ(opinion_array.used_count(), 0);

  VisitorOpinion* o = visitor_opinions.update(FEE, *visitor, nullptr);
  visitor->forget_opinions();
  EXPECT_EQ(o->visitor, 0);
  EXPECT_EQ(held_count(OPINION_LIST_COMPLAINTS), 0);
  EXPECT_EQ(firm->opinion_count(), 1);
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_count(), 0);
  EXPECT_EQ(opinion_array.used_count(), 0);

  // A pending one the firm never heard goes with its visitor at once (they
  // were kept for good and piled up as visitors came and went).
  visitor_opinions.update(OPINION_NOFOOD, *visitor, nullptr);
  ASSERT_EQ(held_count(OPINION_LIST_PENDING), 1);
  visitor->forget_opinions();
  EXPECT_EQ(opinion_array.used_count(), 0);

  visitor_opinions.update(FEE, *visitor, nullptr);
  opinion_array.release();
  EXPECT_EQ(firm->opinion_count(), 0);
  EXPECT_EQ(held_count(OPINION_LIST_COMPLAINTS), 0);
  EXPECT_EQ(opinion_array.size(), 0);
}

// Only the cash machine and the empty slot weigh anything: every draw is
// the cash-machine opinion or nothing, and nothing at all when the firm
// can have no cash machine.
TEST_F(Opinions, TheFacilityWishDrawsByKindWeight) {
  OpinionTable table({{"FACILITY_NO_ATM", opinion_text(50, {{1, 1, "1"}})}});
  for (ItemKind& k : item_res.kinds) k.wish_weight = 0;
  item_res.kinds[59].wish_weight = 200;
  util.set_seed(7);
  int wishes = 0;
  for (int i = 0; i < 30; ++i) wishes += visitor_opinions.consider_facility(*visitor) != nullptr;
  EXPECT_EQ(wishes, 0) << "no item type of kind 59";

  ItemType& atm = item_res.types.emplace_back();
  atm.set_defaults();
  atm.id = static_cast<std::int16_t>(item_res.types.size() - 1);
  atm.kind = 59;
  for (int i = 0; i < 30; ++i) wishes += visitor_opinions.consider_facility(*visitor) != nullptr;
  EXPECT_GT(wishes, 20);
  EXPECT_LT(wishes, 30) << "the empty slot weighs 20 of 220";
  ASSERT_EQ(held_count(OPINION_LIST_PENDING), 1);
  EXPECT_EQ(visitor->opinion(1, OPINION_LIST_PENDING)->code, 26);
  EXPECT_EQ(visitor->opinion(1, OPINION_LIST_PENDING)->count, wishes);
}

}  // namespace
