#include "game/view/action_cost.h"

#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_edit_hooks.h"

namespace {

void show(int x1, int y1, int x2, int y2, float amount, Color c) {
  zoo_edit_hooks().show_cost(x1, y1, x2, y2, amount, CostColour{c.r, c.g, c.b, c.a});
}

}  // namespace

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

// The read-out is placed over the rectangle; centring it on the screen is
// the cost display's, which shows it over the map until then.
void ActionCost::refund(Zoo* zoo, int x1, int y1, int x2, int y2, bool show_it, bool /*centred*/) const {
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!firm) return;
  Group* group = firm->group();
  book_in_firm_and_group(firm, group, [this](auto& books) {
    if (category != 0)
      books.add_expense(category, -amount);
    else
      books.move_balance(credit_account, debit_account, amount);
  });
  if (show_it) show(x1, y1, x2, y2, amount, colour);
}

void show_net_refund(const ActionCost& main, float less, int x1, int y1, int x2, int y2) {
  const float net = main.amount - less;
  if (net != 0.0f) show(x1, y1, x2, y2, net, main.colour);
}
