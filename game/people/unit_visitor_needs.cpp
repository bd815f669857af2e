// A visitor's needs over time, the litter it drops and the happy and
// unhappy icons over it (unit_visitor.h).
#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/flow/calendar.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Opinions re-evaluated here: litter dropped, a wish voiced.
constexpr int OPINION_LITTER = 12, OPINION_WISH = 37;
// How long litter is carried before it is dropped, calendar minutes.
constexpr float LITTER_MINUTES = 210.0f;
// On the 0 to 100 scale of visiting_desire.
constexpr float WISH_BELOW = 25.0f;
// Bounds the index into the trdirtr table in drop_litter to 0 to 4, so that table needs an entry
// for each of the five counts.
constexpr int MAX_LITTER_COUNTED = 4;
constexpr std::uint32_t ICON_STAGGER = 9;

// The changes of one update, gathered first so that the ride, age and rain rules can scale them
// before they reach the visitor's levels.
struct NeedDeltas {
  float desire = 0.0f, hunger = 0.0f, thirst = 0.0f, toilet = 0.0f, tiredness = 0.0f;
};

float add_clamped(float value, float delta) { return std::clamp(value + delta, 0.0f, 100.0f); }

// Litter items lying wholly inside the road piece, at most four.
int litter_on_piece(const Zoo& zoo, const RoadPiece& piece) {
  std::vector<Item*> found;
  zoo.items_in_area(found, piece.x, piece.y, piece.last_x(), piece.last_y(), true);
  zoo.items_in_area(found, piece.x, piece.y, piece.last_x(), piece.last_y(), false);
  int count = 0;
  for (const Item* item : found) {
    if (item->type_codes().kind != UnitVisitor::KIND_LITTER) continue;
    // An item reaching over the edge is not counted. The piece's y is the same map axis as the
    // item's z.
    if (item->x1 < piece.x || item->z1 < piece.y || item->x2 > piece.last_x() || item->z2 > piece.last_y()) continue;
    if (++count >= MAX_LITTER_COUNTED) break;
  }
  return count;
}

bool litter_on_tile(const Zoo& zoo, int x, int z) {
  std::vector<Item*> found;
  zoo.items_in_area(found, x, z, x, z, true);
  zoo.items_in_area(found, x, z, x, z, false);
  return std::any_of(found.begin(), found.end(),
                     [](const Item* item) { return item->type_codes().kind == UnitVisitor::KIND_LITTER; });
}

}  // namespace

void UnitVisitor::process_derived() {
  // The walk later this tick reads the route's next cell, which lies apart
  // from the visitor in memory: asked for now, it has arrived by then.
  if (route.nodes && route.cursor >= 0 && route.cursor < route.capacity) __builtin_prefetch(route.nodes + route.cursor);
  if (entered) update_needs();
}

// Both timed blocks may add nothing on a given call; the levels then stay as they are, but litter,
// the wish and the icons are still looked at.
void UnitVisitor::update_needs() {
  const VisitorSettings& c = unit_constants.visitor;
  NeedDeltas d;
  // The stamp moves to the present time, not on by one minute, so a longer gap counts once: after
  // 3 minutes a running visitor gets tl_proru a single time.
  if (calendar.minutes_since(minute_stamp) > 1.0f) {
    minute_stamp = calendar.minutes;
    if (is_running()) {
      d.thirst += c.tl_proru;
      d.tiredness += c.ti_proru;
    }
    if (is_seated()) d.tiredness -= c.ti_prosi;
  }
  if (calendar.minutes_since(ten_minute_stamp) > 10.0f) {
    ten_minute_stamp = calendar.minutes;
    // Any letter other than M takes the second set of rates. Desire and toilet need change at one
    // rate for both.
    const bool male = gender == 'M';
    d.desire -= c.vd_proco;
    d.hunger += male ? c.hl_procm : c.hl_procf;
    d.thirst += male ? c.tl_procm : c.tl_procf;
    d.toilet += c.nc_proco;
    d.tiredness += male ? c.ti_procm : c.ti_procf;
  }
  // Riding also cancels the rest gained by sitting, as the tiredness change is set to 0 whichever
  // sign it has.
  if (is_riding()) {
    d.hunger *= 0.5f;
    d.thirst *= 0.5f;
    d.toilet *= 0.5f;
    d.tiredness = 0.0f;
  }
  // The factors multiply what the ride rule left: a hunger change of 2 on a ride becomes 1, then
  // 1.5 for K. They scale rest too, so a seated S recovers faster and a seated K more slowly.
  if (age_group == 'K') {
    d.hunger *= 1.5f;
    d.thirst *= 1.5f;
    d.tiredness *= 0.8f;
  } else if (age_group == 'S') {
    d.tiredness *= 1.5f;
  }
  Zoo* map = zoo();
  // In the rain tiredness neither rises nor falls.
  if (map && map->raining()) d.tiredness = 0.0f;
  visiting_desire = add_clamped(visiting_desire, d.desire);
  hungry_level = add_clamped(hungry_level, d.hunger);
  thirsty_level = add_clamped(thirsty_level, d.thirst);
  natural_call_level = add_clamped(natural_call_level, d.toilet);
  tired_level = add_clamped(tired_level, d.tiredness);

  drop_litter();
  // The flag keeps the wish from being voiced again on each later update while the desire stays
  // low.
  if (!(visitor_flags & FLAG_WISH_VOICED) && visiting_desire < WISH_BELOW) {
    visitor_opinions.consider_facility(*this);
    visitor_opinions.update(OPINION_WISH, *this, nullptr);
    visitor_flags |= FLAG_WISH_VOICED;
  }
  // Spreads the icon work over nine ticks by id: the visitor with id 20 is due on ticks 2, 11, 20
  // and so on.
  if (static_cast<std::uint32_t>(app.tick_count) % ICON_STAGGER == static_cast<std::uint32_t>(id) % ICON_STAGGER)
    show_icons();
}

