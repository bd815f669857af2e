// A ground patch's two meshes from its cells and corners: a road cell is one
// quad with a quarter of its road texture (piece and turn from the road
// blocks around it) and maybe a dirt overlay; a ground cell is one quad per
// ground type among its corners, the first opaque and the others blended
// through masks; with merging, flat level cells of one type become a few
// large quads. When only heights changed the vertices are updated in place.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_banks.h"
#include "game/data/terrain_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/ground_patch.h"
#include "game/zoo/ground_tiles.h"
#include "game/zoo/rect_list.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

constexpr float CELL = 32.0f;
constexpr int VERTEX_TYPE = 3;
// Six floats for position and normal (24 bytes), four colour bytes and four texture coordinates
// (16 bytes). write_vertex and update_heights rely on these offsets.
constexpr std::uint32_t VERTEX_SIZE = 44;
// A side has one more corner than cells: 17 * 17 = 289 for a full patch. The fixed arrays of
// MeshBuilder have this size, so build_mesh turns larger patches away first.
constexpr int MAX_CORNERS = (GroundPatch::SIZE + 1) * (GroundPatch::SIZE + 1);

// Material kinds of the table: roads, first ground layers and flat
// rectangles in the opaque plane, further layers blended over them.
constexpr TextureMode ROAD_MODE{1}, DIRTY_ROAD_MODE{2}, FIRST_LAYER_MODE{1}, BLENDED_LAYER_MODE{6};
constexpr BlendMode OPAQUE_BLEND{0}, LAYER_BLEND{18};
constexpr std::uint32_t FILTER_LINEAR = 0, FILTER_POINT_MASK = 2;

// Coordinates for the first and second texture, in the corner order of quad: (a, b), (a2, b), (a,
// b2), (a2, b2).
struct QuadCoords {
  float uv0[4][2];
  float uv1[4][2];
};

// Serves one run of build_mesh. The constructor works out normal and shade once per corner, as up
// to four cells share each; then either update_heights rewrites existing planes or build fills
// empty ones.
class MeshBuilder {
 public:
  MeshBuilder(Zoo& zoo, GroundPatch& patch) : zoo_(zoo), patch_(patch) {
    w_ = patch.x2 - patch.x1 + 1;
    h_ = patch.y2 - patch.y1 + 1;
    // Runs one past the last cell, because the far edge of that cell needs its corners too.
    for (int j = patch.y1; j <= patch.y2 + 1; ++j)
      for (int i = patch.x1; i <= patch.x2 + 1; ++i) {
        const int k = index(i, j);
        normals_[k] = zoo.corner_normal(i, j);
        shades_[k] = Zoo::shore_shade(zoo.corner(i, j)->z);
      }
  }

  bool holds(int i, int j) const { return i >= patch_.x1 && j >= patch_.y1 && i <= patch_.x2 + 1 && j <= patch_.y2 + 1; }
  // Rows are w_ + 1 corners long. In a patch 16 cells wide that starts at (16, 0), corner (18, 2)
  // has index 2 + 2 * 17 = 36.
  int index(int i, int j) const { return (i - patch_.x1) + (j - patch_.y1) * (w_ + 1); }
  const platform::Vector& normal(int i, int j) const { return normals_[index(i, j)]; }

  void update_heights(Plane& plane) const;
  bool build(Plane& opaque, Plane& blended, bool merge);

 private:
  // Flat cells of one height and one ground type, gathered by ground_cell and turned into quads by
  // flat_group once all cells have been seen.
  struct FlatGroup {
    RectList cells;
    float height;
    std::int16_t type;
  };

  void road_cell(Plane& opaque, int x, int y, const ZooCell& cell);
  void ground_cell(Plane& opaque, Plane& blended, int x, int y, bool merge);
  void flat_group(Plane& opaque, FlatGroup& group);
  bool flat_cell(int x, int y, std::int16_t type) const;
  int material(Plane& plane, const char* stage0, const char* stage1, TextureMode texture_mode, BlendMode blend,
               std::uint32_t filter);
  Tile mask_tile(int x, int y) const;
  void write_vertex(std::uint8_t* v, int i, int j, const float uv0[2], const float uv1[2]) const;
  // Four vertices at corners (a, b), (a2, b), (a, b2), (a2, b2), then two
  // triangles; false when the plane refused them.
  bool quad(Plane& plane, int m, int a, int b, int a2, int b2, const QuadCoords& uv, bool odd);

