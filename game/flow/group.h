#pragma once
// A company that owns zoos; group 1 is the player's. So far it holds its
// accounts and the expense and income books that placing and removing items
// use; histories, tallies and the month's figures join it with the economy.
#include <cstdint>

#include "game/flow/books.h"
#include "game/flow/visitor_tally.h"

class Group {
 public:
  std::int16_t id() const { return id_; }
  // The cash balance (account 0).
  float cash() const { return static_cast<float>(books.balance(0)); }
  // Accounts 0 cash, 1 asset value, 2 loan.
  Books books{3};
  // The firms' departed visitors and sold animals, summed.
  VisitorTally visitor_tally;
  AnimalSaleTally animal_sales;

 private:
  friend class GroupArray;

  std::int16_t id_ = 0;
};
