// The bodies of model files: static (.SMO) and skinned (.AM1), versions 0,
// 50, 100 and 500. Files come from the data folders and may be damaged or
// hostile, so every count is held to the bytes left before anything is
// allocated and every vertex, uv, strip and bone number to the lists it
// indexes before it is used; a body that fails a check is refused whole.
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/error_reporter.h"
#include "engine/core/read_stream.h"
#include "engine/model/model_body_reader.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/software_skin.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/render/texture_manager.h"

namespace {

// Smallest records, for holding counts to the bytes left.
constexpr std::uint32_t MATERIAL_V0_SIZE = 4 + 36 + 4;
// A 20-byte name field and a 4-byte size; embedded bytes that follow are checked separately.
constexpr std::uint32_t TEXTURE_RECORD_SIZE = 24;
constexpr std::uint32_t UV_SIZE = 8;
// Position and normal, six floats; version 0 keeps its uvs in a list of their own.
constexpr std::uint32_t STATIC_VERTEX_V0_SIZE = 24;
constexpr std::uint32_t STATIC_VERTEX_SIZE = 32;
// Just the influence count and the extra count, which are there even for a vertex with neither.
constexpr std::uint32_t SKIN_VERTEX_V0_SIZE = 8;
constexpr std::uint32_t SKIN_VERTEX_SIZE = 16;
// Three corners of two 16-bit numbers each, a vertex and a uv.
constexpr std::uint32_t TRIANGLE_V0_SIZE = 12;
constexpr std::uint32_t TRIANGLE_SIZE = 6;
// Bone limits of the hardware-skinned type by vertex-shader version.
constexpr std::int32_t SHADER_1_BONES = 24, SHADER_2_BONES = 40;
// Top bit of a material's texture word in version 50 static bodies. read_textures masks it off to
// get the texture number, and when it is set the material is not made transparent for its
// texture's sake.
constexpr std::uint32_t NO_ALPHA_BIT = 0x80000000u;

constexpr TextureMode TRANSPARENT_TEXTURE_MODE{0x20000};
constexpr BlendMode TRANSPARENT_BLEND_MODE{1};

std::uint8_t color_byte(float v) {
  // Written as a negated comparison so that NaN from a damaged file gives 0 along with negative
  // values; converting NaN to an integer would be undefined. Values in range are truncated, so 0.5
  // becomes 127.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(v * 255.0f);
}

std::uint32_t argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// The put functions copy bytes with memcpy, so the address inside a vertex needs no particular
// alignment.
void put_f32(std::uint8_t* at, float v) { std::memcpy(at, &v, 4); }
void put_u32(std::uint8_t* at, std::uint32_t v) { std::memcpy(at, &v, 4); }
void put_u16(std::uint8_t* at, std::uint16_t v) { std::memcpy(at, &v, 2); }
void put_vector(std::uint8_t* at, const platform::Vector& v) {
  put_f32(at, v.x);
  put_f32(at + 4, v.y);
  put_f32(at + 8, v.z);
}

void make_transparent(Material& m, std::uint32_t alpha_mode) {
  m.alpha_mode = alpha_mode;
  m.stage_mode = TRANSPARENT_BLEND_MODE;
  m.blend_mode = TRANSPARENT_TEXTURE_MODE;
}

}  // namespace

// --- the reader's helpers ---

std::uint32_t ModelBodyReader::left() const { return static_cast<std::uint32_t>(s.size() - s.tell()); }

bool ModelBodyReader::refuse(const std::string& why) {
  // Later reasons are dropped, so a caller may add a broader message after a failed check without
  // hiding the precise one. The false returned becomes 0, the failure result, in the parse
  // functions that return an integer.
  if (reason.empty()) reason = why;
  return false;
}

bool ModelBodyReader::fits(std::uint64_t n, std::uint32_t size, const char* what) {
  // Dividing the bytes left, rather than multiplying the count, keeps a huge count from wrapping.
  // With 100 bytes left and 24-byte records the quotient is 4, so a count of 5 is refused.
  if (n <= left() / size) return true;
  return refuse(std::string(what) + " larger than the file");
}

float ModelBodyReader::f32() { return std::bit_cast<float>(s.read_u32()); }

platform::Vector ModelBodyReader::vector() {
  platform::Vector v;
  v.x = f32();
  v.y = f32();
  v.z = f32();
  return v;
}

std::uint32_t ModelBodyReader::color12() {
  // Each read has its own declarator because those run left to right; as arguments of a single
  // call the reads could happen in any order and swap the channels.
  const float r = f32(), g = f32(), b = f32();
  return argb(255, color_byte(r), color_byte(g), color_byte(b));
}

std::uint32_t ModelBodyReader::color16() {
  // Unlike color12, four floats with alpha first.
  const float a = f32(), r = f32(), g = f32(), b = f32();
  return argb(color_byte(a), color_byte(r), color_byte(g), color_byte(b));
}

void ModelBodyReader::skip(std::uint64_t n) { s.seek(static_cast<std::int64_t>(n), 1); }

bool ModelBodyReader::vertices_fit(std::uint64_t n) {
  // The sum is made in 64 bits, so a count near the 32-bit maximum cannot wrap below the limit.
  // This looks at the main plane only; read_lod_body makes the same test against its own level.
  if (plane.vertex_count + n <= static_cast<std::uint64_t>(vertex_limit)) return true;
  return refuse("more vertices than a plane holds");
}

