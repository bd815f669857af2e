#include "game/zoo/share_areas.h"

#include "game/zoo/encounter_areas.h"
#include "game/zoo/zoo.h"

bool ShareAreas::may_meet(const UnitBuckets& buckets, int share, const Zoo& zoo, const Cage* cage,
                          std::uint8_t kinds) {
  Share& s = shares_[share];
  if (!s.taken || s.buckets != buckets.changes() || s.areas != encounter_areas.changes() ||
      s.cages != zoo.cage_array.changes()) {
    take(s, buckets.share(share), zoo);
    s.taken = true;
    s.buckets = buckets.changes();
    s.areas = encounter_areas.changes();
    s.cages = zoo.cage_array.changes();
  }
  if (!cage) return (s.uncaged & kinds) != 0;
  for (const CageKinds& c : s.caged)
    if (c.cage == cage) return (c.kinds & kinds) != 0;
  return false;
}

void ShareAreas::take(Share& s, const std::vector<BucketEntry>& entries, const Zoo& zoo) {
  s.uncaged = 0;
  s.caged.clear();
  for (const BucketEntry& e : entries) {
    const auto bit = static_cast<std::uint8_t>(1u << e.kind);
    const Cage* cage = zoo.cage_array.get(encounter_areas.area(zoo.id, e.id));
    if (!cage) {
      s.uncaged |= bit;
      continue;
    }
    auto it = s.caged.begin();
    while (it != s.caged.end() && it->cage != cage) ++it;
    if (it == s.caged.end())
      s.caged.push_back(CageKinds{cage, bit});
    else
      it->kinds |= bit;
  }
}
