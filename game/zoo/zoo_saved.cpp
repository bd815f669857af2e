// A zoo in saved games: image(168) of its header; its cells and corners as
// one block each; per sector its two item lists; the hot-area analyser; the
// 19 saved id lists (not the zones and flocks, which are made again); the
// cage and road-piece slot lists; the environment; the bus line.
#include <algorithm>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/terrain_res.h"
#include "game/objects/bus_line.h"
#include "game/units/leaving_watch.h"
#include "game/zoo/bucket_watch.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int CELL_SIZE = 8;
constexpr int CORNER_SIZE = 5;

// The saved lists, in file order: every list but the zones and the flocks.
bool saved_list(int which) { return which != ZOO_LIST_ZONES && which != ZOO_LIST_FLOCKS; }

struct ZooImage {
  Zoo& zoo;
  ZooImageMarks marks;
  template <class Io>
  void image_fields(Io& io) {
    zoo.image_fields(io, marks);
  }
};

template <class T>
const void* table(const std::vector<T>& v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

bool Zoo::write(File& file) {
  ZooImage image{*this, {}};
  ZooImageMarks& m = image.marks;
  m.cells = table(cells_);
  m.corners = table(corners_);
  m.sectors = table(sectors_);
  m.scene = scene;
  m.terrain_sectors = table(terrain_sectors);
  m.terrain_columns = terrain_columns, m.terrain_rows = terrain_rows;
  m.ground_patches = table(ground_patches);
  m.patch_columns = patch_columns, m.patch_rows = patch_rows;
  std::copy(std::begin(border_sectors), std::end(border_sectors), m.border_sectors);
  m.planes[0] = fence_plane_sector, m.planes[1] = track_plane_sector, m.planes[2] = wide_sector;
  // The corners of an empty pending area mean nothing: stored as zero.
  m.pending_set = pending_area.set;
  if (pending_area.set) {
    m.pending[0] = pending_area.x1, m.pending[1] = pending_area.y1;
    m.pending[2] = pending_area.x2, m.pending[3] = pending_area.y2;
  }
  m.queues[0] = first_queue_head, m.queues[1] = first_queue_tail;
  m.queues[2] = second_queue_head, m.queues[3] = second_queue_tail;
  if (!write_image(file, image, SAVED_SIZE)) return false;

  if (!cells_.empty()) {
    std::vector<std::uint8_t> bytes(cells_.size() * CELL_SIZE);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      ImageWriter w(bytes.data() + i * CELL_SIZE, CELL_SIZE);
      w.u16(cells_[i].road).u16(cells_[i].occupancy).u16(cells_[i].area).u16(cells_[i].flags);
    }
    if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  }
  if (!corners_.empty()) {
    std::vector<std::uint8_t> bytes(corners_.size() * CORNER_SIZE);
    for (std::size_t i = 0; i < corners_.size(); ++i) {
      ImageWriter w(bytes.data() + i * CORNER_SIZE, CORNER_SIZE);
      w.f32(corners_[i].z).u8(corners_[i].terrain);
    }
    if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  }
  for (const ZooSector& sector : sectors_)
    if (!sector.write(file)) return false;
  if (hot_area_analyzer && !hot_area_analyzer->write(file)) return false;
  for (int i = 0; i < ZOO_LIST_COUNT; ++i)
    if (saved_list(i) && !lists_[i].write(file)) return false;
  if (!cage_array.write(file) || !road_piece_array.write(file) || !environment.write(file)) return false;
  return !bus || bus->write(file);
}

bool Zoo::read(File& file) {
  if (width != 0 || !cells_.empty()) return false;  // only into a new zoo
  ZooImage image{*this, {}};
  StoredImage stored;
  const bool ok = stored.read(file, image, SAVED_SIZE) && read_map(file, stored, image.marks);
  if (!ok) forget_map();
  return ok;
}

