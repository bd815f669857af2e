#pragma once
// The ten vertex types every mesh, particle and interface vertex is one of,
// and the primitive numbers the drawing code passes.
#include <cstdint>

#include "platform/gfx/device_types.h"

struct VertexFormat {
  std::uint8_t type;
  std::uint8_t texture_layers;
  std::uint8_t pretransformed;
  std::uint8_t no_normal;
  std::uint32_t size;           // bytes per vertex
  std::uint32_t normal_offset;  // 0 without a normal
  std::uint32_t fvf;            // flexible-vertex-format code; 0 for types described by a declaration
};

constexpr int VERTEX_TYPE_COUNT = 10;

inline constexpr VertexFormat VERTEX_FORMATS[VERTEX_TYPE_COUNT] = {
    {0, 1, 1, 1, 28, 0, 0x144},      // screen x, y, z, rhw; colour; u, v
    {1, 1, 0, 0, 36, 12, 0x152},     // position; normal; colour; u, v
    {2, 4, 0, 0, 60, 12, 0x452},     // position; normal; colour; four u, v pairs
    {3, 2, 0, 0, 44, 12, 0x252},     // position; normal; colour; two u, v pairs
    {4, 1, 0, 1, 28, 0, 0x10142},    // position; colour; u, v, w
    {5, 1, 0, 1, 24, 0, 0x142},      // position; colour; u, v
    {6, 1, 0, 0, 72, 12, 0x540452},  // position; normal; colour; u, v; three u, v, w sets
    {7, 0, 0, 1, 20, 0, 0x62},       // position; point size; colour
    {8, 1, 0, 0, 84, 24, 0},         // hardware-skinned vertex (own declaration)
    {9, 1, 0, 0, 40, 16, 0x156},     // position with one blend weight; normal; colour; u, v
};

// The type's row; null outside 0 to 9.
const VertexFormat* vertex_format_info(int type);

// 1 points, 2 lines, 3 line strip, 5 triangle strip, 6 triangle fan, every
// other number a triangle list.
platform::gfx::PrimitiveType primitive_type(int n);
