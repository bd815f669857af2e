// Placing an exhibit design: the test pass (hint and -1 on refusal) and the
// build pass into an ExhibitPlaceCommand, over the same terrain and item
// steps so both price the design alike.
#include <algorithm>
#include <cmath>

#include "game/data/economy_constants.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_settings.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/units/unit_array.h"
#include "game/view/exhibit_place_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/id_list.h"
#include "game/zoo/item_place_rules.h"
#include "game/zoo/zoo.h"

using place_rules::Rect;

namespace {

constexpr int EXPENSE_BUILDING = 8;
constexpr std::int16_t KIND_USE_ALL_A = 179, KIND_USE_ALL_B = 181, KIND_FEEDER = 22;

// Every refusal leaves one hint and answers -1.
float refuse(std::int32_t hint) {
  place_rules::refuse(hint);
  return -1.0f;
}

// Map cell (i, j) of a design placed at (px, py) turned by r shows design
// cell (dx, dy); with corners the table drops the subtracted 1 (edge 0).
struct Turn {
  int px, py, r, ext_x, ext_y;
  // Edge is 1 for cells and 0 for corners. Take a design 3 wide and 2 high with r = 2, so ext_x is
  // 2: the placed cell (0, 0) shows design cell (0, 1) and (1, 0) shows (0, 0). For corners u runs
  // from 0 to 2 and dy from 2 to 0.
  void to_design(int i, int j, int edge, int& dx, int& dy) const {
    const int u = i - px, v = j - py;
    switch (r) {
      case 2: dx = v, dy = ext_x - edge - u; break;
      case 4: dx = ext_x - edge - u, dy = ext_y - edge - v; break;
      case 6: dx = ext_y - edge - v, dy = u; break;
      default: dx = u, dy = v; break;
    }
  }
};

// A fence door's rectangle widened by FDFSpace across its run.
Rect door_space(const Rect& door) {
  const int space = item_settings.fence_door_space;
  return place_rules::door_runs_along_x(door) ? door.grown(0, space) : door.grown(space, 0);
}

// The rectangle's far ends are included, so an x2 equal to the width is already off the map.
bool off_map(const Zoo& zoo, const Rect& r) { return r.x1 < 0 || r.y1 < 0 || r.x2 >= zoo.width || r.y2 >= zoo.height; }

// Looks at the doors already standing in the whole zoo, not only those near the design.
bool in_door_space(const Zoo& zoo, const Rect& f) {
  for (std::int32_t n = 1; n <= zoo.fence_door_count(); ++n) {
    const Item* door = zoo.fence_door(n);
    if (door && door_space(place_rules::rect_of(*door)).overlaps(f)) return true;
  }
  return false;
}

// Whether the rectangle covers a use point of an item standing on the map.
bool covers_use_point(const Zoo& zoo, const Rect& f) {
  for (bool list_flag : {true, false})
    for (std::int32_t n = 1; n <= zoo.item_count(list_flag); ++n) {
      const Item* other = zoo.item(n, list_flag);
      if (!other) continue;
      const ItemType& t = other->item_type();
      if (t.item_class == place_rules::CLASS_SUPPLY || t.kind == KIND_USE_ALL_A || t.kind == KIND_USE_ALL_B ||
          t.kind == KIND_FEEDER)
        continue;
      // Kinds with this flag count only when their first cell lies in some cage's area.
      const bool cage_only = (item_res.kind_info(t.kind).flags & place_rules::NO_CAGE_POINTS) != 0;
      if (cage_only && !(zoo.in_map(other->x1, other->z1) && zoo.cell(other->x1, other->z1)->area_id() != 0))
        continue;
      // Group and part numbers start at 1 for placed_part, while the groups array starts at 0. The
      // min keeps the index inside the array whatever group_count says.
      for (int g = 1; g <= std::min<int>(t.group_count, ItemType::GROUPS); ++g)
        for (std::size_t i = 1; i <= t.groups[g - 1].size(); ++i) {
          const ItemPart p = t.placed_part(g, int(i), other->x1, other->z1, other->direction);
          if (!p.free_for_overlap && place_rules::point_rect(p).overlaps(f)) return true;
        }
    }
  return false;
}

// A new fence door needs its space across the run on the map and unblocked.
bool door_space_free(const Zoo& zoo, const Rect& door) {
  const Rect space = door_space(door);
  if (off_map(zoo, space)) return false;
  // The door's own cells are skipped, only the space in front of and behind it must be free of
  // items.
  for (int y = space.y1; y <= space.y2; ++y)
    for (int x = space.x1; x <= space.x2; ++x)
      if (!door.contains(x, y) && zoo.cell(x, y)->occupancy_value() == OCCUPANCY_ITEM) return false;
  return true;
}

}  // namespace

