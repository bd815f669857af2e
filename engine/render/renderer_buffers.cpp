// The renderer's dynamic vertex and index buffers, filled like rings, and
// the draw calls that read them.
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/render/renderer.h"

namespace gfx = platform::gfx;

// Streams short-lived geometry to the device through one vertex buffer per vertex type and one
// shared index buffer. A lock appends after the data already written while there is room, and
// otherwise discards the buffer and starts again at its beginning. Each successful lock records
// where its data begins and how much there is; the draw calls read those fields, so a draw uses
// the latest vertex and index batches. The order is lock, write, unlock, draw, and the submit
// methods do the first three in one call.
void Renderer::create_dynamic_buffers() {
  for (int type = 0; type < VERTEX_TYPE_COUNT; ++type) {
    const VertexFormat& f = VERTEX_FORMATS[type];
    std::uint32_t usage = buffer_usage | (type == 7 ? gfx::USAGE_POINTS : 0u);
    std::uint32_t fvf = type == 6 ? 0 : f.fvf;
    gfx::Result r = device->create_vertex_buffer(f.size * DYNAMIC_VERTICES, usage, fvf, gfx::Pool::Default,
                                                 &vertex_buffers[type]);
    if (!gfx::succeeded(r)) error_reporter.fatal("Cannot create vertex buffer (%s)", error_name(r));
    vertex_cursors[type] = 0;
  }
  gfx::Result r = device->create_index_buffer(DYNAMIC_INDICES * 2, buffer_usage, gfx::Format::Index16,
                                              gfx::Pool::Default, &index_buffer);
  if (!gfx::succeeded(r)) error_reporter.fatal("Cannot create index buffer (%s)", error_name(r));
  index_cursor = 0;
  locked_vertex_buffer = nullptr;
  locked_type = NO_LOCKED_TYPE;
}

void Renderer::release_dynamic_buffers() {
  if (device) {
    // The device may hold references to bound buffers, so both bindings are cleared before the
    // buffers are released.
    device->set_stream_source(nullptr, 0, 0);
    device->set_indices(nullptr);
  }
  index_buffer.reset();
  for (auto& b : vertex_buffers) b.reset();
  locked_vertex_buffer = nullptr;
}

void* Renderer::lock_dynamic_vertices(std::int32_t type, std::uint32_t count) {
  const VertexFormat* f = vertex_format_info(type);
  if (!f || !vertex_buffers[type]) {
    error_reporter.fatal("Cannot lock vertex buffer (%s)", "no such vertex type");
    return nullptr;
  }
  // A copy larger than the whole buffer cannot be drawn from one place.
  if (count > DYNAMIC_VERTICES) {
    error_reporter.fatal("Cannot lock vertex buffer (%s)", "more than 16384 vertices");
    return nullptr;
  }
  std::uint32_t stride = f->size;
  std::uint32_t& cursor = vertex_cursors[type];
  void* p = nullptr;
  // A batch must fit whole. With 16384 vertices, a cursor at 16000 and 500 more give 16500, so the
  // batch goes to position 0 instead of being split. No-overwrite promises the driver that
  // vertices still waiting to be drawn are left alone.
  if (cursor != 0 && cursor + count <= DYNAMIC_VERTICES) {
    p = vertex_buffers[type]->lock(cursor * stride, count * stride,
                                   gfx::LOCK_NO_OVERWRITE | gfx::LOCK_NO_SYSLOCK);
  } else {
    // The cursor is cleared before the lock, so if the lock fails the next attempt discards again.
    cursor = 0;
    p = vertex_buffers[type]->lock(0, count * stride, gfx::LOCK_DISCARD | gfx::LOCK_NO_SYSLOCK);
  }
  if (!p) {
    error_reporter.fatal("Cannot lock vertex buffer (%s)", error_name(gfx::Result::InvalidCall));
    return nullptr;
  }
  first_vertex = cursor;
  cursor += count;
  locked_vertex_buffer = vertex_buffers[type].get();
  locked_type = type;
  vertex_stride = stride;
  vertex_count = count;
  return p;
}

