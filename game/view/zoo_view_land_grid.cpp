// The cell grid laid over the ground for one drawn frame: a sector for each
// visible block of 25 x 25 cells, each cell two triangles just above its
// corners, highlighted by the chosen property or coloured by what occupies it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/util.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/bounding_box.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Builds a throw-away grid mesh and takes it out again. draw_land_grid gathers the frame's
// colouring into one GridLook, walks the map in blocks, and gives each block that the view can see
// a sector with a freshly built plane. Every cell brings its own four vertices, so neighbours can
// differ in colour and texture half. The sector pointers go into the caller's list, and
// remove_land_grid later uses that list to empty the scene. Each drawing therefore needs its
// removal before the next one.
constexpr int BLOCK = 25;
constexpr float CELL = 32.0f;
// Bottom and top of every block's box. Visibility is judged by this fixed range and not by the
// block's real heights, so ground outside it could vanish from the grid while still in view.
constexpr float LOWEST = -40.0f, HIGHEST = 448.0f;
constexpr float LIFT = 2.0f;  // above the ground, so the grid is not lost in it
constexpr std::int16_t GRID_SECTOR_GROUP = 2;
constexpr std::int32_t SECTOR_LIST_GROW = 10;
constexpr const char* GRID_TEXTURE = "LandGrid";
constexpr std::int16_t THEFT_GUARD_KIND = 107;
constexpr BlendMode GRID_BLEND{6};
constexpr TextureMode TEXTURE_TIMES_VERTEX{0x20000}, ALPHA_FROM_VERTEX{0x20010};
constexpr std::uint32_t PLAIN_COLOUR = 0xB0FFFFFFu;

// Colouring modes.
enum : int {
  NOT_FOR_PEOPLE = 1,
  NOT_FOR_LAND_ANIMALS = 2,
  NOT_FOR_SWIMMERS = 3,
  IN_ZOO_AREA = 4,
  UNGUARDED = 5,
  BY_OCCUPANCY = 6,
};

// What one frame's grid is coloured by.
struct GridLook {
  int colouring = 0;
  // While the terrain editor is open its three view buttons replace the colouring number
  // altogether, occupancy colours included.
  bool editor_open = false;
  bool editor_views[3] = {};
  std::vector<const Item*> guards;  // the theft guards, for colouring 5
  float guard_range = 0.0f;

  bool by_occupancy() const { return colouring == BY_OCCUPANCY && !editor_open; }
};

// Bits 1-5 of the grid options, a signed 5-bit number.
int colouring_of(std::uint8_t grid_options) {
  // Options holding 12 give 6, the occupancy colours. With all five bits set the raw value is 31,
  // which becomes -1 and matches no colouring, so the grid stays plain.
  const int v = (grid_options & ZooView::GRID_COLOUR_MASK) >> 1;
  return v >= 16 ? v - 32 : v;
}

// Walks both of the zoo's item lists, counting from 1 and passing over empty slots. The pointers
// are borrowed and serve only while this frame's grid is built.
std::vector<const Item*> theft_guards(const Zoo& zoo) {
  std::vector<const Item*> guards;
  for (const bool list : {true, false})
    for (std::int32_t n = 1; n <= zoo.item_count(list); ++n)
      if (const Item* item = zoo.item(n, list); item && item->item_type().kind == THEFT_GUARD_KIND)
        guards.push_back(item);
  return guards;
}

// A cell exactly at the range still counts as guarded. Without guards the loop finds nothing and
// every cell is reported as unguarded.
bool unguarded(const GridLook& look, int x, int y) {
  for (const Item* g : look.guards)
    if (static_cast<float>(Util::rect_gap(g->x1, g->z1, g->x2, g->z2, x, y, x, y)) <= look.guard_range)
      return false;
  return true;
}

