// What the firms and their zoos answer to the message timer.
#include "game/flow/firm_message_hooks.h"

#include <gtest/gtest.h>

#include "game/data/disease_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/message_store.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Sets up a 24 x 24 zoo whose item types are numbered from 1 in the order listed: fence, restroom,
// bench. The tests pass these numbers to add().
class FirmMessageHooksTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(24, {{"FENCE", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 1, 0, 1, 1, 10.0f},
                  {"RESTROOM", 12, 57, 1, 0, 1, 1, 200.0f},
                  {"BENCH", 9, 70, 1, 0, 1, 1, 50.0f}});
  }
};

// The zoo is the only one, so firm + 1 is an id that no firm has. For an unknown firm or group the
// hooks answer false or 0 instead of failing, since the timer may ask about either.
TEST_F(FirmMessageHooksTest, TheZooItsGroupAndItsWornItemsAnswer) {
  FirmMessageHooks& h = firm_message_hooks;
  const int firm = zoo->firm_id;
  EXPECT_EQ(h.firm_count(), 1);
  EXPECT_TRUE(h.zoo_open(firm));
  zoo->close();
  EXPECT_FALSE(h.zoo_open(firm));
  EXPECT_FALSE(h.zoo_open(firm + 1));  // no such firm

  set_cash(1234.0);
  EXPECT_DOUBLE_EQ(h.group_cash(group->id()), 1234.0);
  EXPECT_DOUBLE_EQ(h.group_cash(99), 0.0);

  add_unit(3, 3, ZOO_LIST_VISITORS);
  add_unit(4, 3, ZOO_LIST_VISITORS);
  EXPECT_EQ(h.visitor_count(firm), 2);

  // Only fences and the repair kinds count, and only above the limit.
  Item* bench = add(3, 2, 8);
  // The bench is far above the limit and must still be ignored, because its kind is not among
  // those repaired.
  bench->damage = 90.0f;
  EXPECT_FALSE(h.has_damaged_item(firm, 50));
  Item* restroom = add(2, 6, 8);
  // Damage equal to the limit does not count and 51 against 50 does: the comparison is strict. The
  // fence below shows the same with 70 against 70.
  restroom->damage = 50.0f;
  EXPECT_FALSE(h.has_damaged_item(firm, 50));
  restroom->damage = 51.0f;
  EXPECT_TRUE(h.has_damaged_item(firm, 50));
  // The restroom is mended first, so that the fence alone decides the next answer.
  restroom->damage = 0.0f;
  add(1, 10, 8)->damage = 70.0f;
  EXPECT_TRUE(h.has_damaged_item(firm, 50));
  EXPECT_FALSE(h.has_damaged_item(firm, 70));
}

TEST_F(FirmMessageHooksTest, PostingStoresWithTheFirmAndTheTimerReadsItsRatings) {
  FirmMessageHooks& h = firm_message_hooks;
  const int firm = zoo->firm_id;
  const FirmConstants saved = firm_constants;
  // The limit leaves room for the message posted below.
  firm_constants.max_messages = 10;
  firm_constants.max_hygiene = 80.0f;
  firm_constants.hygiene_area = 1.0f;
  Firm* f = zoo->firm();
  // The rating is kept between questions, so the new constants count only after this mark. A zoo
  // without dirt then gets the full maximum of 80.
  f->mark_hygiene_dirty();
  EXPECT_FLOAT_EQ(h.rating(firm, MessageRating::HYGIENE), 80.0f);
  EXPECT_FLOAT_EQ(h.rating(firm + 1, MessageRating::HYGIENE), 0.0f);

  EXPECT_FALSE(h.firm_has_message_text(firm, "The zoo is dirty."));
  // The hook returns the message's number in the store and the firm lists the same number, its own
  // list counting from 1. The return value 0 means that nothing was posted, as for the unknown
  // firm below.
  const std::int16_t n = h.firm_post_message(firm, 31, 0, "The zoo is dirty.");
  EXPECT_EQ(f->message(1), n);
  EXPECT_EQ(message_store.get(n)->kind, 31);
  EXPECT_TRUE(h.firm_has_message_text(firm, "The zoo is dirty."));
  EXPECT_FALSE(h.firm_has_message_text(firm, "The zoo is clean."));
  EXPECT_EQ(h.firm_post_message(firm + 1, 31, 0, "nobody"), 0);

  f->add_leaving_visitor(50.0f);
  EXPECT_EQ(h.visitors_left(firm), 1);
  // The message store and the constants are global, so both are reset for the tests that follow.
  message_store.clear();
  firm_constants = saved;
}

// The timer's disease check learns how far the firm has researched a cure:
// not yet for a disease with research values, never needed for one without.
TEST_F(FirmMessageHooksTest, DiseaseResearchIsTheFirmsOwn) {
  // Diseases are numbered by row: 1 is the cold, with all research values 0, and 2 is the flu,
  // with values that call for research. The answers are judged against 100: below it research is
  // unfinished, and above it none is needed.
  TableImage table(
      "CODE:C:8,NAME:C:64,CAT:C:8,WEIGHT:N:3,FATAL:C:1,CONTAG:C:1,RS:N:11.2,RMIN:N:11.2,RMAX:N:11.2,"
      "TYPES:C:40,SUBS:C:240,TEXT:C:128\n"
      "COLD,Cold,ILLNESS,1,N,y,0,0,0,,,\n"
      "FLU,Flu,,3,Y,N,1.5,10,20,,,\n");
  disease_res.load(table.table);
  FirmMessageHooks& h = firm_message_hooks;
  const int firm = zoo->firm_id;
  EXPECT_LT(h.disease_research(firm, 2), 100.0f) << "no manager has worked on it";
  EXPECT_GT(h.disease_research(firm, 1), 100.0f) << "needs no research";
  EXPECT_FLOAT_EQ(h.disease_research(firm + 1, 2), 100.0f) << "no such firm: nothing to report";
  // The disease table is global and would otherwise still be loaded in the next test.
  disease_res.release();
}

}  // namespace
