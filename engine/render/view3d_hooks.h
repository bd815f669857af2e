#pragma once
// What a view asks of other parts of the renderer: the render-state cache,
// the vertex-shader builder and the surfaces.
// The base answers as a device without shaders would and knows no surface
// sizes; unless something else registers, view3d_hooks() gives
// RendererViewHooks, which reads the renderer and the surfaces.
#include <cstdint>

class Surface;
class View3D;

class View3DHooks {
 public:
  virtual ~View3DHooks() = default;
  // The render-state cache: is a vertex shader bound, and which feature
  // flags did the last apply_state use.
  virtual bool vertex_shader_active() { return false; }
  virtual std::uint32_t applied_feature_flags() { return 0; }
  // The vertex-shader builder, told that view and projection changed.
  virtual void mark_view_and_projection_changed() {}
  // Width and height of a surface; false when unknown.
  virtual bool surface_size(const Surface*, std::uint32_t*, std::uint32_t*) { return false; }
};

View3DHooks& view3d_hooks();
void set_view3d_hooks(View3DHooks* hooks);  // nullptr: the defaults
