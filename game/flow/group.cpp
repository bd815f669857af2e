/*
 * Keeps a company's books. A category booking goes through book, which moves cash by way of
 * add_to_balance and then updates the CURRENT_MONTH slot of the histories. Loans and transfers
 * call add_to_balance without book, so they change balances but count as neither income nor
 * expense. Interest builds up in interest_ and becomes an expense only in end_of_month. Until
 * group_constants_load has run the multiplier is 0, which leaves no credit.
 */
#include "game/flow/group.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "game/data/game_play_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/money_limits.h"

GroupConstants group_constants;

void group_constants_load() {
  group_constants.credit_base = game_play_res.get_float("GROUP", "CLimAsBa");
  group_constants.credit_multiplier = game_play_res.get_float("GROUP", "CLimMult");
}

// Expects a freshly built group, since the money tables are not cleared here. The starting cash
// enters the cash and net worth histories but, bypassing book, is no income.
void Group::init(float starting_cash) {
  counts.init();
  auto_toys = 0;
  add_to_balance(ACCOUNT_CASH, starting_cash);
}

void Group::remove_firm(int i) {
  if (i >= 1 && i <= firm_count()) firms_.erase(firms_.begin() + (i - 1));
}

Firm* Group::firm(int i) const {
  return i >= 1 && i <= firm_count() ? firm_array.get(firms_[static_cast<std::size_t>(i - 1)]) : nullptr;
}

// A firm id listed twice gives its higher entry. The result 0 names no entry, and both firm and
// remove_firm ignore it.
int Group::find_firm(std::int16_t firm_id) const {
  for (int i = firm_count(); i >= 1; --i)
    if (firms_[static_cast<std::size_t>(i - 1)] == firm_id) return i;
  return 0;
}

void Group::average_firm_series(int s) {
  float sum = 0.0f;
  int n = 0;
  // Ids without a firm are skipped and not counted: values 40 and 60 beside one missing firm
  // average 50, not 33.
  for (int i = 1; i <= firm_count(); ++i)
    if (const Firm* f = firm(i)) {
      sum += f->series_value(s, 0);
      ++n;
    }
  set_series_current(s, n > 0 ? sum / static_cast<float>(n) : 0.0f);
}

// A booking: sign +1 for income, -1 for a cost.
void Group::book(int category, float amount, float sign) {
  if (amount == 0.0f || !category_ok(category)) return;
  add_to_balance(ACCOUNT_CASH, sign * amount);
  net_income_[CURRENT_MONTH] += sign * amount;
  (sign > 0.0f ? income_ : expense_)[CURRENT_MONTH] += amount;
  profit_[CURRENT_MONTH] += sign * amount;
  // A write-off stays out of the month's category table but still reaches the category history and
  // the year's table.
  if (category != MONEY_WRITE_OFF) month_[category] += amount;
  money_[category][CURRENT_MONTH] += amount;
  year_[category] += amount;
  series_[FIRM_SERIES_PROFIT_RATIO][CURRENT_MONTH] =
      profit_ratio(income_[CURRENT_MONTH], expense_[CURRENT_MONTH], month_);
}

void Group::add_income(int category, float amount) { book(category, amount, 1.0f); }
void Group::add_expense(int category, float amount) { book(category, amount, -1.0f); }

void Group::add_to_balance(int account, float amount) {
  if (amount == 0.0f || std::isnan(amount) || account < 0 || account > 2) return;
  balance_[account] = held_within_limit(balance_[account], amount);
  // The loan is left out, so borrowing 500 raises the net worth history by 500, while moving 500
  // from cash to assets leaves it level.
  if (account != ACCOUNT_LOAN) series_[FIRM_SERIES_NET_WORTH][CURRENT_MONTH] += amount;
  if (account == ACCOUNT_CASH) cash_series_[CURRENT_MONTH] += amount;
}

void Group::move_balance(int to, int from, float amount) {
  add_to_balance(from, -amount);
  add_to_balance(to, amount);
}

float Group::credit_limit() const {
  // The loan is taken off twice. With net value 1000, credit_base 500, loan 200 and multiplier 2,
  // base is 1300 and the limit 2600 - 200 = 2400. Borrowing 400 lifts cash and loan alike, so base
  // stays 1300 and the limit drops by exactly 400 to 2000.
  const float base = std::max(0.0f, net_value() + group_constants.credit_base - loan());
  return std::max(0.0f, base * group_constants.credit_multiplier - loan());
}

float Group::monthly_interest() const { return loan() * calendar.loan_rate / 1200.0f; }

float Group::borrow(float amount) {
  if (amount <= 0.0f) return 0.0f;
  amount = std::min(amount, credit_limit());
  if (amount <= 0.0f) return 0.0f;
  add_to_balance(ACCOUNT_CASH, amount);
  add_to_balance(ACCOUNT_LOAN, amount);
  series_[GROUP_SERIES_LOAN][CURRENT_MONTH] += amount;
  return amount;
}

