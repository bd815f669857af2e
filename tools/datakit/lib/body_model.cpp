/*
 * Turns a body plan into a skinned mesh at a chosen level of detail, and paints the textures that
 * mesh refers to. Each shape becomes a row of rings, which the mesh builder joins into a triangle
 * strip, one material per texture kind. Every paint owns a horizontal band of its texture, and the
 * mesh and the painter find that band separately. They agree because both use the same paint
 * order, band height, margin and texture height, so a change to one of these must reach both
 * sides.
 */
#include "tools/datakit/lib/body_model.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr float PI = 3.14159265f;
constexpr float U_METRES = 1.5f;  // the length of body one texture width covers
constexpr int BAND_ROWS = 48;
constexpr int TEXTURE_WIDTH = 96;
constexpr float BAND_MARGIN = 0.08f;  // of a band, kept clear of the neighbours' filtering

struct LodSteps {
  int segments, cap_rings;
};
// Finest first. A long capsule takes 10 rings of 11 vertices at level 0, 8 of 8 at level 1 and 4
// of 6 at level 2.
constexpr LodSteps LOD_STEPS[BODY_LODS] = {{10, 3}, {7, 2}, {5, 1}};

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 mul(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float len(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// A vector of almost no length yields +z instead of a division by zero, so a capsule whose two
// ends coincide still gets a usable axis.
Vec3 unit(Vec3 a) {
  const float l = len(a);
  return l > 1e-6f ? mul(a, 1.0f / l) : Vec3{0, 0, 1};
}

// Doubles from one band upwards: 1 band gives 48 rows, 2 give 96, 3 give 192. Rows beyond the last
// band are filled by body_texture().
int texture_height(int bands) {
  int h = BAND_ROWS;
  while (h < bands * BAND_ROWS) h *= 2;
  return h;
}

// A paint's position in this list is its band number, so the order must stay that of the plan. A
// name in the order without a paint makes at() throw.
std::vector<std::string> paints_of(const BodyPlan& plan, const std::string& kind) {
  std::vector<std::string> out;
  for (const std::string& p : plan.paint_order)
    if (plan.paints.at(p).texture == kind) out.push_back(p);
  return out;
}

// One ring of a shape: its centre, the two axes of its cross-section, how
// far along the shape it lies (metres) and how its normals lean along it.
struct Ring {
  // The normal axes are kept apart from the position axes because a flattened section needs them
  // scaled the opposite way. Across x up must point against the direction of travel, as both ring
  // makers arrange; otherwise the strip would wind inside out.
  Vec3 centre, across, up, normal_across, normal_up, along;
  float u;
  float lean;  // the normal's share along the shape (caps)
};

// The rings of one shape with what places them: the bone they follow, the side of the body and the
// span of v their paint's band occupies.
struct Grid {
  std::vector<Ring> rings;
  int bone = 0;
  bool mirrored = false;
  float v0 = 0, v1 = 1;
};

// Reflects across the plane x = 0. This also reverses triangle winding, which add_grid() makes up
// for in its index order.
Vec3 mirror(Vec3 v, bool m) { return m ? Vec3{-v.x, v.y, v.z} : v; }

// Rings run from the tip beyond a to the tip beyond b, and u grows with them. With r1 0.1, length
// 0.5 and r2 0.2, u is 0 at the first tip, 0.1 at a, 0.6 at b and 0.8 at the last tip.
std::vector<Ring> capsule_rings(const BodyPlan& plan, const BodyShape& s, const LodSteps& lod) {
  const Vec3 a = plan.point(s.a), b = plan.point(s.b);
  const Vec3 dir = unit(sub(b, a));
  // The reference must not be near parallel to the axis, or the cross product would vanish; steep
  // shapes therefore switch from z to y.
  const Vec3 ref = std::fabs(dir.z) > 0.8f ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  const Vec3 e1 = unit(cross(dir, ref));  // across, mostly x
  const Vec3 e2 = unit(cross(e1, dir));   // up, or forward for upright shapes
  const float length = len(sub(b, a));
  std::vector<Ring> rings;
  auto ring = [&](Vec3 centre, float radius, float phi, float u) {
    const float c = std::cos(phi), sn = std::sin(phi);
    // Flattening scales the width but divides the normal: with flat 0.5 the section is half as
    // wide and its normals lean twice as much across. A flat of 0 is not allowed.
    rings.push_back({centre, mul(e1, radius * c * s.flat), mul(e2, radius * c), mul(e1, c / s.flat), mul(e2, c),
                     dir, u, sn});
  };
  // The cap stops short of angle 0, which the ring at a supplies. Three cap rings lie at -90, -60
  // and -30 degrees, the first with radius 0.
  for (int k = 0; k < lod.cap_rings; ++k) {
    const float phi = -PI / 2 + PI / 2 * static_cast<float>(k) / static_cast<float>(lod.cap_rings);
    ring(add(a, mul(dir, s.r1 * std::sin(phi))), s.r1, phi, s.r1 * (1 + std::sin(phi)));
  }
  ring(a, s.r1, 0, s.r1);
  // Only a capsule longer than three times its larger radius gets two extra rings, at a third and
  // two thirds of its length, and none at the coarsest level.
  const int middle = length > 3 * std::max(s.r1, s.r2) && lod.cap_rings > 1 ? 2 : 0;
  for (int k = 1; k <= middle; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(middle + 1);
    ring(add(a, mul(dir, length * t)), s.r1 + (s.r2 - s.r1) * t, 0, s.r1 + length * t);
  }
  // Starts at angle 0, so its first ring is the one at b and no separate ring is needed there.
  for (int k = 0; k <= lod.cap_rings; ++k) {
    const float phi = PI / 2 * static_cast<float>(k) / static_cast<float>(lod.cap_rings);
    ring(add(b, mul(dir, s.r2 * std::sin(phi))), s.r2, phi, s.r1 + length + s.r2 * std::sin(phi));
  }
  return rings;
}

// The rings are stacked along y from pole to pole, with x and z as the cross-section. All three
// radii must be nonzero, since the normals divide by them.
std::vector<Ring> ellipsoid_rings(const BodyPlan& plan, const BodyShape& s, const LodSteps& lod) {
  const Vec3 c = plan.point(s.a);
  const Vec3 r = s.radii;
  std::vector<Ring> rings;
  // An odd number of steps puts no ring on the equator: 3 cap rings give 7 steps, so 8 rings about
  // 26 degrees apart.
  const int n = 2 * lod.cap_rings + 1;
  for (int k = 0; k <= n; ++k) {
    const float phi = -PI / 2 + PI * static_cast<float>(k) / static_cast<float>(n);
    const float cp = std::cos(phi), sp = std::sin(phi);
    // Normals of an ellipsoid: the position scaled by 1 / radius squared.
    rings.push_back({add(c, {0, r.y * sp, 0}), {r.x * cp, 0, 0}, {0, 0, r.z * cp}, {cp / r.x, 0, 0},
                     {0, 0, cp / r.z}, {0, 1.0f / r.y, 0}, r.y * (1 + sp), sp});
  }
  return rings;
}

// Appends shapes to one material. It holds references, so the material and the joints must outlive
// its use.
class MeshBuilder {
 public:
  MeshBuilder(ModelMaterial& m, const std::array<Vec3, BODY_BONES>& joints) : m_(m), joints_(joints) {}

  void add_grid(const Grid& g, int segments) {
    // Shapes share the material's vertex list, so this grid's indices count from where it starts.
    const auto first = static_cast<std::uint32_t>(m_.vertices.size());
    // The last vertex of a ring repeats the first, so a strip row closes without wrapping its
    // indices.
    const int per_ring = segments + 1;
    for (const Ring& r : g.rings)
      for (int j = 0; j <= segments; ++j) {
        const float around = static_cast<float>(j) / static_cast<float>(segments);
        const float th = 2 * PI * around;
        const Vec3 p = add(r.centre, add(mul(r.across, std::sin(th)), mul(r.up, std::cos(th))));
        const Vec3 radial = add(mul(r.normal_across, std::sin(th)), mul(r.normal_up, std::cos(th)));
        const Vec3 n = unit(add(radial, mul(unit(r.along), r.lean)));
        // Both sides share the texture: v runs from the top (0) to the belly (1).
        const float side = 2 * std::min(around, 1 - around);
        // In a band from v 0 to 0.5, the top lands on 0.04 and the belly on 0.46. u repeats every
        // 1.5 metres and may exceed 1, which relies on the texture wrapping.
        vertex(mirror(p, g.mirrored), mirror(n, g.mirrored), g.bone, r.u / U_METRES,
               g.v0 + (g.v1 - g.v0) * (BAND_MARGIN + (1 - 2 * BAND_MARGIN) * side));
      }
    // One strip row per pair of rings, joined by repeated indices.
    for (std::size_t i = 0; i + 1 < g.rings.size(); ++i) {
      // A row holds two indices per vertex of a ring: 10 segments give 22 indices and 20
      // triangles.
      std::vector<std::uint16_t> row;
      for (int j = 0; j <= segments; ++j) {
        const auto lo = static_cast<std::uint16_t>(first + i * per_ring + j);
        const auto hi = static_cast<std::uint16_t>(lo + per_ring);
        // Swapping the pair undoes the winding flip of the mirrored side, so both sides face
        // outwards.
        if (g.mirrored) row.insert(row.end(), {lo, hi});
        else row.insert(row.end(), {hi, lo});
      }
      append(row);
    }
  }

 private:
  void vertex(Vec3 p, Vec3 n, int bone, float u, float v) {
    // Caps the highest index at 65534, so the 16-bit casts in add_grid() lose nothing.
    if (m_.vertices.size() >= 0xFFFF) throw KitError("body model: too many vertices in one material");
    ModelVertex out;
    const Vec3 j = joints_[static_cast<std::size_t>(bone)];
    ModelInfluence inf;
    inf.bone = static_cast<std::uint32_t>(bone);
    inf.weight = 1.0f;
    // Each vertex hangs on a single bone at full weight. Its offset is a plain difference from the
    // joint, with no rotation applied, while the position below is the same point in model space.
    const Vec3 offset = mul(sub(p, j), UNITS_PER_METRE);
    inf.offset[0] = offset.x, inf.offset[1] = offset.y, inf.offset[2] = offset.z;
    inf.normal[0] = n.x, inf.normal[1] = n.y, inf.normal[2] = n.z;
    const Vec3 world = mul(p, UNITS_PER_METRE);
    out.position[0] = world.x, out.position[1] = world.y, out.position[2] = world.z;
    out.normal[0] = n.x, out.normal[1] = n.y, out.normal[2] = n.z;
    out.u = u;
    out.v = v;
    out.influences.push_back(inf);
    m_.vertices.push_back(out);
  }

  // Each row starts on an even position, so its triangles keep their winding;
  // the repeated indices between rows make only empty triangles.
  void append(const std::vector<std::uint16_t>& row) {
    std::vector<std::uint16_t>& s = m_.strip;
    if (!s.empty()) {
      s.push_back(s.back());
      s.push_back(row[0]);
      // Rows from add_grid() have even length, so the two joining indices already keep the
      // position even: 22 + 2 = 24. This third one matters only after a row of odd length.
      if (s.size() % 2 == 1) s.push_back(row[0]);
    }
    s.insert(s.end(), row.begin(), row.end());
  }

  ModelMaterial& m_;
  const std::array<Vec3, BODY_BONES>& joints_;
};

// Hash of a cell, for the jittered patterns.
float hash01(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Distances to the nearest and second-nearest jittered centre of a grid of
// `cells` x `rows` cells (wrapping along u, so the texture tiles). A body's
// girth is about as long as a texture's width, so cells come out round
// when the rows over the half girth are a little fewer than the cells.
void nearest(float u, float around, int cells, int rows, int salt, float& d1, float& d2) {
  d1 = d2 = 1e9f;
  const float cu = u * static_cast<float>(cells), ca = around * static_cast<float>(rows);
  const int iu = static_cast<int>(std::floor(cu)), ia = static_cast<int>(std::floor(ca));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = iu + dx, y = ia + dy;
      // Only the hash sees the wrapped column; the distance uses the real one. With 10 cells,
      // column -1 borrows the centre of column 9, so the pattern meets itself at the texture's
      // edge.
      const int wx = ((x % cells) + cells) % cells;
      // Centres keep 0.15 away from their cell's borders, so two of them never touch.
      const float px = static_cast<float>(x) + 0.15f + 0.7f * hash01(wx, y, salt);
      const float py = static_cast<float>(y) + 0.15f + 0.7f * hash01(wx, y, salt + 1);
      const float d = std::hypot(px - cu, (py - ca) * 0.8f);
      if (d < d1) {
        // The old nearest moves down to second, keeping d1 <= d2.
        d2 = d1;
        d1 = d;
      } else if (d < d2) {
        d2 = d;
      }
    }
}

// Blends the three low bytes; the top byte of the result is 0.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const float x = static_cast<float>((a >> (8 * c)) & 0xFF), y = static_cast<float>((b >> (8 * c)) & 0xFF);
    out |= static_cast<std::uint32_t>(std::lround(x + (y - x) * t)) << (8 * c);
  }
  return out;
}