bool Zoo::read_map(File& file, const StoredImage& stored, const ZooImageMarks& m) {
  // The header's own checks: a map the path finder can hold, its grids and
  // sector table present and sized by its sides, the arrival area on it.
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) return false;
  if (sector_columns != ((width - 1) >> ZooSector::SHIFT) + 1 || sector_rows != ((height - 1) >> ZooSector::SHIFT) + 1)
    return false;
  if (!stored.had(&m.cells) || !stored.had(&m.corners) || !stored.had(&m.sectors)) return false;
  if (zoo_x1 < 0 || zoo_y1 < 0 || zoo_x1 > zoo_x2 || zoo_y1 > zoo_y2 || !in_map(zoo_x2, zoo_y2)) return false;
  // The drawing is built anew below; the stored pointers mean nothing here.
  hot_area_analyzer = nullptr;
  road_graph = nullptr;
  bus = nullptr;
  pending_area.clear();
  if (!read_grids(file)) return false;

  sectors_.clear();
  sectors_.resize(std::size_t(sector_columns) * sector_rows);
  for (ZooSector& sector : sectors_)
    if (!sector.read(file)) return false;
  // A zoo always has its analyser; one stored without comes back empty.
  hot_area_analyzer = new HotAreaAnalyzer;
  hot_area_analyzer->init(*this);
  if (stored.had(&hot_area_analyzer) && !hot_area_analyzer->read(file)) return false;

  leaving_watch_touch();  // the visitor list is read whole
  for (int i = 0; i < ZOO_LIST_COUNT; ++i)
    if (saved_list(i) && !lists_[i].read(file)) return false;
  lists_[ZOO_LIST_ZONES].clear(true);
  lists_[ZOO_LIST_FLOCKS].clear(true);
  if (!cage_array.read(file)) return false;
  for (std::int32_t i = 1; i <= cage_array.size(); ++i) {
    const Cage* cage = cage_array.get(i);
    if (cage && (cage->zoo_id != id || !in_map(cage->x1, cage->y1) || !in_map(cage->x2, cage->y2) ||
                 cage->x1 > cage->x2 || cage->y1 > cage->y2))
      return false;
  }
  if (!read_roads(file)) return false;

  build_terrain_sectors();
  // Zones are not saved: the water makes them again, with their planes.
  update_water_zones(0, 0, width - 1, height - 1);
  if (!environment.read(file)) return false;
  if (stored.had(&bus)) {
    bus = new BusLine;
    if (!bus->read(file) || bus->zoo_id != id) return false;
  }
  refile_units();
  return true;
}

bool Zoo::read_grids(File& file) {
  const std::size_t cell_count = std::size_t(width) * std::size_t(height);
  std::vector<std::uint8_t> bytes(cell_count * CELL_SIZE);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
  cells_.assign(cell_count, ZooCell{});
  reset_walk_cells(*this);
  for (std::size_t i = 0; i < cell_count; ++i) {
    ImageReader r(bytes.data() + i * CELL_SIZE, CELL_SIZE);
    r.u16(cells_[i].road).u16(cells_[i].occupancy).u16(cells_[i].area).u16(cells_[i].flags);
  }
  cell_areas_changed();

  const std::size_t corner_count = std::size_t(width + 1) * std::size_t(height + 1);
  bytes.assign(corner_count * CORNER_SIZE, 0);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
  corners_.assign(corner_count, ZooCorner{});
  const std::int32_t terrain_types = terrain_res.count();
  for (std::size_t i = 0; i < corner_count; ++i) {
    ImageReader r(bytes.data() + i * CORNER_SIZE, CORNER_SIZE);
    float z = 0.0f;
    std::uint8_t terrain = 0;
    r.f32(z).u8(terrain);
    if (!(z >= -GROUND_REACH && z <= GROUND_REACH)) return false;
    ZooCorner& c = corners_[i];
    c.z = z;
    c.terrain = terrain;
    // A terrain the table no longer has becomes the first, flags kept.
    if (c.terrain_type() > terrain_types) c.set_terrain_type(1);
  }
  return true;
}

bool Zoo::read_roads(File& file) {
  if (!road_piece_array.read(file)) return false;
  if (!roads_fit_cells()) return false;
  // The graph is made anew, every piece added from the last to the first;
  // the runs the pieces named belonged to the old graph.
  for (std::int32_t i = road_piece_array.size(); i >= 1; --i)
    if (RoadPiece* piece = road_piece_array.get(i)) piece->node = 0;
  road_graph = new RoadGraph;
  road_graph->init(*this);
  for (std::int32_t i = road_piece_array.size(); i >= 1; --i)
    if (const RoadPiece* piece = road_piece_array.get(i)) road_graph->add_piece(*piece);
  return true;
}

bool Zoo::roads_fit_cells() const {
  constexpr int B = RoadPiece::SIZE;
  for (std::int32_t i = 1; i <= road_piece_array.size(); ++i) {
    const RoadPiece* piece = road_piece_array.get(i);
    if (!piece) continue;
    if (piece->zoo_id != id || piece->x % B != 0 || piece->y % B != 0 || !in_map(piece->x, piece->y)) return false;
    for (int y = piece->y; y < std::min(piece->y + B, int(height)); ++y)
      for (int x = piece->x; x < std::min(piece->x + B, int(width)); ++x)
        if (cell(x, y)->road_piece_id() != i) return false;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint16_t road = cell(x, y)->road_piece_id();
      if (road == 0) continue;
      const RoadPiece* piece = road_piece_array.get(road);
      if (!piece || x - x % B != piece->x || y - y % B != piece->y) return false;
    }
  return true;
}

void Zoo::forget_map() {
  for (DynArray& list : lists_) list.clear();
  animal_buckets_.clear();
  staff_buckets_.clear();
  unit_buckets_changed();
  road_piece_array.clear_all();
  cage_array.clear_all();
  delete hot_area_analyzer;
  hot_area_analyzer = nullptr;
  delete road_graph;
  road_graph = nullptr;
  delete bus;
  bus = nullptr;
  cells_.clear();
  cell_areas_changed();
  forget_walk_cells(*this);
  corners_.clear();
  sectors_.clear();
  width = height = 0;
  sector_columns = sector_rows = 0;
}