bool ModelBodyReader::elements_fit(Plane& p, std::uint64_t n) {
  if (p.element_count + n <= static_cast<std::uint64_t>(p.max_elements())) return true;
  return refuse("more triangles than a plane holds");
}

bool ModelBodyReader::add_material(std::uint32_t ambient, std::uint32_t diffuse, std::uint32_t specular,
                                   std::uint32_t texture_word) {
  // The count is tested first, so add_materials is not called once 65535 materials exist.
  if (plane.material_count >= 0xFFFF || plane.add_materials(1) < 0)
    return refuse("more materials than a plane holds");
  Material& m = plane.materials[static_cast<std::size_t>(plane.material_count - 1)];
  m.set_ambient(ambient);
  m.set_diffuse(diffuse);
  m.set_specular(specular, 0.0f);
  // One word is pushed for each material added, so texture_words[i] belongs to plane.materials[i].
  // read_textures depends on the two lists staying in step.
  texture_words.push_back(texture_word);
  return true;
}

void ModelBodyReader::fill_vertex(std::int32_t index, const platform::Vector* position,
                                  const platform::Vector* normal, float u, float v) {
  std::uint32_t size = 0;
  std::uint8_t* at = plane.get_vertices(&size) + static_cast<std::size_t>(index) * size;
  // Type 8 takes its positions and normals from the skin, so the influences of this vertex must
  // already be read. Both slots are laid out by field: offsets at 0 and 12, normals at 24 and 36,
  // bones at 48 and 50, weights at 56 and 60.
  if (plane.vertex_type == 8) {
    const platform::SkinVertex& sv = skin->skin_vertices[static_cast<std::size_t>(index)];
    for (int slot = 0; slot < 2; ++slot) {
      // A vertex with fewer than two influences still has both slots written; the spare one gets
      // bone 0 and weight 0.
      const bool used = slot < sv.count;
      const platform::SkinInfluence none{};
      const platform::SkinInfluence& in = used ? sv.influences[slot] : none;
      put_vector(at + 12 * slot, in.offset);
      put_vector(at + 24 + 12 * slot, in.normal);
      // The bone number is stored times three, so bone 5 is written as 15.
      put_u16(at + 48 + 2 * slot, static_cast<std::uint16_t>(used ? 3 * in.bone : 0));
      put_f32(at + 56 + 4 * slot, used ? in.weight : 0.0f);
    }
    put_u32(at + 72, DEFAULT_MATERIAL_COLOR);
    put_f32(at + 76, u);
    put_f32(at + 80, v);
    return;
  }
  // Skinned bodies of type 1 pass null for both, which leaves the position and normal bytes as
  // they are; only the colour and the uv are written for them here.
  if (position) put_vector(at, *position);
  if (normal) put_vector(at + 12, *normal);
  put_u32(at + 24, DEFAULT_MATERIAL_COLOR);
  put_f32(at + 28, u);
  put_f32(at + 32, v);
}

// Influence records of one skin vertex: bone, then (version 0) offset and
// weight or (later versions) weight, offset and, in 500, the normal.
bool ModelBodyReader::read_influences(std::int32_t vertex, std::uint32_t count, std::int32_t version,
                                      bool* warned) {
  // Bone, weight and offset take 4 + 4 + 12 = 20 bytes; version 500 adds a 12-byte normal.
  const std::uint32_t size = version == 500 ? 32 : 20;
  if (!fits(count, size, "influence count")) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t bone = s.read_u32();
    float weight = 0.0f;
    platform::Vector offset, normal;
    if (version == 0) {
      offset = vector();
      weight = f32();
    } else {
      weight = f32();
      offset = vector();
    }
    // Only version 500 stores a normal; for the others the offset is handed on in its place.
    normal = version == 500 ? vector() : offset;
    // The unsigned comparison also turns away numbers that would be negative once cast for
    // add_bone. In a body with no bones, every influence is refused.
    if (bone >= static_cast<std::uint32_t>(bones)) return refuse("bone " + std::to_string(bone) + " out of range");
    skin->add_bone(vertex, static_cast<std::int32_t>(bone), offset, normal, weight, bones);
  }
  platform::SkinVertex& sv = skin->skin_vertices[static_cast<std::size_t>(vertex)];
  // The hardware vertex has two slots, so the count is cut before normalize runs and the weights
  // are worked out on the influences that stay. The caller's flag limits the warning to one for
  // each material.
  if (version == 500 && plane.vertex_type == 8 && sv.count >= 3) {
    sv.count = 2;
    if (!*warned) error_reporter.warning("attached bone count >= 3 !!! in file %s", s.path().c_str());
    *warned = true;
  }
  skin->normalize(vertex);
  return true;
}

// Versions 50 and 500: u, v, extra count, influence count, the extras, the influences.
bool ModelBodyReader::read_skin_vertex(std::int32_t vertex, std::int32_t version, bool* warned) {
  // The fixed part is 16 bytes, the size the callers used to hold the vertex count to the file.
  // The two counts are checked here, since they differ from vertex to vertex.
  const float u = f32(), v = f32();
  const std::uint32_t extra = s.read_u32(), count = s.read_u32();
  if (!fits(extra, 4, "extra count")) return false;
  skip(std::uint64_t(extra) * 4);
  // This must come before fill_vertex, which reads the finished skin vertex when the plane is type
  // 8.
  if (!read_influences(vertex, count, version, warned)) return false;
  fill_vertex(vertex, nullptr, nullptr, u, v);
  return true;
}