  Zoo& zoo_;
  GroundPatch& patch_;
  int w_ = 0, h_ = 0;
  platform::Vector normals_[MAX_CORNERS];
  ShoreShade shades_[MAX_CORNERS];
  std::vector<FlatGroup> groups_;
  // What a material holds: its texture names (a missing second one is empty)
  // and modes. Names come from tiles, so they fit.
  struct MaterialKey {
    char stage0[sizeof Tile::texture] = {};
    char stage1[sizeof Tile::texture] = {};
    int texture_mode = 0, blend = 0;
    std::uint32_t filter = 0;
    bool operator==(const MaterialKey&) const = default;
  };
  // Materials found this build, by what they hold: a patch has a few dozen,
  // so a list searched in order beats making a text key for a map.
  std::vector<std::pair<MaterialKey, int>> material_cache_[2];
  // Tells material which of the two caches belongs to a plane, so build must set it before the
  // first cell is drawn.
  const Plane* cache_plane_[2] = {};
};

// Offsets: position 0, normal 12, colour 24 in the order blue, green, red, alpha, first texture
// coordinates 28, second 36.
void MeshBuilder::write_vertex(std::uint8_t* v, int i, int j, const float uv0[2], const float uv1[2]) const {
  const int k = index(i, j);
  const float f[6] = {static_cast<float>(i) * CELL, static_cast<float>(j) * CELL, zoo_.corner(i, j)->z,
                      normals_[k].x, normals_[k].y, normals_[k].z};
  std::memcpy(v, f, sizeof f);
  const std::uint8_t colour[4] = {shades_[k].b, shades_[k].g, shades_[k].r, 255};
  std::memcpy(v + 24, colour, 4);
  const float uv[4] = {uv0[0], uv0[1], uv1[0], uv1[1]};
  std::memcpy(v + 28, uv, sizeof uv);
}

// Finds the corner of each vertex from its stored x and y, so x = 96 means column 3. This also
// works for merged rectangles, whose vertices lie on cell corners as well. Texture coordinates and
// triangles stay untouched.
void MeshBuilder::update_heights(Plane& plane) const {
  std::uint32_t size = 0;
  std::uint8_t* vertices = plane.get_vertices(&size);
  if (!vertices || size != VERTEX_SIZE) return;
  for (std::int32_t n = 0; n < plane.vertex_count; ++n) {
    std::uint8_t* v = vertices + std::size_t(n) * VERTEX_SIZE;
    float xy[2];
    std::memcpy(xy, v, sizeof xy);
    const int i = static_cast<int>(xy[0] / CELL), j = static_cast<int>(xy[1] / CELL);
    // A vertex outside the patch would index past the stored normals and shades.
    if (!holds(i, j)) continue;
    const int k = index(i, j);
    const float f[4] = {zoo_.corner(i, j)->z, normals_[k].x, normals_[k].y, normals_[k].z};
    // Four floats from byte 8 cover z and the normal behind it, and end where the colour begins at
    // 24.
    std::memcpy(v + 8, f, sizeof f);
    const std::uint8_t colour[4] = {shades_[k].b, shades_[k].g, shades_[k].r, 255};
    std::memcpy(v + 24, colour, 4);
  }
  plane.mark_changed(Plane::CHANGED_VERTICES);
  plane.update_buffers();
}

