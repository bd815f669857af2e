#pragma once
// The money and history model firms and groups share: ten years of monthly
// history (120 values, element 119 the current month and element 0 the
// oldest; level series carry their value into the new month, flow series
// start it at 0), the ten money categories and the accounts.
#include <cstdint>
#include <cstring>

inline constexpr int SERIES_MONTHS = 120;
inline constexpr int CURRENT_MONTH = SERIES_MONTHS - 1;

template <class T>
void roll_series(T (&series)[SERIES_MONTHS], bool keep_current) {
  for (int i = 0; i < CURRENT_MONTH; ++i) series[i] = series[i + 1];
  if (!keep_current) series[CURRENT_MONTH] = T{};
}

// The n months before the current one (elements 119 - n to 118); 0 for n <= 0.
template <class T>
float sum_before_current(const T (&series)[SERIES_MONTHS], int n) {
  if (n > CURRENT_MONTH) n = CURRENT_MONTH;
  float sum = 0.0f;
  for (int i = CURRENT_MONTH - n; i < CURRENT_MONTH; ++i) sum += static_cast<float>(series[i]);
  return sum;
}

// Element 119 + k for k from -119 to 0; 0 outside.
template <class T>
float series_at(const T (&series)[SERIES_MONTHS], int k) {
  return k >= -CURRENT_MONTH && k <= 0 ? static_cast<float>(series[CURRENT_MONTH + k]) : 0.0f;
}

// The leaving visitors' series: the month's count is a 32-bit integer held
// in a float's place, and the month's average spending is a running mean.
inline std::int32_t leaver_count(const float& slot) {
  std::int32_t n;
  std::memcpy(&n, &slot, sizeof n);
  return n;
}
inline void add_leaver(float& average, float& count_slot, float spent) {
  std::int32_t n = leaver_count(count_slot);
  average = (static_cast<float>(n) * average + spent) / static_cast<float>(n + 1);
  ++n;
  std::memcpy(&count_slot, &n, sizeof n);
}

// This month's value blended with last month's by the minutes gone in the
// month, so an early reading is mostly last month's; in the first month of
// play this month's value alone.
float blend_month(float this_month, float last_month);

// The money categories every booking names.
enum MoneyCategory : int {
  MONEY_INCOME = 0,
  MONEY_GOODS_COST = 1,
  MONEY_SALARIES = 2,
  MONEY_TRAINING = 3,
  MONEY_RESEARCH = 4,
  MONEY_ADVERTISING = 5,
  MONEY_UPKEEP = 6,
  MONEY_WRITE_OFF = 7,
  MONEY_BUILDING = 8,
  MONEY_OTHER = 9,
};
inline constexpr int MONEY_CATEGORIES = 10;
inline constexpr int ACCOUNT_CASH = 0, ACCOUNT_ASSETS = 1, ACCOUNT_LOAN = 2;

// Categories 1 to 9 of a period's values.
inline float expense_total(const float (&values)[MONEY_CATEGORIES]) {
  float sum = 0.0f;
  for (int c = 1; c < MONEY_CATEGORIES; ++c) sum += values[c];
  return sum;
}

// The month's profit ratio: write-offs and other costs do not lower it; 0
// in a month without income.
inline float profit_ratio(float income, float expenses, const float (&month)[MONEY_CATEGORIES]) {
  return income != 0.0f ? (income - expenses + month[MONEY_WRITE_OFF] + month[MONEY_OTHER]) / income : 0.0f;
}