// Normal, position, u, v.
void ModelBodyReader::read_static_vertex(Plane& p, std::int32_t vertex) {
  // The file puts the normal before the position while the plane's vertex has the position first,
  // so the two change places on the way.
  const platform::Vector normal = vector(), position = vector();
  const float u = f32(), v = f32();
  std::uint32_t size = 0;
  std::uint8_t* at = p.get_vertices(&size) + static_cast<std::size_t>(vertex) * size;
  put_vector(at, position);
  put_vector(at + 12, normal);
  put_u32(at + 24, DEFAULT_MATERIAL_COLOR);
  put_f32(at + 28, u);
  put_f32(at + 32, v);
}

// Triangles of one material; vertex numbers count from `first` and stay below `first + n`.
bool ModelBodyReader::read_triangles(std::int32_t material, std::uint32_t n, std::int32_t first,
                                     std::uint32_t vertex_total) {
  // Both checks come before add_triangles, so a false count cannot make the plane grow beyond the
  // file or its own limit.
  if (!fits(n, TRIANGLE_SIZE, "triangle count") || !elements_fit(plane, n)) return false;
  const std::int32_t at = plane.add_triangles(static_cast<std::int32_t>(n));
  if (at < 0) return refuse("more triangles than a plane holds");
  for (std::uint32_t t = 0; t < n; ++t) {
    std::uint16_t v[3];
    for (std::uint16_t& c : v) {
      c = s.read_u16();
      // The number is tested while still relative to its material, then moved to the plane's
      // numbering. With first 100 and 50 vertices, a stored 7 becomes 107 and a stored 50 is
      // refused; testing after the addition would let it reach another material's vertices.
      if (c >= vertex_total) return refuse("vertex " + std::to_string(c) + " out of range");
      c = static_cast<std::uint16_t>(c + first);
    }
    plane.set_triangle(at + static_cast<std::int32_t>(t), material, v[0], v[1], v[2]);
  }
  return true;
}

// A strip of n + 2 indices below `vertex_total`: stored offset by `first`
// in the plane's strip store and turned into triangles of `material`.
bool ModelBodyReader::read_strip(Plane& p, std::int32_t material, std::uint32_t n, std::int32_t first,
                                 std::uint32_t vertex_total) {
  // An empty strip has no index bytes at all, not even the two leading ones, so nothing may be
  // read here.
  if (n == 0) return true;
  // The count is widened before 2 is added; in 32 bits 0xFFFFFFFF + 2 would wrap to 1 and pass.
  // When fits fails, its own message is the one kept.
  if (!fits(std::uint64_t(n) + 2, 2, "strip count") || n > 0xFFFF) return refuse("strip count too large");
  if (p.strip_total + std::uint64_t(n) > 0xFFFF) return refuse("more strip indices than a plane holds");
  const std::int32_t at = p.add_strip(material, static_cast<std::int32_t>(n));
  if (at < 0) return refuse("more strip indices than a plane holds");
  std::vector<std::uint16_t> indices(std::size_t(n) + 2);
  for (std::uint16_t& i : indices) {
    i = s.read_u16();
    if (i >= vertex_total) return refuse("strip index " + std::to_string(i) + " out of range");
    i = static_cast<std::uint16_t>(i + first);
  }
  // The strip store is filled only once every index has passed its check.
  std::copy(indices.begin(), indices.end(), p.strip_indices.begin() + at);
  std::vector<std::uint16_t> triangles;
  std::uint16_t a = indices[0], b = indices[1];
  bool odd = false;
  for (std::size_t k = 2; k < indices.size(); ++k) {
    const std::uint16_t c = indices[k];
    // Each index from the third on closes a triangle with the two before it, and every second one
    // swaps its first two corners to keep the winding. Indices 0 1 2 3 give (0,1,2) and (2,1,3).
    // Triangles with a repeated corner, used to join strips, are dropped, but odd still flips for
    // them, or the winding after a join would be reversed.
    if (a != b && b != c && a != c) triangles.insert(triangles.end(), {odd ? b : a, odd ? a : b, c});
    a = b;
    b = c;
    odd = !odd;
  }
  const std::uint32_t count = static_cast<std::uint32_t>(triangles.size() / 3);
  // Only now is the number of real triangles known; it may be below n because of the dropped ones.
  if (!elements_fit(p, count)) return false;
  const std::int32_t e = p.add_triangles(static_cast<std::int32_t>(count));
  // A strip made only of degenerate triangles adds none, so a negative result counts as failure
  // only when there was something to add.
  if (count && e < 0) return refuse("more triangles than a plane holds");
  for (std::uint32_t t = 0; t < count; ++t)
    p.set_triangle(e + static_cast<std::int32_t>(t), material, triangles[t * 3], triangles[t * 3 + 1],
                   triangles[t * 3 + 2]);
  return true;
}

