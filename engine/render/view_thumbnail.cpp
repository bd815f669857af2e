/*
 * Draws the view once into a temporary square texture and hands the result to the JPEG writer. A
 * scope object records the view's and device's targets, viewport and clear settings before they
 * are redirected, and its destructor puts them back before the file is written, whether or not the
 * view was ready.
 */
#include "engine/render/view_thumbnail.h"

#include <memory>

#include "engine/render/jpeg_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;

namespace {

// What the thumbnail changes on the view and the device, put back on leaving.
struct SavedTargets {
  // These two must stay first: members initialise in declaration order, and the saved values below
  // are read through them.
  gfx::Device& device;
  View3D& view;
  std::shared_ptr<gfx::DeviceSurface> target = device.render_target(), depth = device.depth_stencil();
  gfx::Viewport viewport = device.viewport();
  Surface* view_target = view.target;
  Surface* view_depth = view.depth;
  std::int32_t x0 = view.x0, y0 = view.y0, x1 = view.x1, y1 = view.y1;
  bool clear_target = view.clear_target != 0, clear_depth = view.clear_depth != 0;
  std::uint32_t clear_colour = view.clear_colour;

  ~SavedTargets() {
    view.set_clear(clear_target, clear_depth, clear_colour);
    view.target = view_target;
    view.depth = view_depth;
    view.set_viewport(nullptr, nullptr, x0, y0, x1, y1);
    device.set_render_target(target);
    device.set_depth_stencil(depth);
    device.set_viewport(viewport);
  }
};

}  // namespace

bool save_view_thumbnail(View3D& view, int side, int rows, const char* jpeg_path) {
  // More rows than the side would reach below the square target.
  if (!renderer.device || side <= 0 || rows <= 0 || rows > side) return false;
  gfx::Device& device = *renderer.device;
  const auto size = static_cast<std::uint32_t>(side);
  std::shared_ptr<gfx::DeviceTexture> texture;
  std::shared_ptr<gfx::DeviceSurface> depth;
  if (!gfx::succeeded(device.create_texture(size, size, 1, gfx::USAGE_RENDER_TARGET,
                                            renderer.present_params.back_buffer_format, gfx::Pool::Default,
                                            &texture)) ||
      !texture || !gfx::succeeded(device.create_depth_stencil_surface(size, size, renderer.depth_format, &depth)))
    return false;
  // Declared outside the inner block because the view points at them until the saved state is
  // restored, and the writer reads target after that.
  Surface target, depth_surface;
  target.attach(texture->surface_level(0));
  depth_surface.attach(depth);
  bool drawn = false;
  {
    const SavedTargets saved{device, view};
    device.set_render_target(target.device_surface());
    device.set_depth_stencil(depth);
    // The right and bottom edges are inclusive: side 256 with 192 rows gives 0 to 255 across and 0
    // to 191 down.
    view.set_viewport(&target, &depth_surface, 0, 0, side - 1, rows - 1);
    // Both clears are forced on because the new surfaces hold no earlier picture; the view's own
    // colour is kept.
    view.set_clear(true, true, view.clear_colour);
    drawn = view.is_ready();
    // The main pass clears the target, so the ordered pass follows it.
    if (drawn) view.render(), view.render_ordered();
  }
  return drawn && jpeg_writer.write_surface(jpeg_path, target);
}
