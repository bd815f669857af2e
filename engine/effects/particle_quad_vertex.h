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

// Field by field, so a vertex made in registers goes straight to the plane:
// copying it whole would first stage it on the stack, and reading back a
// record just written in pieces stalls the processor.
inline void write_quad_vertex(std::uint8_t* vertices, std::int32_t i, const ParticleQuadVertex& v) {
  std::uint8_t* at = vertices + std::size_t(i) * sizeof v;
  std::memcpy(at, &v.x, 4);
  std::memcpy(at + 4, &v.y, 4);
  std::memcpy(at + 8, &v.z, 4);
  std::memcpy(at + 12, v.colour, 4);
  std::memcpy(at + 16, &v.u, 4);
  std::memcpy(at + 20, &v.v, 4);
}

inline ParticleQuadVertex read_quad_vertex(const std::uint8_t* vertices, std::int32_t i) {
  ParticleQuadVertex v;
  std::memcpy(&v, vertices + std::size_t(i) * sizeof v, sizeof v);
  return v;
}
