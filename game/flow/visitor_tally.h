#pragma once
// The figures a firm and its group keep of what left the zoo: the departed
// visitors' satisfaction and money spent, and the animals sold by
// subspecies, young and adults apart.
#include <cstdint>
#include <vector>

struct VisitorTally {
  double satisfaction_sum = 0.0;
  std::int32_t visitor_count = 0;
  // The running mean of money spent per visitor over spent_count visitors.
  float mean_spent = 0.0f;
  std::int32_t spent_count = 0;

  void add_satisfaction(float satisfaction) {
    satisfaction_sum += satisfaction;
    ++visitor_count;
  }
  void add_spent(float spent) {
    mean_spent = (mean_spent * static_cast<float>(spent_count) + spent) / static_cast<float>(spent_count + 1);
    ++spent_count;
  }
};

class AnimalSaleTally {
 public:
  struct Entry {
    std::int32_t count = 0;
    float sum = 0.0f;
  };

  // One more sale of the subspecies (from 1) bringing `amount`; other
  // numbers are not counted.
  void add(std::int16_t subspecies, bool young, float amount) {
    if (subspecies < 1) return;
    std::vector<Entry>& table = young ? young_ : adults_;
    if (table.size() <= std::size_t(subspecies)) table.resize(std::size_t(subspecies) + 1);
    ++table[std::size_t(subspecies)].count;
    table[std::size_t(subspecies)].sum += amount;
  }
  Entry get(std::int16_t subspecies, bool young) const {
    const std::vector<Entry>& table = young ? young_ : adults_;
    return subspecies >= 1 && std::size_t(subspecies) < table.size() ? table[std::size_t(subspecies)] : Entry{};
  }

 private:
  std::vector<Entry> adults_, young_;  // by subspecies; slot 0 unused
};