// Clamps each channel by itself, so 250 raised by 10 stops at 255 and does not spill into the next
// one.
std::uint32_t shade(std::uint32_t c, int delta) {
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k)
    out |= static_cast<std::uint32_t>(std::clamp(static_cast<int>((c >> (8 * k)) & 0xFF) + delta, 0, 255))
           << (8 * k);
  return out;
}

// The colour of a paint at (u, around): u along the texture's width, around
// from the top (0) down either side to the belly (1).
std::uint32_t paint_colour(const BodyPaint& p, float u, float around, int x, int y) {
  // The pattern is laid first, then the belly over it, then the grain. An unknown pattern name
  // leaves the base colour.
  std::uint32_t c = p.base;
  const float scale = p.pattern_scale;
  // The belly colour fades in from 0.56, is half mixed at 0.64 and complete from 0.72.
  const float belly = p.has_belly ? std::clamp((around - 0.56f) / 0.16f, 0.0f, 1.0f) : 0.0f;
  float d1 = 0, d2 = 0;
  if (p.pattern == "stripes") {
    // Whole counts, here and in the cell patterns, let the picture repeat along u without a seam.
    // Scale 1 gives 8 stripes, each a little narrower than the gap beside it.
    const int count = std::max(1, static_cast<int>(std::lround(8 * scale)));
    const float wave = 0.12f * std::sin(2 * PI * (around + u));
    if (std::sin(2 * PI * (static_cast<float>(count) * u + wave)) > 0.15f) c = p.pattern_colour;
  } else if (p.pattern == "spots" || p.pattern == "rosettes") {
    const int cells = std::max(2, static_cast<int>(std::lround(10 * scale)));
    // At scale 1 this makes 10 cells by 6 rows. The salt differs from that of the reticulate
    // pattern, so the two place their centres differently.
    nearest(u, around, cells, std::max(2, cells * 3 / 5), 7, d1, d2);
    if (p.pattern == "spots" && d1 < 0.28f) c = p.pattern_colour;
    // The pattern colour forms a ring between 0.22 and 0.36 of a cell from the centre, around a
    // darkened base.
    if (p.pattern == "rosettes" && d1 < 0.36f) c = d1 > 0.22f ? p.pattern_colour : shade(p.base, -25);
  } else if (p.pattern == "reticulate") {
    const int cells = std::max(2, static_cast<int>(std::lround(7 * scale)));
    nearest(u, around, cells, std::max(2, cells * 3 / 5), 11, d1, d2);
    // Where the two nearest centres are almost equally far lies the border between cells, which
    // draws a net.
    if (d2 - d1 < 0.16f) c = p.pattern_colour;
  } else if (p.pattern == "plates") {
    const int cells = std::max(2, static_cast<int>(std::lround(12 * scale)));
    const float fu = std::fmod(u * static_cast<float>(cells), 1.0f);
    const float fa = std::fmod(around * static_cast<float>(cells) / 2, 1.0f);
    if (fu < 0.12f || fa < 0.12f) c = p.pattern_colour;
  } else if (p.pattern == "speckle") {
    // Halving the coordinates makes specks of 2 x 2 pixels. The scale sets how many there are, 30
    // percent at scale 1, not their size.
    if (hash01(x / 2, y / 2, 3) < 0.3f * scale) c = p.pattern_colour;
  }
  if (p.has_belly) c = mix(c, p.belly, belly);
  // A little grain so no surface looks flat.
  return shade(c, static_cast<int>(hash01(x, y, 5) * 16) - 8);
}

}  // namespace

