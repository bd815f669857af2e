#pragma once
// Which cages the units of each share of a bucket list stand in, with their
// encounter kinds and their places in the share: a looker whose cage holds
// no unit of the share of a kind it meets would find nothing in its scan,
// and the others need look only at the units of their own cage. A share is
// taken anew once its buckets, any kept area or the cage slots changed.
#include <cstdint>
#include <vector>

#include "game/zoo/unit_buckets.h"

class Cage;
class Zoo;

class ShareAreas {
 public:
  // The kept shares of the zoo's animal or staff buckets. Made on first use
  // and never freed, as the kept areas.
  static ShareAreas& of(const Zoo& zoo, bool animals);

  // The places (first to last) in buckets.share(share) of the units standing
  // where cage_array.get(their area) is `cage`, only those of the kind when
  // one of `kinds` (bits 1 << EncounterKind) is among them; null when none
  // is of one of `kinds`. The kept areas must be fresh
  // (EncounterAreas::ensure_fresh). The answer holds while changes() does.
  const std::vector<std::uint32_t>* candidates(const UnitBuckets& buckets, int share, const Zoo& zoo,
                                               const Cage* cage, std::uint8_t kinds);
  // What the kept shares follow: the buckets', the kept areas' and the cage
  // slots' changes together.
  static std::uint64_t changes();

 private:
  static constexpr int KINDS = 6;  // EncounterKind's values
  struct CageUnits {
    const Cage* cage = nullptr;
    std::uint8_t kinds = 0;
    std::vector<std::uint32_t> at;              // places in the share
    std::vector<std::uint32_t> of_kind[KINDS];  // the same by kind
  };
  struct Share {
    bool taken = false;
    std::uint64_t buckets = 0, areas = 0, slots = 0;  // the changes it was taken at
    std::size_t used = 0;                              // cages[0] is no cage
    std::vector<CageUnits> cages;
  };
  static void clear(CageUnits& units);
  void take(Share& s, const std::vector<BucketEntry>& entries, const Zoo& zoo);

  Share shares_[UnitBuckets::COUNT];
};
