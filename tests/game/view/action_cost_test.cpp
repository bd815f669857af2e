// Refunding an action's cost books the movement backwards in the firm and
// its group, and shows the read-out only when asked.
#include "game/view/action_cost.h"

#include "game/flow/firm.h"
#include "game/view/zoo_view.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Exercises how a cost is taken back: set_transfer or set_expense fills an ActionCost, refund
// books its amount the other way in the zoo's firm and group, and the recorder in `shown` catches
// what would be displayed. No test books the original cost first, so the balances checked hold the
// refund alone. The last test leaves money aside and follows who owns a command handed to the
// view.
class ActionCosts : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(16, {});
    shown = std::make_unique<CostReadouts>(*zoo);
  }
  void TearDown() override {
    // The recorder was built on the zoo, so it goes before the fixture's own teardown.
    shown.reset();
    ZooEditFixture::TearDown();
  }
  std::unique_ptr<CostReadouts> shown;
};

TEST_F(ActionCosts, ARefundReversesTheBookingInFirmAndGroup) {
  Firm& firm = *zoo->firm();
  ActionCost placed;
  EXPECT_EQ(placed.colour.r, 255);
  EXPECT_EQ(placed.category, 0);
  placed.set_transfer(0, 1, 40.0f, ACTION_COST_GREEN);
  // The corners come in larger first, 2,2 then 1,1, to prove that refund sorts them. The two flags
  // at the end ask for a read-out and for centring it.
  placed.refund(zoo, 2, 2, 1, 1, true, false);
  EXPECT_DOUBLE_EQ(firm.balance(0), 40.0);
  EXPECT_DOUBLE_EQ(firm.balance(1), -40.0);
  EXPECT_DOUBLE_EQ(group->balance(0), 40.0);
  EXPECT_DOUBLE_EQ(group->balance(1), -40.0);
  EXPECT_EQ(shown->amounts(), (std::vector<float>{40.0f}));
  EXPECT_EQ(shown->last().colour.g, 255);
  EXPECT_EQ(shown->last().x1, 1) << "corners sorted";
  EXPECT_EQ(shown->last().x2, 2);
  EXPECT_EQ(shown->last().screen_centred, 0);
  EXPECT_EQ(shown->last().kind, ActionCostDisplay::KIND_MONEY);

  ActionCost stroke;
  stroke.set_expense(8, 12.5f, ACTION_COST_GREEN);
  EXPECT_EQ(stroke.credit_account, 0);
  stroke.refund(zoo, 0, 0, 1, 1, false, false);
  EXPECT_DOUBLE_EQ(firm.month_value(8), -12.5);
  EXPECT_DOUBLE_EQ(group->month_value(8), -12.5);
  // The transfer's refund left 40 in account 0 and the expense adds 12.5 to it, making 52.5.
  EXPECT_DOUBLE_EQ(group->balance(0), 52.5) << "a refunded expense raises the group's cash";
  EXPECT_EQ(shown->count(), 1) << "not shown";

  stroke.refund(zoo, 0, 0, 1, 1, true, true);
  EXPECT_EQ(shown->last().screen_centred, 1) << "the centred flag reaches the read-out";
}

TEST_F(ActionCosts, AZeroCostBooksNothingAndStillReadsZero) {
  for (bool transfer : {false, true}) {
    ActionCost nothing;
    if (transfer)
      nothing.set_transfer(0, 1, 0.0f, ACTION_COST_GREEN);
    else
      nothing.set_expense(8, 0.0f, ACTION_COST_GREEN);
    nothing.refund(zoo, 0, 0, 1, 1, true, false);
    EXPECT_DOUBLE_EQ(group->balance(0), 0.0);
    EXPECT_DOUBLE_EQ(group->balance(1), 0.0);
    EXPECT_DOUBLE_EQ(zoo->firm()->month_value(8), 0.0);
    EXPECT_EQ(shown->last().amount, 0.0f) << "a zero cost still reads 0";
  }
  const int before = shown->count();
  ActionCost net;
  net.set_transfer(0, 1, 30.0f, ACTION_COST_GREEN);
  // The second argument is taken off the cost: 30 - 30 leaves 0 and shows nothing, while 30 - 10
  // below shows 20.
  show_net_refund(net, 30.0f, 0, 0, 1, 1);
  EXPECT_EQ(shown->count(), before) << "a net amount of 0 shows nothing";
  show_net_refund(net, 10.0f, 0, 0, 1, 1);
  EXPECT_EQ(shown->last().amount, 20.0f);
  EXPECT_EQ(shown->last().colour.g, 255) << "in the main cost's colour";
}

TEST_F(ActionCosts, WithoutAZooOrItsFirmNothingHappens) {
  ActionCost placed;
  placed.set_transfer(0, 1, 40.0f, ACTION_COST_GREEN);
  placed.refund(nullptr, 0, 0, 1, 1, true, false);
  const std::int16_t firm_id = zoo->firm_id;
  // With id 0 the zoo has no firm to book in. The id is put back before the checks, which read the
  // balance through zoo->firm().
  zoo->firm_id = 0;
  placed.refund(zoo, 0, 0, 1, 1, true, false);
  zoo->firm_id = firm_id;
  EXPECT_EQ(shown->count(), 0);
  EXPECT_DOUBLE_EQ(group->balance(0), 0.0);
  EXPECT_DOUBLE_EQ(zoo->firm()->balance(0), 0.0);
}

TEST_F(ActionCosts, TheViewHoldsOneCommandAndDeletesTheOneBefore) {
  // Its destructor raises the counter, so the test can tell when the view deletes a command.
  struct Counted : ZooCommand {
    explicit Counted(int* d) : ZooCommand(ZOO_COMMAND_ITEM_EDIT), deleted(d) {}
    ~Counted() override { ++*deleted; }
    void undo() override {}
    int* deleted;
  };
  int deleted = 0;
  auto* first = new Counted(&deleted);
  zoo_view.set_undo_command(first, 2);
  EXPECT_EQ(first->tag, 2);
  // Deleting the old command before comparing pointers would leave the view holding a dead one.
  // The tag 0 passed here is ignored too.
  zoo_view.set_undo_command(first, 0);
  EXPECT_EQ(deleted, 0) << "handing over the held command keeps it";
  EXPECT_EQ(first->tag, 2);
  zoo_view.set_undo_command(new Counted(&deleted), 9);
  EXPECT_EQ(deleted, 1);
  zoo_view.set_undo_command(nullptr, 0);
  EXPECT_EQ(deleted, 2);
}

}  // namespace
