#pragma once
// Vertex records of the types meshes change between, as stored in vertex
// buffers (little-endian floats, colour 0xAARRGGBB), and the field copies
// that convert one into another.
#include <cstdint>

struct TexCoord2 {
  float u = 0, v = 0;
  bool operator==(const TexCoord2&) const = default;
};
struct TexCoord3 {
  float u = 0, v = 0, w = 0;
  bool operator==(const TexCoord3&) const = default;
};
struct Position3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Position3&) const = default;
};

struct Vertex0 {  // 28 bytes, already on screen
  static constexpr int TYPE = 0;
  float x = 0, y = 0, z = 0, rhw = 0;
  std::uint32_t colour = 0;
  float u = 0, v = 0;
  bool operator==(const Vertex0&) const = default;
};
struct Vertex1 {  // 36 bytes
  static constexpr int TYPE = 1;
  Position3 position, normal;
  std::uint32_t colour = 0;
  TexCoord2 tex;
  bool operator==(const Vertex1&) const = default;
};
struct Vertex2 {  // 60 bytes
  static constexpr int TYPE = 2;
  Position3 position, normal;
  std::uint32_t colour = 0;
  TexCoord2 tex[4];
  bool operator==(const Vertex2&) const = default;
};
struct Vertex3 {  // 44 bytes
  static constexpr int TYPE = 3;
  Position3 position, normal;
  std::uint32_t colour = 0;
  TexCoord2 tex[2];
  bool operator==(const Vertex3&) const = default;
};
struct Vertex4 {  // 28 bytes
  static constexpr int TYPE = 4;
  Position3 position;
  std::uint32_t colour = 0;
  TexCoord3 tex;
  bool operator==(const Vertex4&) const = default;
};
struct Vertex5 {  // 24 bytes
  static constexpr int TYPE = 5;
  Position3 position;
  std::uint32_t colour = 0;
  TexCoord2 tex;
  bool operator==(const Vertex5&) const = default;
};
struct Vertex6 {  // 72 bytes
  static constexpr int TYPE = 6;
  Position3 position, normal;
  std::uint32_t colour = 0;
  TexCoord2 tex;
  TexCoord3 sets[3];
  bool operator==(const Vertex6&) const = default;
};
struct Vertex7 {  // 20 bytes
  static constexpr int TYPE = 7;
  Position3 position;
  float point_size = 0;
  std::uint32_t colour = 0;
  bool operator==(const Vertex7&) const = default;
};
struct Vertex9 {  // 40 bytes
  static constexpr int TYPE = 9;
  Position3 position;
  float blend_weight = 0;
  Position3 normal;
  std::uint32_t colour = 0;
  TexCoord2 tex;
  bool operator==(const Vertex9&) const = default;
};

static_assert(sizeof(Vertex0) == 28 && sizeof(Vertex4) == 28 && sizeof(Vertex7) == 20);
static_assert(sizeof(Vertex1) == 36 && sizeof(Vertex2) == 60 && sizeof(Vertex3) == 44);
static_assert(sizeof(Vertex5) == 24 && sizeof(Vertex6) == 72 && sizeof(Vertex9) == 40);

// Each writes `dest` from `source` and returns `dest`.
Vertex1& convert_vertex(Vertex1& dest, const Vertex2& source);  // first pair kept
Vertex1& convert_vertex(Vertex1& dest, const Vertex3& source);
Vertex1& convert_vertex(Vertex1& dest, const Vertex6& source);
Vertex1& convert_vertex(Vertex1& dest, const Vertex9& source);  // weight dropped
Vertex2& convert_vertex(Vertex2& dest, const Vertex1& source);  // pair in all four
Vertex2& convert_vertex(Vertex2& dest, const Vertex6& source);
Vertex2& convert_vertex(Vertex2& dest, const Vertex3& source);  // pairs 1, 2, 1, 1
Vertex3& convert_vertex(Vertex3& dest, const Vertex1& source);  // pair in both
Vertex3& convert_vertex(Vertex3& dest, const Vertex6& source);
Vertex3& convert_vertex(Vertex3& dest, const Vertex3& source);
Vertex5& convert_vertex(Vertex5& dest, const Vertex1& source);  // normal dropped
// The three u, v, w sets stay as they were: the mesh computes them after.
Vertex6& convert_vertex(Vertex6& dest, const Vertex1& source);
Vertex6& convert_vertex(Vertex6& dest, const Vertex2& source);
Vertex6& convert_vertex(Vertex6& dest, const Vertex3& source);
Vertex9& convert_vertex(Vertex9& dest, const Vertex1& source);  // weight 1.0
