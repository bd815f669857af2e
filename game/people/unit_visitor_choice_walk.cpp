// The heat buckets a main-task cycle sorts the road blocks into, and the
// walk watcher that looks at every new 4 x 4 block a walking visitor enters
// for an item or an animal worth a stop.
#include <algorithm>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr float BROKEN = 100.0f;
// Outweighs ordinary scores without making the bin certain: against other candidates totalling
// 500, a bin at 10000 is drawn about 95 times in 100.
constexpr float CARRIES_LITTER_BONUS = 10000.0f;
constexpr std::int16_t KIND_SHOP = 64, KIND_BIN = 67, KIND_BINOCULARS = 104;
constexpr std::int32_t STOP = 2, WALK_ON = 0;

// Either item or animal is set, never both. watch_walk turns the chosen pointer into an id, so no
// candidate outlives the call.
struct WalkCandidate {
  Item* item = nullptr;
  UnitAnimal* animal = nullptr;
  float score = 0.0f;
};

// Shifting by 2 divides by 4: tiles 4 to 7 share a block and 8 begins the next.
bool same_block(int ax, int az, int bx, int bz) { return (ax >> 2) == (bx >> 2) && (az >> 2) == (bz >> 2); }

bool outside_cages(const Zoo& zoo, const Item& item) {
  // Judged by the item's x1, z1 tile alone; the map check must come first because the cell is
  // dereferenced.
  return zoo.in_map(item.x1, item.z1) && zoo.cell(item.x1, item.z1)->area_id() == 0;
}

void score_items(UnitVisitor& v, Zoo& zoo, int x, int z, std::vector<WalkCandidate>& out) {
  const VisitorSettings& s = unit_constants.visitor;
  std::vector<Item*> items;
  UnitVisitor::items_at_block(zoo, x, z, items);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Item& item = **it;
    // task_for_item may roll a mischief draw here, so an item can be a candidate on one pass and
    // missing on the next.
    if (item.damage >= BROKEN || !outside_cages(zoo, item) || UnitVisitor::task_for_item(item, &v) == 0) continue;
    const std::int16_t kind = item.type_codes().kind;
    if (kind == KIND_BINOCULARS && zoo.animal_count() == 0) continue;
    float score = s.hotbshli + item.item_type().exp;
    if (ItemAnimalTheater* theater = item.as_animal_theater()) score += theater->performance_value();
    else if (ItemEducationCenter* centre = item.as_education_center()) score += centre->education_score();
    // A desire of 50 leaves the score unchanged, 100 doubles it, and 0 removes the shop from the
    // draw.
    if (kind == KIND_SHOP) score = score * 2.0f * v.shopping_desire / 100.0f;
    // A visitor with litter gets the bonus undivided, however often bins were used before. In the
    // other cases visits to the kind reduce the score: 30 after two visits becomes 10.
    if (kind == KIND_BIN && (v.visitor_flags & UnitVisitor::FLAG_HAS_LITTER)) score += CARRIES_LITTER_BONUS;
    else score /= static_cast<float>(v.visits_to_kind(kind) + 1);
    out.push_back({&item, nullptr, score});
  }
}

// The animals of every cage viewed from a road block holding the tile.
void score_animals(UnitVisitor& v, Zoo& zoo, int bx, int bz, std::vector<WalkCandidate>& out) {
  const VisitorSettings& s = unit_constants.visitor;
  for (std::int32_t c = 1; c <= zoo.cage_array.size(); ++c) {
    Cage* cage = zoo.cage_array.get(c);
    if (!cage) continue;
    bool views = false;
    // Stops at the first road piece that holds the tile, so a cage seen from several pieces adds
    // its animals just once.
    for (std::int32_t n = 1; n <= cage->view_road_count() && !views; ++n) {
      const RoadPiece* road = cage->view_road(zoo, n);
      views = road && bx >= road->x && bx <= road->last_x() && bz >= road->y && bz <= road->last_y();
    }
    if (!views) continue;
    for (std::int32_t n = cage->animal_count(); n >= 1; --n) {
      UnitAnimal* animal = cage->animal(n);
      if (!animal) continue;
      const Item* inside = animal->inside_item ? item_array.get(animal->inside_item) : nullptr;
      // Animals inside a theater are left out here; those inside other kinds of item still count.
      if (inside && inside->type_codes().kind == ItemAnimalTheater::KIND) continue;
      // Visits count by subspecies here, not by species as in block_heat. Rating 20 with hotbshla
      // 10 and one earlier visit gives 90 / 2 = 45.
      const float score = (animal->rating() * 4.0f + s.hotbshla) /
                          static_cast<float>(v.visits_to_subspecies(animal->subspecies()) + 1);
      out.push_back({nullptr, animal, score});
    }
  }
}

