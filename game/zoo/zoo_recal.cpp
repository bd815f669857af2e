// What follows a change of corner heights: items, decorations, units and
// flocks hear of it, items and roads that may no longer stand go, and the
// passability and cages are worked out again.
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/units/unit.h"
#include "game/zoo/item_place_rules.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_profile.h"

using namespace place_rules;

namespace {
// Water-edge items a terrain change removes unless the water dressing is
// being laid again with it.
constexpr std::int16_t KIND_SHORE_A = 53, KIND_SHORE_B = 54;
constexpr int ROAD_BLOCK = 4;
}  // namespace

void Zoo::recal_everything_after_adjust_z(int x1, int y1, int x2, int y2, bool water_decor) {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_everything_after_adjust_z");
  const ProfileScope scope(section);
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  const Rect changed{x1, y1, x2, y2};
  for (bool list_flag : {false, true})
    for (std::int32_t n = item_count(list_flag); n >= 1; --n) {
      Item* i = item(n, list_flag);
      if (!i) continue;
      post_game_object_event(i, GO_EVENT_RECALC_Z, x1, y1, x2, y2);
      const std::int16_t kind = i->item_type().kind;
      if (!water_decor && (kind == KIND_SHORE_A || kind == KIND_SHORE_B) && rect_of(*i).overlaps(changed))
        i->flags |= ITEM_MARKED_FOR_REMOVAL;
    }
  revalidate_items();
  // Decorations re-place themselves; waves left off the shore finish and go
  // now, so that no wave (nor its cell mark) outlives the change, even with
  // no update to come, as after a load.
  for (std::int32_t n = decor_count(); n >= 1; --n)
    if (Decor* d = decor(n)) post_game_object_event(d, GO_EVENT_RECALC_Z, x1, y1, x2, y2);
  remove_finished_decor();
  if (water_decor) update_water_decor(x1, y1, x2, y2);
  recal_is_unit_passable(x1, y1, x2, y2);
  for (std::int32_t n = unit_count(); n >= 1; --n)
    if (Unit* u = unit(n)) post_game_object_event(u, GO_EVENT_RECALC_Z, x1, y1, x2, y2);
  recal_all_cages();
  notify_flocks(x1, y1, x2, y2);
}

void Zoo::revalidate_items() {
  for (bool list_flag : {false, true})
    for (std::int32_t n = item_count(list_flag); n >= 1; --n) {
      Item* i = item(n, list_flag);
      if (i && (i->flags & ITEM_MARKED_FOR_REMOVAL) && can_remove_item(*i, false)) remove_item(*i, false, true, true);
    }
}

bool Zoo::remove_invalid_roads(int x1, int y1, int x2, int y2) {
  if (x1 > width || y1 > height || x2 < 0 || y2 < 0 || x1 > x2 || y1 > y2) return false;
  if (!clamp_to_map(x1, y1, x2, y2)) return false;
  x1 = x1 / ROAD_BLOCK * ROAD_BLOCK, y1 = y1 / ROAD_BLOCK * ROAD_BLOCK;
  x2 = x2 / ROAD_BLOCK * ROAD_BLOCK, y2 = y2 / ROAD_BLOCK * ROAD_BLOCK;
  bool removed = false;
  for (int bx = x1; bx <= x2; bx += ROAD_BLOCK)
    for (int by = y1; by <= y2; by += ROAD_BLOCK) {
      const int type = road_at_cell(*cell(bx, by));
      if (can_build_road(bx, by, bx + ROAD_BLOCK - 1, by + ROAD_BLOCK - 1, static_cast<std::uint16_t>(type))) continue;
      for (int y = by; y < by + ROAD_BLOCK && y < height; ++y)
        for (int x = bx; x < bx + ROAD_BLOCK && x < width; ++x)
          if (cell(x, y)->road_piece_id() != 0) {
            set_road(x, y, 0);
            removed = true;
          }
    }
  return removed;
}
