// Refunding an action's cost books the movement backwards in the firm and
// its group, and shows the read-out only when asked.
#include "game/flow/firm.h"
#include "game/view/action_cost.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_edit_hooks.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

struct Readouts : ZooEditHooks {
  void show_cost(int, int, int, int, float amount, CostColour colour) override {
    shown.push_back(amount);
    last = colour;
  }
  std::vector<float> shown;
  CostColour last{};
};

class ActionCosts : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(16, {});
    set_zoo_edit_hooks(&readouts);
  }
  void TearDown() override {
    set_zoo_edit_hooks(nullptr);
    ZooEditFixture::TearDown();
  }
  Readouts readouts;
};

TEST_F(ActionCosts, ARefundReversesTheBookingInFirmAndGroup) {
  Firm& firm = *zoo->firm();
  ActionCost placed;
  EXPECT_EQ(placed.colour.r, 255);
  placed.set_transfer(0, 1, 40.0f, ACTION_COST_GREEN);
  placed.refund(zoo, 1, 1, 2, 2, true, false);
  EXPECT_DOUBLE_EQ(firm.balance(0), 40.0);
  EXPECT_DOUBLE_EQ(firm.balance(1), -40.0);
  EXPECT_DOUBLE_EQ(group->balance(0), 40.0);
  EXPECT_EQ(readouts.shown, (std::vector<float>{40.0f}));
  EXPECT_EQ(readouts.last.g, 255);

  ActionCost stroke;
  stroke.set_expense(8, 12.5f, ACTION_COST_GREEN);
  EXPECT_EQ(stroke.credit_account, 0);
  stroke.refund(zoo, 0, 0, 1, 1, false, false);
  EXPECT_DOUBLE_EQ(firm.month_value(8), -12.5);
  EXPECT_DOUBLE_EQ(group->balance(0), 52.5);
  EXPECT_EQ(readouts.shown.size(), 1u) << "not shown";

  ActionCost nothing;
  nothing.set_expense(8, 0.0f, ACTION_COST_GREEN);
  nothing.refund(zoo, 0, 0, 1, 1, true, false);
  EXPECT_DOUBLE_EQ(group->balance(0), 52.5);
  EXPECT_EQ(readouts.shown.back(), 0.0f) << "a zero cost still reads 0";
  show_net_refund(nothing, 0.0f, 0, 0, 1, 1);
  EXPECT_EQ(readouts.shown.size(), 2u) << "a net amount of 0 shows nothing";

  placed.refund(nullptr, 0, 0, 1, 1, true, false);
  EXPECT_EQ(readouts.shown.size(), 2u) << "no zoo: nothing";
}

TEST_F(ActionCosts, TheViewHoldsOneCommandAndDeletesTheOneBefore) {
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
  zoo_view.set_undo_command(first, 0);
  EXPECT_EQ(deleted, 0) << "handing over the held command keeps it";
  EXPECT_EQ(first->tag, 2);
  zoo_view.set_undo_command(new Counted(&deleted), 9);
  EXPECT_EQ(deleted, 1);
  zoo_view.set_undo_command(nullptr, 0);
  EXPECT_EQ(deleted, 2);
}

}  // namespace
