#include "game/view/action_cost.h"

#include "game/zoo/zoo.h"
#include "game/zoo/zoo_hooks.h"

void ActionCost::set_transfer(std::int32_t credit, std::int32_t debit, float value, Color c) {
  category = 0;
  credit_account = credit;
  debit_account = debit;
  amount = value;
  colour = c;
}

void ActionCost::set_expense(std::int32_t finance_category, float value, Color c) {
  category = finance_category;
  credit_account = debit_account = 0;
  amount = value;
  colour = c;
}

void ActionCost::refund(Zoo* zoo, int x1, int y1, int x2, int y2, bool show, bool centred) const {
  if (!zoo || !zoo->firm()) return;
  ZooHooks& hooks = zoo_hooks();
  if (category != 0)
    hooks.add_expense(*zoo, category, -amount);
  else
    hooks.move_balance(*zoo, credit_account, debit_account, amount);
  if (show) hooks.show_cost(x1, y1, x2, y2, amount, colour, centred);
}

void show_net_refund(const ActionCost& main, float less, int x1, int y1, int x2, int y2) {
  const float net = main.amount - less;
  if (net != 0.0f) zoo_hooks().show_cost(x1, y1, x2, y2, net, main.colour, false);
}