bool MeshBuilder::quad(Plane& plane, int m, int a, int b, int a2, int b2, const QuadCoords& uv, bool odd) {
  const std::int32_t first = plane.add_vertices(4);
  const std::int32_t tri = first < 0 ? -1 : plane.add_triangles(2);
  if (first < 0 || tri < 0) return false;
  std::uint32_t size = 0;
  // Fetched only after add_vertices, which may move the vertex memory when it grows.
  std::uint8_t* v = plane.get_vertices(&size) + std::size_t(first) * VERTEX_SIZE;
  const int corners[4][2] = {{a, b}, {a2, b}, {a, b2}, {a2, b2}};
  for (int n = 0; n < 4; ++n) write_vertex(v + n * VERTEX_SIZE, corners[n][0], corners[n][1], uv.uv0[n], uv.uv1[n]);
  // Sixteen bits are enough: the opaque plane gets at most one quad a cell, 256 * 4 = 1024
  // vertices, and the blended one at most three, 3072.
  const auto at = [first](int n) { return static_cast<std::uint16_t>(first + n); };
  // Chooses the diagonal: odd cells are split from (a2, b) to (a, b2), even ones from (a, b) to
  // (a2, b2). Callers pass the parity of x + y, so neighbouring cells alternate.
  if (odd) {
    plane.set_triangle(tri, m, at(0), at(1), at(2));
    plane.set_triangle(tri + 1, m, at(2), at(1), at(3));
  } else {
    plane.set_triangle(tri, m, at(0), at(1), at(3));
    plane.set_triangle(tri + 1, m, at(0), at(3), at(2));
  }
  return true;
}

// Looks in the cache first, then among the materials the plane already has, and adds a new one
// only if both fail. The index returned is valid for the given plane alone.
int MeshBuilder::material(Plane& plane, const char* stage0, const char* stage1, TextureMode texture_mode,
                          BlendMode blend, std::uint32_t filter) {
  const int slot = &plane == cache_plane_[0] ? 0 : 1;
  // Starts zeroed, and strncpy fills up with zeros, so names shorter than the array compare equal
  // byte by byte; the last byte is never written and ends the text.
  MaterialKey key;
  std::strncpy(key.stage0, stage0, sizeof key.stage0 - 1);
  if (stage1) std::strncpy(key.stage1, stage1, sizeof key.stage1 - 1);
  key.texture_mode = mode_value(texture_mode);
  key.blend = mode_value(blend);
  key.filter = filter;
  for (const auto& [held, index] : material_cache_[slot])
    if (held == key) return index;

  Material m;
  const char* names[2] = {stage0, stage1};
  for (int stage = 0; stage < 2; ++stage) {
    if (!names[stage]) continue;
    Texture* texture = texture_manager.load(names[stage], TextureManager::LOAD_2D);
    m.set_texture(stage, texture);
    if (texture) texture_manager.release(texture);
  }
  m.blend_mode = texture_mode;
  m.stage_mode = blend;
  m.filter_mode = filter;
  int found = -1;
  for (std::int32_t i = plane.material_count - 1; i >= 0 && found < 0; --i)
    if (plane.materials[std::size_t(i)].equals(m)) found = i;
  if (found < 0 && (found = plane.add_materials(1)) >= 0) plane.materials[std::size_t(found)].copy_from(m);
  // The local material drops its texture holds here; the copy in the plane has its own.
  m.release_textures();
  // If the plane gave no new slot, the quad falls back to material 0, and the cache remembers that
  // for this key.
  if (found < 0) found = 0;
  material_cache_[slot].emplace_back(key, found);
  return found;
}

Tile MeshBuilder::mask_tile(int x, int y) const {
  char name[16];
  Zoo::mask_name(name, x, y);
  return find_tile(layout_maskall.find_part(name), name, 512, 248);
}

// --- road cells ---

// Which quarter of the road texture a neighbour pattern takes, in texels.
struct PieceRange {
  int u_from, u_to, v_from, v_to;
};

