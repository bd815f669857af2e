/*
 * Answers the view's questions by reading the global renderer's state and the surface passed in,
 * keeping no state of its own.
 */
#include "engine/render/renderer_view3d_hooks.h"

#include "engine/render/renderer.h"
#include "engine/render/surface.h"

bool RendererView3DHooks::vertex_shader_active() { return renderer.vertex_shader_active != 0; }

std::uint32_t RendererView3DHooks::applied_feature_flags() {
  return static_cast<std::uint32_t>(renderer.applied_feature_flags());
}

bool RendererView3DHooks::surface_size(const Surface* surface, std::uint32_t* width, std::uint32_t* height) {
  // On false, width and height are left unwritten.
  if (!surface || !surface->has_surface()) return false;
  *width = surface->width();
  *height = surface->height();
  return true;
}
