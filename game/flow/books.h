#pragma once
// The accounts of a firm or a group with their expense and income books:
// balances by account (0 cash, 1 asset value, 2 loan; a firm keeps only the
// first two) and totals by category. An account or category outside the
// books makes a call a no-op.
class Books {
 public:
  static constexpr int MAX_ACCOUNTS = 3;
  static constexpr int CATEGORIES = 32;

  explicit Books(int accounts) : accounts_(accounts) {}

  double balance(int account) const { return account_ok(account) ? balance_[account] : 0.0; }
  void add_to_balance(int account, double amount) {
    if (account_ok(account)) balance_[account] += amount;
  }
  void move_balance(int to, int from, double amount) {
    if (!account_ok(to) || !account_ok(from)) return;
    balance_[from] -= amount;
    balance_[to] += amount;
  }
  // Booked in the category and paid from the cash.
  void add_expense(int category, double amount) {
    if (!category_ok(category)) return;
    expenses_[category] += amount;
    balance_[0] -= amount;
  }
  // Booked in the category and paid into the cash.
  void add_income(int category, double amount) {
    if (!category_ok(category)) return;
    incomes_[category] += amount;
    balance_[0] += amount;
  }
  double expense(int category) const { return category_ok(category) ? expenses_[category] : 0.0; }
  double income(int category) const { return category_ok(category) ? incomes_[category] : 0.0; }

 private:
  bool account_ok(int account) const { return account >= 0 && account < accounts_; }
  static bool category_ok(int category) { return category >= 0 && category < CATEGORIES; }

  int accounts_;
  double balance_[MAX_ACCOUNTS] = {};
  double expenses_[CATEGORIES] = {};
  double incomes_[CATEGORIES] = {};
};
