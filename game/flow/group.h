#pragma once
// A company that owns zoos; group 1 is the player's. It holds the game's
// real money (cash, asset value, loan), the income and expenses of all its
// zoos by category and period, ten years of monthly history, the averages of
// its zoos' ratings and the credit line with its interest.
#include <cstdint>
#include <vector>

#include "game/flow/firm.h"
#include "game/flow/monthly_series.h"
#include "game/flow/saved_parts.h"

class File;

inline constexpr int GROUP_SERIES_LOAN = 16;
inline constexpr int GROUP_SERIES_COUNT = 17;

// The [GROUP] settings.
struct GroupConstants {
  float credit_base = 0.0f;        // "CLimAsBa": added to the net value
  float credit_multiplier = 0.0f;  // "CLimMult"
};
extern GroupConstants group_constants;
void group_constants_load();

template <class T>
struct SavedRule;

class Group {
 public:
  static constexpr int RECORD_SIZE = 17907;
  static constexpr int MAX_RARE_BORN = 10;
  static constexpr int MAX_NEW_EXHIBITS = 4;
  static constexpr int MAX_UNLOCKED_MAPS = 3;
  static constexpr int MAP_NAME_LENGTH = 32;

  // The starting cash is booked like any other money; zeroed tables.
  void init(float starting_cash);

  std::int16_t id() const { return id_; }

  void add_firm(std::int16_t firm_id) { firms_.push_back(firm_id); }
  // Removes entry i (from 1).
  void remove_firm(int i);
  // The firm of entry i (from 1); null when none.
  Firm* firm(int i) const;
  int firm_count() const { return static_cast<int>(firms_.size()); }
  // Entry of the firm, searching from the last; 0 when not listed.
  int find_firm(std::int16_t firm_id) const;
  // The mean of series s (current month) over the firms, into series s.
  void average_firm_series(int s);

  // Bookings: cash and the month's income, expense, net income and profit
  // move with the category values. Nothing for an amount of exactly 0.
  void add_income(int category, float amount);
  void add_expense(int category, float amount);
  // Accounts 0 cash, 1 asset value, 2 loan.
  void add_to_balance(int account, float amount);
  void move_balance(int to, int from, float amount);
  float balance(int account) const { return account >= 0 && account < 3 ? balance_[account] : 0.0f; }
  float cash() const { return balance_[ACCOUNT_CASH]; }
  float loan() const { return balance_[ACCOUNT_LOAN]; }
  float net_value() const { return balance_[ACCOUNT_CASH] + balance_[ACCOUNT_ASSETS]; }

  // What the group may still borrow.
  float credit_limit() const;
  float monthly_interest() const;
  float interest_accrued() const { return interest_; }
  // Cut to the credit limit; the amount borrowed.
  float borrow(float amount);
  // Cut to the cash, then to the loan; the amount repaid.
  float repay(float amount);

  // Admissions, rides, goods, leaving visitors and animals counted over
  // the group's zoos.
  ZooCounts counts;
  void count_admissions(float fee, std::int32_t visitors) { counts.count_admissions(fee, visitors); }
  void count_ride(int vehicle_kind, float fare) { counts.count_ride(vehicle_kind, fare); }
  void count_goods_sale(std::int16_t goods, float price, float margin) {
    counts.count_goods_sale(goods, price, margin);
  }
  // As the firm's: the month's average spending, its leavers and the sum.
  void count_leaving_spending(float spent, float satisfaction);

  // Rare species born in the group's zoos that the player has yet to unlock;
  // false when the list is full or the species is listed.
  bool add_rare_born(std::int16_t species);
  // Takes entry i (from 1) out; the later ones move up.
  void remove_rare_born(int i);
  int rare_born_count() const { return rare_born_count_; }
  std::int16_t rare_born(int i) const { return i >= 1 && i <= rare_born_count_ ? rare_born_[i - 1] : 0; }
  // The toy of every new animal goes on sale in the gift shops at once.
  std::uint8_t auto_toys = 0;
  void set_auto_toys(bool on) { auto_toys = on ? 1 : 0; }

  // Every 30 game minutes.
  void accrue_interest();
  void end_of_month();
  void end_of_year();
  float expected_month_costs() const;

