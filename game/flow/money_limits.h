#pragma once
// How far the companies' money may go. Saved games accept nothing beyond,
// and the accounts are held within it where they change, so no game can
// come to hold what its own saves refuse (neither is near in play).
//
// ACCOUNT_LIMIT: cash, asset value and loan; a booking past it moves the
// account only to the limit. A month's interest on the largest loan at the
// highest rate stays far inside a float.
// BOOKS_LIMIT: every other figure of the books (series, period totals,
// interest accrued), which sum a month's or a year's bookings and stay far
// below it; their sums and ratios in the reports stay finite.
inline constexpr float ACCOUNT_LIMIT = 1.0e12f;
inline constexpr float BOOKS_LIMIT = 1.0e15f;

// An account after `amount` is added to it, held within ACCOUNT_LIMIT;
// `amount` becomes what the account moved by (itself, bit for bit, unless
// the limit held it), for the series that follow the account.
inline float held_within_limit(float balance, float& amount) {
  const float next = balance + amount;
  if (next >= -ACCOUNT_LIMIT && next <= ACCOUNT_LIMIT) return next;
  const float held = next > 0.0f ? ACCOUNT_LIMIT : -ACCOUNT_LIMIT;
  amount = held - balance;
  return held;
}