// r in [0, total], taken off from the last candidate on; the first when
// rounding leaves r at or above 0. Null without a positive total.
const WalkCandidate* draw(const std::vector<WalkCandidate>& candidates) {
  float total = 0.0f;
  for (const WalkCandidate& c : candidates) total += std::max(0.0f, c.score);
  if (candidates.empty() || !(total > 0.0f)) return nullptr;
  // With scores 10 and 30, r = 25 falls to -5 at the last candidate and picks it; r = 35 leaves 5
  // there and picks the first. Negative scores weigh nothing.
  float r = util.random_float_range(0.0f, total);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    r -= std::max(0.0f, it->score);
    if (r < 0.0f) return &*it;
  }
  return &candidates.front();
}

}  // namespace

void HeatBucket::add(const HeatRecord& record) {
  if (records.size() == records.capacity()) records.reserve(records.capacity() + static_cast<std::size_t>(GROW));
  records.push_back(record);
}

void UnitVisitor::add_to_heat_buckets(float heat, std::int16_t x, std::int16_t z) {
  // Buckets stay sorted from hottest to coolest, one per exact heat value. The search stops at the
  // first that is not hotter, which either matches or marks the place for a new one.
  std::int32_t n = 0;
  while (n < bucket_count && heat_buckets[n].heat() > heat) ++n;
  if (n == bucket_count || heat_buckets[n].heat() < heat) {
    if (n >= MAX_BUCKETS) return;  // below four heats already held
    // The new bucket goes in at n, taking over the storage of the first
    // unused bucket, or of the fourth when it is pushed out.
    const std::int32_t freed = std::min(bucket_count, MAX_BUCKETS - 1);
    // With heats 9, 7, 6, 5 and a new 8, n is 1 and the bucket of 5 moves to the front of the
    // range, giving 9, 8, 7, 6 once refilled. Clearing it next drops the old records.
    std::rotate(heat_buckets + n, heat_buckets + freed, heat_buckets + freed + 1);
    heat_buckets[n].records.clear();
    if (bucket_count < MAX_BUCKETS) ++bucket_count;
  }
  heat_buckets[n].add({1, heat, x, z});
}

void UnitVisitor::free_heat_buckets() {
  for (HeatBucket& b : heat_buckets) b.free();
  // Without this reset, add_to_heat_buckets would go on comparing against buckets already freed.
  bucket_count = 0;
}

std::int32_t UnitVisitor::watch_walk(Unit& unit, std::int32_t x, std::int32_t z) {
  UnitVisitor* v = unit.as_visitor();
  Zoo* zoo = v ? v->zoo() : nullptr;
  if (!zoo || !zoo->in_map(x, z) || !zoo->hot_area_analyzer) return WALK_ON;
  // Acts only when the block differs from that of the previous tile; otherwise each step inside a
  // block would bring another draw.
  if (same_block(x, z, v->previous_x, v->previous_z) || zoo->cell(x, z)->has(CELL_RESERVED)) return WALK_ON;
  const HotAreaCell* cell = zoo->hot_area_analyzer->cell(x, z);
  if (!cell || (cell->items.empty() && cell->animals.empty())) return WALK_ON;
  const VisitorSettings& s = unit_constants.visitor;
  std::vector<WalkCandidate> candidates;
  // A setting of 30 lets 71 of 100 draws through, since 30 itself passes. Items and animals are
  // drawn for separately, so either, both or neither may be scored.
  if (!cell->items.empty() && util.random_range(1, 100) >= s.hotpsbic) score_items(*v, *zoo, x, z, candidates);
  if (!cell->animals.empty() && util.random_range(1, 100) >= s.hotpsbac &&
      v->can_start_task(UNIT_TASK_VISITOR_SEE_ANIMAL))
    score_animals(*v, *zoo, x & ~3, z & ~3, candidates);
  const WalkCandidate* chosen = draw(candidates);
  if (!chosen) return WALK_ON;
  // Written only on a stop, with the id of the other kind set to 0. When the visitor walks on,
  // both targets keep their earlier values.
  v->target_item = chosen->item ? chosen->item->item_id : 0;
  v->target_animal = chosen->animal ? chosen->animal->id : 0;
  return STOP;
}
