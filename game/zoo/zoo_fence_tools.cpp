// Drawing fences: a line of posts joined by pieces that cuts through fences
// of its family it crosses; a door set into a fence; a door moved. Every
// item removed is recorded in the command before it goes, every item placed
// after it is made.
#include <algorithm>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/fence_family.h"
#include "game/zoo/zoo.h"

namespace {

// One straight run of cells: from (x, y) stepping (dx, dy), n cells.
struct Run {
  // n counts both ends, so the last cell has index n - 1: Run{3, 5, 1, 0, 4} covers x 3 to 6 at y
  // 5.
  int x, y, dx, dy, n;
  int cx(int i) const { return x + dx * i; }
  int cy(int i) const { return y + dy * i; }
  std::uint8_t facing() const { return dx ? 0 : 2; }
};

}  // namespace

// Walks the 1-based fence list and returns the first item whose inclusive rectangle holds the
// cell. An item's z1 and z2 are compared with the map's y.
Item* Zoo::fence_item_at(int x, int y) const {
  for (std::int32_t n = 1; n <= list_count(ZOO_LIST_FENCES); ++n) {
    Item* item = item_of_list12(n);
    if (item && x >= item->x1 && x <= item->x2 && y >= item->z1 && y <= item->z2) return item;
  }
  return nullptr;
}

// Callers copy the rectangle, type and facing they still need before they call this. A null
// command gives the same removal with nothing recorded.
void Zoo::remove_recorded(Item& item, ItemEditCommand* command, bool rebuild_cages) {
  if (command) command->add_removed_item(item);
  remove_item(item, false, rebuild_cages, true);
}

Item* Zoo::add_recorded(std::int16_t type, int facing, int x, int y, std::int16_t serial, ItemEditCommand* command,
                        bool pay, bool rebuild_cages) {
  // A type of 0 or less places nothing, so callers can pass on a looked-up type without testing
  // it.
  if (type <= 0) return nullptr;
  Item* item = add_item(type, facing, x, y, pay, rebuild_cages);
  if (!item) return nullptr;
  // Set before the item is recorded, so the command is handed an item that already has its serial.
  item->face = serial;
  if (command) command->add_placed_item(*item);
  return item;
}

// A piece of the family of `family` covering `length` cells from (x, y) at the facing.
Item* Zoo::add_fence_piece(std::int16_t family, int length, int facing, int x, int y, std::int16_t serial,
                           ItemEditCommand* command) {
  return add_recorded(fence_piece_type(family, length), facing, x, y, serial, command, false, false);
}

// A piece crossing the run at a cell is cut in two around it.
void Zoo::cut_fence_piece(Item& piece, int cx, int cy, std::int16_t serial, ItemEditCommand* command) {
  const TileRect r = tile_rect(piece);
  const int facing = piece.direction;
  const std::int16_t family = piece.type;
  remove_recorded(piece, command, false);
  if (fence_runs_along_x(facing)) {
    // The cut cell itself is left free for the caller's post. A piece over x 4 to 9 cut at 6
    // leaves 2 cells from x 4 and 3 cells from x 7. A cut at an end cell asks for length 0 on that
    // side.
    add_fence_piece(family, cx - r.x1, facing, r.x1, r.y1, serial, command);
    add_fence_piece(family, r.x2 - cx, facing, cx + 1, r.y1, serial, command);
  } else {
    add_fence_piece(family, cy - r.y1, facing, r.x1, r.y1, serial, command);
    add_fence_piece(family, r.y2 - cy, facing, r.x1, cy + 1, serial, command);
  }
}

float Zoo::place_item_line(std::int16_t post_type, std::int16_t serial, int x1, int y1, int x2, int y2,
                           bool x_first, ItemEditCommand* command, bool rebuild_cages) {
  const CageItemsHold hold(*this);
  const int lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  float price = 0.0f;
  // A bent line is laid as two straight legs that share the corner cell. From (2, 3) to (6, 8)
  // with x_first, the legs are column 6 over y 3 to 8 and row 3 over x 2 to 6. Where one leg has
  // left a post at the corner, the other finds it and does not charge for it again.
  if (x1 != x2 && y1 != y2) {
    const int column = x_first ? x2 : x1, row = x_first ? y1 : y2;
    price = place_item_line(post_type, serial, column, ly, column, hy, x_first, command, false) +
            place_item_line(post_type, serial, lx, row, hx, row, x_first, command, false);
  } else {
    // The ends are sorted, so a run steps towards higher coordinates. A single cell becomes a run
    // of one along y.
    const Run run = hx > lx ? Run{lx, ly, 1, 0, hx - lx + 1} : Run{lx, ly, 0, 1, hy - ly + 1};
    price = place_fence_run(post_type, serial, run.x, run.y, run.dx, run.dy, run.n, command);
  }
  // The legs pass false, so a bent line rebuilds the cages once, after both are laid.
  if (rebuild_cages) recal_all_cages();
  return price;
}

