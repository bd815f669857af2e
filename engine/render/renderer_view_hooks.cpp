/*
 * Forwards the view's questions to the global renderer and passes view changes on to its shader
 * through two flags.
 */
#include "engine/render/renderer_view_hooks.h"

#include "engine/render/renderer.h"

RendererViewHooks renderer_view_hooks;

bool RendererViewHooks::vertex_shader_active() { return renderer.vertex_shader_active != 0; }

std::uint32_t RendererViewHooks::applied_feature_flags() {
  return static_cast<std::uint32_t>(renderer.applied_feature_flags());
}

void RendererViewHooks::mark_view_and_projection_changed() {
  // Without a shader there is nothing to mark.
  if (!renderer.shader) return;
  renderer.shader->view_changed = 1;
  renderer.shader->projection_changed = 1;
}
