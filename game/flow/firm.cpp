/*
 * Keeps the books of one zoo. Income and expenses both pass through book, which adds an amount to
 * the running month, the year and the category's history, then works out the profit ratio from the
 * new sums. Account balances are changed separately and carry the net worth history with them. The
 * remaining functions read these figures back, blended across the month change or summed over past
 * months.
 */
#include "game/flow/firm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/utf8_cut.h"
#include "game/data/media_res.h"
#include "game/flow/calendar.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/money_limits.h"
#include "game/zoo/zoo_array.h"

// Slides from last month's figure to this month's as the month passes, so a shown value doesn't
// drop to nothing at the month change. At minute 360, with 200 this month and 1000 last month, it
// gives (200 x 360 + 1000 x 1080) / 1440 = 800. Until the date passes the start day, this month's
// value stands alone.
float blend_month(float this_month, float last_month) {
  if (calendar.date <= calendar.start_day) return this_month;
  const float t = std::clamp(calendar.minutes, 0.0f, Calendar::MONTH_MINUTES);
  return (this_month * t + last_month * (Calendar::MONTH_MINUTES - t)) / Calendar::MONTH_MINUTES;
}

// The calendar must hold its date and media_res its media before this runs: the start date and the
// number of advertising budgets are taken from them.
void Firm::init(std::int16_t zoo_id, const char* name) {
  zoo_id_ = zoo_id;
  set_name(name);
  start_date_ = calendar.date;
  init_ratings();
  advertising_.assign(static_cast<std::size_t>(media_res.count()), 0.0f);
  counts.init();
  init_applicant_pools();
}

Zoo* Firm::zoo() const { return zoo_array.get(zoo_id_); }
Group* Firm::group() const { return group_array.get(group_id_); }

void Firm::set_name(const char* text) { copy_utf8_cut(name_, sizeof name_, text); }

std::int32_t Firm::auto_door(int n) const { return n >= 1 && n <= auto_door_count_ ? auto_doors_[n - 1] : 0; }

bool Firm::add_auto_door(std::int32_t item_id) {
  if (auto_door_count_ >= MAX_AUTO_DOORS) return false;
  auto_doors_[auto_door_count_++] = item_id;
  return true;
}

bool Firm::remove_auto_door(std::int32_t item_id) {
  // Searching from the end removes the newest of equal entries: taking 5 from 5, 7, 5, 9 leaves 5,
  // 7, 9 and a zeroed slot.
  for (int i = auto_door_count_ - 1; i >= 0; --i) {
    if (auto_doors_[i] != item_id) continue;
    for (int j = i; j + 1 < auto_door_count_; ++j) auto_doors_[j] = auto_doors_[j + 1];
    auto_doors_[--auto_door_count_] = 0;
    return true;
  }
  return false;
}

// Steps 2 to 5 of a booking, after the caller's step 1 on `total`.
void Firm::book(int category, float amount, float (&total)[SERIES_MONTHS]) {
  if (amount == 0.0f || !category_ok(category)) return;
  total[CURRENT_MONTH] += amount;
  // A write-off still enters the total, the year and its own series, so only the month's category
  // values lack it.
  if (category != MONEY_WRITE_OFF) month_[category] += amount;
  year_[category] += amount;
  series_[FIRM_SERIES_MONEY + category][CURRENT_MONTH] += amount;
  // Comes last because it reads the total and the month values changed above.
  update_profit_ratio();
}

void Firm::update_profit_ratio() {
  series_[FIRM_SERIES_PROFIT_RATIO][CURRENT_MONTH] =
      profit_ratio(income_[CURRENT_MONTH], expense_[CURRENT_MONTH], month_);
}

void Firm::add_income(int category, float amount) { book(category, amount, income_); }
void Firm::add_expense(int category, float amount) { book(category, amount, expense_); }

void Firm::add_to_balance(int account, float amount) {
  // A NaN let in here would stay in the balance through every later addition.
  if (amount == 0.0f || std::isnan(amount) || (account != ACCOUNT_CASH && account != ACCOUNT_ASSETS)) return;
  balance_[account] = held_within_limit(balance_[account], amount);
  series_[FIRM_SERIES_NET_WORTH][CURRENT_MONTH] += amount;
}

// Between cash and assets the two net worth changes cancel out. With the loan on one side, that
// half is ignored and net worth moves by the other.
void Firm::move_balance(int to, int from, float amount) {
  add_to_balance(from, -amount);
  add_to_balance(to, amount);
}

void Firm::count_leaving_spending(float spent, float satisfaction) {
  add_leaver(series_[FIRM_SERIES_SPENDING][CURRENT_MONTH], series_[FIRM_SERIES_LEAVERS][CURRENT_MONTH],
             spent);
  counts.count_leaving_visitor(satisfaction);
}

std::int32_t Firm::leavers_this_month() const {
  return leaver_count(series_[FIRM_SERIES_LEAVERS][CURRENT_MONTH]);
}

// The pointer leads into the vector, so it must not be kept across a call of init, which reassigns
// the budgets.
float* Firm::advertising_budget(int medium) {
  return medium >= 1 && static_cast<std::size_t>(medium) <= advertising_.size()
             ? &advertising_[static_cast<std::size_t>(medium - 1)]
             : nullptr;
}

float Firm::blended_month_income() const { return blend_month(month_income(), last_month_income()); }
float Firm::blended_month_expense() const {
  return blend_month(month_expense_total(), last_month_expense_total());
}

float Firm::series_sum(int category, int n) const {
  return category_ok(category) ? sum_before_current(series_[FIRM_SERIES_MONEY + category], n) : 0.0f;
}

float Firm::expense_series_sum(int n) const {
  float sum = 0.0f;
  // Starts at 1, which leaves category 0 out of the expenses.
  for (int c = 1; c < MONEY_CATEGORIES; ++c) sum += series_sum(c, n);
  return sum;
}