// The cell may take part in the run: a free cell where a post may stand, or
// a cell of the family's post or of a piece crossing the run.
int Zoo::fence_cell_use(std::int16_t post_type, int x, int y, std::uint8_t facing, int length, Item** found) {
  *found = nullptr;
  // The result is 0 for a cell the run cannot use, 1 for a free cell and 2 for a fence to join.
  // Only 2 sets found.
  if (!in_map(x, y)) return 0;
  if (!cell(x, y)->has(CELL_FENCE)) return can_place_in_area(post_type, facing, x, y, false, nullptr) ? 1 : 0;
  Item* item = fence_item_at(x, y);
  if (!item || !same_fence_family(item->item_type().name, item_res[post_type].name)) return 0;
  const std::int16_t kind = item->type_codes().kind;
  // Facings 4 apart lie on the same line: to a run at 2, pieces at 2 and 6 are parallel and one at
  // 0 crosses. A run of one cell does not cut through anything.
  const bool crossing = kind == ITEM_KIND_FENCE && item->direction != facing &&
                        item->direction != static_cast<std::uint8_t>((facing + 4) & 7) && length > 1;
  if (kind != ITEM_KIND_FENCE_POST && !crossing) return 0;
  *found = item;
  return 2;
}

// Lays one stretch, closes its ends with posts, fills the space between, then calls itself for the
// cells left over. It returns the price of the new posts and pieces without taking any money, as
// each item is added with pay false.
float Zoo::place_fence_run(std::int16_t post_type, std::int16_t serial, int x, int y, int dx, int dy, int n,
                           ItemEditCommand* command) {
  const Run run{x, y, dx, dy, n};
  const std::uint8_t facing = run.facing();
  Item* start_item = nullptr;
  int start = 0;
  while (start < n && fence_cell_use(post_type, run.cx(start), run.cy(start), facing, n, &start_item) == 0) ++start;
  if (start == n) return 0.0f;
  int end = start;
  Item* end_item = start_item;
  // A fence of the family ends the stretch and belongs to it, while an unusable cell ends it one
  // cell earlier.
  for (int i = start + 1; i < n; ++i) {
    Item* item = nullptr;
    const int use = fence_cell_use(post_type, run.cx(i), run.cy(i), facing, n, &item);
    if (use == 0) break;
    end = i;
    end_item = item;
    if (use == 2) break;
  }
  if (end == start) end_item = start_item;

  const float post_price = item_res[post_type].price;
  float price = 0.0f;
  // Makes sure a post stands at an end of the stretch. One already there is kept. A crossing piece
  // is cut first, because the post takes its cell, and that post is not added to the price.
  auto close_end = [&](int i, Item* held) {
    if (held && held->type_codes().kind == ITEM_KIND_FENCE_POST) return;
    if (held) cut_fence_piece(*held, run.cx(i), run.cy(i), serial, command);
    add_recorded(post_type, facing, run.cx(i), run.cy(i), serial, command, false, false);
    if (!held) price += post_price;
  };
  close_end(start, start_item);
  if (end != start) close_end(end, end_item);

  const int longest = std::max<int>(1, item_res.widest_fence);
  // Pieces alternate with posts, and the last piece is shortened to fit. With start 0, end 8 and
  // longest 3, pieces cover cells 1 to 3 and 5 to 7, with a post at 4 between them.
  for (int i = start + 1; i < end;) {
    const int length = std::min(end - i, longest);
    const std::int16_t piece = fence_piece_type(post_type, length);
    add_recorded(piece, facing, run.cx(i), run.cy(i), serial, command, false, false);
    price += item_res[piece].price;
    i += length;
    if (i < end) {
      add_recorded(post_type, facing, run.cx(i), run.cy(i), serial, command, false, false);
      price += post_price;
      ++i;
    }
  }
  if (end < n - 1) {
    // The next stretch starts on this one's end post, so that post is shared and not charged
    // twice. After a stretch of one cell this would repeat the same call without end, so it moves
    // one cell on.
    const int from = end == start ? end + 1 : end;
    price += place_fence_run(post_type, serial, run.cx(from), run.cy(from), dx, dy, n - from, command);
  }
  return price;
}

