#include "game/zoo/zoo.h"

#include <algorithm>

#include "engine/core/util.h"
#include "game/flow/firm_array.h"
#include "game/objects/bus_line.h"
#include "game/units/leaving_watch.h"
#include "game/flow/group_array.h"
#include "game/zoo/bucket_watch.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/id_list.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_file.h"

namespace {

struct ListShape {
  std::int32_t element_size;
  std::int32_t grow_step;
};

// In ZooList order.
constexpr ListShape LIST_SHAPES[ZOO_LIST_COUNT] = {
    {4, 200}, {4, 16}, {4, 1},  {4, 8},  {4, 20}, {4, 32}, {4, 16}, {4, 8},  {4, 16}, {4, 8}, {4, 1},
    {4, 100}, {4, 10}, {2, 50}, {2, 25}, {2, 25}, {2, 10}, {4, 50}, {4, 50}, {2, 25}, {2, 25},
};

// A road block of the zoo rectangle (road blocks are 4 x 4 cells).
constexpr int ROAD_BLOCK_LAST = 3;

}  // namespace

Zoo::Zoo() {
  for (int i = 0; i < ZOO_LIST_COUNT; ++i) lists_[i].init(LIST_SHAPES[i].element_size, LIST_SHAPES[i].grow_step);
}

Zoo::~Zoo() { release(); }

bool Zoo::init(const ZooFile* file, std::int16_t group, int w, int h) {
  if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return false;
  if (width > 0) release();  // a map set up again lets go of the old one
  group_id = group;
  base_terrain = static_cast<std::uint8_t>((base_terrain & ~CORNER_TERRAIN_MASK) | 1);
  width = static_cast<std::int16_t>(w);
  height = static_cast<std::int16_t>(h);
  cells_.assign(std::size_t(w) * h, ZooCell{});
  cell_areas_changed();
  reset_walk_cells(*this);
  corners_.assign(std::size_t(w + 1) * (h + 1), ZooCorner{});
  sector_columns = static_cast<std::int16_t>(((w - 1) >> ZooSector::SHIFT) + 1);
  sector_rows = static_cast<std::int16_t>(((h - 1) >> ZooSector::SHIFT) + 1);
  sectors_.clear();
  sectors_.resize(std::size_t(sector_columns) * sector_rows);

  hot_area_analyzer = new HotAreaAnalyzer;
  hot_area_analyzer->init(*this);
  road_graph = new RoadGraph;
  road_graph->init(*this);
  bus = nullptr;

  if (file) {
    char base[NAME_LENGTH + 1];
    file->base_name(base);
    std::copy(base, base + sizeof base, name);
  }
  // No item footprint may touch the map border.
  for (int x = 0; x <= w; ++x) {
    corner(x, 0)->set_bit(CORNER_BUILDABLE, false);
    corner(x, h)->set_bit(CORNER_BUILDABLE, false);
  }
  for (int y = 0; y <= h; ++y) {
    corner(0, y)->set_bit(CORNER_BUILDABLE, false);
    corner(w, y)->set_bit(CORNER_BUILDABLE, false);
  }
  zoo_x1 = zoo_y1 = 0;
  zoo_x2 = zoo_y2 = ROAD_BLOCK_LAST;
  open_state = 1;
  target_adjustment = 0;
  cage_array.reset();
  road_piece_array.reset();
  build_terrain_sectors();
  return true;
}

void Zoo::release() {
  // The units and items named by the lists belong to the global arrays, but
  // they stand on this map: the units the factory made for it and every
  // item go with it, so that no item is left behind for the next zoo to get
  // this id. The zoo's flocks, decorations and zones go with it, then its
  // scene.
  release_units();
  remove_all_flocks();
  release_items();
  // The buses let go of their actors while the scene still holds them.
  delete bus;
  bus = nullptr;
  remove_all_decor();
  remove_all_zones();
  release_objects();
  road_piece_array.clear_all();
  cage_array.clear_all();
  for (DynArray& list : lists_) list.clear();
  leaving_watch_touch();  // the visitor list went without its units being filed out
  animal_buckets_.clear();
  staff_buckets_.clear();
  unit_buckets_changed();
  if (hot_area_analyzer) hot_area_analyzer->release();
  delete hot_area_analyzer;
  hot_area_analyzer = nullptr;
  if (road_graph) road_graph->release();
  delete road_graph;
  road_graph = nullptr;
  cells_.clear();
  cells_.shrink_to_fit();
  cell_areas_changed();
  forget_walk_cells(*this);
  corners_.clear();
  corners_.shrink_to_fit();
  width = height = 0;
  sectors_.clear();
  sectors_.shrink_to_fit();
  sector_columns = sector_rows = 0;
}

float Zoo::min_corner_z(int x1, int y1, int x2, int y2) const {
  float z = corner(x1, y1)->z;
  for (int y = y1; y <= y2 + 1; ++y)
    for (int x = x1; x <= x2 + 1; ++x) {
      const float c = corner(x, y)->z;  // a copy: the packed field is not aligned
      if (c < z) z = c;
    }
  return z;
}

float Zoo::max_corner_z(int x1, int y1, int x2, int y2) const {
  float z = corner(x1, y1)->z;
  for (int y = y1; y <= y2 + 1; ++y)
    for (int x = x1; x <= x2 + 1; ++x) {
      const float c = corner(x, y)->z;
      if (c > z) z = c;
    }
  return z;
}

float Zoo::average_corner_z(int x1, int y1, int x2, int y2) const {
  float sum = 0.0f;
  for (int y = y1; y <= y2 + 1; ++y)
    for (int x = x1; x <= x2 + 1; ++x) sum += corner(x, y)->z;
  return sum / static_cast<float>((x2 - x1 + 2) * (y2 - y1 + 2));
}

