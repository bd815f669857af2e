#pragma once
// What views ask of the renderer, answered by the global renderer: whether a
// vertex shader is bound, the feature flags last applied, and the marks that
// tell the shader builder the view and projection changed. The renderer
// registers it when its device is made; surfaces and mirror planes keep the
// defaults until their owners extend it.
#include "engine/render/view3d_hooks.h"

class RendererViewHooks : public View3DHooks {
 public:
  bool vertex_shader_active() override;
  std::uint32_t applied_feature_flags() override;
  void mark_view_and_projection_changed() override;
};

extern RendererViewHooks renderer_view_hooks;
