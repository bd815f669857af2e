#include "tools/datakit/lib/item_models.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

constexpr float PI = 3.14159265f;
constexpr float CELL = 32.0f;
constexpr float TILE = 32.0f;  // world units a texture repeats over

struct V3 {
  float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 unit(V3 a) {
  const float n = std::sqrt(dot(a, a));
  return n > 0 ? a * (1.0f / n) : V3{0, 0, 1};
}

struct Point {
  V3 p, n;
  float u = 0, v = 0;
};

// Collects solids into one material per texture slot.
class Builder {
 public:
  Builder(const std::vector<std::string>& textures, int lod) : names(textures), detail(lod) {}

  int lod() const { return detail; }
  // Sides of a round solid: fewer for the coarser companions.
  int sides(int full) const {
    const int coarse = std::max(std::min(full, 4), full / 2), coarsest = std::min(coarse, std::max(3, full / 3));
    return detail == 0 ? full : detail == 1 ? coarse : coarsest;
  }

  void triangle(int slot, const Point& a, const Point& b, const Point& c) {
    ModelMaterial& m = material(slot);
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    for (const Point* q : {&a, &b, &c}) {
      ModelVertex v;
      v.position[0] = q->p.x, v.position[1] = q->p.y, v.position[2] = q->p.z;
      v.normal[0] = q->n.x, v.normal[1] = q->n.y, v.normal[2] = q->n.z;
      v.u = q->u;
      v.v = q->v;
      m.vertices.push_back(v);
    }
    m.triangles.push_back({{first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2)}, {}});
  }

  // A flat quad, corners counter-clockwise seen from outside; its texture
  // is laid over the face at the world scale (or stretched once when `fit`).
  void quad(int slot, V3 a, V3 b, V3 c, V3 d, bool fit = false) {
    const V3 n = unit(cross(b - a, c - a));
    const V3 across = unit(b - a), up = unit(cross(n, across));
    const auto uv = [&](V3 p, float fu, float fv) {
      if (fit) return Point{p, n, fu, fv};
      return Point{p, n, dot(p, across) / TILE, -dot(p, up) / TILE};
    };
    const Point pa = uv(a, 0, 1), pb = uv(b, 1, 1), pc = uv(c, 1, 0), pd = uv(d, 0, 0);
    triangle(slot, pa, pb, pc);
    triangle(slot, pa, pc, pd);
  }

  // Seen from both sides: a face each way.
  void board(int slot, V3 a, V3 b, V3 c, V3 d, bool fit = true) {
    quad(slot, a, b, c, d, fit);
    quad(slot, b, a, d, c, fit);
  }

  void box(int slot, V3 lo, V3 hi) {
    const V3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    quad(slot, p[4], p[5], p[6], p[7]);  // top
    quad(slot, p[3], p[2], p[1], p[0]);  // bottom
    quad(slot, p[0], p[1], p[5], p[4]);  // front
    quad(slot, p[2], p[3], p[7], p[6]);  // back
    quad(slot, p[3], p[0], p[4], p[7]);  // left
    quad(slot, p[1], p[2], p[6], p[5]);  // right
  }

  // A round post or trunk from `a` to `b`, tapering from r1 to r2, capped.
  void cylinder(int slot, V3 a, V3 b, float r1, float r2, int full_sides) {
    const int n = sides(full_sides);
    const V3 axis = unit(b - a);
    const V3 side0 = unit(std::fabs(axis.z) < 0.9f ? cross(axis, V3{0, 0, 1}) : cross(axis, V3{1, 0, 0}));
    const V3 side1 = cross(axis, side0);
    const float length = std::sqrt(dot(b - a, b - a));
    const auto ring = [&](int i) {
      const float t = 2 * PI * static_cast<float>(i) / static_cast<float>(n);
      return unit(side0 * std::cos(t) + side1 * std::sin(t));
    };
    const float around = 2 * PI * std::max(r1, r2) / TILE;
    for (int i = 0; i < n; ++i) {
      const V3 d0 = ring(i), d1 = ring(i + 1);
      const float u0 = around * static_cast<float>(i) / n, u1 = around * static_cast<float>(i + 1) / n;
      const Point p0{a + d0 * r1, d0, u0, length / TILE}, p1{a + d1 * r1, d1, u1, length / TILE};
      const Point q0{b + d0 * r2, d0, u0, 0}, q1{b + d1 * r2, d1, u1, 0};
      triangle(slot, p0, p1, q1);
      triangle(slot, p0, q1, q0);
      const V3 down = axis * -1.0f;
      triangle(slot, {a, down, 0.5f, 0.5f}, {a + d1 * r1, down, 0.5f + d1.x * 0.5f, 0.5f + d1.y * 0.5f},
               {a + d0 * r1, down, 0.5f + d0.x * 0.5f, 0.5f + d0.y * 0.5f});
      if (r2 > 0)
        triangle(slot, {b, axis, 0.5f, 0.5f}, {b + d0 * r2, axis, 0.5f + d0.x * 0.5f, 0.5f + d0.y * 0.5f},
                 {b + d1 * r2, axis, 0.5f + d1.x * 0.5f, 0.5f + d1.y * 0.5f});
    }
  }

