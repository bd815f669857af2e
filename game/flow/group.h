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

  // --- The ratings block: the means of its firms' ratings, worked out
  // whenever a firm stores one (group series 0 to 10; element 119 is this
  // month). ---
  static constexpr int RATING_SERIES = 11, SERIES_MONTHS = 120;
  float rating_series[RATING_SERIES][SERIES_MONTHS] = {};
  float rating_average(int series) const { return rating_series[series][SERIES_MONTHS - 1]; }
  // --- end of the ratings block ---

 private:
  friend class GroupArray;

  std::int16_t id_ = 0;
};