bool highlighted(const GridLook& look, const ZooCell& cell, int x, int y) {
  // Pressed views add up: with the first and third pressed, a cell is marked if it lacks
  // CELL_ANIMAL or if people cannot pass it. With none pressed nothing is marked.
  if (look.editor_open)
    return (look.editor_views[0] && !cell.has(CELL_ANIMAL)) ||
           (look.editor_views[1] && !cell.has(CELL_SWIMMER)) ||
           (look.editor_views[2] && !cell.human_passable());
  switch (look.colouring) {
    case NOT_FOR_PEOPLE:
      return !cell.human_passable();
    case NOT_FOR_LAND_ANIMALS:
      return !cell.has(CELL_ANIMAL);
    case NOT_FOR_SWIMMERS:
      return !cell.has(CELL_SWIMMER);
    case IN_ZOO_AREA:
      return cell.has(CELL_OUTSIDE);
    case UNGUARDED:
      return unguarded(look, x, y);
    default:
      return false;
  }
}

// These colours share their top byte with PLAIN_COLOUR and differ only below it.
std::uint32_t occupancy_colour(const ZooCell& cell) {
  switch (cell.occupancy_value()) {
    case OCCUPANCY_ITEM:
      return 0xB088FF88u;
    case OCCUPANCY_UNIT:
      return 0xB0FFDD88u;
    case OCCUPANCY_GATE:
      return 0xB0FF4444u;
    case OCCUPANCY_GATE_UNIT:
      return 0xB0FF00FFu;
    default:
      return PLAIN_COLOUR;
  }
}

// The four corners and two triangles of cell (x, y), from vertex `first`.
void add_cell(const Zoo& zoo, const GridLook& look, int x, int y, Vertex5* v, std::uint16_t first,
              Plane& plane, std::int32_t triangle) {
  // Dereferenced without a test, so the caller must keep x and y inside the map.
  const ZooCell& cell = *zoo.cell(x, y);
  const bool high = highlighted(look, cell, x, y);
  // The grid texture holds two pictures side by side: the half from 0 to 0.5 for a plain cell, the
  // half from 0.5 to 1 for a highlighted one.
  const float u_low = high ? 0.5f : 0.0f, u_high = high ? 1.0f : 0.5f;
  const std::uint32_t colour = look.by_occupancy() ? occupancy_colour(cell) : PLAIN_COLOUR;
  // The last cell of a row or column reaches one past the cell range, so the zoo's corners must
  // run to width and height inclusive.
  const int corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  const float us[4] = {u_low, u_low, u_high, u_high}, vs[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    const int cx = corners[i][0], cy = corners[i][1];
    v[i].position = {static_cast<float>(cx) * CELL, static_cast<float>(cy) * CELL,
                     zoo.corner(cx, cy)->z + LIFT};
    v[i].colour = colour;
    v[i].tex = {us[i], vs[i]};
  }
  const auto at = [first](int i) { return static_cast<std::uint16_t>(first + i); };
  // The diagonal alternates like the ground's own, so the grid follows its folds.
  if ((x + y) % 2 == 1) {
    // Cell (2, 1) has the odd sum 3 and is cut between corners 1 and 2; cell (2, 2) is cut between
    // 0 and 3. All four triangles turn the same way round, which must stay so or half of them
    // would face away.
    plane.set_triangle(triangle, 0, at(0), at(1), at(2));
    plane.set_triangle(triangle + 1, 0, at(2), at(1), at(3));
  } else {
    plane.set_triangle(triangle, 0, at(0), at(1), at(3));
    plane.set_triangle(triangle + 1, 0, at(0), at(3), at(2));
  }
}

void set_grid_material(Material& m, const GridLook& look) {
  // If the texture cannot be loaded the material simply goes without one. The reference from load
  // is given up once the material has been handed the texture.
  if (Texture* t = texture_manager.load(GRID_TEXTURE, TextureManager::LOAD_2D)) {
    m.set_texture(0, t);
    Texture::release(t);
  }
  m.alpha_mode = 2;
  m.stage_mode = GRID_BLEND;
  m.blend_mode = look.by_occupancy() ? ALPHA_FROM_VERTEX : TEXTURE_TIMES_VERTEX;
  m.filter_mode = 0;
}