// Meant to be called twice, first without a command to test and price, then with one to build. The
// build call repeats neither the cell tests nor the cash test, so it must follow a successful test
// on an unchanged zoo.
float ExhibitDesign::place(Zoo& zoo, int px, int py, int r, ExhibitPlaceCommand* command) const {
  if (r != 0 && r != 2 && r != 4 && r != 6) return -1.0f;
  const int ext_x = extent_x(r), ext_y = extent_y(r);
  if (!command && !test_cells(zoo, px, py, r)) return -1.0f;
  // The build pass trusts the test just before it, but never writes off the map.
  if (command && (px < 0 || py < 0 || px + ext_x > zoo.width || py + ext_y > zoo.height)) return -1.0f;
  // Has to come before place_terrain, which overwrites the corner heights and terrain types of
  // this area.
  if (command) command->keep_terrain(px, py, px + ext_x - 1, py + ext_y - 1);
  const float terrain_cost = place_terrain(zoo, px, py, r, command != nullptr);
  float items_cost = 0.0f;
  // Refusals come only from the test pass, so a build does not stop here with the terrain already
  // changed.
  if (!place_items(zoo, px, py, r, command, items_cost)) return -1.0f;
  const float total = terrain_cost + items_cost;
  // Cash equal to the total is enough, only less is refused.
  if (!command) return zoo.group_cash() < total ? refuse(HINT_CASH) : total;

  // One cell wider on each side, since the changed border corners belong to the neighbouring cells
  // too. With px 10 and an extent of 4 the design covers 10 to 13 and this covers 9 to 14.
  const int x1 = px - 1, y1 = py - 1, x2 = px + ext_x, y2 = py + ext_y;
  zoo.recal_everything_after_adjust_z(x1, y1, x2, y2, true);
  int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  if (zoo.clamp_to_map(cx1, cy1, cx2, cy2)) zoo.invalidate_area(cx1, cy1, cx2, cy2, 7);
  zoo.invalidate_fence_plane();
  Firm* firm = zoo.firm();
  Group* group = zoo.group();
  // Terrain work is an expense, while the price of the items moves between cash and assets. The
  // command keeps the two amounts apart in the same way.
  book_in_firm_and_group(firm, group, [&](auto& books) {
    books.add_expense(EXPENSE_BUILDING, terrain_cost);
    books.move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, items_cost);
  });
  action_cost_display.show_cost(px, py, px + ext_x - 1, py + ext_y - 1, total, READOUT_RED, 0, 0, 0.0f);
  command->terrain_cost.set_expense(EXPENSE_BUILDING, terrain_cost, ACTION_COST_GREEN);
  command->item_cost.set_transfer(ACCOUNT_CASH, ACCOUNT_ASSETS, items_cost, ACTION_COST_GREEN);
  return total;
}

