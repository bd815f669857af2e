#include "engine/render/view3d_hooks.h"

#include "engine/render/renderer_view3d_hooks.h"

namespace {
RendererView3DHooks fallback;
View3DHooks* current = &fallback;
}  // namespace

View3DHooks& view3d_hooks() { return *current; }
void set_view3d_hooks(View3DHooks* hooks) { current = hooks ? hooks : &fallback; }
