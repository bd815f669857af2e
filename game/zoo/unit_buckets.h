#pragma once
// A zoo's animals (or staff) again, split by id mod 7, each share in the
// order of the zoo's list and each unit with its encounter kind: the
// encounter scan of a tick looks only at the share of that tick, and at the
// units of that share whose kind it meets, so it never touches the rest.
#include <cstdint>
#include <vector>

struct BucketEntry {
  std::int16_t id = 0;
  std::uint8_t kind = 0;  // the unit's EncounterKind
};

class UnitBuckets {
 public:
  static constexpr int COUNT = 7;

  void add(std::int16_t id, std::uint8_t kind) { buckets_[id % COUNT].push_back(BucketEntry{id, kind}); }
  // Takes out the last entry of the id, as the zoo's lists do.
  void remove_last(std::int16_t id) {
    std::vector<BucketEntry>& b = buckets_[id % COUNT];
    for (std::size_t k = b.size(); k-- > 0;)
      if (b[k].id == id) {
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(k));
        return;
      }
  }
  void clear() {
    for (std::vector<BucketEntry>& b : buckets_) b.clear();
  }
  // The units whose id mod 7 is `share` (0 to 6), in list order.
  const std::vector<BucketEntry>& share(int share) const { return buckets_[share]; }

 private:
  std::vector<BucketEntry> buckets_[COUNT];
};