bool ExhibitDesign::test_cells(Zoo& zoo, int px, int py, int r) const {
  const Turn turn{px, py, r, extent_x(r), extent_y(r)};
  // Must pass before the loops, which read zoo cells without a map test of their own.
  if (px < 0 || py < 0 || px + turn.ext_x - 1 >= zoo.width || py + turn.ext_y - 1 >= zoo.height)
    return place_rules::refuse(HINT_OFF_MAP);
  static constexpr int NEIGHBOURS[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
  for (int i = px; i < px + turn.ext_x; ++i)
    for (int j = py; j < py + turn.ext_y; ++j) {
      int dx = 0, dy = 0;
      turn.to_design(i, j, 1, dx, dy);
      // Cells outside cage and ring are not tested, so an irregular design may lie around things
      // standing in its empty parts.
      if (cell(dx, dy) == EXHIBIT_CELL_NONE) continue;
      const ZooCell& c = *zoo.cell(i, j);
      if (c.has(CELL_OUTSIDE)) return place_rules::refuse(HINT_OFF_MAP);
      if (c.occupancy_value() != OCCUPANCY_FREE) return place_rules::refuse(HINT_OCCUPIED);
      if (c.road_piece_id() != 0) return place_rules::refuse(HINT_ROAD);
      if (c.area_id() != 0) return place_rules::refuse(HINT_OTHER_CAGE);
      // The low bit of k steps in x and the high bit in y, which visits the cell's four corners.
      for (int k = 0; k < 4; ++k)
        if (!zoo.corner(i + (k & 1), j + (k >> 1))->has(CORNER_BUILDABLE)) return place_rules::refuse(HINT_NOT_EDITABLE);
      // Ring cells are checked this way too, so a cage needs its ring and one more cell beyond it
      // free of items and roads. Neighbours off the map are skipped, and one in another cage's
      // area is allowed.
      for (const auto& n : NEIGHBOURS) {
        const int x = i + n[0], y = j + n[1];
        if (!zoo.in_map(x, y)) continue;
        if (zoo.cell(x, y)->occupancy_value() != OCCUPANCY_FREE) return place_rules::refuse(HINT_OCCUPIED);
        if (zoo.cell(x, y)->road_piece_id() != 0) return place_rules::refuse(HINT_ROAD);
      }
    }
  // Visitors are tested against the full rectangle, including the empty cells skipped above.
  const Rect placed{px, py, px + turn.ext_x - 1, py + turn.ext_y - 1};
  const DynArray& visitors = zoo.list(ZOO_LIST_VISITORS);
  for (std::int32_t n = visitors.count(); n >= 1; --n) {
    const Unit* v = unit_array.get(id_at(visitors, n));
    if (v && Rect{v->tile_x, v->tile_z, v->tile_x2(), v->tile_z2()}.overlaps(placed)) return place_rules::refuse(HINT_VISITOR);
  }
  return true;
}

// Prices the terrain in both passes and writes it only when build is set. The price is the
// difference from the ground as it stands, so each corner is priced before it is changed.
float ExhibitDesign::place_terrain(Zoo& zoo, int px, int py, int r, bool build) const {
  const Turn turn{px, py, r, extent_x(r), extent_y(r)};
  ExhibitHooks& hooks = exhibit_hooks();
  const float height_rate = economy.edit_terrain * hooks.terrain_cost_ratio();
  const float paint_rate = economy.edit_texture * hooks.blend_cost_ratio();
  float cost = 0.0f;
  // Corners run up to and including the extent, one more than the cells each way.
  for (int i = px; i <= px + turn.ext_x; ++i)
    for (int j = py; j <= py + turn.ext_y; ++j) {
      int cx = 0, cy = 0;
      turn.to_design(i, j, 0, cx, cy);
      bool cage = false, ring = false;
      // Looks at the four design cells that meet at this corner. At design corner (0, 0) only cell
      // (0, 0) exists and the other three are skipped.
      for (int k = 0; k < 4; ++k) {
        const int x = cx - 1 + (k >> 1), y = cy - 1 + (k & 1);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        cage |= cell(x, y) == EXHIBIT_CELL_CAGE;
        ring |= cell(x, y) == EXHIBIT_CELL_RING;
      }
      // A corner touching neither cage nor ring keeps its height and costs nothing.
      if (!cage && !ring) continue;
      const ExhibitCorner& design = corner(cx, cy);
      ZooCorner& c = *zoo.corner(i, j);
      // The clamped height is both priced and built, so a stored 460 counts as 448. Lowering costs
      // as much as raising.
      const float z = std::clamp(design.z, LOWEST_Z, HIGHEST_Z);
      cost += std::fabs(z - c.z) * height_rate;
      if (build) c.z = z;
      // Corners touching only the ring take the height but keep their terrain type. Terrain that
      // already matches is not charged.
      if (!cage || c.terrain_type() == (design.terrain & CORNER_TERRAIN_MASK)) continue;
      cost += paint_rate;
      if (build) c.set_terrain_type(design.terrain);
    }
  return cost;
}

bool ExhibitDesign::place_items(Zoo& zoo, int px, int py, int r, ExhibitPlaceCommand* command, float& cost) const {
  const int ext_x = extent_x(r), ext_y = extent_y(r);
  // Stays in force until the method returns, on a refusal as well.
  const Zoo::CageItemsHold hold(zoo);
  for (int n = 1; n <= count(); ++n) {
    if (item_locked(zoo, n)) continue;
    const ExhibitEntry& e = item_entry(n);
    const ItemType& t = item_res[e.item_type];
    cost += t.price;
    const std::uint8_t facing = placed_direction(r, e.direction);
    // Width and depth are those of the turned facing, as the positions below expect.
    const int w = t.width_for(facing), d = t.depth_for(facing);
    int x = px + e.x, y = py + e.y;
    // The item's far edge in the design becomes its near edge on the map, hence the subtracted
    // size. In a design 3 wide and 2 high, a one-tile item at (2, 0) with r = 2 lands at (px + 1,
    // py + 2), the same cell Turn maps back to (2, 0).
    if (r == 2) x = px + ext_x - e.y - w, y = py + e.x;
    if (r == 4) x = px + ext_x - e.x - w, y = py + ext_y - e.y - d;
    if (r == 6) x = px + e.y, y = py + ext_y - e.x - d;
    const Rect f{x, y, x + w - 1, y + d - 1};
    // The test pass adds nothing to the zoo, so an entry is checked against what already stands
    // there and not against the design's other entries.
    if (!command) {
      if (in_door_space(zoo, f)) return place_rules::refuse(HINT_DOOR_SPACE);
      if (covers_use_point(zoo, f)) return place_rules::refuse(HINT_USE_POINT);
      if (t.kind == ITEM_KIND_FENCE_DOOR && !door_space_free(zoo, f)) return place_rules::refuse(HINT_DOOR_BLOCKED);
      continue;
    }
    // The extent check in place does not cover this, because an entry may reach beyond the
    // design's rectangle.
    if (w <= 0 || d <= 0 || off_map(zoo, f)) continue;
    Item* item = zoo.add_item(e.item_type, facing, x, y, false, false);
    if (!item) continue;
    if (!e.name.empty()) item->set_name(e.name.c_str());
    // The stored face is held to the range of the item type before it is used.
    item->face = static_cast<std::int16_t>(std::clamp<int>(e.face, 0, t.face_count()));
    item->set_height_offset(e.height_offset);
    item->set_damage(e.damage);
    // Handed over last, once name, face, height and damage are set, so the command receives the
    // finished item.
    command->add_placed_item(*item);
  }
  return true;
}
