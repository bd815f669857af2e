#pragma once
// What views ask of the renderer, answered by the global renderer and the
// surfaces: whether a vertex shader is bound, the feature flags last applied,
// a target surface's size, and the marks that tell the shader builder the
// view and projection changed. It is the views' default; mirror planes keep
// the base class's answer until their owner extends it.
#include "engine/render/view3d_hooks.h"

class RendererViewHooks : public View3DHooks {
 public:
  bool vertex_shader_active() override;
  std::uint32_t applied_feature_flags() override;
  void mark_view_and_projection_changed() override;
  // False for a surface without a device surface behind it.
  bool surface_size(const Surface* surface, std::uint32_t* width, std::uint32_t* height) override;
};

extern RendererViewHooks renderer_view_hooks;
