#include "tools/datakit/lib/body_shadow.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/lib/body_model.h"
#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

constexpr float BLOB_PI = 3.14159265f;
constexpr int BLOB_SEGMENTS = 12;
// The footprint is a little inside the body's outline; a thin body still
// gets a round blob.
constexpr float BLOB_FOOTPRINT = 0.8f, BLOB_ROUNDNESS = 0.6f;
constexpr int BLOB_SMALLEST = 2;
// The pelvis rises in a jump and drops when the body lies down: the prism
// reaches from the pelvis to well below the ground it stood on.
constexpr int BLOB_BELOW_GROUND = 8;

std::string blob_signed_part(int v) { return v < 0 ? "M" + std::to_string(-v) : std::to_string(v); }

}  // namespace

BodyBlob body_blob(const BodyPlan& plan) {
  const std::vector<std::string> textures(body_texture_kinds(plan).size(), "blob");
  const ModelBody body = body_model(plan, BODY_LODS - 1, textures);
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (const ModelMaterial& m : body.materials)
    for (const ModelVertex& v : m.vertices)
      for (int c = 0; c < 2; ++c) lo[c] = std::min(lo[c], v.position[c]), hi[c] = std::max(hi[c], v.position[c]);
  if (lo[0] > hi[0]) throw KitError(plan.name + ": a body without vertices has no shadow");
  const Vec3 pelvis = plan.bone_joints()[B_PELVIS];
  float half_width = BLOB_FOOTPRINT * (hi[0] - lo[0]) / 2, half_length = BLOB_FOOTPRINT * (hi[1] - lo[1]) / 2;
  const float wide = std::max(half_width, half_length);
  half_width = std::max(half_width, BLOB_ROUNDNESS * wide);
  half_length = std::max(half_length, BLOB_ROUNDNESS * wide);
  BodyBlob blob;
  blob.half_width = std::max(BLOB_SMALLEST, static_cast<int>(std::lround(half_width)));
  blob.half_length = std::max(BLOB_SMALLEST, static_cast<int>(std::lround(half_length)));
  blob.x = static_cast<int>(std::lround((lo[0] + hi[0]) / 2 - pelvis.x * UNITS_PER_METRE));
  blob.y = static_cast<int>(std::lround((lo[1] + hi[1]) / 2 - pelvis.y * UNITS_PER_METRE));
  blob.height = std::max(0, static_cast<int>(std::lround(pelvis.z * UNITS_PER_METRE)));
  return blob;
}

std::string body_blob_name(const BodyBlob& b) {
  return "BLOB_W" + std::to_string(b.half_width) + "L" + std::to_string(b.half_length) + "X" + blob_signed_part(b.x) +
         "Y" + blob_signed_part(b.y) + "H" + std::to_string(b.height);
}

ModelBody body_blob_model(const BodyBlob& b) {
  ModelMaterial m;
  m.ambient = m.diffuse = {0.0f, 0.0f, 0.0f, 1.0f};
  m.texture = 0xFFFFu;  // none: the game draws the volume into the stencil buffer only
  const float top = 0.0f, bottom = -static_cast<float>(2 * b.height + BLOB_BELOW_GROUND);
  const auto add = [&](float x, float y, float z) {
    ModelVertex v;
    v.position[0] = x, v.position[1] = y, v.position[2] = z;
    m.vertices.push_back(v);
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
  };
  // Corner k of the top (z 0) or bottom ring; the caps' centres last.
  std::uint16_t ring[2][BLOB_SEGMENTS];
  for (int k = 0; k < BLOB_SEGMENTS; ++k) {
    const float a = 2 * BLOB_PI * static_cast<float>(k) / BLOB_SEGMENTS;
    const float x = static_cast<float>(b.x) + static_cast<float>(b.half_width) * std::cos(a);
    const float y = static_cast<float>(b.y) + static_cast<float>(b.half_length) * std::sin(a);
    ring[0][k] = add(x, y, top);
    ring[1][k] = add(x, y, bottom);
  }
  const std::uint16_t up = add(float(b.x), float(b.y), top), down = add(float(b.x), float(b.y), bottom);
  // Wound as the kit's models are: cross(b - a, c - a) points out of the volume.
  for (int k = 0; k < BLOB_SEGMENTS; ++k) {
    const int n = (k + 1) % BLOB_SEGMENTS;
    m.triangles.push_back({{up, ring[0][k], ring[0][n]}, {}});
    m.triangles.push_back({{down, ring[1][n], ring[1][k]}, {}});
    m.triangles.push_back({{ring[0][k], ring[1][k], ring[1][n]}, {}});
    m.triangles.push_back({{ring[0][k], ring[1][n], ring[0][n]}, {}});
  }
  ModelBody body;
  body.version = 50;
  body.materials.push_back(std::move(m));
  return body;
}

std::vector<std::uint8_t> body_blob_file(const std::vector<std::string>& args) {
  if (args.size() != 5) throw KitError("usage: body_blob HALF_WIDTH HALF_LENGTH X Y HEIGHT");
  BodyBlob b;
  int* fields[5] = {&b.half_width, &b.half_length, &b.x, &b.y, &b.height};
  for (std::size_t i = 0; i < 5; ++i) *fields[i] = std::stoi(args[i]);
  if (b.half_width <= 0 || b.half_length <= 0 || b.height < 0) throw KitError("body_blob: sizes must be positive");
  return model_bytes(body_blob_model(b));
}

}  // namespace datakit
