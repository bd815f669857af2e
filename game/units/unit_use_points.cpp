// Use points: the places on an item where one unit at a time does
// something (climbs the tree, sits on the bench, passes the fence door).
// A unit holds at most three reservations.
#include <strings.h>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"

namespace {

constexpr int MAX_CANDIDATES = 20;

struct UsePointCandidate {
  std::int16_t use_point, position;
};

}  // namespace

bool Unit::find_use_point(Item& item, std::int16_t* out_use_point, std::int16_t* out_position, const char* name) {
  std::int16_t scratch_point = 0, scratch_position = 0;
  if (!out_use_point) out_use_point = &scratch_point;
  if (!out_position) out_position = &scratch_position;
  if (!name) return false;
  const ItemType& type = item.item_type();
  UsePointCandidate found[MAX_CANDIDATES];
  int count = 0;
  const int points = type.group_count < ItemType::GROUPS ? type.group_count : ItemType::GROUPS;
  for (int n = 1; n <= points && count < MAX_CANDIDATES; ++n) {
    if (item.use_point_user(n) != 0) continue;  // held, even by this unit
    const std::vector<ItemPart>& positions = type.groups[n - 1];
    for (std::size_t p = 0; p < positions.size() && count < MAX_CANDIDATES; ++p)
      if (positions[p].size == size && strcasecmp(positions[p].name, name) == 0)
        found[count++] = {static_cast<std::int16_t>(n), static_cast<std::int16_t>(p + 1)};
  }
  if (count == 0) return false;
  const UsePointCandidate& pick = found[util.random(static_cast<std::uint32_t>(count))];
  *out_use_point = pick.use_point;
  *out_position = pick.position;
  return true;
}

void Unit::reserve_use_point(Item& item, std::int16_t use_point, std::int16_t position) {
  // A fourth reservation is refused whole: the item is not marked either, so
  // nothing is held that could never be given back.
  if (use_point_count < 0 || use_point_count >= MAX_USE_POINTS) return;
  use_points[use_point_count++] = UsePointReservation{item.item_id, use_point, position};
  item.set_use_point_user(use_point, id, true);
}

void Unit::release_use_point(Item& item) {
  for (int i = use_point_count - 1; i >= 0; --i) {
    if (use_points[i].item_id != item.item_id) continue;
    const std::int16_t use_point = use_points[i].use_point;
    for (int k = i; k + 1 < use_point_count; ++k) use_points[k] = use_points[k + 1];
    use_points[--use_point_count] = UsePointReservation{};
    // Another unit's hold (a stale saved entry) is not this unit's to give back.
    if (item.use_point_user(use_point) == id) item.set_use_point_user(use_point, id, false);
    return;
  }
}

void Unit::release_use_points() {
  for (int i = use_point_count - 1; i >= 0; --i) {
    if (i >= use_point_count || use_points[i].item_id == 0) continue;
    if (Item* item = item_array.get(use_points[i].item_id)) {
      release_use_point(*item);
      continue;
    }
    // The item is gone: only the entry is left to forget.
    for (int k = i; k + 1 < use_point_count; ++k) use_points[k] = use_points[k + 1];
    use_points[--use_point_count] = UsePointReservation{};
  }
}