// Texture records: shared by name, loaded from the folders, or decoded from
// the embedded bytes; each goes into the materials that name its number.
bool ModelBodyReader::read_textures(std::uint32_t count, bool keep, bool static_v50) {
  if (!fits(count, TEXTURE_RECORD_SIZE, "texture count")) return false;
  for (std::uint32_t number = 0; number < count; ++number) {
    // One byte more than the field, so a name that fills all 20 bytes still ends in a zero.
    char name[21] = {};
    s.read(name, 20);
    // Lookup and loading use the name without its extension; only the last dot counts, so
    // "a.b.tga" becomes "a.b".
    if (char* dot = std::strrchr(name, '.')) *dot = 0;
    // Read as signed: zero or a negative size means no bytes are embedded and the texture is
    // sought by name.
    const std::int32_t size = static_cast<std::int32_t>(s.read_u32());
    if (size > 0 && !fits(static_cast<std::uint32_t>(size), 1, "embedded texture")) return false;
    Texture* t = texture_manager.find(name);
    if (t) {
      texture_manager.add_ref(t);
      // A shared texture makes the embedded copy unnecessary, but its bytes must still be passed
      // over or the next record would be read from the middle of them.
      if (size > 0) skip(static_cast<std::uint32_t>(size));
    } else if (size <= 0) {
      // As with embedded bytes, no texture is made without a device (the
      // item table reads fence models before one may exist).
      t = name[0] && renderer.device ? texture_manager.load(name, TextureManager::LOAD_2D) : nullptr;
    } else {
      t = decode_embedded(name, static_cast<std::uint32_t>(size));
    }
    // A texture that cannot be had does not refuse the body; the materials that name it simply get
    // none from this record.
    if (!t) continue;
    for (std::size_t m = 0; m < texture_words.size(); ++m) {
      const std::uint32_t word = texture_words[m];
      // Several materials may name the same record, so all are tried. In a version 50 static body
      // the word 0x80000002 names texture 2 with transparency barred; elsewhere the whole word
      // must match.
      if ((static_v50 ? word & ~NO_ALPHA_BIT : word) != number) continue;
      Material& mat = plane.materials[m];
      mat.set_texture(0, t);
      // With keep set, transparency is left to the alpha section that read_tags handles later.
      const bool alpha_allowed = !keep && !(static_v50 && (word & NO_ALPHA_BIT));
      if (alpha_allowed && t->transparency() == 1) make_transparent(mat, 2);
    }
    // The reader gives up its own reference here, or in release_kept when the textures have to
    // outlast the tagged sections.
    if (keep)
      kept.push_back(t);
    else
      texture_manager.release(t);
  }
  return true;
}

Texture* ModelBodyReader::decode_embedded(const char* name, std::uint32_t size) {
  // Without a device no texture can be made: the bytes are passed over undecoded.
  if (!renderer.device) {
    skip(size);
    return nullptr;
  }
  // The caller has already held the size to the bytes left, which bounds this allocation.
  std::vector<std::uint8_t> bytes(size);
  // All the bytes are read before decoding, so the stream stands at the next record even if the
  // decoding fails.
  s.read(bytes.data(), size);
  std::shared_ptr<Texture::DeviceTexture> device_texture;
  if (!create_texture_from_memory(bytes.data(), bytes.size(), TextureFileOptions{}, &device_texture))
    return nullptr;
  Texture* t = texture_manager.new_texture();
  t->attach(std::move(device_texture), Texture::KIND_2D);
  t->set_name(name);
  return t;
}

void ModelBodyReader::release_kept() {
  // Both parse entry points call this after success and after refusal alike. The list is filled
  // only when read_textures was told to keep, and clearing it prevents a second release.
  for (Texture* t : kept) texture_manager.release(t);
  kept.clear();
}

// Tagged sections of versions 500 until a tag that is not one of them.
bool ModelBodyReader::read_tags(bool skinned) {
  const std::uint32_t m = static_cast<std::uint32_t>(plane.material_count);
  for (;;) {
    // Any other value, zero included, ends the loop. As reads past the end give zeros, a body
    // without tagged sections stops here too.
    const std::uint32_t tag = s.read_u32();
    if (tag == 1) {
      if (!fits(std::uint64_t(m), 8, "alpha section")) return false;
      for (std::uint32_t i = 0; i < m; ++i) {
        const std::int32_t alpha = static_cast<std::int32_t>(s.read_u32());
        s.read_u32();  // the bump texture: bump mapping is off
        // A word of -1 leaves this material as it is; its pair of words has been consumed by then.
        if (alpha == -1) continue;
        Material& mat = plane.materials[i];
        // The bit depth comes from the attached texture, so read_textures must run before the
        // tags. Static bodies get mode 1 for one-bit alpha; everything else uses mode 2.
        const bool one_bit = !skinned && mat.textures[0] && mat.textures[0]->alpha_bits() == 1;
        make_transparent(mat, one_bit ? 1 : 2);
      }
    } else if (tag == 2) {
      // Two words and one byte for each material, 9 bytes with no padding.
      if (!fits(std::uint64_t(m), 9, "specular section")) return false;
      for (std::uint32_t i = 0; i < m; ++i) {
        const std::int32_t specular = static_cast<std::int32_t>(s.read_u32());
        s.read_u32();
        std::uint8_t two_sided = 0;
        s.read(&two_sided, 1);
        Material& mat = plane.materials[i];
        if (specular == -1)
          mat.set_specular(0xFF000000u, 0.0f);
        else
          mat.power = 50.0f;
        // Only the low four bits are replaced, so 0x31 would become 0x32.
        if (two_sided) mat.side_mode = (mat.side_mode & ~0xFu) | 2u;
      }
    } else if (tag == 3 && !skinned) {
      // The word is consumed whatever its value; a skinned body takes tag 3 as the end of its
      // sections.
      if (s.read_u32() != 0) flat_normals = true;
    } else {
      return true;
    }
  }
}

