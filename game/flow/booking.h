#pragma once
// Every money movement is booked twice, in the zoo's firm and in its group,
// through the same operations of both (add_income, add_expense,
// move_balance, add_to_balance): the booking is a generic lambda.
#include "game/flow/firm.h"
#include "game/flow/group.h"

template <class Booking>
void book_in_firm_and_group(Firm* firm, Group* group, Booking booking) {
  if (firm) booking(*firm);
  if (group) booking(*group);
}
