#pragma once
// A zoo's animals (or staff) again, split by id mod 7, each share in the
// order of the zoo's list: the encounter scan of a tick looks only at the
// share of that tick, so it never touches the six sevenths it would skip.
#include <cstdint>
#include <vector>

class UnitBuckets {
 public:
  static constexpr int COUNT = 7;

  void add(std::int16_t id) { buckets_[id % COUNT].push_back(id); }
  // Takes out the last entry of the id, as the zoo's lists do.
  void remove_last(std::int16_t id) {
    std::vector<std::int16_t>& b = buckets_[id % COUNT];
    for (std::size_t k = b.size(); k-- > 0;)
      if (b[k] == id) {
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(k));
        return;
      }
  }
  void clear() {
    for (std::vector<std::int16_t>& b : buckets_) b.clear();
  }
  // The ids whose id mod 7 is `share` (0 to 6), in list order.
  const std::vector<std::int16_t>& share(int share) const { return buckets_[share]; }

 private:
  std::vector<std::int16_t> buckets_[COUNT];
};