// What every body ends with: changed marks, triangles by material, ambient.
std::int32_t ModelBodyReader::finish(Plane& p) {
  p.mark_changed(Plane::CHANGED_ALL);
  p.sort_triangles_by_material(true);
  // This overwrites the ambient colour that add_material took from the file, which therefore does
  // not outlive parsing.
  for (std::int32_t i = 0; i < p.material_count; ++i)
    p.materials[static_cast<std::size_t>(i)].set_ambient(DEFAULT_MATERIAL_COLOR);
  return 1;
}

// --- skinned bodies ---

std::int32_t Plane::parse_body(ReadStream& stream, SoftwareSkin& skin, std::uint8_t hardware_allowed,
                               std::string* error) {
  const std::uint32_t version = stream.read_u32();
  const std::uint32_t bone_total = stream.read_u32();
  // Plane and skin are emptied before any check, so a refused body cannot leave the previous model
  // behind.
  create(0, 0, 0, 0);
  skin.reset();
  ModelBodyReader r{stream, *this, &skin};
  std::int32_t ok = 0;
  // Tested before the number is used to create bones. On this refusal r.bones keeps its default of
  // 1, which is what the plane is recreated with below.
  if (bone_total > 255) {
    r.refuse("more than 255 bones");
  } else {
    create(0, 0, 0, static_cast<std::int32_t>(bone_total));
    r.bones = static_cast<std::int32_t>(bone_total);
    const std::int32_t limit = renderer.caps.vertex_shader_major < 2 ? SHADER_1_BONES : SHADER_2_BONES;
    // The type must be settled before the body is read, because fill_vertex lays out its bytes by
    // it and the vertex limit depends on it. With 30 bones, a shader version below 2 gives type 1
    // and version 2 gives type 8, provided the caller and the renderer allow hardware skinning.
    vertex_type = hardware_allowed && renderer.vertex_shaders_usable && r.bones <= limit ? 8 : 1;
    // A type-1 skinned plane is drawn from the dynamic buffers.
    r.vertex_limit = vertex_type == 8 ? MAX_VERTICES : std::int32_t(Renderer::DYNAMIC_VERTICES);
    kind = KIND_ACTOR;
    switch (version) {
      case 0: ok = parse_body_v0(r); break;
      case 50: ok = parse_body_v50(r); break;
      case 100: ok = parse_body_v100(r); break;
      case 500: ok = parse_body_v500(r); break;
      default: r.refuse("unknown version " + std::to_string(version));
    }
  }
  // A file cut short reads as zeros past its end; only counts that do not fit it are refused.
  r.release_kept();
  // A refusal can come halfway through, with materials and vertices already added, so both objects
  // are emptied again.
  if (!ok) {
    create(0, 0, 0, r.bones);
    skin.reset();
    if (error) *error = r.reason;
  }
  return ok;
}

std::int32_t Plane::parse_body_v100(ModelBodyReader& r) { return r.refuse("version 100 has no content"); }