  // Money and histories.
  float month_value(int c) const { return category_ok(c) ? month_[c] : 0.0f; }
  float year_value(int c) const { return category_ok(c) ? year_[c] : 0.0f; }
  float last_month_value(int c) const { return category_ok(c) ? last_month_[c] : 0.0f; }
  float last_year_value(int c) const { return category_ok(c) ? last_year_[c] : 0.0f; }
  float month_income() const { return month_[MONEY_INCOME]; }
  float last_month_income() const { return last_month_[MONEY_INCOME]; }
  float month_expense_total() const { return expense_total(month_); }
  float last_month_expense_total() const { return expense_total(last_month_); }
  float year_expense_total() const { return expense_total(year_); }
  float last_year_expense_total() const { return expense_total(last_year_); }
  float blended_month_income() const;
  float blended_month_expense() const;
  float visitor_spending() const;
  float net_income_value(int k) const { return series_at(net_income_, k); }
  float income_value(int k) const { return series_at(income_, k); }
  float expense_value(int k) const { return series_at(expense_, k); }
  float profit_value(int k) const { return series_at(profit_, k); }
  float cash_value(int k) const { return series_at(cash_series_, k); }
  float series_sum(int category, int n) const;
  float expense_series_sum(int n) const;
  float series_value(int s, int k) const {
    return s >= 0 && s < GROUP_SERIES_COUNT ? series_at(series_[s], k) : 0.0f;
  }
  void set_series_current(int s, float value) {
    if (s >= 0 && s < GROUP_SERIES_COUNT) series_[s][CURRENT_MONTH] = value;
  }

  // Text lines of 1,024 bytes each that a group may carry; play writes
  // none, saved games keep them.
  static constexpr int TEXT_LINE_SIZE = 1024;
  int text_line_count() const { return static_cast<int>(text_lines_.size() / TEXT_LINE_SIZE); }
  // Line i (from 0), not necessarily ended within its 1,024 bytes.
  const char* text_line(int i) const {
    return reinterpret_cast<const char*>(text_lines_.data()) + static_cast<std::size_t>(i) * TEXT_LINE_SIZE;
  }

  // Saved games: the 17,907-byte image up to the firm list, then the owned
  // parts its pointer fields announce (the counts' goods and species tables,
  // the text lines), then the firm list.
  template <class Io>
  void image_fields(Io& io) {
    io.i16(id_);
    for (auto& s : series_) f32s(io, s);
    for (auto& c : money_) f32s(io, c);
    counts.image_fields(io);
    i16s(io, rare_born_).i16(rare_born_count_);
    i16s(io, new_exhibits).u8(new_exhibit_count);
    for (auto& map : unlocked_maps) io.text(map);
    io.i16(unlocked_map_count);
    derived(io, text_lines_.empty() ? 0 : 1, stored_.text_lines);
    derived(io, static_cast<std::int16_t>(text_line_count()), stored_.text_line_count);
    io.pad(2);  // reserved, zero with the text lines
    for (auto* months : {&net_income_, &profit_, &income_, &expense_}) f32s(io, *months);
    for (auto* totals : {&month_, &year_, &last_month_, &last_year_}) f32s(io, *totals);
    io.f32(balance_[0]).f32(balance_[1]).f32(balance_[2]);
    f32s(io, cash_series_).f32(interest_).u8(auto_toys);
  }
  bool write(File& file);
  // Into a fresh group; false at the first block that fails, or for text
  // lines the file cannot hold. Counts beyond their arrays are cut to them.
  bool read(File& file);

 private:
  friend class GroupArray;

  static bool category_ok(int c) { return c >= 0 && c < MONEY_CATEGORIES; }
  void book(int category, float amount, float sign);
  void roll_month();

  std::int16_t id_ = 0;
  float series_[GROUP_SERIES_COUNT][SERIES_MONTHS] = {};
  float money_[MONEY_CATEGORIES][SERIES_MONTHS] = {};
  std::int16_t rare_born_[MAX_RARE_BORN] = {};
  std::int16_t rare_born_count_ = 0;

 public:
  // Written by the scenario's result: exhibits and zoo maps newly unlocked.
  std::int16_t new_exhibits[MAX_NEW_EXHIBITS] = {};
  std::uint8_t new_exhibit_count = 0;
  char unlocked_maps[MAX_UNLOCKED_MAPS][MAP_NAME_LENGTH + 1] = {};
  std::int16_t unlocked_map_count = 0;

 private:
  float net_income_[SERIES_MONTHS] = {};
  float profit_[SERIES_MONTHS] = {};
  float income_[SERIES_MONTHS] = {};
  float expense_[SERIES_MONTHS] = {};
  float month_[MONEY_CATEGORIES] = {};
  float year_[MONEY_CATEGORIES] = {};
  float last_month_[MONEY_CATEGORIES] = {};
  float last_year_[MONEY_CATEGORIES] = {};
  float balance_[3] = {};
  float cash_series_[SERIES_MONTHS] = {};
  float interest_ = 0.0f;
  std::vector<std::uint8_t> text_lines_;
  std::vector<std::int16_t> firms_;
  // The presence word and count of the text lines as the last image read
  // held them, and its largest figure.
  struct Stored {
    std::uint32_t text_lines = 0;
    std::int16_t text_line_count = 0;
    float largest_figure = 0.0f;
  } stored_;
  // What a stored group must hold (group_record.cpp).
  static const SavedRule<Group> SAVED_RULES[];
};