// Each piece fills one quarter of the square texture, less a margin of a texel or so that keeps
// filtering out of the next quarter. For t = 256 a crossing spans 1 to 126 both ways, a corner 129
// to 254 in u and 1 to 126 in v.
PieceRange road_piece(int m, int t) {
  const int h = t / 2;
  switch (m) {
    case 0x1111:
      return {1, h - 2, 1, h - 2};  // crossing
    case 0x0111:
    case 0x1011:
    case 0x1101:
    case 0x1110:
      return {1, h - 2, h + 1, t - 2};  // T-junction
    case 0x0011:
    case 0x0110:
    case 0x1001:
    case 0x1100:
      return {h + 1, t - 2, 1, h - 2};  // corner
    default:
      return {h + 1, t - 2, h + 1, t - 2};  // straight, end or lone
  }
}

// The turn of the piece: which texture fractions go to which corner.
void road_turn(int m, int i, int j, float& a, float& b, int order[4][2]) {
  // Corner n of the quad takes (u(a + du/4), v(b + dv/4)) with order[n] = {du, dv}.
  static const int TURN_A[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  static const int TURN_B[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
  static const int TURN_C[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  static const int TURN_D[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  const int(*turn)[2];
  // i and j are the cell's place in its 4 x 4 road block, and a and b the start of its
  // quarter-wide strip of the piece.
  switch (m) {
    case 0x0001:
    case 0x0100:
    case 0x0101:
    case 0x1100:
    case 0x1101:
      // For example m = 0x0101 with i = 1, j = 2 gives a = 0.5 and b = 0.5. TURN_B then puts u =
      // 0.75 at the left corners and 0.5 at the right ones, so u falls as x grows while v rises
      // with y.
      a = (3 - i) / 4.0f, b = j / 4.0f, turn = TURN_B;
      break;
    case 0x0011:
    case 0x0111:
      a = i / 4.0f, b = (3 - j) / 4.0f, turn = TURN_C;
      break;
    case 0x0110:
    case 0x1110:
      a = (3 - j) / 4.0f, b = (3 - i) / 4.0f, turn = TURN_D;
      break;
    default:
      a = j / 4.0f, b = i / 4.0f, turn = TURN_A;
      break;
  }
  // The size comes from TURN_A, since turn and order are mere pointers here.
  std::memcpy(order, turn, sizeof TURN_A);
}

// The dirt variant of a road block, the same for the block every time.
void dirt_name(char (&out)[8], int bx, int by) {
  // A generator of its own, so that drawing a patch doesn't disturb the shared random sequence.
  Util generator;
  // Block (2, 1) gives the seed 8 - 8 - 1 = -1. From it k is drawn, then k + 1 further numbers, of
  // which the last one counts.
  generator.set_seed(bx * 4 - by * 8 - 1);
  const std::int32_t k = generator.random_range(1, 5);
  std::int32_t r = 0;
  for (std::int32_t n = 0; n <= k; ++n) r = generator.random_range(0, bx * 8);
  // The low two bits give 0 to 3, so the names are Dirty and Dirty1 to Dirty3, which fit the 8
  // bytes with their end mark. In column 0 the range is 0 to 0, which leaves plain Dirty.
  const int v = r & 3;
  if (v == 0)
    std::snprintf(out, sizeof out, "Dirty");
  else
    std::snprintf(out, sizeof out, "Dirty%d", v);
}

void MeshBuilder::road_cell(Plane& opaque, int x, int y, const ZooCell& cell) {
  // Not tested for null: build calls this only for cells whose piece exists.
  const RoadPiece* piece = zoo_.road_piece_array.get(cell.road_piece_id());
  const int type = piece->road_type();
  // A type outside the table gets empty names and no layout part, instead of reading road_res out
  // of range.
  const bool known = type >= 1 && type <= road_res.count();
  const char* code = known ? road_res[type].code : "";
  const Tile road = find_tile(known ? layout_roadall.find_part(code) : nullptr, known ? road_res[type].key : "", 1024,
                              248);
  Tile dirt;
  char dirt_texture[8] = {};
  if (piece->dirty()) {
    dirt_name(dirt_texture, x >> 2, y >> 2);
    dirt = find_tile(layout_dirtroad.find_part(dirt_texture), dirt_texture, 512, 248);
  }
  const int m_index = material(opaque, road.texture, piece->dirty() ? dirt.texture : nullptr,
                               piece->dirty() ? DIRTY_ROAD_MODE : ROAD_MODE, OPAQUE_BLEND, FILTER_LINEAR);

  const auto has_road = [&](int cx, int cy) { return zoo_.road_at_cell(*zoo_.cell(cx, cy)) != 0; };
  // One hex digit per neighbouring block, four cells away: 0x1000 towards smaller y, 0x100 larger
  // x, 0x10 larger y, 0x1 smaller x. Roads on both x sides give 0x0101. The map edge is tested
  // first, as has_road reads the cell at once.
  int m = 0;
  if (y - 4 >= 0 && has_road(x, y - 4)) m += 0x1000;
  if (x + 4 < zoo_.width && has_road(x + 4, y)) m += 0x100;
  if (y + 4 < zoo_.height && has_road(x, y + 4)) m += 0x10;
  if (x - 4 >= 0 && has_road(x - 4, y)) m += 0x1;

  // At least 1, because u and v divide by it.
  const int t = std::max<int>(zoo_draw_constants.road_texture_size, 1);
  const PieceRange r = road_piece(m, t);
  // Maps a fraction of the piece to a texel centre: with t = 256 and the range 1 to 126, f = 0
  // gives 1.5 / 256 and f = 1 gives 126.5 / 256.
  const auto u = [&](float f) { return (r.u_from + 0.5f + (r.u_to - r.u_from) * f) / t; };
  const auto v = [&](float f) { return (r.v_from + 0.5f + (r.v_to - r.v_from) * f) / t; };
  float a = 0, b = 0;
  int order[4][2];
  road_turn(m, x % 4, y % 4, a, b, order);
  QuadCoords uv{};
  for (int n = 0; n < 4; ++n) {
    uv.uv0[n][0] = road.place(u(a + order[n][0] * 0.25f), true);
    uv.uv0[n][1] = road.place(v(b + order[n][1] * 0.25f), false);
  }
  // Dirt: u follows the row, v the column, over the whole road block.
  const float fy0 = std::fmod(y / 4.0f, 1.0f), fy1 = fraction_or_one((y + 1) / 4.0f);
  // The far edge needs its own rule: for x = 7 the near edge is 0.75 and the far one 8 / 4 = 2,
  // whose plain fraction 0 would run the texture backwards; it has to end at 1.
  const float fx0 = std::fmod(x / 4.0f, 1.0f), fx1 = fraction_or_one((x + 1) / 4.0f);
  const float dirt_uv[4][2] = {{fy0, fx0}, {fy0, fx1}, {fy1, fx0}, {fy1, fx1}};
  for (int n = 0; n < 4; ++n) {
    uv.uv1[n][0] = dirt.place(dirt_uv[n][0], true);
    uv.uv1[n][1] = dirt.place(dirt_uv[n][1], false);
  }
  quad(opaque, m_index, x, y, x + 1, y + 1, uv, ((x + y) & 1) != 0);
}

// --- ground cells ---

// Mask coordinates by the pattern of corners that carry the layer's type.
bool mask_coords(int p, float (&out)[4][2]) {
  struct Row {
    int p;
    float uv[4][2];
  };
  // Holds a row for each of the 15 patterns other than 0. The last one, with all corners alike,
  // samples a tiny square at the centre of the mask rather than one of its edges.
  static const Row ROWS[] = {
      {0x1000, {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 0}, {1, 0}}},
      {0x0100, {{0.5f, 0}, {0.5f, 0.5f}, {1, 0}, {1, 0.5f}}},
      {0x0010, {{1, 0.5f}, {1, 0}, {0.5f, 0.5f}, {0.5f, 0}}},
      {0x0001, {{1, 0}, {0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}}},
      {0x1100, {{0.5f, 0.5f}, {0.5f, 1}, {1, 0.5f}, {1, 1}}},
      {0x1010, {{0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {1, 0.5f}}},
      {0x0101, {{1, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0.5f, 1}}},
      {0x0011, {{1, 1}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0.5f}}},
      {0x1001, {{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}},

      {0x0110, {{0.5f, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0.5f}}},
      {0x1110, {{0.5f, 1}, {0.5f, 0.5f}, {0, 1}, {0, 0.5f}}},
      {0x1101, {{0, 1}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}}},
      {0x1011, {{0.5f, 0.5f}, {0, 0.5f}, {0.5f, 1}, {0, 1}}},
      {0x0111, {{0, 0.5f}, {0, 1}, {0.5f, 0.5f}, {0.5f, 1}}},
      {0x1111, {{0.49f, 0.49f}, {0.49f, 0.51f}, {0.51f, 0.49f}, {0.51f, 0.51f}}},
  };
  for (const Row& row : ROWS)
    if (row.p == p) {
      std::memcpy(out, row.uv, sizeof out);
      return true;
    }
  // Leaves out unwritten.
  return false;
}

// The comparisons are exact on purpose: a merged quad keeps only its outer corners, so any height
// or leaning normal inside it would be lost. A level cell beside a slope is refused if one of its
// corner normals leans.
bool MeshBuilder::flat_cell(int x, int y, std::int16_t type) const {
  // Also keeps unknown types out of the groups, as flat_group looks up terrain_res without a test.
  if (type < 1 || type > terrain_res.count()) return false;
  const float z = zoo_.corner(x, y)->z;
  const int corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  for (const auto& c : corners) {
    const platform::Vector& n = normal(c[0], c[1]);
    if ((zoo_.corner(c[0], c[1])->terrain & CORNER_TERRAIN_MASK) != type || zoo_.corner(c[0], c[1])->z != z ||
        n.x != 0.0f || n.y != 0.0f || n.z != 1.0f)
      return false;
  }
  return true;
}

void MeshBuilder::ground_cell(Plane& opaque, Plane& blended, int x, int y, bool merge) {
  // The same corner order as in quad, so t[n] belongs to vertex n.
  const std::int16_t t[4] = {
      static_cast<std::int16_t>(zoo_.corner(x, y)->terrain & CORNER_TERRAIN_MASK),
      static_cast<std::int16_t>(zoo_.corner(x + 1, y)->terrain & CORNER_TERRAIN_MASK),
      static_cast<std::int16_t>(zoo_.corner(x, y + 1)->terrain & CORNER_TERRAIN_MASK),
      static_cast<std::int16_t>(zoo_.corner(x + 1, y + 1)->terrain & CORNER_TERRAIN_MASK)};
  // A flat cell only joins its group here and draws nothing; build makes the quads later.
  if (merge && flat_cell(x, y, t[0])) {
    const float z = zoo_.corner(x, y)->z;
    FlatGroup* group = nullptr;
    for (FlatGroup& g : groups_)
      if (g.height == z && g.type == t[0]) {
        group = &g;
        break;
      }
    if (!group) {
      if (groups_.size() == groups_.capacity()) groups_.reserve(groups_.size() + 16);
      // The pointer is taken after the reserve, which may move the groups.
      group = &groups_.emplace_back(FlatGroup{RectList{}, z, t[0]});
    }
    CellRect cell;
    cell.set_point(x, y);
    group->cells.add(cell);
    return;
  }
  const Tile mask = mask_tile(x, y);
  // One layer per distinct type. Types 3, 3, 5, 3 give an opaque layer of 3 with pattern 0x1101 at
  // k = 0 and a blended layer of 5 with pattern 0x0010 at k = 2; the repeats at 1 and 3 are
  // skipped.
  for (int k = 0; k < 4; ++k) {
    if (t[k] < 1 || t[k] > terrain_res.count()) continue;
    bool earlier = false;
    for (int e = 0; e < k; ++e) earlier = earlier || t[e] == t[k];
    if (earlier) continue;
    const Terrain& terrain = terrain_res[t[k]];
    const Tile ground = ground_tile(t[k]);
    Plane& plane = k == 0 ? opaque : blended;
    const int m = k == 0 ? material(opaque, ground.texture, mask.texture, FIRST_LAYER_MODE, OPAQUE_BLEND, FILTER_LINEAR)
                         : material(blended, ground.texture, mask.texture, BLENDED_LAYER_MODE, LAYER_BLEND,
                                    FILTER_POINT_MASK);
    const float rx = static_cast<float>(repeat_x(terrain)), ry = static_cast<float>(repeat_y(terrain));
    // The ground texture repeats every rx cells along x and every ry along y, with u following y
    // and v following x. For rx = 8, x = 19 gives v = 0.375. The far edge adds 1 / rx instead of
    // taking a new fraction, so x = 7 ends at 1, not 0.
    const float u = y / ry - std::trunc(y / ry), v = x / rx - std::trunc(x / rx);
    const float ground_uv[4][2] = {{u, v}, {u, v + 1 / rx}, {u + 1 / ry, v}, {u + 1 / ry, v + 1 / rx}};
    const int p = (t[0] == t[k] ? 0x1000 : 0) + (t[1] == t[k] ? 0x100 : 0) + (t[2] == t[k] ? 0x10 : 0) +
                  (t[3] == t[k] ? 0x1 : 0);
    float mask_uv[4][2];
    // The result needs no test: t[k] matches itself, so p is never 0.
    mask_coords(p, mask_uv);
    QuadCoords uv{};
    for (int n = 0; n < 4; ++n) {
      uv.uv0[n][0] = ground.place(ground_uv[n][0], true);
      uv.uv0[n][1] = ground.place(ground_uv[n][1], false);
      uv.uv1[n][0] = mask.place(mask_uv[n][0], true);
      uv.uv1[n][1] = mask.place(mask_uv[n][1], false);
    }
    quad(plane, m, x, y, x + 1, y + 1, uv, ((x + y) & 1) != 0);
  }
}

void MeshBuilder::flat_group(Plane& opaque, FlatGroup& group) {
  // Breaks the list down to single cells first, so that merge starts from them and not from
  // rectangles formed while cells were being added.
  group.cells.split_into_cells();
  group.cells.merge();
  const Terrain& terrain = terrain_res[group.type];
  const Tile ground = ground_tile(group.type);
  // One mask tile serves the whole group, which keeps it to a single material; the coordinates in
  // CENTRE stay at its middle, as for a cell with four equal corners.
  const Tile mask = mask_tile(0, 0);
  const int m = material(opaque, ground.texture, mask.texture, FIRST_LAYER_MODE, OPAQUE_BLEND, FILTER_LINEAR);
  const float rx = static_cast<float>(repeat_x(terrain)), ry = static_cast<float>(repeat_y(terrain));
  for (std::int32_t n = group.cells.count(); n >= 1; --n) {
    const CellRect& r = group.cells.rect(n);
    // r.y2 and r.x2 are inclusive, hence the + 1 for the far edge. With ry = 8, rows 2 to 5 give u
    // from 0.25 to 0.75.
    const float u0 = std::fmod(r.y1 / ry, 1.0f), u1 = fraction_or_one((r.y2 + 1) / ry);
    const float v0 = std::fmod(r.x1 / rx, 1.0f), v1 = fraction_or_one((r.x2 + 1) / rx);
    const float ground_uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    static constexpr float CENTRE[4][2] = {{0.49f, 0.49f}, {0.49f, 0.51f}, {0.51f, 0.49f}, {0.51f, 0.51f}};
    QuadCoords uv{};
    for (int c = 0; c < 4; ++c) {
      uv.uv0[c][0] = ground.place(ground_uv[c][0], true);
      uv.uv0[c][1] = ground.place(ground_uv[c][1], false);
      uv.uv1[c][0] = mask.place(CENTRE[c][0], true);
      uv.uv1[c][1] = mask.place(CENTRE[c][1], false);
    }
    // The same triangle order whatever the parity.
    quad(opaque, m, r.x1, r.y1, r.x2 + 1, r.y2 + 1, uv, true);
  }
}

// Expects empty planes, as build_mesh leaves them. Road and mixed cells are drawn at once, flat
// ones after the loop, and only then are the planes sorted and sent to their buffers.
bool MeshBuilder::build(Plane& opaque, Plane& blended, bool merge) {
  cache_plane_[0] = &opaque;
  cache_plane_[1] = &blended;
  // Room for the worst case, four vertices and two triangles a cell.
  const std::int32_t cells = w_ * h_;
  // Adding and then setting the count back to 0 serves as a reserve: the capacity stays, and the
  // first quad starts at vertex 0.
  if (opaque.vertex_capacity < cells * 4 && opaque.add_vertices(cells * 4) >= 0) opaque.vertex_count = 0;
  if (opaque.element_capacity < cells * 2 && opaque.add_triangles(cells * 2) >= 0) opaque.element_count = 0;
  for (int x = patch_.x1; x <= patch_.x2; ++x)
    for (int y = patch_.y1; y <= patch_.y2; ++y) {
      const ZooCell& cell = *zoo_.cell(x, y);
      if (zoo_.road_piece_array.get(cell.road_piece_id()))
        road_cell(opaque, x, y, cell);
      else
        ground_cell(opaque, blended, x, y, merge);
    }
  // Has to follow the cell loop, as rectangles can be merged only when a group has all its cells.
  for (FlatGroup& group : groups_) flat_group(opaque, group);
  groups_.clear();
  groups_.shrink_to_fit();
  // The opaque plane keeps no more vertex room than it uses.
  opaque.vertex_capacity = opaque.vertex_count;
  opaque.vertices.resize(std::size_t(opaque.vertex_count) * VERTEX_SIZE);
  opaque.vertices.shrink_to_fit();
  // Sorting comes before update_buffers, so that the buffers receive the final triangle order.
  for (Plane* plane : {&opaque, &blended}) {
    plane->mark_changed(Plane::CHANGED_ALL);
    plane->sort_triangles_by_material(true);
    plane->update_buffers();
  }
  return true;
}

// The patch's plane in a sector, made on first use.
Plane* sector_plane(Sector* sector) {
  // Gives null without a sector or when memory runs out; build_mesh then stops before drawing.
  if (!sector) return nullptr;
  if (sector->plane) return sector->plane;
  // The nothrow form returns null on failure, which the next line tests; plain new would throw.
  Plane* plane = new (std::nothrow) Plane(VERTEX_TYPE, false);
  if (!plane) return nullptr;
  plane->create(0, 0, 0, 1);
  plane->kind = Plane::KIND_TERRAIN;
  plane->set_owner(sector);
  plane->baked = 1;
  sector->set_plane(plane);
  zoo_view.apply_shadow_setting(plane, ZooView::SHADOW_PLANE);
  return plane;
}

}  // namespace

void GroundPatch::build_mesh(std::uint8_t merge) {
  Zoo* zoo = zoo_array.get(zoo_id);
  // Bounds are inclusive, so a full patch has x2 - x1 = 15, and 16 is refused. This protects the
  // fixed corner arrays of the builder, which is made right after.
  if (!zoo || x2 < x1 || y2 < y1 || x2 - x1 >= SIZE || y2 - y1 >= SIZE) return;
  MeshBuilder builder(*zoo, *this);
  Plane* opaque = opaque_sector ? opaque_sector->plane : nullptr;
  Plane* blended = blended_sector ? blended_sector->plane : nullptr;
  // The flags must equal 1 exactly: any other bit may change textures or layers, which
  // update_heights can't redo. The blended plane may be missing or empty here and is then passed
  // over.
  if (flags == 1 && opaque) {
    for (Plane* plane : {opaque, blended})
      if (plane && plane->vertex_count > 0) builder.update_heights(*plane);
    return;
  }
  // Existing planes are emptied before the missing ones are made, so build finds no old quads in
  // either.
  for (Plane* plane : {opaque, blended})
    if (plane) plane->clear();
  if (!opaque && !(opaque = sector_plane(opaque_sector))) return;
  if (!blended && !(blended = sector_plane(blended_sector))) return;
  builder.build(*opaque, *blended, merge != 0);
  // Recorded only after a full build; the heights-only path and the early returns leave the former
  // value.
  merged = merge;
}
