/*
 * The pointer starts at renderer_view_hooks and is never null, so view3d_hooks() can dereference
 * it unchecked.
 */
#include "engine/render/view3d_hooks.h"

#include "engine/render/renderer_view_hooks.h"

namespace {
View3DHooks* current = &renderer_view_hooks;
}  // namespace

View3DHooks& view3d_hooks() { return *current; }
void set_view3d_hooks(View3DHooks* hooks) { current = hooks ? hooks : &renderer_view_hooks; }