std::uint16_t Zoo::road_at_cell(const ZooCell& c) const {
  const RoadPiece* piece = road_piece_array.get(c.road_piece_id());
  return piece ? piece->road_type() : 0;
}

bool Zoo::area_all_road(int x1, int y1, int x2, int y2) const {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (road_at_cell(*cell(x, y)) == 0) return false;
  return true;
}

std::int32_t Zoo::usable_area() const {
  const int border = zoo_draw_constants.border_size;
  if (border >= width || border >= height) return 0;
  return (width - border) * (height - border);
}

Firm* Zoo::firm() const { return firm_array.get(firm_id); }
Group* Zoo::group() const { return group_array.get(group_id); }

float Zoo::group_cash() const {
  const Group* g = group();
  return g ? g->cash() : 0.0f;
}

namespace {

// Every footprint marker writes through here: it counts the change (as a
// unit's mark or as the layout's) and stamps the cells with the count.
template <class Change>
void for_cells(Zoo& zoo, int x1, int y1, int x2, int y2, bool unit_mark, Change change) {
  if (unit_mark)
    note_unit_mark_change();
  else
    note_walk_change();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) change(*zoo.cell(x, y));
  stamp_walk_cells(zoo, x1, y1, x2, y2);
}

bool unit_on(const ZooCell& c) {
  const auto v = c.occupancy_value();
  return v == OCCUPANCY_UNIT || v == OCCUPANCY_GATE_UNIT;
}

bool gate(const ZooCell& c) {
  const auto v = c.occupancy_value();
  return v == OCCUPANCY_GATE || v == OCCUPANCY_GATE_UNIT;
}

}  // namespace

void Zoo::set_occupancy(int x1, int y1, int x2, int y2, std::uint16_t value) {
  for_cells(*this, x1, y1, x2, y2, false, [value](ZooCell& c) { c.set_occupancy_value(value); });
}

// A unit's mark goes only on free cells and gates, and comes off only where
// it is: a unit on an item's cell (a zoo file's visitor in its shop, a
// visitor on a bench) leaves the item's mark as it was.
void Zoo::mark_unit_footprint(int x1, int y1, int x2, int y2, bool mark) {
  for_cells(*this, x1, y1, x2, y2, true, [mark](ZooCell& c) {
    if (c.occupancy_value() == OCCUPANCY_ITEM) return;
    if (mark)
      c.set_occupancy_value(gate(c) ? OCCUPANCY_GATE_UNIT : OCCUPANCY_UNIT);
    else
      c.set_occupancy_value(gate(c) ? OCCUPANCY_GATE : OCCUPANCY_FREE);
  });
}

void Zoo::mark_item_footprint(int x1, int y1, int x2, int y2, int value) {
  for_cells(*this, x1, y1, x2, y2, false, [value](ZooCell& c) {
    if (value == 1)
      c.set_occupancy_value(OCCUPANCY_ITEM);
    else if (value == -1)
      c.set_occupancy_value(unit_on(c) ? OCCUPANCY_GATE_UNIT : OCCUPANCY_GATE);
    else if (value == 0)
      c.set_occupancy_value(unit_on(c) ? OCCUPANCY_UNIT : OCCUPANCY_FREE);
  });
}

void Zoo::mark_class5_footprint(int x1, int y1, int x2, int y2, bool on) {
  for_cells(*this, x1, y1, x2, y2, false, [on](ZooCell& c) { c.set_flag(CELL_FENCE, on); });
}

void Zoo::mark_barrier_footprint(int x1, int y1, int x2, int y2, bool on) {
  for_cells(*this, x1, y1, x2, y2, false, [on](ZooCell& c) { c.set_flag(CELL_BARRIER, on); });
}

void Zoo::mark_wall_footprint(int x1, int y1, int x2, int y2, bool on) {
  for_cells(*this, x1, y1, x2, y2, false, [on](ZooCell& c) { c.set_flag(CELL_WALL, on); });
}

void Zoo::set_item_flag_100(int x1, int y1, int x2, int y2, bool on) {
  for_cells(*this, x1, y1, x2, y2, false, [on](ZooCell& c) { c.set_flag(CELL_ITEM_FLAG_2, on); });
}

void Zoo::set_item_flag_200(int x1, int y1, int x2, int y2, bool on) {
  for_cells(*this, x1, y1, x2, y2, false, [on](ZooCell& c) { c.set_flag(CELL_ITEM_FLAG_4, on); });
}

void Zoo::set_corner_hold(int x1, int y1, int x2, int y2, bool hold, int lx1, int ly1, int lx2, int ly2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min<int>(x2, width);
  y2 = std::min<int>(y2, height);
  for (int y = y1; y <= y2; ++y) {
    if ((ly1 && y < ly1) || (ly2 && y > ly2)) continue;
    for (int x = x1; x <= x2; ++x) {
      if ((lx1 && x < lx1) || (lx2 && x > lx2)) continue;
      corner(x, y)->set_bit(CORNER_HELD, hold);
    }
  }
}

ZooSector& Zoo::sector(int x, int y) {
  x = Util::clamp(x, 0, width - 1);
  y = Util::clamp(y, 0, height - 1);
  return sectors_[std::size_t((x >> ZooSector::SHIFT) + (y >> ZooSector::SHIFT) * sector_columns)];
}

void Zoo::add_to(ZooList which, std::int32_t id) {
  add_id(lists_[which], id);
  if (which == ZOO_LIST_VISITORS) leaving_watch_touch();
}
