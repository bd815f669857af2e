// A static plane's own vertex and index buffers: filled again after a
// change of its vertices or elements, made when missing or too small, and
// dropped and rebuilt around a lost device.
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_formats.h"
#include "platform/gfx/resources.h"

namespace gfx = platform::gfx;

namespace {

// Takes the renderer's usual buffer flags without the dynamic one, as these buffers are refilled
// only after a change.
std::uint32_t static_usage() { return renderer.buffer_usage & ~std::uint32_t(gfx::USAGE_DYNAMIC); }

// An empty vector may give a null data pointer, which memcpy must not receive even for zero bytes.
void fill(void* at, const void* from, std::uint32_t bytes) {
  if (bytes) std::memcpy(at, from, bytes);
}

}  // namespace

// Both steps are guarded, so the two fill functions can call this each time they create a buffer
// and the link is still set up and added just once. The link carries `this`, which on_device_event
// casts back to a Plane.
void Plane::register_device_link() {
  if (!device_link.callback) device_link.init(on_device_event, this, 0);
  if (!device_link.is_registered()) renderer.add_device_object(device_link);
}

void Plane::fill_vertex_buffer() {
  const VertexFormat* format = vertex_format_info(vertex_type);
  // Vertex type 0 and types without a format need zero bytes, so no buffer is created for them.
  const std::uint32_t bytes = format && vertex_type != 0 ? std::uint32_t(vertex_count) * format->size : 0;
  // A buffer that is large enough is kept and overwritten, so a plane that shrinks keeps its
  // larger buffer. Only one that is too small is dropped and made again below.
  if (vertex_buffer && vertex_buffer->size() < bytes) vertex_buffer.reset();
  if (!vertex_buffer && bytes != 0) {
    std::uint32_t usage = static_usage(), fvf = format->fvf;
    if (vertex_type == 6) fvf = 0;  // drawn through its own declaration
    if (vertex_type == 7) usage |= gfx::USAGE_POINTS;
    const gfx::Result r =
        renderer.device->create_vertex_buffer(bytes, usage, fvf, gfx::Pool::Default, &vertex_buffer);
    // A null buffer counts as a failure even if the result code reports success, because the lock
    // below would go through it.
    if (!gfx::succeeded(r) || !vertex_buffer) {
      vertex_buffer.reset();
      error_reporter.fatal("Cannot create vertex buffer (%s)", Renderer::error_name(r));
      return;
    }
    register_device_link();
  }
  if (!vertex_buffer) return;
  void* at = vertex_buffer->lock(0, bytes, gfx::LOCK_NO_SYSLOCK);
  if (at == nullptr) {
    error_reporter.fatal("Cannot lock vertex buffer (%s)", Renderer::error_name(gfx::Result::InvalidCall));
    return;
  }
  fill(at, vertices.data(), bytes);
  vertex_buffer->unlock();
}

void Plane::fill_index_buffer() {
  // An element is three 16-bit indices, or 6 bytes, so 100 elements need 600 bytes.
  const std::uint32_t bytes = std::uint32_t(element_count) * 6;
  // A buffer of another index format is replaced whatever its size, since the elements are copied
  // in as raw 16-bit values.
  if (index_buffer && (index_buffer->size() < bytes || index_buffer->format() != gfx::Format::Index16))
    index_buffer.reset();
  if (!index_buffer && bytes != 0) {
    const gfx::Result r = renderer.device->create_index_buffer(bytes, static_usage(), gfx::Format::Index16,
                                                               gfx::Pool::Default, &index_buffer);
    if (!gfx::succeeded(r) || !index_buffer) {
      index_buffer.reset();
      error_reporter.fatal("Cannot create index buffer (%s)", Renderer::error_name(r));
      return;
    }
    register_device_link();
  }
  if (!index_buffer) return;
  void* at = index_buffer->lock(0, bytes, gfx::LOCK_NO_SYSLOCK);
  if (at == nullptr) {
    error_reporter.fatal("Cannot lock index buffer (%s)", Renderer::error_name(gfx::Result::InvalidCall));
    return;
  }
  fill(at, elements.data(), bytes);
  index_buffer->unlock();
}

// Returns 1 when pending changes were taken up and 0 otherwise. Bones are updated before the early
// returns, so they stay current even when the geometry has not changed.
std::int32_t Plane::update_buffers() {
  for (std::int32_t i = 0; i < bone_count && bones; ++i) bones[i].update();
  if (shares_source) {
    // The shared buffers are the source's: an actor's copy may be drawn
    // before its model's own plane ever is.
    Plane& g = geometry();
    // The comparison keeps a plane that is its own geometry from calling itself without end.
    if (&g != this) g.update_buffers();
    // A sharing copy has its own materials, so its opaque state is worked out here and not taken
    // from the source.
    if (change_flags & CHANGED_MATERIALS) update_opaque_state();
    return 0;
  }
  if (change_flags & CHANGED_MATERIALS) update_opaque_state();
  const bool geometry_changed = (change_flags & (CHANGED_VERTICES | CHANGED_ELEMENTS)) != 0;
  const bool has_buffers = vertex_buffer && index_buffer;
  // A static plane lacking either buffer goes on even without a change. This is how buffers come
  // back after a lost device.
  if (!geometry_changed && (dynamic || has_buffers)) return 0;
  if (!dynamic) {
    // Without a device nothing can be made; the change stays pending.
    if (!renderer.device) return 0;
    fill_vertex_buffer();
    fill_index_buffer();
  }
  // A dynamic plane also gets here after a geometry change. It makes no static buffers, but its
  // flags are cleared and the caller is told by the 1.
  change_flags = 0;
  return 1;
}

void Plane::update_opaque_state() {
  // Starts from opaque and is cleared by a single material of alpha mode 2, so a plane without
  // materials counts as opaque.
  opaque_state = 1;
  for (std::int32_t i = 0; i < material_count; ++i)
    if (materials[std::size_t(i)].alpha_mode == 2) opaque_state = 0;
}

void Plane::on_device_event(void* data, std::int32_t event, std::int32_t) {
  auto* plane = static_cast<Plane*>(data);
  // Sharing planes drop their buffers here as well, because clone_from gave them references to the
  // source's buffers.
  if (event == DeviceObjectLink::DEVICE_LOST) {
    plane->vertex_buffer.reset();
    plane->index_buffer.reset();
  } else if (event == DeviceObjectLink::DEVICE_RESTORED && !plane->shares_source) {
    // No change flag is needed, since update_buffers sees the missing buffers and fills new ones
    // from the vertex and element arrays. Sharing planes are left out because they hold no
    // geometry to fill from.
    plane->update_buffers();
  }
}