float Group::repay(float amount) {
  if (amount <= 0.0f || cash() <= 0.0f) return 0.0f;
  // Asking for 500 with cash 300 and a loan of 200 repays 200, so neither balance is taken below
  // 0.
  amount = std::min({amount, cash(), loan()});
  if (amount <= 0.0f) return 0.0f;
  add_to_balance(ACCOUNT_CASH, -amount);
  add_to_balance(ACCOUNT_LOAN, -amount);
  series_[GROUP_SERIES_LOAN][CURRENT_MONTH] -= amount;
  return amount;
}

void Group::accrue_interest() {
  const float minutes_a_month = static_cast<float>(info_constants.gm_gd) * 24.0f * 60.0f;
  // With gm_gd at 30 a month has 43200 minutes, so each call adds 30 / 43200 = 1/1440 of a month's
  // interest on the loan as it stands then.
  if (minutes_a_month > 0.0f) interest_ += monthly_interest() * 30.0f / minutes_a_month;
}

void Group::count_leaving_spending(float spent, float satisfaction) {
  add_leaver(series_[FIRM_SERIES_SPENDING][CURRENT_MONTH], series_[FIRM_SERIES_LEAVERS][CURRENT_MONTH],
             spent);
  counts.count_leaving_visitor(satisfaction);
}

bool Group::add_rare_born(std::int16_t species) {
  if (rare_born_count_ >= MAX_RARE_BORN) return false;
  if (std::find(rare_born_, rare_born_ + rare_born_count_, species) != rare_born_ + rare_born_count_)
    return false;
  rare_born_[rare_born_count_++] = species;
  return true;
}

void Group::remove_rare_born(int i) {
  if (i < 1 || i > rare_born_count_) return;
  std::copy(rare_born_ + i, rare_born_ + rare_born_count_, rare_born_ + i - 1);
  rare_born_[--rare_born_count_] = 0;
}

// The interest also goes into the year_ table open at that moment, so the order of this call and
// end_of_year decides which year bears it.
void Group::end_of_month() {
  std::copy(std::begin(month_), std::end(month_), std::begin(last_month_));
  std::fill(std::begin(month_), std::end(month_), 0.0f);
  roll_month();
  // Booked after the roll: a month's interest counts in the next month.
  if (interest_ > 0.0f) add_expense(MONEY_OTHER, interest_);
  interest_ = 0.0f;
}

// Ratings, net worth, the loan and the cash balance carry on; the rest starts at 0.
void Group::roll_month() {
  // Carrying over depends on the series numbers: a new series numbered below FIRM_SERIES_NET_WORTH
  // would keep its value too.
  for (int s = 0; s < GROUP_SERIES_COUNT; ++s)
    roll_series(series_[s], s <= FIRM_SERIES_NET_WORTH || s == GROUP_SERIES_LOAN);
  for (auto& category : money_) roll_series(category, false);
  counts.roll_month();
  for (auto* flow : {&net_income_, &profit_, &income_, &expense_}) roll_series(*flow, false);
  roll_series(cash_series_, true);
}

void Group::end_of_year() {
  std::copy(std::begin(year_), std::end(year_), std::begin(last_year_));
  std::fill(std::begin(year_), std::end(year_), 0.0f);
}

// Salaries, advertising and upkeep come from the firms' present figures, the rest from what the
// month has booked so far.
float Group::expected_month_costs() const {
  float firms = 0.0f;
  for (int i = 1; i <= firm_count(); ++i)
    if (const Firm* f = firm(i)) firms += f->staff_salaries() + f->advertising_cost() + f->item_upkeep();
  return month_[MONEY_GOODS_COST] + month_[MONEY_TRAINING] + firms + month_[MONEY_BUILDING] +
         month_[MONEY_WRITE_OFF] + month_[MONEY_OTHER];
}

float Group::blended_month_income() const { return blend_month(month_income(), last_month_income()); }
float Group::blended_month_expense() const {
  return blend_month(month_expense_total(), last_month_expense_total());
}

float Group::visitor_spending() const {
  return blend_month(series_[FIRM_SERIES_SPENDING][CURRENT_MONTH],
                     series_[FIRM_SERIES_SPENDING][CURRENT_MONTH - 1]);
}

float Group::series_sum(int category, int n) const {
  return category_ok(category) ? sum_before_current(money_[category], n) : 0.0f;
}

float Group::expense_series_sum(int n) const {
  float sum = 0.0f;
  // Category 0 is left out, so an expense category must be numbered from 1 to be counted.
  for (int c = 1; c < MONEY_CATEGORIES; ++c) sum += series_sum(c, n);
  return sum;
}
