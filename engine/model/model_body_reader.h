#pragma once
// The state of reading one model body into a plane (and, for a skinned
// body, its skin): the stream, the limits the body's counts are held to,
// the texture numbers of its materials, the textures a version-500 body
// keeps until its tagged sections are read, and the first refusal.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector.h"

class Plane;
class ReadStream;
class SoftwareSkin;
class Texture;

struct ModelBodyReader {
  struct Corner {
    std::uint16_t vertex, uv;
  };
  struct TexCoord {
    float u = 0.0f, v = 0.0f;
  };

  ModelBodyReader(ReadStream& stream, Plane& target, SoftwareSkin* target_skin)
      : s(stream), plane(target), skin(target_skin) {}

  ReadStream& s;
  Plane& plane;
  SoftwareSkin* skin;           // null for a static body
  std::int32_t bones = 1;       // influences name bones below this
  std::int32_t vertex_limit = 0;
  std::vector<std::uint32_t> texture_words;  // per material
  std::vector<Texture*> kept;
  bool flat_normals = false;  // tag 3
  std::string reason;

  std::uint32_t left() const;
  // Records the first reason; always false.
  bool refuse(const std::string& why);
  // n records of at least `size` bytes fit in what is left of the file.
  bool fits(std::uint64_t n, std::uint32_t size, const char* what);
  bool vertices_fit(std::uint64_t n);
  bool elements_fit(Plane& p, std::uint64_t n);
  float f32();
  platform::Vector vector();
  std::uint32_t color12();
  std::uint32_t color16();
  void skip(std::uint64_t n);

  bool add_material(std::uint32_t ambient, std::uint32_t diffuse, std::uint32_t specular,
                    std::uint32_t texture_word);
  bool read_materials_v0(std::uint32_t m, std::uint32_t v, std::uint32_t u, std::vector<Corner>& corners);
  bool read_uvs(std::uint32_t u, const std::vector<Corner>& corners, std::vector<TexCoord>& uv_of_vertex);
  bool read_triangles(std::int32_t material, std::uint32_t n, std::int32_t first, std::uint32_t vertex_total);
  bool read_strip(Plane& p, std::int32_t material, std::uint32_t n, std::int32_t first,
                  std::uint32_t vertex_total);
  bool read_influences(std::int32_t vertex, std::uint32_t count, std::int32_t version, bool* warned);
  bool read_skin_vertex(std::int32_t vertex, std::int32_t version, bool* warned);
  void read_static_vertex(Plane& p, std::int32_t vertex);
  // A skinned vertex by its skin (type 8: two blend slots) or a static one.
  void fill_vertex(std::int32_t index, const platform::Vector* position, const platform::Vector* normal,
                   float u, float v);
  bool read_textures(std::uint32_t count, bool keep, bool static_v50);
  Texture* decode_embedded(const char* name, std::uint32_t size);
  void release_kept();
  bool read_tags(bool skinned);
  bool read_lod_body(std::int32_t level);
  std::int32_t finish(Plane& p);
};
