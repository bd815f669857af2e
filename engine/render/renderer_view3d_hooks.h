#pragma once
// The view's hooks as the renderer answers them: the render-state cache's
// applied state and the surfaces' own sizes. This is the default; the
// vertex-shader builder derives from it to receive the view and projection
// marks and registers the result.
#include "engine/render/view3d_hooks.h"

class RendererView3DHooks : public View3DHooks {
 public:
  bool vertex_shader_active() override;
  std::uint32_t applied_feature_flags() override;
  // False for a surface without a device surface behind it.
  bool surface_size(const Surface* surface, std::uint32_t* width, std::uint32_t* height) override;
};