// This fixed order numbers the textures: body_model() expects its names in the same order and sets
// material indices by it. A kind without paints is left out and shifts the later ones down.
std::vector<std::string> body_texture_kinds(const BodyPlan& plan) {
  std::vector<std::string> kinds;
  for (const char* k : {"main", "head", "body"})
    if (!paints_of(plan, k).empty()) kinds.emplace_back(k);
  return kinds;
}

ModelBody body_model(const BodyPlan& plan, int lod, const std::vector<std::string>& textures) {
  // A level outside the table takes the nearest one that exists.
  const LodSteps steps = LOD_STEPS[std::clamp(lod, 0, BODY_LODS - 1)];
  const std::vector<std::string> kinds = body_texture_kinds(plan);
  if (textures.size() != kinds.size()) throw KitError(plan.name + ": texture names do not match its paints");
  const auto joints = plan.bone_joints();
  ModelBody body;
  body.version = 500;
  body.skinned = true;
  body.bones = BODY_BONES;
  for (std::size_t t = 0; t < kinds.size(); ++t) {
    ModelMaterial m;
    m.ambient = {0.6f, 0.6f, 0.6f, 1.0f};
    m.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    m.texture = static_cast<std::uint32_t>(t);
    const std::vector<std::string> bands = paints_of(plan, kinds[t]);
    const float height = static_cast<float>(texture_height(static_cast<int>(bands.size())));
    MeshBuilder builder(m, joints);
    for (const auto& [name, shape] : plan.shapes) {
      const auto band = std::find(bands.begin(), bands.end(), shape.paint);
      // Shapes of another kind's paint are picked up when that kind's material is built.
      if (band == bands.end()) continue;
      Grid g;
      g.rings = shape.capsule ? capsule_rings(plan, shape, steps) : ellipsoid_rings(plan, shape, steps);
      const float row = static_cast<float>((band - bands.begin()) * BAND_ROWS);
      // With three bands in 192 rows, the last one spans v 0.5 to 0.75.
      g.v0 = row / height;
      g.v1 = (row + BAND_ROWS) / height;
      // The plan holds a limb once; the second pass builds its mirror image on the bone of the
      // other side.
      const int sides = body_bone_is_limb(shape.bone) ? 2 : 1;
      for (int side = 0; side < sides; ++side) {
        g.bone = body_bone_of(shape.bone, side);
        g.mirrored = side == 1;
        builder.add_grid(g, steps.segments);
      }
    }
    // The material moves away only after the builder's last use. The four lists grow together, one
    // element per material.
    body.materials.push_back(std::move(m));
    body.textures.push_back({textures[t], {}, {}});
    body.tag1.push_back({-1, -1});
    body.tag2.push_back({-1, 0});
  }
  // The sphere around every vertex of the rest pose: centre and diameter.
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const ModelMaterial& m : body.materials)
    for (const ModelVertex& v : m.vertices)
      for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], v.position[c]), hi[c] = std::max(hi[c], v.position[c]);
  float radius = 0;
  // The centre is the middle of the bounding box, and the radius then reaches the farthest vertex.
  // Without vertices the start values cancel out and the sphere is all zeros.
  for (int c = 0; c < 3; ++c) body.sphere[c] = (lo[c] + hi[c]) / 2;
  for (const ModelMaterial& m : body.materials)
    for (const ModelVertex& v : m.vertices)
      radius = std::max(radius, std::hypot(v.position[0] - body.sphere[0], v.position[1] - body.sphere[1],
                                           v.position[2] - body.sphere[2]));
  body.sphere[3] = 2 * radius;
  return body;
}

