/*
 * Serialises a ModelBody into the bytes of a model file. model_bytes writes the version, and the
 * bone count of a skinned body, then picks a writer by version and kind. The writers append to one
 * Out, so the order of their calls is the file's layout: counts first, then materials, textures
 * and what else the version has. Indices are not checked against the lists they point into.
 * quad_model builds a small body that can be written in versions 0, 50 and 500.
 */
#include "tools/datakit/lib/model_files.h"

#include <bit>
#include <string>

namespace datakit {

namespace {

// Numbers go out low byte first whatever the machine: 0x12345678 becomes 78 56 34 12.
class Out {
 public:
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void f32s(const float* v, int n) {
    for (int i = 0; i < n; ++i) f32(v[i]);
  }
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  void color12(const ModelColor& c) {
    f32(c.r);
    f32(c.g);
    f32(c.b);
  }
  // Alpha comes first here, while ModelColor holds it last.
  void color16(const ModelColor& c) {
    f32(c.a);
    color12(c);
  }
  std::vector<std::uint8_t> bytes;
};

std::uint32_t count(std::size_t n) { return static_cast<std::uint32_t>(n); }

void write_textures(Out& o, const std::vector<ModelTexture>& textures) {
  for (const ModelTexture& t : textures) {
    // The name field is 20 bytes, filled up with zeros; a name of 20 or more leaves no zero at its
    // end.
    for (std::size_t i = 0; i < 20; ++i) o.u8(i < t.name.size() ? static_cast<std::uint8_t>(t.name[i]) : 0);
    // A declared size changes only this number; the embedded bytes that follow are still written
    // in full.
    o.i32(t.declared_size ? *t.declared_size : static_cast<std::int32_t>(t.embedded.size()));
    o.bytes.insert(o.bytes.end(), t.embedded.begin(), t.embedded.end());
  }
}

// First and second index, then the rest; the strip count is the rest's length.
std::uint32_t strip_count(const std::vector<std::uint16_t>& strip) {
  // Four indices give 2, the number of triangles in the strip. Fewer than three give 0, and
  // write_strip then writes no indices either, so count and data agree.
  return strip.size() > 2 ? count(strip.size() - 2) : 0;
}
void write_strip(Out& o, const std::vector<std::uint16_t>& strip) {
  if (strip_count(strip) == 0) return;
  for (std::uint16_t i : strip) o.u16(i);
}

// Version 0 mixes vertex and uv index corner by corner, 12 bytes a triangle; version 50 leaves the
// uv out and takes 6.
void write_triangles(Out& o, const ModelMaterial& m, bool with_uvs) {
  for (const ModelTriangle& t : m.triangles)
    for (int c = 0; c < 3; ++c) {
      o.u16(t.vertex[c]);
      if (with_uvs) o.u16(t.uv[c]);
    }
}

// Version 0 material records, skinned and static alike.
void write_materials_v0(Out& o, const ModelBody& b) {
  for (const ModelMaterial& m : b.materials) {
    o.u32(count(m.triangles.size()));
    o.color12(m.ambient);
    o.color12(m.diffuse);
    o.color12(m.specular);
    o.u32(m.texture);
    write_triangles(o, m, true);
  }
}

void write_uvs(Out& o, const ModelBody& b) {
  for (auto [u, v] : b.uvs) {
    o.f32(u);
    o.f32(v);
  }
}

// u, v, extra count 0, influences (bone, weight, offset[, normal]).
void write_skin_vertex(Out& o, const ModelVertex& v, bool normals) {
  // An influence takes 20 bytes, or 32 with its normal, and has the weight before the offset;
  // skinned_v0 puts it after.
  o.f32(v.u);
  o.f32(v.v);
  o.u32(0);
  o.u32(count(v.influences.size()));
  for (const ModelInfluence& i : v.influences) {
    o.u32(i.bone);
    o.f32(i.weight);
    o.f32s(i.offset, 3);
    if (normals) o.f32s(i.normal, 3);
  }
}

// Normal, position, u, v.
void write_static_vertex(Out& o, const ModelVertex& v) {
  o.f32s(v.normal, 3);
  o.f32s(v.position, 3);
  o.f32(v.u);
  o.f32(v.v);
}

void write_tags(Out& o, const ModelBody& b) {
  // A section is its number and then its entries, with no entry count. The closing 0 is written
  // even when there are no sections.
  if (!b.tag1.empty()) {
    o.u32(1);
    for (const ModelTag1& t : b.tag1) {
      o.i32(t.alpha_texture);
      o.i32(t.bump_texture);
    }
  }
  if (!b.tag2.empty()) {
    o.u32(2);
    for (const ModelTag2& t : b.tag2) {
      o.i32(t.specular);
      o.i32(0);
      o.u8(t.two_sided);
    }
  }
  if (b.tag3 && !b.skinned) {
    o.u32(3);
    o.u32(*b.tag3);
  }
  o.u32(0);
}

void skinned_v0(Out& o, const ModelBody& b) {
  o.u32(count(b.materials.size()));
  o.u32(count(b.textures.size()));
  // Vertices are counted before uvs here; static_v0 has them the other way round.
  o.u32(count(b.vertices.size()));
  o.u32(count(b.uvs.size()));
  o.u32(0);
  write_materials_v0(o, b);
  write_textures(o, b.textures);
  write_uvs(o, b);
  for (const ModelVertex& v : b.vertices) {
    o.u32(count(v.influences.size()));
    o.u32(0);
    for (const ModelInfluence& i : v.influences) {
      o.u32(i.bone);
      o.f32s(i.offset, 3);
      o.f32(i.weight);
    }
  }
}

// Version 50 bodies differ between the two kinds only in their vertex records.
template <typename WriteVertex>
void body_v50(Out& o, const ModelBody& b, WriteVertex write_vertex) {
  o.u32(count(b.materials.size()));
  o.u32(count(b.textures.size()));
  o.u32(0);
  for (const ModelMaterial& m : b.materials) {
    o.u32(count(m.triangles.size()));
    o.u32(count(m.vertices.size()));
    o.color12(m.ambient);
    o.color12(m.diffuse);
    o.color12(m.specular);
    o.u32(m.texture);
    write_triangles(o, m, false);
    for (const ModelVertex& v : m.vertices) write_vertex(v);
  }
  write_textures(o, b.textures);
}

void skinned_v50(Out& o, const ModelBody& b) {
  body_v50(o, b, [&](const ModelVertex& v) { write_skin_vertex(o, v, false); });
}

void skinned_v500(Out& o, const ModelBody& b) {
  o.u32(count(b.materials.size()));
  o.u32(count(b.textures.size()));
  o.u32(0);
  o.f32s(b.sphere, 4);
  for (const ModelMaterial& m : b.materials) {
    o.u32(strip_count(m.strip));
    o.u32(count(m.vertices.size()));
    o.color16(m.ambient);
    o.color16(m.diffuse);
    o.color16(m.specular);
    // No emissive colour comes before these zeros, so the fixed part of a material is 16 bytes
    // shorter than in static_v500.
    o.zeros(16);
    o.u32(m.texture);
    write_strip(o, m.strip);
    for (const ModelVertex& v : m.vertices) write_skin_vertex(o, v, true);
  }
  write_textures(o, b.textures);
  write_tags(o, b);
}

void static_v0(Out& o, const ModelBody& b) {
  o.u32(count(b.materials.size()));
  o.u32(count(b.textures.size()));
  o.u32(count(b.uvs.size()));
  o.u32(count(b.vertices.size()));
  o.u32(0);
  write_materials_v0(o, b);
  write_textures(o, b.textures);
  write_uvs(o, b);
  for (const ModelVertex& v : b.vertices) {
    o.f32s(v.position, 3);
    o.f32s(v.normal, 3);
  }
}

void static_v50(Out& o, const ModelBody& b) {
  body_v50(o, b, [&](const ModelVertex& v) { write_static_vertex(o, v); });
}

void static_v500(Out& o, const ModelBody& b) {
  o.u32(count(b.materials.size()));
  o.u32(count(b.textures.size()));
  o.u32(count(b.lods.size()));
  o.f32s(b.sphere, 4);
  for (const ModelMaterial& m : b.materials) {
    o.u32(strip_count(m.strip));
    o.u32(count(m.vertices.size()));
    o.color16(m.ambient);
    o.color16(m.diffuse);
    o.color16(m.specular);
    o.color16(m.emissive);
    o.zeros(16);
    o.u32(m.texture);
    write_strip(o, m.strip);
    for (const ModelVertex& v : m.vertices) write_static_vertex(o, v);
  }
  write_textures(o, b.textures);
  // Only the number of levels is written, up in the header, not the number of records in each, so
  // a level has to hold one record per material.
  for (const std::vector<ModelLodRecord>& lod : b.lods)
    for (const ModelLodRecord& r : lod) {
      o.u32(strip_count(r.strip));
      o.u32(count(r.vertices.size()));
      write_strip(o, r.strip);
      for (const ModelVertex& v : r.vertices) write_static_vertex(o, v);
    }
  write_tags(o, b);
}

}  // namespace

std::vector<std::uint8_t> model_bytes(const ModelBody& b) {
  Out o;
  o.u32(b.version);
  if (b.skinned) o.u32(b.bones);
  switch (b.version) {
    case 0:
      b.skinned ? skinned_v0(o, b) : static_v0(o, b);
      break;
    case 50:
      b.skinned ? skinned_v50(o, b) : static_v50(o, b);
      break;
    case 500:
      b.skinned ? skinned_v500(o, b) : static_v500(o, b);
      break;
    default:  // version 100 and unknown versions have no body
      break;
  }
  // bytes is a member, so a plain return would copy it.
  return std::move(o.bytes);
}

ModelBody quad_model(std::uint32_t version, bool skinned) {
  ModelBody b;
  b.version = version;
  b.skinned = skinned;
  b.bones = 1;
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<ModelVertex> vertices;
  for (const auto& c : corners) {
    ModelVertex v;
    v.position[0] = c[0];
    v.position[1] = c[1];
    // Maps -1 .. 1 to 0 .. 1: corner (1, -1) gets u = 1, v = 0.
    v.u = (c[0] + 1) / 2;
    v.v = (c[1] + 1) / 2;
    // The defaults, bone 0 and weight 1, tie the corner wholly to one bone; the static writers
    // ignore influences.
    ModelInfluence i;
    i.offset[0] = c[0];
    i.offset[1] = c[1];
    i.normal[2] = 1;
    v.influences.push_back(i);
    vertices.push_back(v);
  }
  ModelMaterial m;
  m.texture = 0xFFFFu;  // none
  if (version == 0) {
    b.vertices = vertices;
    // One uv per vertex in the same order, so the uv indices of a triangle repeat its vertex
    // indices.
    for (const ModelVertex& v : vertices) b.uvs.emplace_back(v.u, v.v);
    m.triangles = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}};
  } else {
    m.vertices = vertices;
    m.triangles = {{{0, 1, 2}, {}}, {{0, 2, 3}, {}}};
    // Strip order, not outline order: 0 1 3 and then 1 3 2 cover the square. With 0 1 2 3 the two
    // triangles would overlap and leave a part open.
    m.strip = {0, 1, 3, 2};
  }
  b.materials.push_back(m);
  // The corners lie sqrt(2), about 1.414, from the centre; 1.45 as radius and 2.9 as diameter just
  // enclose them.
  b.sphere[3] = skinned ? 2.9f : 1.45f;
  return b;
}

}  // namespace datakit
