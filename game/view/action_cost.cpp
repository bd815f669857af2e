/*
 * Turns a recorded cost into its reverse booking and an on-screen amount. The two setters fill the
 * record in one of two forms, and refund tells them apart by whether category is 0.
 */
#include "game/view/action_cost.h"

#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/zoo/zoo.h"

void ActionCost::set_transfer(std::int32_t credit, std::int32_t debit, float value, Color c) {
  category = 0;
  credit_account = credit;
  debit_account = debit;
  amount = value;
  colour = c;
}

// The category must not be 0, or refund would take the record for a transfer.
void ActionCost::set_expense(std::int32_t finance_category, float value, Color c) {
  category = finance_category;
  credit_account = debit_account = 0;
  amount = value;
  colour = c;
}

void ActionCost::refund(Zoo* zoo, int x1, int y1, int x2, int y2, bool show, bool centred) const {
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!firm) return;
  Group* group = firm->group();
  // Only the expense is negated; a transfer's accounts are already named for the direction of the
  // refund.
  book_in_firm_and_group(firm, group, [this](auto& books) {
    if (category != 0)
      books.add_expense(category, -amount);
    else
      books.move_balance(credit_account, debit_account, amount);
  });
  if (show) action_cost_display.show_cost(x1, y1, x2, y2, amount, colour, centred ? 1 : 0, 0, 0.0f);
}

// With a main amount of 100, a less of 30 shows 70 and a less of -30 shows 130.
void show_net_refund(const ActionCost& main, float less, int x1, int y1, int x2, int y2) {
  const float net = main.amount - less;
  if (net != 0.0f) action_cost_display.show_cost(x1, y1, x2, y2, net, main.colour, 0, 0, 0.0f);
}