Item* Zoo::place_fence_door(std::int16_t type, std::int16_t serial, int facing, int x, int y, ItemEditCommand* command,
                            bool pay) {
  const CageItemsHold hold(*this);
  const ItemType& t = item_res[type];
  const int w = t.width_for(facing), d = t.depth_for(facing);
  // Both corners of the door are tested before anything is removed, so a door that does not fit
  // the map changes nothing.
  if (!in_map(x, y) || !in_map(x + w - 1, y + d - 1)) return nullptr;
  const bool along_x = w != 1;
  // The run with its two end cells.
  const TileRect span = along_x ? TileRect{x - 1, y, x + w, y + d - 1} : TileRect{x, y - 1, x + w - 1, y + d};
  const TileRect ends[2] = {along_x ? TileRect{x - 1, y, x - 1, y} : TileRect{x, y - 1, x, y - 1},
                            along_x ? TileRect{x + w, y, x + w, y} : TileRect{x, y + d, x, y + d}};
  bool closed[2] = {false, false};
  // Ids are gathered first and the items removed afterwards, so the list does not change while it
  // is being walked.
  std::vector<std::int32_t> taken;
  for (std::int32_t n = 1; n <= item_count(true); ++n) {
    Item* item = this->item(n, true);
    if (!item || !span.overlaps(tile_rect(*item))) continue;
    const TileRect r = tile_rect(*item);
    // A one-cell post exactly on an end cell stays and closes that end. Any other item touching
    // the span is taken away.
    if (item->type_codes().kind == ITEM_KIND_FENCE_POST && (r.contains(ends[0]) || r.contains(ends[1])) &&
        r.x1 == r.x2 && r.y1 == r.y2) {
      closed[r.contains(ends[0]) ? 0 : 1] = true;
      continue;
    }
    taken.push_back(item->item_id);
  }
  for (std::int32_t id : taken) {
    Item* item = item_array.get(id);
    if (!item) continue;
    const TileRect r = tile_rect(*item);
    const bool piece = item->type_codes().kind == ITEM_KIND_FENCE;
    const std::int16_t family = item->type;
    const int f = item->direction;
    remove_recorded(*item, command, false);
    // Only fence pieces get back what reached beyond the end cells. For a door 2 wide at x 5 the
    // end cells are 4 and 7, so a piece over x 2 to 9 returns as 2 cells from x 2 and 2 cells from
    // x 8.
    if (!piece) continue;
    if (along_x) {
      if (r.x1 < ends[0].x1) add_fence_piece(family, ends[0].x1 - r.x1, f, r.x1, r.y1, serial, command);
      if (r.x2 > ends[1].x1) add_fence_piece(family, r.x2 - ends[1].x1, f, ends[1].x1 + 1, r.y1, serial, command);
    } else {
      if (r.y1 < ends[0].y1) add_fence_piece(family, ends[0].y1 - r.y1, f, r.x1, r.y1, serial, command);
      if (r.y2 > ends[1].y1) add_fence_piece(family, r.y2 - ends[1].y1, f, r.x1, ends[1].y1 + 1, serial, command);
    }
  }
  const std::int16_t post = fence_family_type(type, "P");
  // An end cell off the map gets no post, so a door may stand right at the map's edge.
  for (int e = 0; e < 2; ++e)
    if (!closed[e] && in_map(ends[e].x1, ends[e].y1))
      add_recorded(post, facing, ends[e].x1, ends[e].y1, serial, command, false, false);
  // The only step that passes pay on and rebuilds the cages, once the posts and cut pieces are in
  // place.
  return add_recorded(type, facing, x, y, serial, command, pay, true);
}

void Zoo::relocate_item(Item& door, int facing, int x, int y, ItemEditCommand* command) {
  const CageItemsHold hold(*this);
  if (door.direction == facing && door.x1 == x && door.z1 == y) {
    zoo_view.reposition_actor(door);
    return;
  }
  const ItemType& t = item_res[door.type];
  if (!in_map(x, y) || !in_map(x + t.width_for(facing) - 1, y + t.depth_for(facing) - 1)) return;
  // Copied now because the door is removed before these values are used.
  const std::int16_t type = door.type, serial = door.face;
  const TileRect old = tile_rect(door);
  const std::uint8_t old_facing = door.direction;
  // Only the first target cell is looked at. Without a fence there the door is simply taken up and
  // put down again, and its old cells are not closed.
  if (!in_map(x, y) || !cell(x, y)->has(CELL_FENCE)) {
    remove_recorded(door, command, false);
    add_recorded(type, facing, x, y, serial, command, false, false);
    recal_all_cages();
    return;
  }
  remove_recorded(door, command, false);
  if (Item* moved = place_fence_door(type, serial, facing, x, y, command, false))
    if (ItemFenceDoor* d = moved->as_fence_door()) d->read_side_areas();
  // Close the old run: the stretch of its cells that lost their fence.
  const bool along_x = old.x2 > old.x1 || (old.x1 == old.x2 && old.y1 == old.y2 && fence_runs_along_x(old_facing));
  const int n = along_x ? old.x2 - old.x1 + 1 : old.y2 - old.y1 + 1;
  int first = -1, length = 0;
  // Finds the first unbroken stretch without a fence. If a door over x 3 to 6 moves to x 5, its
  // new end post stands at 4, so first is 0 and length is 1: one piece at x 3.
  for (int i = 0; i < n; ++i) {
    const int cx = along_x ? old.x1 + i : old.x1, cy = along_x ? old.y1 : old.y1 + i;
    const bool fenced = cell(cx, cy)->has(CELL_FENCE);
    if (!fenced && first < 0) first = i;
    if (fenced && first >= 0) break;
    if (first >= 0) ++length;
  }
  // The new door and its posts cover all the old cells, so there is no gap to close.
  if (first < 0) return;
  add_fence_piece(type, length, old_facing, along_x ? old.x1 + first : old.x1, along_x ? old.y1 : old.y1 + first,
                  serial, command);
}