std::uint32_t Renderer::unlock_dynamic_vertices() {
  if (locked_type == NO_LOCKED_TYPE || !locked_vertex_buffer) return first_vertex;
  locked_vertex_buffer->unlock();
  // The stream is bound at offset 0, so the batch's start is not in the binding and the draws must
  // add first_vertex.
  device->set_stream_source(vertex_buffers[locked_type], 0, vertex_stride);
  device->set_indices(index_buffer);
  set_vertex_type(static_cast<std::uint8_t>(locked_type));
  return first_vertex;
}

void* Renderer::lock_dynamic_indices(std::uint32_t count) {
  if (!index_buffer) {
    error_reporter.fatal("Cannot lock index buffer (%s)", "no index buffer");
    return nullptr;
  }
  if (count > DYNAMIC_INDICES) {
    error_reporter.fatal("Cannot lock index buffer (%s)", "more than 32768 indices");
    return nullptr;
  }
  void* p = nullptr;
  // An index takes 2 bytes, so the byte offset and size are twice the counts; wrapping follows the
  // same rule as for vertices.
  if (index_cursor != 0 && index_cursor + count <= DYNAMIC_INDICES) {
    p = index_buffer->lock(index_cursor * 2, count * 2, gfx::LOCK_NO_OVERWRITE | gfx::LOCK_NO_SYSLOCK);
  } else {
    index_cursor = 0;
    p = index_buffer->lock(0, count * 2, gfx::LOCK_DISCARD | gfx::LOCK_NO_SYSLOCK);
  }
  if (!p) {
    error_reporter.fatal("Cannot lock index buffer (%s)", error_name(gfx::Result::InvalidCall));
    return nullptr;
  }
  first_index = index_cursor;
  index_cursor += count;
  index_count = count;
  return p;
}

std::uint32_t Renderer::unlock_dynamic_indices() {
  if (index_buffer) {
    index_buffer->unlock();
    device->set_indices(index_buffer);
  }
  return first_index;
}

std::uint32_t Renderer::submit_dynamic_vertices(std::int32_t type, const void* vertices,
                                                std::uint32_t count) {
  void* p = lock_dynamic_vertices(type, count);
  if (!p) return 0;
  std::memcpy(p, vertices, static_cast<std::size_t>(count) * VERTEX_FORMATS[type].size);
  return unlock_dynamic_vertices();
}

std::uint32_t Renderer::submit_dynamic_indices(const std::uint16_t* indices, std::uint32_t count,
                                               std::uint16_t base) {
  auto* p = static_cast<std::uint16_t*>(lock_dynamic_indices(count));
  if (!p) return 0;
  // The indexed draw adds first_vertex by itself, so base counts from the start of the current
  // vertex batch: index 2 with base 4 reads vertex first_vertex + 6. Sums wrap at 65536.
  if (base == 0)
    std::memcpy(p, indices, static_cast<std::size_t>(count) * 2);
  else
    for (std::uint32_t i = 0; i < count; ++i) p[i] = static_cast<std::uint16_t>(indices[i] + base);
  return unlock_dynamic_indices();
}

void Renderer::draw_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count) {
  device->draw_primitive(primitive_type(primitive), start + first_vertex, primitive_count);
  count_draw(primitive, primitive_count);
}

void Renderer::draw_indexed_primitive(int primitive, std::uint32_t start, std::uint32_t primitive_count) {
  // first_vertex goes in as the base vertex, so indices count from 0 within a batch and stay valid
  // wherever the batch was placed.
  device->draw_indexed_primitive(primitive_type(primitive), static_cast<std::int32_t>(first_vertex), 0,
                                 vertex_count, start + first_index, primitive_count);
  count_draw(primitive, primitive_count);
}