// The plane of the cells x1..x2, y1..y2.
Plane* grid_block_plane(const Zoo& zoo, const GridLook& look, int x1, int y1, int x2, int y2) {
  // Both ends are inclusive, hence the + 1. A full block has 625 cells, so 2500 vertices and 1250
  // triangles; its highest vertex index, 2499, fits the 16-bit indices easily.
  const std::int32_t cells = (x2 - x1 + 1) * (y2 - y1 + 1);
  auto* plane = new Plane(Vertex5::TYPE, true);
  plane->create(cells * 4, cells * 2, 1, 1);
  set_grid_material(plane->materials[0], look);
  std::uint32_t size = 0;
  // The cast holds because the plane was created with Vertex5::TYPE, so its buffer has this
  // layout.
  auto* vertices = reinterpret_cast<Vertex5*>(plane->get_vertices(&size));
  std::int32_t n = 0;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y, ++n)
      add_cell(zoo, look, x, y, vertices + n * 4, static_cast<std::uint16_t>(n * 4), *plane, n * 2);
  // The vertices were written straight through the pointer, so the plane has to be told of the
  // change.
  plane->mark_changed(Plane::CHANGED_ALL);
  plane->sort_triangles_by_material(true);
  return plane;
}

}  // namespace

// Starting a new list does not take the old list's sectors out of the scene; remove_land_grid must
// have done that. Without a scene or zoo the list is left as it was.
void ZooView::draw_land_grid(std::unique_ptr<DynArray>& sectors) {
  Scene* s = scene();
  const Zoo* zoo = current_zoo();
  if (!s || !zoo) return;
  sectors = std::make_unique<DynArray>(static_cast<std::int32_t>(sizeof(Sector*)), SECTOR_LIST_GROW);
  GridLook look;
  look.colouring = colouring_of(grid_options);
  look.editor_open = terrain_editor.is_open();
  for (int i = 0; i < 3; ++i) look.editor_views[i] = terrain_editor.grid_view_buttons[i].pressed != 0;
  // Only this colouring needs the guards, so the walk over all items is spared otherwise.
  if (look.colouring == UNGUARDED) {
    look.guards = theft_guards(*zoo);
    look.guard_range = unit_constants.visitor.steassmd;
  }
  for (int x1 = 0; x1 < zoo->width; x1 += BLOCK)
    for (int y1 = 0; y1 < zoo->height; y1 += BLOCK) {
      // The last block is cut at the map's edge: a width of 60 gives columns 0 to 24, 25 to 49 and
      // 50 to 59.
      const int x2 = std::min(x1 + BLOCK, static_cast<int>(zoo->width)) - 1;
      const int y2 = std::min(y1 + BLOCK, static_cast<int>(zoo->height)) - 1;
      BoundingBox box;
      box.min = {static_cast<float>(x1) * CELL, static_cast<float>(y1) * CELL, LOWEST};
      // The far side is the outer edge of the last cell, hence the + 1: cells 0 to 24 span 0 to
      // 800.
      box.max = {static_cast<float>(x2 + 1) * CELL, static_cast<float>(y2 + 1) * CELL, HIGHEST};
      if (view->classify_box(box) == View3D::OUTSIDE) continue;
      Sector* sector = s->add_sector();
      sector->init(box, GRID_SECTOR_GROUP);
      // The list stores the pointer itself, so it is given the pointer's address; remove_land_grid
      // copies it back out the same way.
      sectors->add(&sector);
      sector->set_plane(grid_block_plane(*zoo, look, x1, y1, x2, y2));
    }
}

// Does nothing on an empty list pointer, so it may be called when no grid was drawn.
void ZooView::remove_land_grid(std::unique_ptr<DynArray>& sectors) {
  if (!sectors) return;
  for (std::int32_t i = sectors->count(); i >= 1; --i) {
    Sector* sector = nullptr;
    std::memcpy(&sector, sectors->item(i), sizeof sector);
    // Each sector is removed from the scene it belongs to, not from the view's present one, which
    // may have changed since.
    if (sector && sector->scene) sector->scene->remove_sector(sector);
  }
  sectors.reset();
}