void UnitVisitor::drop_litter() {
  if (!(visitor_flags & FLAG_HAS_LITTER) || inside_item != 0 || task.code == UNIT_TASK_VISITOR_USE_RUBBISH_BIN ||
      calendar.minutes_since(litter_stamp) <= LITTER_MINUTES)
    return;
  // The litter is given up before the place is checked, so off the map, outside the grounds or off
  // a road piece it is gone with nothing left lying.
  visitor_flags &= static_cast<std::uint8_t>(~FLAG_HAS_LITTER);
  Zoo* map = zoo();
  if (!map || !map->in_map(tile_x, tile_z)) return;
  const ZooCell& cell = *map->cell(tile_x, tile_z);
  RoadPiece* piece = cell.has(CELL_OUTSIDE) ? nullptr : map->road_piece_array.get(cell.road_piece_id());
  if (!piece) return;
  const int lying = litter_on_piece(*map, *piece);
  // The table gives a percentage for the litter already on the piece: at 30, draws of 1 to 30
  // dirty the road and no item is added.
  if (util.random_range(1, 100) <= unit_constants.visitor.trdirtr[lying]) {
    piece->set_dirty(true);
    return;
  }
  // Keeps litter to one item a tile; the visitor has still got rid of its own.
  if (litter_on_tile(*map, tile_x, tile_z)) return;
  const ItemType* type = item_res.random_of_kind(KIND_LITTER);
  if (!type) return;
  // Its facing rounded down to an even compass direction.
  map->add_item(type->id, direction() & ~1, tile_x, tile_z, false, false);
  visitor_opinions.update(OPINION_LITTER, *this, nullptr);
}

// Works on the differences since its last call, so the two last_ values must be brought up to date
// on each call, drawn or not.
void UnitVisitor::show_icons() {
  const bool shown = GameObject::actor != nullptr;
  if (exp_point > last_exp_point) {
    const float gain = exp_point - last_exp_point;
    // A small gain is shown as 1: 0.2 reads 1, while 3.5 stays 3.5.
    if (shown)
      action_cost_display.show_cost(tile_x, tile_z, tile_x2(), tile_z2(), std::max(gain, 1.0f), READOUT_GREEN,
                                    0, 0, 0.0f);
    if (gain >= unit_constants.visitor.hapfexpg) visitor_flags |= FLAG_HAPPY_ICON;
  }
  const std::int32_t complaints = opinion_count(OPINION_LIST_COMPLAINTS);
  // Only a rise in the number of complaints counts; a fall just lowers the mark for next time.
  if (complaints > last_complaint_count) visitor_flags |= FLAG_UNHAPPY_ICON;
  last_exp_point = exp_point;
  last_complaint_count = complaints;
  const std::uint8_t both = FLAG_HAPPY_ICON | FLAG_UNHAPPY_ICON;
  // Good and bad news since the last icon cancel out, and neither is shown.
  if ((visitor_flags & both) == both) visitor_flags &= static_cast<std::uint8_t>(~both);
  // Without an actor the flags stay set, so the icon appears on a later call that finds one,
  // unless the opposite flag cancels it first.
  if (!shown) return;
  if (visitor_flags & FLAG_HAPPY_ICON) {
    add_particle_effect("ICON_HAPPY");
    visitor_flags &= static_cast<std::uint8_t>(~FLAG_HAPPY_ICON);
  }
  if (visitor_flags & FLAG_UNHAPPY_ICON) {
    add_particle_effect("ICON_UNHAPPY");
    visitor_flags &= static_cast<std::uint8_t>(~FLAG_UNHAPPY_ICON);
  }
}
