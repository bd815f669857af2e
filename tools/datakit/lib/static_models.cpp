#include "tools/datakit/lib/static_models.h"

#include <cmath>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr float PI = 3.14159265f;
constexpr std::uint32_t NO_TEXTURE = 0xFFFFu;

struct V3 {
  float x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) {
  const float n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return n > 0 ? V3{a.x / n, a.y / n, a.z / n} : V3{0, 0, 1};
}

struct Corner {
  V3 p;
  float u = 0, v = 0;
};

std::uint16_t add_vertex(ModelMaterial& m, const Corner& c, V3 n) {
  ModelVertex v;
  v.position[0] = c.p.x, v.position[1] = c.p.y, v.position[2] = c.p.z;
  v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
  v.u = c.u;
  v.v = c.v;
  m.vertices.push_back(v);
  return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// A flat triangle; a two-sided one gets a back face of its own with the
// normal turned, so it is lit and drawn from both sides.
void triangle(ModelMaterial& m, const Corner& a, const Corner& b, const Corner& c, bool two_sided) {
  const V3 n = unit(cross(b.p - a.p, c.p - a.p));
  const std::uint16_t i = add_vertex(m, a, n), j = add_vertex(m, b, n), k = add_vertex(m, c, n);
  m.triangles.push_back({{i, j, k}, {}});
  if (!two_sided) return;
  const V3 back{-n.x, -n.y, -n.z};
  const std::uint16_t p = add_vertex(m, a, back), q = add_vertex(m, b, back), r = add_vertex(m, c, back);
  m.triangles.push_back({{p, r, q}, {}});
}

// Corners in order around the quad.
void quad(ModelMaterial& m, const Corner& a, const Corner& b, const Corner& c, const Corner& d,
          bool two_sided) {
  triangle(m, a, b, c, two_sided);
  triangle(m, a, c, d, two_sided);
}

ModelMaterial material(std::uint32_t rgb, std::uint32_t texture) {
  ModelMaterial m;
  const auto channel = [&](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
  m.diffuse = {channel(16), channel(8), channel(0), 1.0f};
  m.ambient = m.diffuse;
  m.texture = texture;
  return m;
}

ModelBody body_with(std::vector<ModelMaterial> materials, std::vector<std::string> textures) {
  ModelBody b;
  b.version = 50;
  b.materials = std::move(materials);
  for (std::string& t : textures) b.textures.push_back({std::move(t), {}, {}});
  return b;
}

// Two wings raised in a shallow V along the body (x forward), each mapped
// with the whole wing picture; about six units across.
ModelBody butterfly() {
  ModelMaterial wings = material(0xFFFFFF, 0);
  for (const float side : {1.0f, -1.0f}) {
    const float lift = 1.2f;
    const Corner root_front{{1.4f, 0.15f * side, 0}, 0, 0}, root_back{{-1.4f, 0.15f * side, 0}, 0, 1};
    const Corner tip_back{{-1.6f, 3.0f * side, lift}, 1, 1}, tip_front{{1.6f, 3.0f * side, lift}, 1, 0};
    quad(wings, root_front, tip_front, tip_back, root_back, true);
  }
  ModelMaterial body = material(0x2A2018, NO_TEXTURE);
  const Corner nose{{1.2f, 0, 0.1f}}, tail{{-1.3f, 0, 0.1f}}, top{{0, 0, 0.35f}}, l{{0, 0.2f, 0}},
      r{{0, -0.2f, 0}};
  triangle(body, nose, l, top, true);
  triangle(body, nose, top, r, true);
  triangle(body, tail, top, l, true);
  triangle(body, tail, r, top, true);
  return body_with({wings, body}, {"butterfly"});
}

// A bird seen from below and far off: a spindle body (x forward), a fanned
// tail and two swept wings, about twelve units across.
ModelBody zoobird() {
  ModelMaterial m = material(0xFFFFFF, 0);
  const float length = 3.2f, half = 0.7f;
  const Corner nose{{length, 0, 0.2f}, 0.5f, 0}, back{{-length * 0.8f, 0, 0.2f}, 0.5f, 0.9f};
  const Corner ring[4] = {{{0.3f, half, 0.2f}, 0.8f, 0.4f},
                          {{0.3f, 0, 0.2f + half}, 0.5f, 0.4f},
                          {{0.3f, -half, 0.2f}, 0.2f, 0.4f},
                          {{0.3f, 0, 0.2f - half}, 0.5f, 0.45f}};
  for (int i = 0; i < 4; ++i) {
    triangle(m, nose, ring[i], ring[(i + 1) % 4], true);
    triangle(m, back, ring[(i + 1) % 4], ring[i], true);
  }
  const Corner tail_root{{-length * 0.6f, 0, 0.2f}, 0.5f, 0.8f};
  const Corner tail_l{{-length * 1.5f, 1.0f, 0.2f}, 0.7f, 1}, tail_r{{-length * 1.5f, -1.0f, 0.2f}, 0.3f, 1};
  triangle(m, tail_root, tail_l, tail_r, true);
  for (const float side : {1.0f, -1.0f}) {
    const float u_out = side > 0 ? 1.0f : 0.0f;
    const Corner lead{{0.9f, 0.4f * side, 0.3f}, 0.5f, 0.3f}, trail{{-0.9f, 0.4f * side, 0.3f}, 0.5f, 0.6f};
    const Corner tip{{-1.6f, 6.0f * side, 0.9f}, u_out, 0.7f},
        tip_lead{{0.2f, 5.0f * side, 0.9f}, u_out, 0.4f};
    quad(m, lead, tip_lead, tip, trail, true);
  }
  return body_with({m}, {"zoobird"});
}

// Blades on three upright quads crossed at 60 degrees around the origin,
// standing on the ground (z up).
ModelBody grass(float width, float height, const char* texture) {
  ModelMaterial m = material(0xFFFFFF, 0);
  for (int k = 0; k < 3; ++k) {
    const float a = static_cast<float>(k) * PI / 3.0f;
    const float dx = std::cos(a) * width / 2, dy = std::sin(a) * width / 2;
    // v stays off the picture's edge rows, which the wrapping filter would blend.
    constexpr float TOP = 1.0f / 64, BOTTOM = 63.0f / 64;
    quad(m, {{-dx, -dy, 0}, 0, BOTTOM}, {{dx, dy, 0}, 1, BOTTOM}, {{dx, dy, height}, 1, TOP},
         {{-dx, -dy, height}, 0, TOP}, true);
  }
  return body_with({m}, {texture});
}

// The sign over a broken item: an orange cross of two upright boards
// floating above it, seen from every side. Its colour is its texture's: the
// engine lights models through their white vertex colours.
ModelBody repair_sign() {
  ModelMaterial m = material(0xFFFFFF, 0);
  constexpr float HALF = 6.0f, LOW = 24.0f, HIGH = 36.0f;
  quad(m, {{-HALF, 0, LOW}, 0, 1}, {{HALF, 0, LOW}, 1, 1}, {{HALF, 0, HIGH}, 1, 0}, {{-HALF, 0, HIGH}, 0, 0}, true);
  quad(m, {{0, -HALF, LOW}, 0, 1}, {{0, HALF, LOW}, 1, 1}, {{0, HALF, HIGH}, 1, 0}, {{0, -HALF, HIGH}, 0, 0}, true);
  return body_with({m}, {"IT_REPAIR"});
}

// A dome around the camera, open at the bottom, reaching a little below the
// horizon; its faces look inwards. The game gives it the sky shading.
ModelBody sky() {
  constexpr int SEGMENTS = 16, RINGS = 6;
  constexpr float RADIUS = 1500.0f;
  ModelMaterial m = material(0x7FA8D8, NO_TEXTURE);
  const auto point = [&](int ring, int segment) {
    const float elevation = (-10.0f + 100.0f * static_cast<float>(ring) / RINGS) * PI / 180.0f;
    const float around = 2 * PI * static_cast<float>(segment) / SEGMENTS;
    const float flat = std::cos(elevation) * RADIUS;
    return Corner{{flat * std::cos(around), flat * std::sin(around), std::sin(elevation) * RADIUS},
                  static_cast<float>(segment) / SEGMENTS,
                  1.0f - static_cast<float>(ring) / RINGS};
  };
  for (int ring = 0; ring < RINGS; ++ring)
    for (int s = 0; s < SEGMENTS; ++s) {
      const Corner a = point(ring, s), b = point(ring, s + 1), c = point(ring + 1, s + 1),
                   d = point(ring + 1, s);
      // Wound so that the normal points at the centre.
      triangle(m, a, c, b, false);
      if (ring + 1 < RINGS) triangle(m, a, d, c, false);
    }
  return body_with({m}, {});
}

// ---- textures --------------------------------------------------------------

std::uint32_t argb(std::uint32_t rgb, std::uint32_t alpha = 255) { return (alpha << 24) | (rgb & 0xFFFFFF); }

// One wing: a rounded shape with a dark rim and spots; clear outside it.
std::uint32_t wing_pixel(std::uint32_t variant, std::uint32_t x, std::uint32_t y) {
  static const std::uint32_t colours[3] = {0xE8821E, 0x3C8CE0, 0xF0D23C};
  const float u = (static_cast<float>(x) + 0.5f) / 32.0f, v = (static_cast<float>(y) + 0.5f) / 32.0f;
  // Fore wing (front half) and hind wing (back half), both wider at the tip.
  const float front = (u - 0.62f) / 0.42f, fore_v = (v - 0.32f) / 0.34f;
  const float hind = (u - 0.55f) / 0.38f, hind_v = (v - 0.74f) / 0.26f;
  const float fore = front * front + fore_v * fore_v, aft = hind * hind + hind_v * hind_v;
  const float inside = std::min(fore, aft);
  if (inside > 1.0f) return argb(0x181410, 0);  // clear, in the rim's colour so filtering adds no halo
  if (inside > 0.72f) return argb(0x181410);
  const float sx = u - 0.78f, sy = v - 0.28f;
  if (sx * sx + sy * sy < 0.006f) return argb(0xFFFFFF);
  return argb(colours[(variant - 1) % 3]);
}

// Feathers: a base colour with darker bands across the wing.
std::uint32_t feather_pixel(std::uint32_t variant, std::uint32_t x, std::uint32_t y) {
  static const std::uint32_t colours[3] = {0x2A2A30, 0x5A4632, 0x7A7A80};
  const std::uint32_t c = colours[(variant - 1) % 3];
  const bool band = ((y / 4) + (x / 16)) % 3 == 0;
  if (!band) return argb(c);
  return argb(((c >> 1) & 0x7F7F7F));
}

// Grass blades (and, for flowers, a few heads), clear between them.
std::uint32_t blade_pixel(bool flowers, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t blade = x / 4, seed = blade * 2654435761u;
  const std::uint32_t top = 2 + (seed >> 27);  // each blade starts at its own height
  const std::uint32_t lean = (y * ((seed >> 8) & 3)) / 32;
  const bool on_blade = ((x + lean) % 4) < 2 && y >= top;
  if (flowers && y >= top && y < top + 3 && (blade % 3) == 0)
    return argb((seed >> 12) & 1 ? 0xF0E050 : 0xE05A8C);
  if (!on_blade) return argb(0x307020, 0);  // clear, in a blade's colour so filtering adds no halo
  const std::uint32_t shade = 0x30 + (y * 0x60) / 32;
  return argb((0x20u << 16) | ((shade + 0x40) << 8) | 0x18u);
}

}  // namespace

ModelBody static_model(const std::string& kind) {
  if (kind == "null") return body_with({}, {});  // an empty carrier: no materials, nothing drawn
  if (kind == "butterfly") return butterfly();
  if (kind == "zoobird") return zoobird();
  if (kind == "grass_short") return grass(8.0f, 6.0f, "grassblades");
  if (kind == "grass_tall") return grass(8.0f, 14.0f, "grassblades");
  if (kind == "grass_flowers") return grass(8.0f, 7.0f, "grassflowers");
  if (kind == "sky") return sky();
  if (kind == "repair") return repair_sign();
  throw KitError("static_model: unknown kind \"" + kind + "\"");
}

std::vector<std::uint8_t> static_model_texture(const std::string& kind, std::uint32_t variant) {
  if (variant < 1 || variant > 3) throw KitError("static_model_texture: the variant must be 1 to 3");
  if (kind == "butterfly")
    return tga_picture(32, 32, [&](auto x, auto y) { return wing_pixel(variant, x, y); });
  if (kind == "zoobird")
    return tga_picture(32, 32, [&](auto x, auto y) { return feather_pixel(variant, x, y); });
  if (kind == "grass" || kind == "flowers")
    return tga_picture(32, 32, [&](auto x, auto y) { return blade_pixel(kind == "flowers", x, y); });
  throw KitError("static_model_texture: unknown kind \"" + kind + "\"");
}

}  // namespace datakit
