#pragma once
// The money one player action moved, kept so that undoing the action books
// the same movement backwards: an expense of a finance category, or (category
// 0) a transfer between two accounts (0 cash, 1 asset value).
#include <cstdint>

#include "engine/render/color.h"

class Zoo;

inline constexpr Color ACTION_COST_GREEN{0, 255, 0, 255};  // the refund gives money back
inline constexpr Color ACTION_COST_RED{255, 0, 0, 255};    // the refund takes money

struct ActionCost {
  float amount = 0.0f;
  std::int32_t category = 0;
  std::int32_t credit_account = 0;  // raised by the refund
  std::int32_t debit_account = 0;   // lowered by the refund
  Color colour{255, 255, 255, 255};

  void set_transfer(std::int32_t credit, std::int32_t debit, float value, Color c);
  void set_expense(std::int32_t finance_category, float value, Color c);
  // Books the reversal in the zoo's firm and group; with show, a read-out of
  // the amount over the cell rectangle (centred on the screen when asked).
  void refund(Zoo* zoo, int x1, int y1, int x2, int y2, bool show, bool centred) const;
};

// The one read-out an undo shows after refunding its costs quietly: the main
// cost less the other amounts, in the main cost's colour; none when it is 0.
void show_net_refund(const ActionCost& main, float less, int x1, int y1, int x2, int y2);