  // An ellipsoid around `c`, smooth; `squash` flattens its underside (0: none).
  void lump(int slot, V3 c, V3 r, int full_sides, float squash = 0.0f) {
    const int n = sides(full_sides), rings = std::max(2, n / 2);
    const auto at = [&](int ring, int seg) {
      const float lat = PI * (static_cast<float>(ring) / rings - 0.5f);
      const float lon = 2 * PI * static_cast<float>(seg) / n;
      const V3 d{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
      V3 p{c.x + d.x * r.x, c.y + d.y * r.y, c.z + d.z * r.z * (d.z < 0 ? 1.0f - squash : 1.0f)};
      const V3 normal = unit({d.x / r.x, d.y / r.y, d.z / r.z});
      return Point{p, normal, 2.0f * static_cast<float>(seg) / n, static_cast<float>(ring) / rings};
    };
    for (int ring = 0; ring < rings; ++ring)
      for (int seg = 0; seg < n; ++seg) {
        const Point a = at(ring, seg), b = at(ring, seg + 1), cc = at(ring + 1, seg + 1), d = at(ring + 1, seg);
        if (ring > 0) triangle(slot, a, b, cc);
        if (ring + 1 < rings) triangle(slot, a, cc, d);
      }
  }

  // A gable roof over the rectangle lo..hi at height z, its ridge along x
  // at z + rise, overhanging by `eave`.
  void gable(int slot, V3 lo, V3 hi, float z, float rise, float eave) {
    const float x0 = lo.x - eave, x1 = hi.x + eave, y0 = lo.y - eave, y1 = hi.y + eave, ym = (lo.y + hi.y) / 2;
    const V3 f0{x0, y0, z}, f1{x1, y0, z}, b0{x0, y1, z}, b1{x1, y1, z}, r0{x0, ym, z + rise}, r1{x1, ym, z + rise};
    quad(slot, f0, f1, r1, r0);
    quad(slot, b1, b0, r0, r1);
    quad(slot, b0, b1, f1, f0);  // underside
    triangle(slot, tri_point(f0, {-1, 0, 0}), tri_point(r0, {-1, 0, 0}), tri_point(b0, {-1, 0, 0}));
    triangle(slot, tri_point(f1, {1, 0, 0}), tri_point(b1, {1, 0, 0}), tri_point(r1, {1, 0, 0}));
  }

  // A pyramid or cone-like roof over lo..hi at height z, peaking at z + rise.
  void pyramid(int slot, V3 lo, V3 hi, float z, float rise, float eave) {
    const V3 c[4] = {{lo.x - eave, lo.y - eave, z}, {hi.x + eave, lo.y - eave, z},
                     {hi.x + eave, hi.y + eave, z}, {lo.x - eave, hi.y + eave, z}};
    const V3 top{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z + rise};
    for (int i = 0; i < 4; ++i) {
      const V3 a = c[i], b = c[(i + 1) % 4];
      const V3 n = unit(cross(b - a, top - a));
      triangle(slot, {a, n, 0, 1}, {b, n, 1, 1}, {top, n, 0.5f, 0});
    }
    quad(slot, c[3], c[2], c[1], c[0]);
  }

  ModelBody finish() {
    ModelBody b;
    b.version = 50;
    for (auto& [slot, m] : materials) b.materials.push_back(std::move(m));
    for (const std::string& n : names) b.textures.push_back({n, {}, {}});
    return b;
  }

 private:
  static Point tri_point(V3 p, V3 n) { return {p, n, p.x / TILE + p.y / TILE, -p.z / TILE}; }

  ModelMaterial& material(int slot) {
    if (slot < 0 || slot >= static_cast<int>(names.size()))
      throw KitError("item_model: the design needs texture " + std::to_string(slot + 1));
    auto [at, added] = materials.try_emplace(slot);
    if (added) {
      at->second.diffuse = {1, 1, 1, 1};
      at->second.ambient = at->second.diffuse;
      at->second.texture = static_cast<std::uint32_t>(slot);
    }
    return at->second;
  }

  std::vector<std::string> names;
  int detail;
  std::map<int, ModelMaterial> materials;
};

// Sizes every design reads: half width and depth (world units), height.
struct Size {
  float hw, hd, h;
};

using Design = void (*)(Builder&, const Size&);

// ---- designs ---------------------------------------------------------------

// Slots: wall, awning, sign. A stall: a hut at the back, a counter at the
// front and between them, under a striped awning, the room where the
// server stands (the item's centre); a sign board over the hut's front.
void shop(Builder& b, const Size& s) {
  const float w = s.hw * 0.85f, d = s.hd * 0.8f, wall = s.h * 0.85f, back = d * 0.35f;
  b.box(0, {-w, back, 0}, {w, d, wall});                              // the hut
  b.box(0, {-w, -d, 0}, {w, -d * 0.65f, s.h * 0.3f});                 // the counter
  if (b.lod() < 2)
    for (const float x : {-w, w - 3}) b.box(0, {x, -d, s.h * 0.3f}, {x + 3, -d + 3, wall - 4});  // posts
  const V3 f0{-w - 4, -d - 6, wall - 6}, f1{w + 4, -d - 6, wall - 6}, b0{-w - 4, back, wall + 2},
      b1{w + 4, back, wall + 2};
  b.quad(1, f0, f1, b1, b0);
  b.quad(1, f1, f0, b0, b1);
  b.gable(1, {-w, back, 0}, {w, d, 0}, wall, s.h * 0.12f, 3);
  b.board(2, {-w * 0.7f, back - 1, wall + 3}, {w * 0.7f, back - 1, wall + 3}, {w * 0.7f, back - 1, s.h + 8},
          {-w * 0.7f, back - 1, s.h + 8});
}

// Slots: stone, roof, sign, metal. Two towers with pointed roofs, a sign
// arch between them and a barred gate.
void entrance(Builder& b, const Size& s) {
  const float tw = std::min(s.hw * 0.22f, 14.0f), tower = s.h * 0.75f, d = std::min(s.hd * 0.6f, 14.0f);
  for (const float x : {-s.hw + tw, s.hw - tw}) {
    b.box(0, {x - tw, -d, 0}, {x + tw, d, tower});
    b.pyramid(1, {x - tw, -d, 0}, {x + tw, d, 0}, tower, s.h * 0.25f, 2);
  }
  const float inner = s.hw - 2 * tw;
  b.box(0, {-inner, -d * 0.5f, tower * 0.7f}, {inner, d * 0.5f, tower * 0.9f});
  b.board(2, {-inner * 0.9f, -d * 0.5f - 1, tower * 0.72f}, {inner * 0.9f, -d * 0.5f - 1, tower * 0.72f},
          {inner * 0.9f, -d * 0.5f - 1, tower * 0.98f}, {-inner * 0.9f, -d * 0.5f - 1, tower * 0.98f});
  if (b.lod() < 2)
    for (float x = -inner + 4; x < inner; x += 8) b.box(3, {x - 1, -1, 0}, {x + 1, 1, tower * 0.45f});
  b.box(3, {-inner, -1.5f, tower * 0.42f}, {inner, 1.5f, tower * 0.47f});
}

// Slots: body, panel. A cabinet on a plinth with a coloured front panel and
// a little roof (ticket machines, feed dispensers).
void machine(Builder& b, const Size& s) {
  const float w = std::min(s.hw * 0.6f, 14.0f), d = std::min(s.hd * 0.5f, 10.0f);
  b.box(0, {-w, -d, 0}, {w, d, s.h * 0.85f});
  b.board(1, {-w * 0.8f, -d - 0.5f, s.h * 0.25f}, {w * 0.8f, -d - 0.5f, s.h * 0.25f},
          {w * 0.8f, -d - 0.5f, s.h * 0.78f}, {-w * 0.8f, -d - 0.5f, s.h * 0.78f});
  b.gable(0, {-w, -d, 0}, {w, d, 0}, s.h * 0.85f, s.h * 0.15f, 2);
  if (s.hw > 20 && b.lod() < 2)  // a wide dispenser: a trough on each side
    for (const float x : {-s.hw * 0.8f, s.hw * 0.55f}) b.box(1, {x, -s.hd * 0.5f, 0}, {x + s.hw * 0.25f, s.hd * 0.5f, 6});
}

// Slots: wall, roof, sign. A house with a gable roof, a door and a sign.
void house(Builder& b, const Size& s) {
  const float w = s.hw * 0.9f, d = s.hd * 0.85f, wall = s.h * 0.6f;
  b.box(0, {-w, -d, 0}, {w, d, wall});
  b.gable(1, {-w, -d, 0}, {w, d, 0}, wall, s.h * 0.4f, 4);
  b.board(2, {-w * 0.5f, -d - 1, wall * 0.6f}, {w * 0.5f, -d - 1, wall * 0.6f}, {w * 0.5f, -d - 1, wall * 0.95f},
          {-w * 0.5f, -d - 1, wall * 0.95f});
  if (b.lod() < 2)
    b.box(1, {-w * 0.15f, -d - 1.5f, 0}, {w * 0.15f, -d, wall * 0.5f});  // the door
}

// Slots: rock, dark. A mound of rock with a dark opening at the front.
void cave(Builder& b, const Size& s) {
  b.lump(0, {0, s.hd * 0.1f, 0}, {s.hw * 0.95f, s.hd * 0.95f, s.h}, 12, 1.0f);
  if (b.lod() < 2) b.lump(0, {s.hw * 0.45f, s.hd * 0.3f, s.h * 0.3f}, {s.hw * 0.5f, s.hd * 0.6f, s.h * 0.8f}, 8, 1.0f);
  const float ow = s.hw * 0.35f, oh = s.h * 0.6f, y = -s.hd * 0.78f;
  b.quad(1, {-ow, y - 2, 0}, {ow, y - 2, 0}, {ow * 0.6f, y - 2, oh}, {-ow * 0.6f, y - 2, oh}, true);
}

// Slots: wood, roof. Four posts, a back wall and a thatched roof.
void shelter(Builder& b, const Size& s) {
  const float w = s.hw * 0.85f, d = s.hd * 0.8f, top = s.h * 0.65f;
  for (const float x : {-w, w - 4})
    for (const float y : {-d, d - 4}) b.box(0, {x, y, 0}, {x + 4, y + 4, top});
  b.box(0, {-w, d - 3, 0}, {w, d, top});
  b.gable(1, {-w, -d, 0}, {w, d, 0}, top, s.h * 0.35f, 5);
}

// Slots: wood, metal. A slatted seat and back on two iron legs.
void bench(Builder& b, const Size& s) {
  const float w = s.hw * 0.75f, seat = s.h * 0.45f;
  b.box(0, {-w, -5, seat}, {w, 4, seat + 1.5f});
  b.box(0, {-w, 3, seat + 2}, {w, 4.5f, s.h});
  for (const float x : {-w + 2, w - 4}) {
    b.box(1, {x, -5, 0}, {x + 2, -3, seat});
    b.box(1, {x, 3, 0}, {x + 2, 4.5f, s.h});
  }
}

// Slots: metal, glass. A pole with a lantern on top, under a little roof.
void lamp(Builder& b, const Size& s) {
  b.cylinder(0, {0, 0, 0}, {0, 0, s.h * 0.86f}, 2.0f, 1.2f, 8);
  b.cylinder(0, {0, 0, 0}, {0, 0, 3}, 4.0f, 3.0f, 8);
  b.lump(1, {0, 0, s.h * 0.92f}, {4.0f, 4.0f, 5.5f}, 8);  // where the item's light shines from
  b.pyramid(0, {-4, -4, 0}, {4, 4, 0}, s.h * 0.97f, 4, 1.0f);
}

// Slots: metal, water. A pipe with a spray head and a fan of water.
void sprinkler(Builder& b, const Size& s) {
  b.cylinder(0, {0, 0, 0}, {0, 0, s.h}, 1.5f, 1.5f, 6);
  b.lump(0, {0, 0, s.h}, {2.5f, 2.5f, 2}, 6);
  b.cylinder(1, {0, 0, s.h}, {0, 0, s.h + 6}, 1.0f, 8.0f, 8);
}

// Slots: bark, leaves. A trunk and a canopy of several lumps.
void tree(Builder& b, const Size& s) {
  const float crown = std::min(s.hw, s.hd) * 1.3f;
  b.cylinder(0, {0, 0, 0}, {0, 0, s.h * 0.55f}, crown * 0.12f, crown * 0.07f, 8);
  b.lump(1, {0, 0, s.h * 0.65f}, {crown * 0.8f, crown * 0.8f, s.h * 0.3f}, 10);
  if (b.lod() < 2) {
    b.lump(1, {crown * 0.4f, crown * 0.2f, s.h * 0.5f}, {crown * 0.5f, crown * 0.5f, s.h * 0.2f}, 8);
    b.lump(1, {-crown * 0.35f, -crown * 0.25f, s.h * 0.55f}, {crown * 0.5f, crown * 0.5f, s.h * 0.22f}, 8);
  }
}

// Slots: leaves. A low bush of a few round clumps.
void bush(Builder& b, const Size& s) {
  const float r = std::min(s.hw, s.hd) * 0.55f;
  b.lump(0, {0, 0, s.h * 0.45f}, {r, r, s.h * 0.55f}, 8, 0.8f);
  if (b.lod() < 2) {
    b.lump(0, {r * 0.6f, -r * 0.3f, s.h * 0.3f}, {r * 0.6f, r * 0.6f, s.h * 0.4f}, 6, 0.8f);
    b.lump(0, {-r * 0.5f, r * 0.4f, s.h * 0.3f}, {r * 0.6f, r * 0.6f, s.h * 0.4f}, 6, 0.8f);
  }
}

// Slots: grass. Crossed boards of grass blades.
void tuft(Builder& b, const Size& s) {
  const int boards = b.lod() < 2 ? 3 : 2;
  for (int k = 0; k < boards; ++k) {
    const float a = PI * static_cast<float>(k) / boards;
    const float dx = std::cos(a) * s.hw * 0.8f, dy = std::sin(a) * s.hw * 0.8f;
    b.board(0, {-dx, -dy, 0}, {dx, dy, 0}, {dx, dy, s.h}, {-dx, -dy, s.h});
  }
}

// Slots: leaves, reed. Floating pads and a few upright reeds.
void lake_plant(Builder& b, const Size& s) {
  const float r = s.hw * 0.35f;
  const V3 pads[3] = {{-r * 0.8f, -r * 0.5f, 0.6f}, {r * 0.9f, r * 0.2f, 0.6f}, {-r * 0.1f, r * 1.0f, 0.6f}};
  for (const V3& p : pads) b.lump(0, p, {r * 0.7f, r * 0.7f, 0.6f}, 8);
  if (b.lod() < 2)
    for (int k = 0; k < 4; ++k) {
      const float a = static_cast<float>(k) * 1.7f;
      const V3 at{std::cos(a) * r * 0.6f, std::sin(a) * r * 0.6f, 0};
      b.cylinder(1, at, at + V3{0, 0, s.h * 14}, 0.8f, 0.3f, 4);
    }
}

// Slots: rock. A heap of faceted boulders.
void rock(Builder& b, const Size& s) {
  b.lump(0, {0, 0, 0}, {s.hw * 0.8f, s.hd * 0.7f, s.h}, 6, 1.0f);
  if (b.lod() < 2) b.lump(0, {s.hw * 0.5f, -s.hd * 0.3f, 0}, {s.hw * 0.45f, s.hd * 0.4f, s.h * 0.6f}, 5, 1.0f);
}

// Slots: bark. A log lying along x.
void log(Builder& b, const Size& s) {
  const float r = s.h * 0.5f;
  b.cylinder(0, {-s.hw * 0.85f, 0, r}, {s.hw * 0.85f, 0, r}, r, r * 0.9f, 10);
}

// Slots: wood, water. A plank trough holding water.
void trough(Builder& b, const Size& s) {
  const float w = s.hw * 0.8f, d = s.hd * 0.45f;
  b.box(0, {-w, -d, 0}, {w, -d + 2, s.h});
  b.box(0, {-w, d - 2, 0}, {w, d, s.h});
  b.box(0, {-w, -d, 0}, {-w + 2, d, s.h});
  b.box(0, {w - 2, -d, 0}, {w, d, s.h});
  b.box(0, {-w, -d, 0}, {w, d, 2});
  b.quad(1, {-w + 2, -d + 2, s.h * 0.8f}, {w - 2, -d + 2, s.h * 0.8f}, {w - 2, d - 2, s.h * 0.8f},
         {-w + 2, d - 2, s.h * 0.8f});
}

// Slots: the material. A bale (a box of the whole texture).
void bale(Builder& b, const Size& s) {
  b.box(0, {-s.hw * 0.5f, -s.hd * 0.35f, 0}, {s.hw * 0.5f, s.hd * 0.35f, s.h});
}

// Slots: meat, bone. A joint of meat on the ground.
void meat(Builder& b, const Size& s) {
  b.lump(0, {0, 0, 2}, {s.hw * 0.35f, s.hd * 0.25f, 4 + s.h}, 8, 0.7f);
  b.cylinder(1, {s.hw * 0.2f, 0, 3}, {s.hw * 0.55f, 0, 3}, 1.2f, 1.2f, 5);
}

// Slots: paving. A slab a little above the ground.
void slab(Builder& b, const Size& s) {
  b.box(0, {-s.hw, -s.hd, 0}, {s.hw, s.hd, s.h});
}

// Slots: wood, post. A deck on posts, reached by walkers (platform, bridge).
void deck(Builder& b, const Size& s) {
  b.box(0, {-s.hw, -s.hd, s.h - 3}, {s.hw, s.hd, s.h});
  const float step = b.lod() < 2 ? CELL : 2 * CELL;
  for (float x = -s.hw + 2; x <= s.hw - 2; x += std::max(step, s.hw * 2 - 4))
    for (float y = -s.hd + 2; y <= s.hd - 2; y += step)
      b.box(1, {x - 2, y - 2, 0}, {x + 2, y + 2, s.h - 3});
  for (const float y : {-s.hd, s.hd - 2}) b.box(1, {-s.hw, y, s.h}, {s.hw, y + 2, s.h + 8});
}

// Slots: rail, post. A wooden fence piece: posts at both ends, two rails.
void fence(Builder& b, const Size& s) {
  const float post = 3.0f;
  b.box(1, {-s.hw, -post, 0}, {-s.hw + 2 * post, post, s.h});
  b.box(1, {s.hw - 2 * post, -post, 0}, {s.hw, post, s.h});
  const int rails = b.lod() < 2 ? 3 : 2;
  for (int k = 0; k < rails; ++k) {
    const float z = s.h * (0.25f + 0.6f * static_cast<float>(k) / std::max(1, rails - 1));
    b.box(0, {-s.hw, -1.5f, z - 3}, {s.hw, 1.5f, z + 3});
  }
}

// Slots: bar, stone. A strong fence piece: stone piers at both ends and a
// low stone plinth, close iron bars between two iron rails, spear tips on
// top; the coarser companions have fewer bars and no tips.
void bars(Builder& b, const Size& s) {
  const float pier = 3.5f, plinth = s.h * 0.18f;
  b.box(1, {-s.hw, -pier, 0}, {-s.hw + 2 * pier, pier, s.h * 1.05f});
  b.box(1, {s.hw - 2 * pier, -pier, 0}, {s.hw, pier, s.h * 1.05f});
  b.box(1, {-s.hw, -3.5f, 0}, {s.hw, 3.5f, plinth});
  const float inner = s.hw - 2 * pier;
  for (const float z : {plinth + 2, s.h * 0.85f}) b.box(0, {-inner, -1.5f, z - 1.5f}, {inner, 1.5f, z + 1.5f});
  const float step = b.lod() == 0 ? 4.0f : b.lod() == 1 ? 6.0f : 10.0f;
  const int count = std::max(1, static_cast<int>(2 * inner / step));
  for (int k = 0; k < count; ++k) {
    const float x = -inner + 2 * inner * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
    b.box(0, {x - 0.9f, -0.9f, plinth}, {x + 0.9f, 0.9f, s.h * 0.95f});
    if (b.lod() == 0) b.cylinder(0, {x, 0, s.h * 0.95f}, {x, 0, s.h * 1.02f}, 1.6f, 0.0f, 4);
  }
}

// Slots: wall, cap. A solid wall with a coping along its top.
void wall(Builder& b, const Size& s) {
  b.box(0, {-s.hw, -3, 0}, {s.hw, 3, s.h * 0.92f});
  b.box(1, {-s.hw, -4.5f, s.h * 0.92f}, {s.hw, 4.5f, s.h});
}

// Slots: the post's texture, cap. A square post with a cap.
void post(Builder& b, const Size& s) {
  const float r = std::min(3.5f + s.h / 40.0f, 6.0f);
  b.box(0, {-r, -r, 0}, {r, r, s.h * 0.92f});
  b.box(1, {-r - 1, -r - 1, s.h * 0.92f}, {r + 1, r + 1, s.h});
}

// Slots: wire, frame. A wire mesh panel between two thin posts, seen from both sides.
void wire(Builder& b, const Size& s) {
  b.board(0, {-s.hw, 0, 0}, {s.hw, 0, 0}, {s.hw, 0, s.h}, {-s.hw, 0, s.h});
  b.box(1, {-s.hw, -1, 0}, {-s.hw + 2, 1, s.h});
  b.box(1, {s.hw - 2, -1, 0}, {s.hw, 1, s.h});
  b.box(1, {-s.hw, -1, s.h - 1.5f}, {s.hw, 1, s.h});
}

// Slots: rail, post. A door: a frame of posts with a lintel and a barred gate.
void door(Builder& b, const Size& s) {
  b.box(1, {-s.hw, -4, 0}, {-s.hw + 7, 4, s.h * 1.15f});
  b.box(1, {s.hw - 7, -4, 0}, {s.hw, 4, s.h * 1.15f});
  b.box(1, {-s.hw, -4, s.h * 1.05f}, {s.hw, 4, s.h * 1.15f});
  const float step = b.lod() < 2 ? 6.0f : 12.0f;
  for (float x = -s.hw + 10; x < s.hw - 8; x += step) b.box(0, {x - 1, -1, 2}, {x + 1, 1, s.h * 0.9f});
  b.box(0, {-s.hw + 7, -1.5f, s.h * 0.3f}, {s.hw - 7, 1.5f, s.h * 0.38f});
  b.box(0, {-s.hw + 7, -1.5f, s.h * 0.82f}, {s.hw - 7, 1.5f, s.h * 0.9f});
}

// Slots: sign, post. A post with a framed board: the exhibit's marker.
void marker(Builder& b, const Size& s) {
  b.box(1, {-1.5f, -1.5f, 0}, {1.5f, 1.5f, s.h * 0.6f});
  b.board(0, {-9, -2, s.h * 0.55f}, {9, -2, s.h * 0.55f}, {9, -2, s.h}, {-9, -2, s.h});
  b.box(1, {-9.5f, -1.5f, s.h * 0.53f}, {9.5f, 1.5f, s.h * 0.56f});
}

// Slots: gold, jewel. A crown: a band with points and jewels.
void crown(Builder& b, const Size& s) {
  const float r = std::min(s.hw, s.hd) * 0.4f;
  b.cylinder(0, {0, 0, 0}, {0, 0, s.h * 0.5f}, r, r * 1.05f, 12);
  const int points = b.lod() < 2 ? 6 : 4;
  for (int k = 0; k < points; ++k) {
    const float a = 2 * PI * static_cast<float>(k) / points;
    const V3 at{std::cos(a) * r, std::sin(a) * r, s.h * 0.5f};
    b.cylinder(0, at, at + V3{0, 0, s.h * 0.5f}, r * 0.22f, 0.0f, 4);
    if (b.lod() < 2) b.lump(1, at * 1.02f + V3{0, 0, -s.h * 0.22f}, {r * 0.12f, r * 0.12f, r * 0.12f}, 6);
  }
}

// Slots: body, window, wheel. A locomotive: boiler, cab, chimney, wheels.
void locomotive(Builder& b, const Size& s) {
  const float w = s.hw * 0.6f, l = s.hd * 0.9f;
  b.box(0, {-w, -l, 4}, {w, l, 8});
  b.cylinder(0, {0, -l * 0.95f, s.h * 0.45f}, {0, l * 0.3f, s.h * 0.45f}, w * 0.8f, w * 0.8f, 10);
  b.box(0, {-w, l * 0.3f, 4}, {w, l, s.h * 0.85f});
  b.box(1, {-w - 0.5f, l * 0.4f, s.h * 0.55f}, {w + 0.5f, l * 0.9f, s.h * 0.75f});
  b.box(0, {-w * 1.1f, l * 0.25f, s.h * 0.85f}, {w * 1.1f, l * 1.05f, s.h * 0.92f});
  b.cylinder(2, {0, -l * 0.7f, s.h * 0.6f}, {0, -l * 0.7f, s.h}, w * 0.25f, w * 0.35f, 8);
  for (const float y : {-l * 0.6f, 0.0f, l * 0.6f})
    for (const float x : {-w, w}) b.cylinder(2, {x * 1.05f, y, 4}, {x * 1.25f, y, 4}, 4, 4, 8);
}

// Slots: body, seat, wheel. An open passenger car with benches and a canopy.
void car(Builder& b, const Size& s) {
  const float w = s.hw * 0.6f, l = s.hd * 0.9f;
  b.box(0, {-w, -l, 3}, {w, l, 5});
  b.box(0, {-w, -l, 5}, {-w + 1.5f, l, s.h * 0.55f});
  b.box(0, {w - 1.5f, -l, 5}, {w, l, s.h * 0.55f});
  b.box(0, {-w, -l, 5}, {w, -l + 1.5f, s.h * 0.55f});
  b.box(0, {-w, l - 1.5f, 5}, {w, l, s.h * 0.55f});
  if (b.lod() < 2)
    for (float y = -l * 0.6f; y < l; y += l * 0.6f) b.box(1, {-w + 1.5f, y - 2, 5}, {w - 1.5f, y + 2, s.h * 0.45f});
  for (const float y : {-l + 1, l - 2})
    for (const float x : {-w, w - 1}) b.box(0, {x, y, s.h * 0.55f}, {x + 1, y + 1, s.h * 0.92f});
  b.box(1, {-w - 1, -l - 1, s.h * 0.92f}, {w + 1, l + 1, s.h});
  for (const float y : {-l * 0.6f, l * 0.6f})
    for (const float x : {-w, w}) b.cylinder(2, {x * 1.0f, y, 3}, {x * 1.2f, y, 3}, 3, 3, 8);
}

// Slots: hull, deck. A boat: a pointed hull and a deck with a bench.
void boat(Builder& b, const Size& s) {
  const float w = s.hw * 0.7f, l = s.hd * 0.85f, h = s.h * 0.6f;
  const V3 bow{0, l, h}, keel_bow{0, l * 0.8f, 0};
  const V3 fl{-w, -l, h}, fr{w, -l, h}, ml{-w, l * 0.4f, h}, mr{w, l * 0.4f, h};
  const V3 bl{-w * 0.7f, -l, 0}, br{w * 0.7f, -l, 0}, cl{-w * 0.7f, l * 0.4f, 0}, cr{w * 0.7f, l * 0.4f, 0};
  b.quad(0, bl, cl, ml, fl);
  b.quad(0, cr, br, fr, mr);
  b.quad(0, br, bl, fl, fr);
  b.quad(0, cl, bl, br, cr);
  b.quad(0, cl, keel_bow, bow, ml);
  b.quad(0, keel_bow, cr, mr, bow);
  b.triangle(0, {cl, {0, 0, -1}, 0, 0}, {cr, {0, 0, -1}, 1, 0}, {keel_bow, {0, 0, -1}, 0.5f, 1});
  b.quad(1, fl, fr, mr, ml);
  b.triangle(1, {ml, {0, 0, 1}, 0, 0}, {mr, {0, 0, 1}, 1, 0}, {bow, {0, 0, 1}, 0.5f, 1});
  if (b.lod() < 2) b.box(0, {-w * 0.8f, -l * 0.3f, h}, {w * 0.8f, -l * 0.1f, h + s.h * 0.4f});
}

// Slots: body, window, wheel. A bus: a long body with a band of windows.
void bus(Builder& b, const Size& s) {
  const float w = s.hw * 0.8f, l = s.hd * 0.9f;
  b.box(0, {-w, -l, 6}, {w, l, s.h * 0.55f});
  b.box(1, {-w, -l, s.h * 0.55f}, {w, l, s.h * 0.85f});
  b.box(0, {-w, -l, s.h * 0.85f}, {w, l, s.h});
  for (const float y : {-l * 0.7f, l * 0.7f})
    for (const float x : {-w, w}) b.cylinder(2, {x * 0.95f, y, 6}, {x * 1.05f, y, 6}, 6, 6, 8);
}

// Slots: body, face. A server figure: a body and a head that shows the face.
void figure(Builder& b, const Size& s) {
  b.cylinder(0, {0, 0, 0}, {0, 0, s.h * 0.72f}, 5, 4, 8);
  b.box(1, {-4, -4, s.h * 0.72f}, {4, 4, s.h});
}

// Slots: ballast. The train track's piece: a bed with sleepers and rails.
void track(Builder& b, const Size& s) {
  b.quad(0, {-s.hw, -s.hd, 0.5f}, {s.hw, -s.hd, 0.5f}, {s.hw, s.hd, 0.5f}, {-s.hw, s.hd, 0.5f}, true);
}

// Slots: hull, roof, water. The boat ride's landing: a jetty with a hut and water.
void landing(Builder& b, const Size& s) {
  b.quad(2, {-s.hw, -s.hd, 0.5f}, {s.hw, -s.hd, 0.5f}, {s.hw, s.hd, 0.5f}, {-s.hw, s.hd, 0.5f});
  b.box(0, {-s.hw * 0.9f, s.hd * 0.2f, 0}, {s.hw * 0.9f, s.hd * 0.9f, 4});
  b.box(0, {-s.hw * 0.15f, -s.hd * 0.8f, 0}, {s.hw * 0.15f, s.hd * 0.2f, 4});
  b.box(0, {-s.hw * 0.5f, s.hd * 0.45f, 4}, {s.hw * 0.5f, s.hd * 0.85f, s.h * 0.6f});
  b.gable(1, {-s.hw * 0.5f, s.hd * 0.45f, 0}, {s.hw * 0.5f, s.hd * 0.85f, 0}, s.h * 0.6f, s.h * 0.3f, 3);
}

// Slots: the fence family's picture. A flat fence piece: one upright quad
// of two triangles along x (a family whose pieces have no more is drawn as
// fence planes), see-through where the picture is clear and two-sided.
// Written as version 500, whose tagged sections carry those two settings.
ModelBody panel(const Size& s, const std::string& texture) {
  ModelBody b;
  b.version = 500;
  ModelMaterial m;
  m.diffuse = m.ambient = {1, 1, 1, 1};
  m.texture = 0;
  const float at[4][3] = {{-s.hw, 0, 0}, {s.hw, 0, 0}, {s.hw, 0, s.h}, {-s.hw, 0, s.h}};
  const float uv[4][2] = {{0, 1}, {s.hw * 2 / CELL, 1}, {s.hw * 2 / CELL, 0}, {0, 0}};
  for (int c = 0; c < 4; ++c) {
    ModelVertex v;
    for (int a = 0; a < 3; ++a) v.position[a] = at[c][a];
    v.normal[0] = 0, v.normal[1] = -1, v.normal[2] = 0;
    v.u = uv[c][0];
    v.v = uv[c][1];
    m.vertices.push_back(v);
  }
  m.strip = {0, 1, 3, 2};
  b.materials.push_back(m);
  b.textures.push_back({texture, {}, {}});
  b.sphere[2] = s.h / 2;
  b.sphere[3] = std::sqrt(s.hw * s.hw + s.h * s.h / 4);
  b.tag1.push_back({0, -1});
  b.tag2.push_back({0, 1});
  return b;
}

struct NamedDesign {
  const char* name;
  Design build;
  std::vector<const char*> slots;
};

// Vehicles are laid out long along y, front at +y; the game drives them
// along their heading, which points along +x: a quarter turn puts the front there.
bool faces_along_heading(const std::string& design) {
  return design == "locomotive" || design == "car" || design == "boat" || design == "bus";
}

void turn_front_to_x(ModelBody& body) {
  for (ModelMaterial& m : body.materials)
    for (ModelVertex& v : m.vertices) {
      const float px = v.position[0], nx = v.normal[0];
      v.position[0] = v.position[1], v.position[1] = -px;
      v.normal[0] = v.normal[1], v.normal[1] = -nx;
    }
}

const std::vector<NamedDesign>& designs() {
  static const std::vector<NamedDesign> list = {
      {"shop", shop, {"wall", "awning", "sign"}},
      {"entrance", entrance, {"stone", "roof", "sign", "metal"}},
      {"machine", machine, {"body", "panel"}},
      {"house", house, {"wall", "roof", "sign"}},
      {"cave", cave, {"rock", "dark"}},
      {"shelter", shelter, {"wood", "roof"}},
      {"bench", bench, {"wood", "metal"}},
      {"lamp", lamp, {"metal", "glass"}},
      {"sprinkler", sprinkler, {"metal", "water"}},
      {"tree", tree, {"bark", "leaves"}},
      {"bush", bush, {"leaves"}},
      {"tuft", tuft, {"grass"}},
      {"lake_plant", lake_plant, {"leaves", "reed"}},
      {"rock", rock, {"rock"}},
      {"log", log, {"bark"}},
      {"trough", trough, {"wood", "water"}},
      {"bale", bale, {"material"}},
      {"meat", meat, {"meat", "bone"}},
      {"slab", slab, {"paving"}},
      {"deck", deck, {"wood", "post"}},
      {"fence", fence, {"rail", "post"}},
      {"bars", bars, {"bar", "stone"}},
      {"wall", wall, {"wall", "cap"}},
      {"post", post, {"post", "cap"}},
      {"wire", wire, {"wire", "frame"}},
      {"door", door, {"rail", "post"}},
      {"marker", marker, {"sign", "post"}},
      {"crown", crown, {"gold", "jewel"}},
      {"locomotive", locomotive, {"body", "window", "wheel"}},
      {"car", car, {"body", "seat", "wheel"}},
      {"boat", boat, {"hull", "deck"}},
      {"bus", bus, {"body", "window", "wheel"}},
      {"figure", figure, {"body", "face"}},
      {"panel", nullptr, {"picture"}},
      {"track", track, {"ballast"}},
      {"landing", landing, {"hull", "roof", "water"}},
  };
  return list;
}

}  // namespace

