#pragma once
// A particle or billboard vertex (vertex type 5, 24 bytes): position, colour
// in device byte order (blue, green, red, alpha), one texture coordinate pair.
#include <cstdint>
#include <cstring>

struct ParticleQuadVertex {
  float x, y, z;
  std::uint8_t colour[4];
  float u, v;
};
static_assert(sizeof(ParticleQuadVertex) == 24);

inline void write_quad_vertex(std::uint8_t* vertices, std::int32_t i, const ParticleQuadVertex& v) {
  std::memcpy(vertices + std::size_t(i) * sizeof v, &v, sizeof v);
}

inline ParticleQuadVertex read_quad_vertex(const std::uint8_t* vertices, std::int32_t i) {
  ParticleQuadVertex v;
  std::memcpy(&v, vertices + std::size_t(i) * sizeof v, sizeof v);
  return v;
}
