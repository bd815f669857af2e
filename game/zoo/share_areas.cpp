/*
 * Groups the units of one bucket share by the cage they stand in, so a scan can fetch just the
 * places that concern its own cage. candidates() compares three change counts with those the share
 * was taken at, has take() rebuild the share when one differs, then looks the cage up. The counts
 * are stored after the rebuild.
 */
#include "game/zoo/share_areas.h"

#include <algorithm>
#include <memory>

#include "game/zoo/bucket_watch.h"
#include "game/zoo/cage_slot_watch.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/zoo.h"

std::uint64_t unit_bucket_watch_epoch = 0;

ShareAreas& ShareAreas::of(const Zoo& zoo, bool animals) {
  static auto* kept = new std::vector<std::unique_ptr<ShareAreas>>;  // by zoo id, animals second
  // Zoo 3 keeps staff in slot 6 and animals in slot 7; negative ids fall on zoo 0's slots. Holding
  // pointers keeps earlier references valid through a resize.
  const std::size_t slot = static_cast<std::size_t>(std::max<std::int16_t>(zoo.id, 0)) * 2 + (animals ? 1 : 0);
  if (slot >= kept->size()) kept->resize(slot + 1);
  if (!(*kept)[slot]) (*kept)[slot] = std::make_unique<ShareAreas>();
  return *(*kept)[slot];
}

std::uint64_t ShareAreas::changes() {
  return unit_bucket_watch_epoch + encounter_areas.changes() + cage_slot_watch_epoch;
}

const std::vector<std::uint32_t>* ShareAreas::candidates(const UnitBuckets& buckets, int share, const Zoo& zoo,
                                                         const Cage* cage, std::uint8_t kinds) {
  Share& s = shares_[share];
  if (!s.taken || s.buckets != unit_bucket_watch_epoch || s.areas != encounter_areas.changes() ||
      s.slots != cage_slot_watch_epoch) {
    take(s, buckets.share(share), zoo);
    s.taken = true;
    s.buckets = unit_bucket_watch_epoch;
    s.areas = encounter_areas.changes();
    s.slots = cage_slot_watch_epoch;
  }
  for (std::size_t c = 0; c < s.used; ++c) {
    const CageUnits& here = s.cages[c];
    if (here.cage != cage) continue;
    const unsigned met = here.kinds & kinds;
    if (met == 0) return nullptr;
    // Several kinds met give the cage's whole list, other kinds included, so the caller must still
    // check each unit. A single bit such as 4 gives 4 & 3 = 0 and goes on to of_kind[2].
    if ((met & (met - 1)) != 0) return &here.at;
    for (int kind = 0; kind < KINDS; ++kind)
      if (met == 1u << kind) return &here.of_kind[kind];
    return &here.at;
  }
  return nullptr;
}

void ShareAreas::clear(CageUnits& units) {
  units.kinds = 0;
  units.at.clear();
  for (std::vector<std::uint32_t>& places : units.of_kind) places.clear();
}

void ShareAreas::take(Share& s, const std::vector<BucketEntry>& entries, const Zoo& zoo) {
  // The lists keep their storage from one taking to the next.
  if (s.cages.empty()) s.cages.emplace_back();
  clear(s.cages[0]);
  s.used = 1;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const BucketEntry& e = entries[k];
    const Cage* cage = zoo.cage_array.get(encounter_areas.area(zoo.id, e.id));
    // Entry 0 gathers units without a cage; its pointer stays null, so asking for a null cage
    // finds them.
    std::size_t c = 0;
    if (cage) {
      c = 1;
      while (c < s.used && s.cages[c].cage != cage) ++c;
      if (c == s.used) {
        if (c == s.cages.size()) s.cages.emplace_back();
        s.cages[c].cage = cage;
        clear(s.cages[c]);
        ++s.used;
      }
    }
    CageUnits& here = s.cages[c];
    here.kinds = static_cast<std::uint8_t>(here.kinds | (1u << e.kind));
    here.at.push_back(static_cast<std::uint32_t>(k));
    if (e.kind < KINDS) here.of_kind[e.kind].push_back(static_cast<std::uint32_t>(k));
  }
}
