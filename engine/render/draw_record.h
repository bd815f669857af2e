#pragma once
// The records with which a render order describes the draw calls it collects.
// They are linked through `next` into the render order's lists or a pool's
// spare list. Vertex and index buffers are the device's, held but not owned.
#include <cstdint>

class Transform;

// One draw without indices.
struct DrawRecord {
  std::int32_t vertex_count = 0;  // 0: no draw in the current frame
  std::int32_t first_vertex = 0;  // in the vertex buffer; 0 when the vertices lie in memory
  const void* vertex_data = nullptr;
  void* vertex_buffer = nullptr;
  std::int32_t primitive_count = 0;
  // Places the draw; for hardware-skinned vertices the first of the bone transforms.
  Transform* transform = nullptr;
  std::int32_t bone_count = 0;
  DrawRecord* next = nullptr;
};

// One draw with 16-bit indices.
struct IndexedDrawRecord {
  std::int32_t vertex_count = 0;  // one past the highest index, minus the lowest
  std::int32_t lowest_index = 0;
  const void* vertex_data = nullptr;  // vertex 0 of the array the indices refer to
  void* vertex_buffer = nullptr;
  std::int32_t index_count = 0;  // 0: no draw in the current frame
  std::int32_t first_index = 0;  // in the index buffer; 0 when the indices lie in memory
  const std::uint16_t* index_data = nullptr;
  void* index_buffer = nullptr;
  std::int32_t primitive_count = 0;
  Transform* transform = nullptr;
  std::int32_t bone_count = 0;
  IndexedDrawRecord* next = nullptr;
};
