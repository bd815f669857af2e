#pragma once
// Which cages the units of each share of a bucket list stand in, with their
// encounter kinds: a looker whose cage holds no unit of the share of a kind
// it meets would find nothing in its scan, so it is spared the scan. A share
// is taken anew once its buckets, any kept area or the cage slots changed.
#include <cstdint>
#include <vector>

#include "game/zoo/unit_buckets.h"

class Cage;
class Zoo;

class ShareAreas {
 public:
  // False only when no unit of the share whose kind is among `kinds` (bits
  // 1 << EncounterKind) stands where cage_array.get(its area) is `cage`.
  // The kept areas must be fresh (EncounterAreas::ensure_fresh).
  bool may_meet(const UnitBuckets& buckets, int share, const Zoo& zoo, const Cage* cage, std::uint8_t kinds);

 private:
  struct CageKinds {
    const Cage* cage = nullptr;
    std::uint8_t kinds = 0;
  };
  struct Share {
    bool taken = false;
    std::uint64_t buckets = 0, areas = 0, cages = 0;  // the changes it was taken at
    std::uint8_t uncaged = 0;                          // the kinds standing in no cage
    std::vector<CageKinds> caged;
  };
  void take(Share& s, const std::vector<BucketEntry>& entries, const Zoo& zoo);

  Share shares_[UnitBuckets::COUNT];
};