const std::vector<ItemDesign>& item_designs() {
  static const std::vector<ItemDesign> list = [] {
    std::vector<ItemDesign> out;
    for (const NamedDesign& d : designs()) out.push_back({d.name, d.slots});
    return out;
  }();
  return list;
}

ModelBody item_model(const std::string& design, float width, float depth, float height,
                     const std::vector<std::string>& textures, int lod) {
  if (!(width > 0 && depth > 0 && height > 0) || width > 64 || depth > 64 || height > 4096)
    throw KitError("item_model: the size is out of range");
  if (lod < 0 || lod > 2) throw KitError("item_model: lod must be 0, 1 or 2");
  for (const NamedDesign& d : designs()) {
    if (design != d.name) continue;
    if (textures.size() != d.slots.size())
      throw KitError("item_model: the design \"" + design + "\" takes " + std::to_string(d.slots.size()) +
                     " textures");
    for (const std::string& t : textures)
      if (t.empty() || t.size() > 19) throw KitError("item_model: texture name \"" + t + "\" is empty or too long");
    if (!d.build) return panel({width * CELL / 2, depth * CELL / 2, height}, textures[0]);
    Builder b(textures, lod);
    d.build(b, {width * CELL / 2, depth * CELL / 2, height});
    ModelBody body = b.finish();
    if (faces_along_heading(design)) turn_front_to_x(body);
    return body;
  }
  throw KitError("item_model: unknown design \"" + design + "\"");
}

}  // namespace datakit