std::vector<std::uint8_t> body_texture(const BodyPlan& plan, const std::string& kind) {
  const std::vector<std::string> bands = paints_of(plan, kind);
  if (bands.empty()) throw KitError(plan.name + ": no paint for texture " + kind);
  const int height = texture_height(static_cast<int>(bands.size()));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(TEXTURE_WIDTH * height));
  for (int y = 0; y < height; ++y) {
    // Rows below the last band repeat its paint: with three bands, rows 144 to 191 belong to the
    // third.
    const std::size_t band = std::min(bands.size() - 1, static_cast<std::size_t>(y / BAND_ROWS));
    const BodyPaint& paint = plan.paints.at(bands[band]);
    const float in_band = (static_cast<float>(y % BAND_ROWS) + 0.5f) / BAND_ROWS;
    // Inverts the margin that add_grid() puts into v. Rows within the margin clamp to the top or
    // belly value, so filtering at a band's edge meets the same paint.
    const float around = std::clamp((in_band - BAND_MARGIN) / (1 - 2 * BAND_MARGIN), 0.0f, 1.0f);
    for (int x = 0; x < TEXTURE_WIDTH; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / TEXTURE_WIDTH;
      pixels[static_cast<std::size_t>(y * TEXTURE_WIDTH + x)] = paint_colour(paint, u, around, x, y);
    }
  }
  return bmp24_picture(TEXTURE_WIDTH, static_cast<std::uint32_t>(height), pixels);
}

}  // namespace datakit