std::int32_t Plane::parse_body_v0(ModelBodyReader& r) {
  ReadStream& s = r.s;
  // The order is materials, textures, vertices, uvs, then a fifth word that is read only to move
  // past it.
  const std::uint32_t m = s.read_u32(), t = s.read_u32(), v = s.read_u32(), u = s.read_u32();
  s.read_u32();
  if (!r.fits(m, MATERIAL_V0_SIZE, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count") ||
      !r.fits(v, SKIN_VERTEX_V0_SIZE, "vertex count") || !r.fits(u, UV_SIZE, "uv count") || !r.vertices_fit(v))
    return 0;
  // Corners in this version number vertices across the whole body, so all of them are added at
  // once before any triangle is read.
  add_vertices(static_cast<std::int32_t>(v));
  r.skin->add_vertices(static_cast<std::int32_t>(v));
  std::vector<ModelBodyReader::Corner> corners;
  if (!r.read_materials_v0(m, v, u, corners)) return 0;
  if (!r.read_textures(t, false, false)) return 0;
  // Vertices that no corner names keep the default uv of 0, 0.
  std::vector<ModelBodyReader::TexCoord> uv_of_vertex(v);
  if (!r.read_uvs(u, corners, uv_of_vertex)) return 0;
  bool warned = false;
  for (std::uint32_t i = 0; i < v; ++i) {
    const std::uint32_t count = s.read_u32(), extra = s.read_u32();
    if (!r.read_influences(static_cast<std::int32_t>(i), count, 0, &warned)) return 0;
    if (!r.fits(extra, 4, "extra count")) return 0;
    // Here the extras follow the influences; in read_skin_vertex they come before them.
    r.skip(std::uint64_t(extra) * 4);
    r.fill_vertex(static_cast<std::int32_t>(i), nullptr, nullptr, uv_of_vertex[i].u, uv_of_vertex[i].v);
  }
  // Versions 0 and 50 carry no bounds, so they are computed, and only after the last vertex is in
  // the skin.
  r.skin->compute_bounds();
  return r.finish(*this);
}

std::int32_t Plane::parse_body_v50(ModelBodyReader& r) {
  ReadStream& s = r.s;
  const std::uint32_t m = s.read_u32(), t = s.read_u32();
  s.read_u32();
  // The 4 bytes added make room for the second count: 8 bytes of counts, 36 of colours and the
  // texture word.
  if (!r.fits(m, MATERIAL_V0_SIZE + 4, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count"))
    return 0;
  for (std::uint32_t i = 0; i < m; ++i) {
    const std::uint32_t n = s.read_u32(), v = s.read_u32();
    const std::uint32_t a = r.color12(), d = r.color12(), sp = r.color12();
    if (!r.add_material(a, d, sp, s.read_u32())) return 0;
    if (!r.fits(v, SKIN_VERTEX_SIZE, "vertex count") || !r.vertices_fit(v)) return 0;
    // Each material brings its own vertices, added behind those already there. After a material of
    // 10 vertices the next one starts at 10, and its triangles are shifted by that much.
    const std::int32_t first = add_vertices(static_cast<std::int32_t>(v));
    // Plane and skin must grow by the same number, as fill_vertex uses one index for both.
    r.skin->add_vertices(static_cast<std::int32_t>(v));
    if (!r.read_triangles(material_count - 1, n, first, v)) return 0;
    bool warned = false;
    for (std::uint32_t k = 0; k < v; ++k)
      if (!r.read_skin_vertex(first + static_cast<std::int32_t>(k), 50, &warned)) return 0;
  }
  if (!r.read_textures(t, false, false)) return 0;
  r.skin->compute_bounds();
  return r.finish(*this);
}

std::int32_t Plane::parse_body_v500(ModelBodyReader& r) {
  ReadStream& s = r.s;
  const std::uint32_t m = s.read_u32(), t = s.read_u32();
  s.read_u32();
  const platform::Vector centre = r.vector();
  // The file gives a diameter, halved below for the radius; 3.0 becomes 1.5.
  const float diameter = r.f32();
  // Two counts, three 16-byte colours, 16 bytes that are passed over, and the texture word.
  if (!r.fits(m, 8 + 64 + 4, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count")) return 0;
  for (std::uint32_t i = 0; i < m; ++i) {
    const std::uint32_t n = s.read_u32(), v = s.read_u32();
    const std::uint32_t a = r.color16(), d = r.color16(), sp = r.color16();
    r.skip(16);
    if (!r.add_material(a, d, sp, s.read_u32())) return 0;
    if (!r.fits(v, SKIN_VERTEX_SIZE, "vertex count") || !r.vertices_fit(v)) return 0;
    const std::int32_t first = add_vertices(static_cast<std::int32_t>(v));
    r.skin->add_vertices(static_cast<std::int32_t>(v));
    if (!r.read_strip(*this, material_count - 1, n, first, v)) return 0;
    bool warned = false;
    for (std::uint32_t k = 0; k < v; ++k)
      if (!r.read_skin_vertex(first + static_cast<std::int32_t>(k), 500, &warned)) return 0;
  }
  use_strips(true);
  if (!r.read_textures(t, true, false) || !r.read_tags(true)) return 0;
  r.skin->bounds.center = centre;
  r.skin->bounds.radius = diameter / 2.0f;
  // The bounds come from the header here, so compute_bounds is not called as it is in versions 0
  // and 50.
  r.skin->bounds_given = 1;
  return r.finish(*this);
}

// --- static bodies ---

std::int32_t Plane::parse_static_body(ReadStream& stream, std::string* error) {
  create(0, 0, 0, 1);
  vertex_type = 1;
  const std::uint32_t version = stream.read_u32();
  kind = KIND_ACTOR;
  // There is no skin, so the static parsers must not call read_influences or anything else that
  // uses one.
  ModelBodyReader r{stream, *this, nullptr};
  r.vertex_limit = max_vertices();
  std::int32_t ok = 0;
  switch (version) {
    case 0: ok = parse_static_v0(r); break;
    case 50: ok = parse_static_v50(r); break;
    case 100: ok = parse_static_v100(r); break;
    case 500: ok = parse_static_v500(r); break;
    default: r.refuse("unknown version " + std::to_string(version));
  }
  // A file cut short reads as zeros past its end; only counts that do not fit it are refused.
  r.release_kept();
  if (!ok) {
    create(0, 0, 0, 1);
    if (error) *error = r.reason;
  }
  return ok;
}

std::int32_t Plane::parse_static_v100(ModelBodyReader& r) { return r.refuse("version 100 has no content"); }

std::int32_t Plane::parse_static_v0(ModelBodyReader& r) {
  ReadStream& s = r.s;
  // The uv count comes before the vertex count here, the reverse of the skinned version 0.
  const std::uint32_t m = s.read_u32(), t = s.read_u32(), u = s.read_u32(), v = s.read_u32(),
                      blocks = s.read_u32();
  if (!r.fits(m, MATERIAL_V0_SIZE, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count") ||
      !r.fits(v, STATIC_VERTEX_V0_SIZE, "vertex count") || !r.fits(u, UV_SIZE, "uv count") ||
      !r.vertices_fit(v))
    return 0;
  add_vertices(static_cast<std::int32_t>(v));
  std::vector<ModelBodyReader::Corner> corners;
  if (!r.read_materials_v0(m, v, u, corners) || !r.read_textures(t, false, false)) return 0;
  std::vector<ModelBodyReader::TexCoord> uv_of_vertex(v);
  if (!r.read_uvs(u, corners, uv_of_vertex)) return 0;
  for (std::uint32_t i = 0; i < v; ++i) {
    const platform::Vector position = r.vector(), normal = r.vector();
    r.fill_vertex(static_cast<std::int32_t>(i), &position, &normal, uv_of_vertex[i].u, uv_of_vertex[i].v);
  }
  // Extra blocks: u32 a, u32 b, a x 8, b x 24, then per material u32 c and c x 12 bytes.
  if (!r.fits(blocks, 8 + 4 * m, "extra block count")) return 0;
  // Nothing from the blocks is stored. Each count is checked just before its skip, which moves the
  // stream on to the next count.
  for (std::uint32_t b = 0; b < blocks; ++b) {
    const std::uint32_t a = s.read_u32(), bb = s.read_u32();
    if (!r.fits(a, 8, "extra block")) return 0;
    r.skip(std::uint64_t(a) * 8);
    if (!r.fits(bb, 24, "extra block")) return 0;
    r.skip(std::uint64_t(bb) * 24);
    for (std::uint32_t k = 0; k < m; ++k) {
      const std::uint32_t c = s.read_u32();
      if (!r.fits(c, 12, "extra block")) return 0;
      r.skip(std::uint64_t(c) * 12);
    }
  }
  return r.finish(*this);
}

std::int32_t Plane::parse_static_v50(ModelBodyReader& r) {
  ReadStream& s = r.s;
  const std::uint32_t m = s.read_u32(), t = s.read_u32(), blocks = s.read_u32();
  if (!r.fits(m, MATERIAL_V0_SIZE + 4, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count"))
    return 0;
  for (std::uint32_t i = 0; i < m; ++i) {
    const std::uint32_t n = s.read_u32(), v = s.read_u32();
    const std::uint32_t a = r.color12(), d = r.color12(), sp = r.color12();
    if (!r.add_material(a, d, sp, s.read_u32())) return 0;
    if (!r.fits(v, STATIC_VERTEX_SIZE, "vertex count") || !r.vertices_fit(v)) return 0;
    const std::int32_t first = add_vertices(static_cast<std::int32_t>(v));
    if (!r.read_triangles(material_count - 1, n, first, v)) return 0;
    for (std::uint32_t k = 0; k < v; ++k) r.read_static_vertex(*this, first + static_cast<std::int32_t>(k));
  }
  // The last argument makes read_textures treat the top bit of the texture words as the
  // no-transparency mark.
  if (!r.read_textures(t, false, true)) return 0;
  // Extra records: u32 a, u32 b, a x 6, b x 32 bytes.
  if (!r.fits(std::uint64_t(blocks) * m, 8, "extra block count")) return 0;
  for (std::uint64_t b = 0; b < std::uint64_t(blocks) * m; ++b) {
    const std::uint32_t a = s.read_u32(), bb = s.read_u32();
    if (!r.fits(a, 6, "extra record")) return 0;
    r.skip(std::uint64_t(a) * 6);
    if (!r.fits(bb, 32, "extra record")) return 0;
    r.skip(std::uint64_t(bb) * 32);
  }
  return r.finish(*this);
}

std::int32_t Plane::parse_static_v500(ModelBodyReader& r) {
  ReadStream& s = r.s;
  const std::uint32_t m = s.read_u32(), t = s.read_u32(), lods = s.read_u32();
  const platform::Vector centre = r.vector();
  const float radius = r.f32();
  (void)centre;
  // One 16-byte colour more than the skinned record, the emissive one.
  if (!r.fits(m, 8 + 80 + 4, "material count") || !r.fits(t, TEXTURE_RECORD_SIZE, "texture count")) return 0;
  if (lods > static_cast<std::uint32_t>(LOD_LEVELS)) return r.refuse("more level-of-detail bodies than a plane holds");
  for (std::uint32_t i = 0; i < m; ++i) {
    const std::uint32_t n = s.read_u32(), v = s.read_u32();
    const std::uint32_t a = r.color16(), d = r.color16(), sp = r.color16(), e = r.color16();
    r.skip(16);
    if (!r.add_material(a, d, sp, s.read_u32())) return 0;
    materials[static_cast<std::size_t>(material_count - 1)].set_emissive(e);
    if (!r.fits(v, STATIC_VERTEX_SIZE, "vertex count") || !r.vertices_fit(v)) return 0;
    const std::int32_t first = add_vertices(static_cast<std::int32_t>(v));
    if (!r.read_strip(*this, material_count - 1, n, first, v)) return 0;
    for (std::uint32_t k = 0; k < v; ++k) r.read_static_vertex(*this, first + static_cast<std::int32_t>(k));
  }
  use_strips(true);
  // The textures are kept because the tags, which need them for the alpha depth, come only after
  // the level-of-detail bodies.
  if (!r.read_textures(t, true, false)) return 0;
  for (std::uint32_t level = 1; level <= lods; ++level)
    if (!r.read_lod_body(static_cast<std::int32_t>(level))) return 0;
  if (!r.read_tags(false)) return 0;
  // Every normal of the main plane, 12 bytes into its vertex, becomes (0, 0, 1). This waits for
  // the tags, since tag 3 sets the flag; the levels keep the normals they were read with.
  if (r.flat_normals && vertex_count > 0) {
    std::uint32_t size = 0;
    std::uint8_t* at = get_vertices(&size);
    for (std::int32_t i = 0; i < vertex_count; ++i) put_vector(at + std::size_t(i) * size + 12, {0.0f, 0.0f, 1.0f});
  }
  r.finish(*this);
  // The levels draw with the main materials as the tags left them (alpha, sides, specular).
  for (std::uint32_t level = 1; level <= lods; ++level) {
    Plane& level_plane = *lod[level];
    for (std::int32_t m = 0; m < material_count; ++m)
      level_plane.materials[static_cast<std::size_t>(m)].copy_from(materials[static_cast<std::size_t>(m)]);
    r.finish(level_plane);
  }
  // The distance grows with the radius from the header: a radius of 8 gives 100, and a radius of
  // zero falls back to 400.
  if (lods > 0) set_lod(static_cast<std::int32_t>(lods), radius != 0.0f ? radius * 12.5f : 400.0f);
  return 1;
}

// One embedded level-of-detail body: per main material a strip and its vertices.
bool ModelBodyReader::read_lod_body(std::int32_t level) {
  Plane* lod = plane.new_lod(level);
  lod->create(0, 0, 0, 0);
  lod->share_bones(&plane);
  lod->bone_count = plane.bone_count;
  lod->kind = plane.kind;
  // A level stores no materials of its own, just counts and geometry in the order of the main
  // ones. Adding one for each keeps the indices equal, which the later copy by index needs, and it
  // must exist before read_strip names it.
  for (std::int32_t m = 0; m < plane.material_count; ++m) {
    // Materials are copied once the main body's tags are read.
    if (lod->add_materials(1) < 0) return refuse("more materials than a plane holds");
    const std::uint32_t n = s.read_u32(), v = s.read_u32();
    if (!fits(v, STATIC_VERTEX_SIZE, "vertex count")) return false;
    // Tested against this level's own vertices, since vertices_fit looks at the main plane.
    if (lod->vertex_count + std::uint64_t(v) > static_cast<std::uint64_t>(lod->max_vertices()))
      return refuse("more vertices than a plane holds");
    const std::int32_t first = lod->add_vertices(static_cast<std::int32_t>(v));
    if (!read_strip(*lod, m, n, first, v)) return false;
    for (std::uint32_t k = 0; k < v; ++k) read_static_vertex(*lod, first + static_cast<std::int32_t>(k));
  }
  lod->use_strips(true);
  return true;
}

// Version 0 material records; triangle corners name vertices below v and uvs below u.
bool ModelBodyReader::read_materials_v0(std::uint32_t m, std::uint32_t v, std::uint32_t u,
                                        std::vector<Corner>& corners) {
  for (std::uint32_t i = 0; i < m; ++i) {
    const std::uint32_t n = s.read_u32();
    const std::uint32_t a = color12(), d = color12(), sp = color12();
    if (!add_material(a, d, sp, s.read_u32())) return false;
    if (!fits(n, TRIANGLE_V0_SIZE, "triangle count") || !elements_fit(plane, n)) return false;
    const std::int32_t at = plane.add_triangles(static_cast<std::int32_t>(n));
    // A material without triangles is valid, so the result matters only when n is not zero.
    if (n && at < 0) return refuse("more triangles than a plane holds");
    for (std::uint32_t t = 0; t < n; ++t) {
      std::uint16_t vertex[3];
      for (std::uint16_t& c : vertex) {
        c = s.read_u16();
        const std::uint16_t uv = s.read_u16();
        if (c >= v) return refuse("vertex " + std::to_string(c) + " out of range");
        // Checked here because read_uvs later uses both numbers as indices without testing them
        // again.
        if (uv >= u) return refuse("uv " + std::to_string(uv) + " out of range");
        // The uv values come later in the file, after the textures, so each pair is kept until
        // read_uvs can resolve it.
        corners.push_back({c, uv});
      }
      plane.set_triangle(at + static_cast<std::int32_t>(t), plane.material_count - 1, vertex[0], vertex[1],
                         vertex[2]);
    }
  }
  return true;
}

// The uv list, copied into the vertices the corners name (the last corner wins).
bool ModelBodyReader::read_uvs(std::uint32_t u, const std::vector<Corner>& corners,
                               std::vector<TexCoord>& uv_of_vertex) {
  std::vector<TexCoord> uvs(u);
  for (TexCoord& t : uvs) {
    t.u = f32();
    t.v = f32();
  }
  // A vertex holds a single uv: if corners name vertex 4 with uv 0 and later with uv 9, it ends up
  // with uv 9.
  for (const Corner& c : corners) uv_of_vertex[c.vertex] = uvs[c.uv];
  return true;
}
